#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/prompts.h"
#include "program/programstate.h"
#include "statistics/statistics.h"

namespace velmora {

inline constexpr const char* kStatisticsFileName = "statistik.skv";

// What the statistics window hands over: the folder, its registrations as listed, the kind and the
// nutrient of the sources statistics.
struct StatisticsRequest {
    std::filesystem::path folder;
    std::vector<std::filesystem::path> files;
    StatisticsKind kind = StatisticsKind::DayTotals;
    int sourceSlot = slot::protein;
};

struct StatisticsRunResult {
    StatisticsOutcome outcome = StatisticsOutcome::Done;
    bool written = false;
    std::size_t files = 0;
    std::filesystem::path output;
    std::string notice;  // the completion notice; empty when the run was stopped
};

// The options of a run from the program's state: its selection, nutrient texts, meal names and
// alcohol setting, today's date.
StatisticsOptions StatisticsOptionsFor(const ProgramState& state, const StatisticsRequest& request);

// "Skapa statistikfil": asks the kind's question, reads every file into a calculation of its own
// (the user's calculation, norm and views stay as they are) and writes "statistik.skv" in the
// folder. A file that cannot be read asks whether to go on; No, or cancelling the progress, writes
// nothing. `progress` gets (files done, files) and returns false to cancel.
StatisticsRunResult RunStatistics(ProgramState& state, Prompts& prompts, const StatisticsRequest& request,
                                  const std::function<bool(std::size_t, std::size_t)>& progress = {});

// The question asked when a file cannot be read.
std::string CannotReadQuestion(const std::filesystem::path& file);

}  // namespace velmora
