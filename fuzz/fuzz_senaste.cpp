// senasteFiler.txt (the recent calculations, one path a line), as the start reads it: no blank
// entry, and the file written at close reads back to the list's first entries.
#include "harness.h"
#include "program/startfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    ProgramState& state = fuzz::StartedState();
    fuzz::SmallDataFolder folder(state);
    fuzz::WriteBytes(folder.File("senasteFiler.txt"), fuzz::Bytes(data, size));
    ReadStartFiles(state);

    std::vector<std::filesystem::path> read = state.recentCalculationFiles;
    for (const std::filesystem::path& path : read) {
        if (path.string().find_first_not_of(" \t") == std::string::npos) fuzz::Fail("a blank recent calculation");
    }
    if (read.empty()) return 0;
    WriteCloseFiles(state);
    state.recentCalculationFiles.clear();
    ReadStartFiles(state);
    if (read.size() > kRecentFilesWritten) read.resize(kRecentFilesWritten);
    if (state.recentCalculationFiles != read) fuzz::Fail("written recent calculations read back different");
    return 0;
}
