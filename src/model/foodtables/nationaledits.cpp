/*
 * Keeps the set of edited national food codes in a text file of the data folder, one code a line.
 * Each change reads the whole file into a sorted set, changes it, and rewrites the file only when
 * the set changed, so the written file is sorted, without repeats and without blank lines.
 */
#include "foodtables/nationaledits.h"

#include "platform/datafolder.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

Status WriteEdits(const std::filesystem::path& dataFolder, const std::set<std::string>& codes)
{
    return WriteTextLines(FindSmallFile(dataFolder, kNationalEditsFile), {codes.begin(), codes.end()});
}

}  // namespace

std::set<std::string> ReadNationalEdits(const std::filesystem::path& dataFolder)
{
    std::vector<std::string> lines;
    // Any status the read returns is not checked; the set is built from whatever lines it left in
    // the vector.
    ReadTextLines(FindSmallFile(dataFolder, kNationalEditsFile), lines);
    std::set<std::string> codes;
    for (const std::string& line : lines) {
        if (!line.empty()) codes.insert(line);
    }
    return codes;
}

Status RememberNationalEdit(const std::filesystem::path& dataFolder, std::string_view code)
{
    std::set<std::string> codes = ReadNationalEdits(dataFolder);
    // A code already in the set returns Ok without rewriting the file.
    if (!codes.insert(std::string(code)).second) return Status::Ok();
    return WriteEdits(dataFolder, codes);
}

Status ForgetNationalEdits(const std::filesystem::path& dataFolder, const std::vector<std::string>& forgotten)
{
    std::set<std::string> codes = ReadNationalEdits(dataFolder);
    std::size_t before = codes.size();
    for (const std::string& code : forgotten) codes.erase(code);
    // When none of the codes was in the set, the file is not rewritten.
    if (codes.size() == before) return Status::Ok();
    return WriteEdits(dataFolder, codes);
}

}  // namespace velmora
