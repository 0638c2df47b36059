// The ".ketogen" companion, through the load function: the figures it computes from valid inputs
// must be usable ones (finite, with the meal count of the inputs), and a save of the window must load
// back to the same window.
#include <cmath>

#include "harness.h"
#include "program/ketogenic_ops.h"

namespace {

using namespace velmora;

bool SameWindow(const KetogenicState& a, const KetogenicState& b)
{
    return a.sex == b.sex && a.cells == b.cells && a.normTexts == b.normTexts &&
           a.figures.has_value() == b.figures.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProgramState& state = fuzz::StartedState();
    static const std::filesystem::path path = fuzz::ScratchDir() / "fil.ketogen";
    static const std::filesystem::path saved = fuzz::ScratchDir() / "sparad.ketogen";
    fuzz::WriteBytes(path, fuzz::Bytes(data, size));
    state.ketogenic = KetogenicState{};
    LoadKetogenicFile(state, path);

    const KetogenicState loaded = state.ketogenic;
    if (const auto& figures = loaded.figures) {
        for (float value : {figures->kcal, figures->fat, figures->protein, figures->carbohydrate}) {
            if (!std::isfinite(value)) fuzz::Fail("a ketogenic figure is not finite");
        }
        if (figures->meals < 1 || figures->meals > kKetogenicMaxMeals) fuzz::Fail("meal count out of range");
    }
    if (!SaveKetogenicFile(state, saved)) fuzz::Fail("cannot save the window");
    state.ketogenic = KetogenicState{};
    LoadKetogenicFile(state, saved);
    if (!SameWindow(state.ketogenic, loaded)) fuzz::Fail("a saved window loads back different");
    return 0;
}
