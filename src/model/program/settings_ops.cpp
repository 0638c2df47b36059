/*
 * Carries settings-window choices into the run: each change recalculates the totals, and applying
 * the window also rewrites the parameter file, reporting a failed write.
 */
#include "program/settings_ops.h"

#include "platform/datafolder.h"
#include "program/recalculate.h"
#include "program/session.h"

namespace velmora {

void ApplySettingsWindow(ProgramState& state, Prompts& prompts)
{
    ApplySettings(state);
    Recalculate(state);
    if (Status status = SaveParameterFile(state, FindSmallFile(state.dataFolder, kParameterFileName)); !status) {
        prompts.inform(status.message);
    }
}

void SetMealDivision(ProgramState& state, bool divided)
{
    state.calculation.wholeDay = !divided;
    Recalculate(state);
}

}  // namespace velmora
