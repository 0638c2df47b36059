// The ".akt" companion (the activity list), through the load function, which puts its norm in force:
// the rows stay without gaps, every figure the norm is built from is usable, and a save of the list
// loads back to the same list.
#include <cmath>

#include "harness.h"
#include "norms/energynorm.h"
#include "program/activity_ops.h"

namespace {

using namespace velmora;

struct List {
    std::string age;
    std::string weight;
    Sex sex;
    std::vector<std::array<std::string, 5>> rows;

    bool operator==(const List&) const = default;
};

List ListOf(const ActivityState& a)
{
    List list{a.age, a.weight, a.sex, {}};
    for (const ActivityRow& row : a.rows) {
        list.rows.push_back({row.label, row.minutes, row.factor, row.energyPerMinute, row.energy});
    }
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProgramState& state = fuzz::StartedState();
    static const std::filesystem::path path = fuzz::ScratchDir() / "fil.akt";
    static const std::filesystem::path saved = fuzz::ScratchDir() / "sparad.akt";
    fuzz::WriteBytes(path, fuzz::Bytes(data, size));
    fuzz::RestoreStartNorm(state);
    // A list that ends in a line too long to read keeps the rows before it.
    const bool whole = static_cast<bool>(LoadActivityFile(state, path));

    const ActivityState& a = state.norm.activity;
    bool gap = false;
    for (const ActivityRow& row : a.rows) {
        if (row.IsEmpty()) gap = true;
        else if (gap) fuzz::Fail("an activity row after an empty one");
    }
    for (float value : {a.basalRate, a.activityEnergy, a.totalNeed}) {
        if (!UsableEnergy(value)) fuzz::Fail("an activity energy that the norm cannot use");
    }
    for (float value : state.norm.activeNorm) {
        if (std::isnan(value)) fuzz::Fail("the activity norm holds a value that is no number");
    }
    if (!whole) return 0;
    const List loaded = ListOf(a);
    if (!SaveActivityFile(state, saved)) fuzz::Fail("cannot save the list");
    fuzz::RestoreStartNorm(state);
    if (!LoadActivityFile(state, saved)) fuzz::Fail("a saved list cannot be loaded");
    if (ListOf(state.norm.activity) != loaded) fuzz::Fail("a saved list loads back different");
    return 0;
}
