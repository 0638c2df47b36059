// The ".pers" companion (the personal-norm window), through the load function: the window's choices
// stay within their radio groups, the need and the BMI marker it shows are figures, and a save
// of the window loads back to the same window.
#include <cmath>

#include "harness.h"
#include "norms/person.h"
#include "program/norm_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    ProgramState& state = fuzz::StartedState();
    static const std::filesystem::path path = fuzz::ScratchDir() / "fil.pers";
    static const std::filesystem::path saved = fuzz::ScratchDir() / "sparad.pers";
    fuzz::WriteBytes(path, fuzz::Bytes(data, size));
    state.norm.person = PersonProfile{};
    LoadPersonFile(state, path);

    const PersonProfile loaded = state.norm.person;
    if (loaded.workLevel < 0 || loaded.workLevel > 3 || loaded.leisureLevel < 0 || loaded.leisureLevel > 3 ||
        loaded.healthState < 0 || loaded.healthState > 1 || loaded.sickCategory < 0 || loaded.sickCategory > 3)
        fuzz::Fail("a choice outside its radio group");
    const PersonEnergy need = PersonEnergyNeed(loaded);
    // A negative figure typed for the basal need gives a negative need: the text then shows dashes.
    if (!std::isfinite(need.kcal)) fuzz::Fail("a need that is no figure");
    (void)PersonNeedText(need.kcal);
    const BmiMarker marker = BmiScalePosition(need.bmi);
    if (!(marker.fraction >= 0 && marker.fraction <= 1)) fuzz::Fail("the BMI marker off its scale");

    if (!SavePersonFile(state, saved)) fuzz::Fail("cannot save the window");
    state.norm.person = PersonProfile{};
    LoadPersonFile(state, saved);
    if (state.norm.person != loaded) fuzz::Fail("a saved window loads back different");
    return 0;
}
