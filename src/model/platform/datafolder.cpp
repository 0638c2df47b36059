/*
 * Locates the user's data folder and the program's shipped data, and fills the first from the
 * second. ResolveDataFolder picks the data folder and ShippedDataFolder the first shipped
 * candidate that exists. SeedDataFolder then copies each shipped file the user lacks and builds
 * the tables database when it is missing, recording every name it creates.
 */
#include "platform/datafolder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/tablesources.h"

namespace velmora {
namespace {

// The small files all have ASCII names, so ASCII letters are all that need folding.
bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // Only A to Z are folded, so bytes of multi-byte characters compare exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The running program's file; the link names the real file even when the program was started
// through a symbolic link. Empty when the system does not tell.
std::filesystem::path RunningExecutable()
{
    std::error_code error;
    // Reads the link the Linux proc filesystem provides; on any error the empty path makes
    // ShippedDataCandidates return no candidates.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& option)
{
    // Order of precedence: a non-empty option, VELMORA_HOME, XDG_DATA_HOME/velmora, then
    // HOME/.local/share/velmora; without HOME the current directory stands in.
    if (option && !option->empty()) return *option;
    if (const char* home = std::getenv("VELMORA_HOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "velmora";
    const char* user = std::getenv("HOME");
    return std::filesystem::path(user && *user ? user : ".") / ".local" / "share" / "velmora";
}

std::vector<std::filesystem::path> ShippedDataCandidates(const std::filesystem::path& executable)
{
    // The environment override is the only candidate when set; nothing is added from the
    // executable's location.
    if (const char* shipped = std::getenv("VELMORA_SHIPPED_DATA"); shipped && *shipped) return {shipped};
    std::vector<std::filesystem::path> candidates;
    const std::filesystem::path folder = executable.parent_path();
    if (folder.empty()) return candidates;
    // The installed layout comes first: share/velmora beside the bin folder that holds the
    // program.
    candidates.push_back((folder / ".." / "share" / "velmora").lexically_normal());
    std::error_code error;
    // Walks up from the program's folder to the first folder that holds CMakeCache.txt and adds
    // its share/velmora unless it equals the installed candidate. The walk stops at the root,
    // where parent_path returns the same path.
    for (std::filesystem::path above = folder;; above = above.parent_path()) {
        if (std::filesystem::exists(above / "CMakeCache.txt", error)) {
            const std::filesystem::path built = above / "share" / "velmora";
            if (built != candidates.front()) candidates.push_back(built);
            break;
        }
        if (above == above.parent_path()) break;
    }
    return candidates;
}

std::filesystem::path ShippedDataFolder()
{
    std::error_code error;
    for (const std::filesystem::path& candidate : ShippedDataCandidates(RunningExecutable())) {
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return {};
}

std::string ShippedDataMissingMessage(const std::vector<std::filesystem::path>& candidates)
{
    std::string text = "Programmets data hittades inte. Letade i:";
    for (const std::filesystem::path& candidate : candidates)
        text += "\n  " + candidate.string();
    if (candidates.empty()) text += "\n  (programmets mapp är okänd)";
    return text + "\nInstallera om Velmora eller ange mappen med VELMORA_SHIPPED_DATA.";
}

// Tries the exact name first, then a case-insensitive scan of the folder. When neither finds the
// file, the exact path is returned, which lets the caller create it under that name.
std::filesystem::path FindSmallFile(const std::filesystem::path& folder, std::string_view name)
{
    std::filesystem::path exact = folder / std::string(name);
    std::error_code error;
    if (std::filesystem::exists(exact, error)) return exact;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (SameNameIgnoringCase(it->path().filename().string(), name)) return it->path();
    }
    return exact;
}

Status SeedDataFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped,
                      const std::vector<const TableDef*>& tableDefs, std::vector<std::string>& created)
{
    std::error_code error;
    // A broken install is told before anything is created: no empty data folder is left behind.
    if (shipped.empty())
        return Status::Error(ShippedDataMissingMessage(ShippedDataCandidates(RunningExecutable())));
    if (!std::filesystem::is_directory(shipped, error)) {
        return Status::Error("Programmets data saknas: " + shipped.string());
    }
    // A missing folder is created and recorded; a path that exists but is not a directory stops
    // the seeding.
    if (!std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) return Status::Error("Kan inte skapa datamappen " + folder.string() + ": " + error.message());
        created.push_back(folder.string());
    } else if (!std::filesystem::is_directory(folder, error)) {
        return Status::Error("Datamappen " + folder.string() + " är ingen mapp.");
    }

    for (const auto& entry : std::filesystem::directory_iterator(shipped, error)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path target = folder / entry.path().filename();
        // The user's copy may differ in letter case only; it is the same file.
        if (std::filesystem::exists(FindSmallFile(folder, entry.path().filename().string()), error)) continue;
        // Copy beside the target first, so that a failed copy leaves nothing half-written.
        std::filesystem::path temporary = target;
        // The temporary sits beside the target so that the rename stays within the same folder; a
        // leftover temporary from an earlier run is overwritten.
        temporary += ".seeding";
        std::filesystem::copy_file(entry.path(), temporary, std::filesystem::copy_options::overwrite_existing, error);
        if (!error) std::filesystem::rename(temporary, target, error);
        if (error) {
            // On any failure the temporary is removed and seeding stops at that file, leaving the
            // files already copied in place.
            std::filesystem::remove(temporary, error);
            return Status::Error("Kan inte kopiera " + entry.path().filename().string() + " till " + folder.string());
        }
        created.push_back(entry.path().filename().string());
    }
    // Reports a failure to read the shipped folder, after any files that could be copied have been
    // copied.
    if (error) return Status::Error("Kan inte läsa " + shipped.string() + ": " + error.message());

    const std::filesystem::path tables = folder / kTablesFile;
    if (!std::filesystem::exists(tables, error)) {
        // The tables database is built from the shipped tables folder only when the user has none,
        // so existing user data is never replaced.
        if (Status status = BuildTablesDatabase(tableDefs, shipped / "tables", tables); !status) return status;
        created.push_back(kTablesFile);
    }
    return Status::Ok();
}

}  // namespace velmora
