// A ".nvval" nutrient selection (the current selection file has the same format), through the read
// function: a selection written back reads as the same selection.
#include "harness.h"
#include "selection/nutrientselection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static const std::filesystem::path path = fuzz::ScratchDir() / "fil.nvval";
    fuzz::WriteBytes(path, fuzz::Bytes(data, size));
    const NutrientSelection read = ReadSelectionFile(path);
    const int count = read.SelectedCount();
    if (count < 0 || count > kNutrientCount) fuzz::Fail("more nutrients selected than there are");

    if (!WriteSelectionFile(path, read)) fuzz::Fail("cannot write the selection");
    const NutrientSelection again = ReadSelectionFile(path);
    for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
        // Ash has no box and is never written.
        if (HasSelectionBox(s) && again.IsSelected(s) != read.IsSelected(s))
            fuzz::Fail("a written selection reads back different");
    }
    return 0;
}
