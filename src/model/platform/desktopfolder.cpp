/*
 * Finds a folder to treat as the desktop. It tries an environment variable, then the xdg-user-dir
 * tool, then HOME, and takes the first that is an existing absolute folder; when none is, it falls
 * back to the working folder.
 */
#include "platform/desktopfolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace velmora {
namespace {

bool IsFolder(const std::filesystem::path& path)
{
    // Only an absolute path counts, so a relative answer such as "Desktop" is passed over. A
    // lookup error counts as no folder.
    std::error_code error;
    return !path.empty() && path.is_absolute() && std::filesystem::is_directory(path, error);
}

std::filesystem::path AskXdgUserDir()
{
    // With stderr discarded, a missing tool just gives empty output, and IsFolder then rejects it.
    std::FILE* pipe = popen("xdg-user-dir DESKTOP 2>/dev/null", "r");
    if (!pipe) return {};
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

}  // namespace

std::filesystem::path DesktopFolder()
{
    if (const char* desktop = std::getenv("XDG_DESKTOP_DIR"); desktop && IsFolder(desktop)) return desktop;
    if (std::filesystem::path asked = AskXdgUserDir(); IsFolder(asked)) return asked;
    if (const char* home = std::getenv("HOME"); home && IsFolder(home)) return home;
    return std::filesystem::current_path();
}

}  // namespace velmora
