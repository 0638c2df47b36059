// info.txt (the comment texts, "Mk text" a line for comment k = 1..32), through the read function:
// no line is taken twice, and a file written of the texts reads back to them.
#include "calcnotes/calcnotes.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static const std::filesystem::path path = fuzz::ScratchDir() / "info.txt";
    fuzz::WriteBytes(path, fuzz::Bytes(data, size));
    const CommentTexts read = ReadCommentTexts(path);

    std::vector<std::string> lines;
    for (int k = 1; k <= kCommentTexts; ++k) {
        for (const std::string& text : read[static_cast<std::size_t>(k - 1)]) lines.push_back("M" + std::to_string(k) + " " + text);
    }
    if (lines.size() > fuzz::Lines(fuzz::Bytes(data, size)).size()) fuzz::Fail("more comment lines than the file has");
    if (!WriteTextLines(path, lines)) fuzz::Fail("cannot write the comment texts");
    if (ReadCommentTexts(path) != read) fuzz::Fail("written comment texts read back different");
    return 0;
}
