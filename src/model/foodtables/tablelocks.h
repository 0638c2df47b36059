#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "core/foodtables.h"
#include "language/languagetexts.h"

namespace velmora {

struct Prompts;

// How a food table's grid is unlocked for editing: the national and manufacturers' tables after a
// question, the own foods behind the stored password (none when it is "DRUV"), the product database
// behind the fixed password.
enum class LockKind { None, Question, Password };

struct TableLock {
    LockKind kind = LockKind::None;
    std::string password;   // when kind is Password
    std::string wrongText;  // the message after a wrong password
    std::string readOnlyText;  // the message for a key pressed while the grid is read-only
};

TableLock FoodTableLock(FoodSource source, std::string_view tableEditPassword);

// The window's unlock button: asks the question or the password. True when unlocked.
bool UnlockFoodTable(FoodSource source, std::string_view tableEditPassword, Prompts& prompts,
                     const LanguageTexts& texts = LanguageTexts());

// The same lock without a dialog (the command line): the password given, or the question answered
// beforehand. The error says what is missing.
Status CheckFoodTableUnlock(FoodSource source, std::string_view tableEditPassword,
                            const std::optional<std::string>& password, bool confirmed);


}  // namespace velmora
