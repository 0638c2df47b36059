/*
 * Compares two calculations side by side. Each side is either a file, read with its own norm
 * through ReadCalculationForComparison, or the open calculation's current totals and norm.
 * CompareCalculations first refuses the open calculation chosen twice and the same file chosen
 * twice. It then reads side A and side B in that order, stops at the first failure and returns its
 * message, and hands both sides' figures to CompareFigures. Notices about unknown foods are
 * collected from every file read, even when the comparison later fails.
 */
#include "program/compare_ops.h"

#include <memory>

#include "core/foodlookup.h"
#include "program/calculationfile.h"

namespace velmora {
namespace {

// fileText holds the path followed by three spaces and more text. Everything before the first "
// " is taken, or the whole text when there are none. An empty text gives an empty path, which
// means a new calculation.
std::filesystem::path OwnFile(const ProgramState& state)
{
    const std::string& text = state.calculation.fileText;
    return std::filesystem::path(text.substr(0, text.find("   ")));
}

// One side read and checked: its figures, or the message why it cannot be compared.
struct ReadSide {
    std::optional<ComparedCalculation> figures;
    std::string message;
};

std::string DayText(int day)
{
    return "Dag " + std::to_string(day + 1);
}

ReadSide Figures(const std::string& name, const std::string& normText, const NutrientVector& norm,
                 const CalculationTotals& totals, std::optional<int> day)
{
    // The calculation is checked for counted days before the requested day is checked, so an empty
    // calculation always reports the first message.
    if (totals.countedDays == 0) return {std::nullopt, "Beräkningen " + name + " har inga räknade dagar."};
    if (day && !DayIsCounted(totals, *day))
        return {std::nullopt, DayText(*day) + " finns inte i beräkningen " + name + "."};
    return {ComparedFigures(name, normText, norm, totals, day), {}};
}

ReadSide ReadOneSide(ProgramState& state, const CompareSide& side, std::vector<std::string>& notices)
{
    if (!side.file)
        return Figures(OpenCalculationName(state), state.norm.text, state.norm.activeNorm, *state.totals,
                       side.day);
    // Foods of a compared file are looked up in the run's shared lookup. The open workspace is not
    // touched.
    FoodLookup& foods = CalculationFoods(state);
    CalculationForComparison read;
    const Status status = ReadCalculationForComparison(
        *side.file, foods, {state.norm.activeNorm, state.norm.text}, state.energyFactors.alcohol, read);
    // A file that cannot be read ends this side with the reader's own message.
    if (!status) return {std::nullopt, status.message};
    if (!read.unknownFoods.empty())
        notices.push_back(side.file->string() + ":\n" + UnknownFoodsMessage(read.unknownFoods));
    return Figures(side.file->string(), read.normText, read.norm, *read.totals, side.day);
}

} // namespace

std::string OpenCalculationName(const ProgramState& state)
{
    const std::filesystem::path own = OwnFile(state);
    return own.empty() ? std::string("Aktuell beräkning") : own.string();
}

CompareOutcome CompareCalculations(ProgramState& state, const CompareSide& a, const CompareSide& b,
                                   const NutrientSelection& selection)
{
    CompareOutcome outcome;
    // The open calculation counts as its file while it is saved as it stands.
    auto fileOf = [&state](const CompareSide& side) -> std::optional<std::filesystem::path> {
        if (side.file) return side.file;
        // The open calculation stands for its file only while it is saved and unchanged. Choosing
        // it on one side and its own file on the other is then refused as the same file, but with
        // unsaved changes the two are compared.
        if (state.CalculationDirty || OwnFile(state).empty()) return std::nullopt;
        return OwnFile(state);
    };
    const auto fileA = fileOf(a);
    const auto fileB = fileOf(b);
    if (!a.file && !b.file) {
        outcome.message = "Samma beräkning är vald två gånger: " + OpenCalculationName(state) +
                          ". Välj två olika beräkningar.";
        return outcome;
    }
    if (fileA && fileB && SameCalculationFile(*fileA, *fileB)) {
        outcome.message =
            "Samma beräkning är vald två gånger: " + fileB->string() + ". Välj två olika beräkningar.";
        return outcome;
    }
    ReadSide sideA = ReadOneSide(state, a, outcome.notices);
    if (!sideA.figures) {
        outcome.message = sideA.message;
        return outcome;
    }
    ReadSide sideB = ReadOneSide(state, b, outcome.notices);
    if (!sideB.figures) {
        outcome.message = sideB.message;
        return outcome;
    }
    outcome.comparison =
        CompareFigures(std::move(*sideA.figures), std::move(*sideB.figures), selection, state.nutrientText);
    return outcome;
}

} // namespace velmora
