#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "core/nutrients.h"
#include "core/prompts.h"
#include "norms/normstate.h"
#include "platform/tablestore.h"

namespace velmora {

// A whole number as typed (blanks around it allowed); nullopt for anything else, empty included.
std::optional<int> WholeNumberCell(std::string_view text);

// Row Nr of `normer` for a sex and age: men 1..6, women 11..16, children 24 and 25; 0 = no group.
int NormGroupNumber(bool man, int age);


void CheckNormEnergy(const NutrientVector& norm, const std::string& name, Prompts& prompts);

// "Spara denna norm": the draft as a new row of the standard norms. An empty or blank name is
// refused with kNormNameMissing and nothing is stored.
inline constexpr const char* kNormNameMissing = "Normen måste ha ett namn. Den sparades inte.";


enum class NormTableKind { Standard, PerKg };

// A norm row read from the current record of a norm table, positions 15..86.
NormRow ReadNormRow(const Table& table);

}  // namespace velmora
