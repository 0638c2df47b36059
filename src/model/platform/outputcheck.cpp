/*
 * Refuses an output file that is also one of the inputs, comparing files by identity rather than
 * by path text.
 */
#include "platform/outputcheck.h"

#include <system_error>

namespace velmora {

Status CheckOutputIsNoInput(const std::filesystem::path& output,
                            const std::vector<std::filesystem::path>& inputs)
{
    std::error_code error;
    // An output that does not exist yet cannot be any input. An input that is missing sets error,
    // which fails the test below.
    if (!std::filesystem::exists(output, error)) return Status::Ok();
    for (const std::filesystem::path& input : inputs) {
        if (std::filesystem::equivalent(output, input, error) && !error) {
            return Status::Error("Filen " + output.string() + " är samma fil som " + input.string() +
                                 ", som läses. Välj en annan fil att skriva.");
        }
    }
    return Status::Ok();
}

} // namespace velmora
