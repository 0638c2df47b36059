// agare.txt (the owner named at the top of reports), as the start reads it: the name has no blanks
// at either end and no line end, and a file of just that name reads back to it.
#include "harness.h"
#include "program/startfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    ProgramState& state = fuzz::StartedState();
    fuzz::SmallDataFolder folder(state);
    fuzz::WriteBytes(folder.File("agare.txt"), fuzz::Bytes(data, size));
    ReadStartFiles(state);

    const std::string owner = state.OwnerName;
    if (!owner.empty() && (owner.front() == ' ' || owner.front() == '\t' || owner.back() == ' ' || owner.back() == '\t'))
        fuzz::Fail("an owner name with blanks at an end");
    if (owner.find_first_of("\r\n") != std::string::npos) fuzz::Fail("an owner name over two lines");
    if (!WriteTextLines(folder.File("agare.txt"), {owner})) fuzz::Fail("cannot write the owner");
    state.OwnerName.clear();
    ReadStartFiles(state);
    if (state.OwnerName != owner) fuzz::Fail("a written owner name reads back different");
    return 0;
}
