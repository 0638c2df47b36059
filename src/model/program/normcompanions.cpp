/*
 * Registers five companion file kinds with the norm-companion registry, each as a norm name, a
 * file extension and a save and a load function.
 */
#include "program/normcompanions.h"

#include "core/normcompanions.h"
#include "program/activity_ops.h"
#include "program/norm_ops.h"

namespace velmora {

void RegisterNormCompanions()
{
    // The static's initializer runs only on the first call, so later calls register nothing again.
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
