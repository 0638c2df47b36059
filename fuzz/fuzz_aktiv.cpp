// aktiv.txt (the activity table, "0;group;name;factor;" a line), through the read function: no field
// holds the ";" that ends it, the window's group and activity lists can be built from the table, and
// the table saved reads back as the entries it offers, in order.
#include "harness.h"
#include "program/activity_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    ProgramState& state = fuzz::StartedState();
    fuzz::SmallDataFolder folder(state);
    const std::filesystem::path path = folder.File("aktiv.txt");
    fuzz::WriteBytes(path, fuzz::Bytes(data, size));
    if (!ReadActivityTable(state, path)) return 0;

    const ActivityState read = state.norm.activity;
    std::vector<ActivityTableEntry> offered;
    for (const ActivityTableEntry& entry : read.table) {
        for (const std::string* field : {&entry.name, &entry.factor, &entry.group}) {
            if (field->find(';') != std::string::npos) fuzz::Fail("a field that holds its separator");
        }
        if (entry.IsOffered()) offered.push_back(entry);
    }
    for (const std::string& group : ActivityGroups(read)) {
        for (int i : OfferedActivities(read, group)) (void)ActivityLabel(read.table[static_cast<std::size_t>(i)]);
    }

    SilentPrompts quiet;
    if (!SaveActivityTable(state, quiet)) fuzz::Fail("cannot save the table");
    if (!ReadActivityTable(state, path)) fuzz::Fail("a saved table cannot be read");
    const auto& again = state.norm.activity.table;
    for (std::size_t i = 0; i < again.size(); ++i) {
        const ActivityTableEntry expected = i < offered.size() ? offered[i] : ActivityTableEntry{};
        if (again[i].name != expected.name || again[i].factor != expected.factor || again[i].group != expected.group)
            fuzz::Fail("a saved table reads back different");
    }
    return 0;
}
