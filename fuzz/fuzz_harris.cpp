// The ".harris" companion (the Harris-Benedict window), through the load function: the figure and
// BMI the window shows of the inputs are usable, and a save of the window loads back to it.
#include <cmath>

#include "harness.h"
#include "norms/harris.h"
#include "program/norm_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    ProgramState& state = fuzz::StartedState();
    static const std::filesystem::path path = fuzz::ScratchDir() / "fil.harris";
    static const std::filesystem::path saved = fuzz::ScratchDir() / "sparad.harris";
    fuzz::WriteBytes(path, fuzz::Bytes(data, size));
    state.norm.harris = HarrisInputs{};
    LoadHarrisFile(state, path);

    const HarrisInputs loaded = state.norm.harris;
    for (int unit : {0, 1}) {
        HarrisInputs inputs = loaded;
        inputs.unit = unit;
        const std::optional<float> need = HarrisEnergyNeed(inputs);
        if (need && !(std::isfinite(*need) && *need > 0)) fuzz::Fail("a need that is no positive figure");
        (void)HarrisFigureText(need);
        (void)HarrisBmiText(inputs);
    }

    if (!SaveHarrisFile(state, saved)) fuzz::Fail("cannot save the window");
    state.norm.harris = HarrisInputs{};
    LoadHarrisFile(state, saved);
    if (state.norm.harris.cells != loaded.cells || state.norm.harris.sex != loaded.sex)
        fuzz::Fail("a saved window loads back different");
    return 0;
}
