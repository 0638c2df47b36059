#pragma once

#include <string>

#include "core/prompts.h"
#include "diabetes/carbcounting.h"
#include "diabetes/dayview.h"
#include "program/programstate.h"

namespace velmora {

// The diabetes tools on the run's state. The logs keep one table per day in the state itself, so
// a change of CurrentDay shows the new day's entries without copying any; the quarter-hour factors
// and the accepted readings are derived from the typed texts each time they are drawn, so nothing
// of an earlier calculation or day can be shown after a load, a new calculation or a day change.

enum class LogKind { Glucose, Insulin };

DayLogs& Logs(ProgramState& state, LogKind kind);
const std::array<LogEntry, kLogEntriesPerDay>& CurrentDayLog(const ProgramState& state, LogKind kind);

// Edits of the four grids. A text with "/" is refused with a message and nothing changes; a log
// text is cut to its 8 characters. A change marks the calculation as changed.
bool SetLogText(ProgramState& state, Prompts& prompts, LogKind kind, int entry, int column, const std::string& text);
bool SetMealRatio(ProgramState& state, Prompts& prompts, int row, const std::string& text);
// With autofill, the hours after `hour` get the same factor.
bool SetHourlyFactor(ProgramState& state, Prompts& prompts, int hour, const std::string& text, bool autofill);

// The carbohydrate-counting window's figures for CurrentDay of the last Recalculate.
CarbCounting RefreshCarbCounting(const ProgramState& state);
// The accepted readings of CurrentDay's glucose log.
GlucosePoints CurrentGlucosePoints(const ProgramState& state);
// The day view of CurrentDay with the factors as typed now.
DayViewFigures RefreshDayView(const ProgramState& state, const DayViewOptions& options);

}  // namespace velmora
