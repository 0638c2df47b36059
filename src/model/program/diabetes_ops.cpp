/*
 * Edits and views of the diabetes part of the run's state. Each setter first checks its index,
 * then lets Refused show DiabetesTextProblem's message and stop, and only then writes into
 * state.diabetes; CalculationDirty is set only when the stored text really differs. The views read
 * the current day's log, or the totals of the last Recalculate, with CurrentDay clamped into
 * 0..kDays-1.
 */
#include "program/diabetes_ops.h"

#include "base/text.h"
#include "program/chart_ops.h"

namespace velmora {
namespace {

// True only after the message has been shown; an empty problem text means the input is acceptable.
bool Refused(Prompts& prompts, const std::string& text)
{
    const std::string problem = DiabetesTextProblem(text);
    if (problem.empty()) return false;
    prompts.inform(problem);
    return true;
}

}  // namespace

DayLogs& Logs(ProgramState& state, LogKind kind)
{
    return kind == LogKind::Glucose ? state.diabetes.glucose : state.diabetes.insulin;
}

const std::array<LogEntry, kLogEntriesPerDay>& CurrentDayLog(const ProgramState& state, LogKind kind)
{
    const DayLogs& logs = kind == LogKind::Glucose ? state.diabetes.glucose : state.diabetes.insulin;
    // The clamp keeps an out-of-range CurrentDay on a real day: -1 reads day 0, and kDays reads
    // the last day.
    return logs.days[static_cast<std::size_t>(std::clamp(state.CurrentDay, 0, kDays - 1))];
}

bool SetLogText(ProgramState& state, Prompts& prompts, LogKind kind, int entry, int column, const std::string& text)
{
    // Column 0 is the time and column 1 the value. A bad index returns false without any message.
    if (entry < 0 || entry >= kLogEntriesPerDay || column < 0 || column > 1) return false;
    if (Refused(prompts, text)) return false;
    auto& day = Logs(state, kind).days[static_cast<std::size_t>(std::clamp(state.CurrentDay, 0, kDays - 1))];
    LogEntry& log = day[static_cast<std::size_t>(entry)];
    std::string& cell = column == 0 ? log.time : log.value;
    const std::string cut = CutToCapacity(text, kLogTextCapacity);
    // The comparison is made after cutting, so retyping a text that differs only beyond the
    // capacity counts as accepted and leaves the calculation unmarked.
    if (cell == cut) return true;
    cell = cut;
    state.CalculationDirty = true;
    return true;
}

bool SetMealRatio(ProgramState& state, Prompts& prompts, int row, const std::string& text)
{
    if (row < 0 || row >= static_cast<int>(state.diabetes.mealRatios.size())) return false;
    if (Refused(prompts, text)) return false;
    std::string& cell = state.diabetes.mealRatios[static_cast<std::size_t>(row)];
    if (cell == text) return true;
    cell = text;
    state.CalculationDirty = true;
    return true;
}

bool SetHourlyFactor(ProgramState& state, Prompts& prompts, int hour, const std::string& text, bool autofill)
{
    if (hour < 0 || hour >= static_cast<int>(state.diabetes.hourlyFactors.size())) return false;
    if (Refused(prompts, text)) return false;
    // The change is made on a copy, so that everything autofill wrote can be compared at once with
    // the stored factors.
    HourlyCarbFactors factors = state.diabetes.hourlyFactors;
    AutofillFactors(factors, hour, text, autofill);
    if (factors == state.diabetes.hourlyFactors) return true;
    state.diabetes.hourlyFactors = factors;
    state.CalculationDirty = true;
    return true;
}

CarbCounting RefreshCarbCounting(const ProgramState& state)
{
    // state.totals is dereferenced, so it must hold the result of a Recalculate.
    return CarbCountingFor(*state.totals, state.CurrentDay, state.diabetes.mealRatios, state.texts.mealLongNames,
                           state.texts.wholeDay);
}

GlucosePoints CurrentGlucosePoints(const ProgramState& state)
{
    return ParseGlucoseLog(CurrentDayLog(state, LogKind::Glucose));
}

DayViewFigures RefreshDayView(const ProgramState& state, const DayViewOptions& options)
{
    // The factors are converted on every call, so the view always follows the texts as they are
    // now.
    return BuildDayView(*state.totals, state.CurrentDay, options, UpdateHourlyFactors(state.diabetes.hourlyFactors),
                        state.nutrientText, DayBoxText(state, state.CurrentDay), ": Fördelning av ");
}

}  // namespace velmora
