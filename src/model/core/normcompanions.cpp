/*
 * A process-wide registry of norm companions, one entry per kind, searched in the order kinds were
 * first registered.
 */
#include "core/normcompanions.h"

#include <vector>

namespace velmora {
namespace {

std::vector<NormCompanion>& Registry()
{
    static std::vector<NormCompanion> companions;
    return companions;
}

}  // namespace

void RegisterNormCompanion(NormCompanion companion)
{
    for (NormCompanion& existing : Registry()) {
        // A kind already present is replaced in place, keeping its position.
        if (existing.kind == companion.kind) {
            existing = std::move(companion);
            return;
        }
    }
    Registry().push_back(std::move(companion));
}

const NormCompanion* FindNormCompanion(std::string_view kind)
{
    for (const NormCompanion& companion : Registry()) {
        if (companion.kind == kind) return &companion;
    }
    // An unregistered kind gives nullptr.
    return nullptr;
}

}  // namespace velmora
