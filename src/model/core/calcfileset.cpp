/*
 * Lists a calculation's files: the given path, then that path with each listed extension.
 */
#include "core/calcfileset.h"

namespace velmora {

std::vector<std::filesystem::path> CalculationFiles(const std::filesystem::path& dietFile)
{
    std::vector<std::filesystem::path> files{dietFile};
    for (std::string_view extension : kCalculationExtensions) {
        std::filesystem::path companion = dietFile;
        companion.replace_extension(extension);
        // A path already ending in one of the extensions appears once, not twice.
        if (companion != dietFile) files.push_back(std::move(companion));
    }
    return files;
}

} // namespace velmora
