/*
 * Registers the companion files of the five norm windows, each with a name, a file extension and
 * its save and load functions. The static initializer runs the registrations once per process, so
 * repeated calls add nothing.
 */
#include "norms/normcompanions.h"

#include "core/normcompanions.h"
#include "norms/activities.h"
#include "norms/harris.h"
#include "norms/norms.h"
#include "norms/person.h"

namespace velmora {

void RegisterNormCompanions()
{
    static const bool registered = [] {
        RegisterNormCompanion({"egennorm", ".enorm", SaveOwnNormFile, LoadOwnNormFile});
        RegisterNormCompanion({"kgkroppsviktnorm", ".kropp", SavePerKgFile, LoadPerKgFile});
        RegisterNormCompanion({"personnorm", ".pers", SavePersonFile, LoadPersonFile});
        RegisterNormCompanion({"harrisnorm", ".harris", SaveHarrisFile, LoadHarrisFile});
        RegisterNormCompanion({"aktivnorm", ".akt", SaveActivityFile, LoadActivityFile});
        return true;
    }();
    (void)registered;
}

}  // namespace velmora
