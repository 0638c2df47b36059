/*
 * Decides how each food table is unlocked for editing and applies that decision in two ways: with
 * dialogs in the window and with arguments on the command line. Both ways go through
 * FoodTableLock, so a change there affects the grid's unlock button and the command line alike.
 */
#include "foodtables/tablelocks.h"

#include "core/editlock.h"
#include "core/prompts.h"

namespace velmora {
namespace {

constexpr std::string_view kReadOnly = "För kunna skriva i tabellen måste du först klicka på knappen Ändra i ";

}  // namespace

// The own-food table uses the stored table-edit password unless IsNoLockPassword accepts it as
// meaning no lock. DABAS always uses kDefaultTableEditPassword, whatever is stored. Each lock
// carries a read-only message naming its table.
TableLock FoodTableLock(FoodSource source, std::string_view tableEditPassword)
{
    switch (source) {
    case FoodSource::Egna:
        if (IsNoLockPassword(tableEditPassword)) return {LockKind::None, {}, {}, std::string(kReadOnly) + "egnatabellen."};
        return {LockKind::Password, std::string(tableEditPassword), "Wrong password!",
                std::string(kReadOnly) + "egnatabellen."};
    case FoodSource::Dabas:
        return {LockKind::Password, std::string(kDefaultTableEditPassword), "Fel lösenord!",
                std::string(kReadOnly) + "DABAS-tabellen."};
    case FoodSource::Fabrikant:
        return {LockKind::Question, {}, {}, std::string(kReadOnly) + "fabrikanttabellen."};
    case FoodSource::Nalvex100:
    case FoodSource::Nalvex2005:
        return {LockKind::Question, {}, {}, std::string(kReadOnly) + "livsmedelstabellen."};
    }
    return {};
}

bool UnlockFoodTable(FoodSource source, std::string_view tableEditPassword, Prompts& prompts,
                     const LanguageTexts& texts)
{
    TableLock lock = FoodTableLock(source, tableEditPassword);
    switch (lock.kind) {
    case LockKind::None: return true;
    // Only Yes unlocks; No and Cancel both leave the table locked.
    case LockKind::Question: return prompts.ask(texts.tableChangesIrreversible, Buttons::YesNoCancel) == Answer::Yes;
    case LockKind::Password: return AskPassword(prompts, lock.password, lock.wrongText);
    }
    return false;
}

Status CheckFoodTableUnlock(FoodSource source, std::string_view tableEditPassword,
                            const std::optional<std::string>& password, bool confirmed)
{
    TableLock lock = FoodTableLock(source, tableEditPassword);
    const std::string table(FoodSourceTable(source));
    switch (lock.kind) {
    case LockKind::None: return Status::Ok();
    case LockKind::Question:
        if (confirmed) return Status::Ok();
        // The question text comes from a default LanguageTexts, since this path gets no texts from
        // the caller.
        return Status::Error(LanguageTexts().tableChangesIrreversible + " Tabellen " + table + " ändras bara med --yes.");
    case LockKind::Password:
        // A missing password and a wrong one give different errors; the wrong one uses the lock's
        // own message, which differs between the own-food and DABAS tables.
        if (!password) return Status::Error("Tabellen " + table + " är låst: ange lösenordet med --unlock.");
        if (!PasswordMatches(*password, lock.password)) return Status::Error(lock.wrongText);
        return Status::Ok();
    }
    return Status::Error("Tabellen " + table + " är låst.");
}

}  // namespace velmora
