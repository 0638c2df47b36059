#pragma once

#include <filesystem>

namespace velmora {

// The user's desktop folder: $XDG_DESKTOP_DIR, else what `xdg-user-dir DESKTOP` says, else the home
// folder. Only a folder that exists is taken.
std::filesystem::path DesktopFolder();

}  // namespace velmora
