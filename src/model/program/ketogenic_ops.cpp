/*
 * Connects the ketogenic calculation to the run's state. It computes a draft norm, applies it as
 * the active norm with its meal shares, and saves and loads the ".ketogen" companion file that is
 * registered for the "ketogennorm" norm kind. The arithmetic lives in the ketogenic helpers. These
 * functions copy the results into state.norm, state.settings and the main caption, and then
 * recalculate.
 */
#include "program/ketogenic_ops.h"

#include <string>
#include <vector>

#include "base/numbers.h"
#include "core/normcompanions.h"
#include "program/norm_ops.h"
#include "platform/textfile.h"
#include "program/recalculate.h"

namespace velmora {

std::optional<KetogenicInputError> ComputeKetogenicNorm(ProgramState& state)
{
    return ComputeKetogenicNorm(state.ketogenic, state.norm.draftNorm, state.normer, state.nutrientText);
}

bool ApplyKetogenicNorm(ProgramState& state, Prompts& prompts)
{
    KetogenicState& ketogenic = state.ketogenic;
    // The figures are computed again from the cells on apply, so edits made after the last compute
    // are checked. An error clears the stored figures.
    KetogenicOutcome outcome = ComputeKetogenicFigures(ketogenic.cells);
    if (outcome.error) {
        ketogenic.figures.reset();
        prompts.inform(outcome.error->message);
        return false;
    }
    if (KetogenicNormMissing(ketogenic)) {
        prompts.inform("Normen är inte beräknad ännu. Fyll i ålder, önskvärd vikt och kalorier/kg först.");
        return false;
    }
    const KetogenicFigures& figures = *outcome.figures;
    ketogenic.figures = figures;

    state.norm.text = KetogenicNormText(ketogenic, figures);
    state.mainCaption = state.norm.text;
    // The texts, not the draft: what the user edited in the norm grid takes effect.
    for (std::size_t i = 0; i < kNutrientCount; ++i) state.norm.activeNorm[i] = ParseDecimal(ketogenic.normTexts[i]);
    // The meal shares are overwritten. ChooseStandardNorm later warns about this when leaving
    // "ketogennorm".
    state.settings.mealShareCells = KetogenicMealShareCells(figures.meals);
    state.norm.kind = "ketogennorm";
    // This runs after activeNorm is filled, because DeriveIdealShares reads it.
    DeriveIdealShares(state);
    Recalculate(state);
    return true;
}

Status SaveKetogenicFile(const ProgramState& state, const std::filesystem::path& path)
{
    if (!WriteTextLines(path, KetogenicFileLines(state.ketogenic))) return Status::Error("Kan ej spara egna normuppgifter");
    return Status::Ok();
}

void LoadKetogenicFile(ProgramState& state, const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    ReadTextLines(path, lines);
    // A missing or empty file leaves the ketogenic state as it was.
    if (lines.empty()) return;
    KetogenicState& ketogenic = state.ketogenic;
    ReadKetogenicFileLines(ketogenic, lines, state.norm.activeNorm, state.nutrientText);
    // The draft is rebuilt from the loaded texts, so that draft and texts agree.
    for (std::size_t i = 0; i < kNutrientCount; ++i) state.norm.draftNorm[i] = ParseDecimal(ketogenic.normTexts[i]);
    if (ketogenic.figures) state.settings.mealShareCells = KetogenicMealShareCells(ketogenic.figures->meals);
}

void RegisterKetogenicCompanion()
{
    // A function-local static is initialised only once, so later calls skip the registration.
    static const bool registered = [] {
        RegisterNormCompanion({"ketogennorm", ".ketogen", SaveKetogenicFile, LoadKetogenicFile});
        return true;
    }();
    (void)registered;
}

}  // namespace velmora
