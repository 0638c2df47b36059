#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "core/foodtables.h"
#include "language/languagetexts.h"

namespace velmora {

struct Prompts;

// The own-food code after number n: "egna" and two digits at least ("egna05", "egna099", "egna100").
std::string OwnFoodCodeAfter(long long n);

// The next free own-food code: one after the highest "egna" + number among all codes of the table
// in whatever order it is shown; "egna01" for a table without such a code.
std::string NextOwnFoodCode(const Table& egna);

// "Kopiera livsmedel till Egna-tabellen": asks, then appends a copy of the national food under the
// next free own-food code with " (slv" + code + ")" after its name, and says so. The new code, or
// nullopt when the user said No or the write failed (the reason shown).
std::optional<std::string> CopyFoodToOwnFoods(FoodTables& tables, std::string_view nationalCode, Prompts& prompts,
                                              const LanguageTexts& texts = LanguageTexts());

}  // namespace velmora
