// favoriter.txt (pairs of lines: display text, then the key text), as the start reads it: the list
// is sorted by display text without two entries of the same one, and the file written at close reads
// back to the same list.
#include <set>

#include "base/text.h"
#include "foodpicker/foodlist.h"
#include "harness.h"
#include "program/startfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    ProgramState& state = fuzz::StartedState();
    fuzz::SmallDataFolder folder(state);
    fuzz::WriteBytes(folder.File("favoriter.txt"), fuzz::Bytes(data, size));
    ReadStartFiles(state);

    const std::vector<FoodListEntry> read = state.picker.favourites;
    for (std::size_t i = 1; i < read.size(); ++i) {
        if (CompareNameTexts(read[i - 1].display, read[i].display) > 0) fuzz::Fail("favourites out of order");
    }
    std::set<std::string> displays;
    for (const FoodListEntry& entry : read) {
        if (!displays.insert(entry.display).second) fuzz::Fail("two favourites of one display text");
    }
    WriteCloseFiles(state);
    state.picker.favourites.clear();
    ReadStartFiles(state);
    const std::vector<FoodListEntry>& again = state.picker.favourites;
    if (again.size() != read.size()) fuzz::Fail("written favourites read back as another number");
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (again[i].display != read[i].display || again[i].key != read[i].key)
            fuzz::Fail("written favourites read back different");
    }
    return 0;
}
