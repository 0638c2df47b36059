// Text to number: ParseDecimal always gives a finite number, agrees with TryParseDecimal and reads a
// plain decimal as from_chars does; ParseTimeSlot always gives a slot 0..96, and a number written to
// a file reads back the same.
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "base/numbers.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::string_view text = fuzz::Bytes(data, size);

    const float value = ParseDecimal(text);
    if (!std::isfinite(value)) fuzz::Fail("ParseDecimal not finite");
    float tried = 0.0f;
    if (TryParseDecimal(text, tried) ? tried != value : value != 0.0f) fuzz::Fail("TryParseDecimal disagrees");

    // A plain decimal, digits with at most one point, reads as from_chars reads it, to the bit: the
    // quick way for short amounts must not round otherwise.
    const bool plain = !text.empty() && text[0] >= '0' && text[0] <= '9' && text.size() <= 40 &&
                       text.find_first_not_of("0123456789.") == std::string_view::npos &&
                       text.find('.') == text.rfind('.');
    if (plain) {
        float expected = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        if (error == std::errc() && end == text.data() + text.size() && std::isfinite(expected) &&
            std::memcmp(&expected, &value, sizeof value) != 0)
            fuzz::Fail("a plain decimal read otherwise than from_chars reads it");
    }

    const int slot = ParseTimeSlot(text);
    if (slot < 0 || slot > kNoTimeSlot) fuzz::Fail("time slot out of range");

    if (ParseDecimal(FloatText(value)) != value) fuzz::Fail("FloatText does not read back");
    const int decimals = size > 0 ? data[0] % 10 : 0;
    if (!std::isfinite(ParseDecimal(FormatFixed(value, 0, decimals)))) fuzz::Fail("FormatFixed not readable");
    FormatDecimal(text);
    return 0;
}
