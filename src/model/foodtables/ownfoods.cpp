/*
 * Gives own foods their codes and copies national foods into the own-food table. Codes are "egna"
 * followed by a number. The next code comes from a scan of every code in the table for the highest
 * such number. A copy of a national food is appended under that code once the user confirms
 * through Prompts.
 */
#include "foodtables/ownfoods.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"
#include "core/prompts.h"

namespace velmora {
namespace {

// The number after "egna" of an own-food code (characters 5 to 11), nullopt for any other code.
std::optional<long long> OwnFoodNumber(std::string_view code)
{
    // The prefix is compared without case, so "EGNA042" gives 42. "egna" alone, more than seven
    // characters after it, or any non-digit among them give nullopt, so at most seven digits are
    // ever summed.
    if (code.size() <= 4 || !EqualsIgnoreCase(code.substr(0, 4), "egna")) return std::nullopt;
    std::string_view digits = code.substr(4);
    if (digits.size() > 7) return std::nullopt;
    long long n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string OwnFoodCodeAfter(long long n)
{
    const long long next = n + 1;
    // Below 100 a "0" goes before the number: n = 4 gives "egna05", n = 98 gives "egna099", n = 99
    // gives "egna100".
    return (next >= 100 ? "egna" : "egna0") + std::to_string(next);
}

std::string NextOwnFoodCode(const Table& egna)
{
    long long highest = 0;
    // Only the Kod column of each row is read, and returning true keeps the scan going. Codes
    // without an own-food number are passed over, so a table without any leaves highest at 0 and
    // gives "egna01".
    egna.ReadFieldTexts({egna.FieldPosition("Kod")}, [&](const std::vector<std::string>& fields) {
        if (auto n = OwnFoodNumber(fields[0])) highest = std::max(highest, *n);
        return true;
    });
    return OwnFoodCodeAfter(highest);
}

std::optional<std::string> CopyFoodToOwnFoods(FoodTables& tables, std::string_view nationalCode, Prompts& prompts,
                                              const LanguageTexts& texts)
{
    Table& national = tables[FoodSource::Nalvex100];
    Table& own = tables[FoodSource::Egna];
    national.SetIndex("");
    if (!national.FindKey(nationalCode)) {
        prompts.inform("Livsmedel med nr " + std::string(nationalCode) + " finns ej.");
        return std::nullopt;
    }
    const std::string name = national.FieldText("Livsmedel");
    if (prompts.ask(texts.copyFoodQuestion + name + "  ?", Buttons::YesNo) != Answer::Yes) return std::nullopt;

    const std::string code = NextOwnFoodCode(own);
    own.Append();
    // Positions below 2 are not copied, and Kod and Livsmedel are set by name below. The loop
    // stops at the shorter of the two field lists and leaves fields that are empty in the national
    // food unset. The own table's field type picks between a text copy and a float copy.
    for (int position = 2; position < own.FieldCount() && position < national.FieldCount(); ++position) {
        if (national.FieldIsEmpty(position)) continue;
        if (own.Def().fields[static_cast<std::size_t>(position)].type == FieldType::Text) {
            own.SetFieldText(position, national.FieldText(position));
        } else {
            own.SetFieldFloat(position, national.FieldFloat(position));
        }
    }
    own.SetFieldText("Kod", code);
    own.SetFieldText("Livsmedel", name + " (slv" + std::string(nationalCode) + ")");
    // When Post fails, the appended row is cancelled so no half-written record remains, and the
    // status message is shown to the user.
    if (Status status = own.Post(); !status) {
        own.Cancel();
        prompts.inform(status.message);
        return std::nullopt;
    }
    prompts.inform(name + " " + texts.copiedToOwnTable);
    return code;
}

}  // namespace velmora
