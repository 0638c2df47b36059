#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace velmora {

struct ProgramState;

// A norm kind whose window keeps its inputs in a file beside the calculation: save writes it after
// the ".norm" file, load reads it after. The norm subsystem registers its kinds; the calculation
// file knows none of them.
struct NormCompanion {
    std::string kind;       // "egennorm"
    std::string extension;  // ".enorm"
    std::function<Status(const ProgramState&, const std::filesystem::path&)> save;
    std::function<void(ProgramState&, const std::filesystem::path&)> load;
};

// A kind registered again replaces the earlier entry.
void RegisterNormCompanion(NormCompanion companion);
const NormCompanion* FindNormCompanion(std::string_view kind);

}  // namespace velmora
