// The ".recept" meal file (a header record, then 612-byte row images), through the function that
// appends it to the current meal: the rows it adds land in the meal's empty rows and keep what the
// recalculation relies on, and each one written as an image reads back to the same image.
#include "harness.h"
#include "program/recipe_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    ProgramState& state = fuzz::StartedState();
    static const std::filesystem::path path = fuzz::ScratchDir() / "fil.recept";
    fuzz::WriteBytes(path, fuzz::Bytes(data, size));
    // The first byte picks the meal, so that meals other than the first are filled too; its first
    // rows are taken by the input's own rows only.
    state.CurrentDay = 0;
    state.CurrentMeal = size > 0 ? data[0] % kMeals : 0;

    SilentPrompts quiet;
    const std::optional<int> added = ReadMealFileIntoMeal(state, quiet, path);
    if (!added) fuzz::Fail("an existing meal file cannot be opened");
    // Only this meal was written: its rows are checked and emptied for the next input.
    int used = 0;
    for (int r = 1; r <= kLastRow; ++r) {
        MealRow& row = state.calculation.Row(state.CurrentDay, state.CurrentMeal, r);
        if (!row.IsUsed()) continue;
        ++used;
        fuzz::CheckRow(row);
        const MealRowImage image = ToImage(row);
        if (ToImage(FromImage(image)) != image) fuzz::Fail("a row image reads back different");
        row.Clear();
    }
    // A record of an empty row ("0") takes a place but holds nothing.
    if (used > *added || *added > kLastRow) fuzz::Fail("more rows used than the meal file added");
    state.CalculationDirty = false;
    return 0;
}
