/*
 * Parses and formats decimal numbers as the program's files and screens write them, with either a
 * comma or a point as the decimal mark. TryParseDecimal drops leading blanks, turns the first
 * comma into a point and hands the text to ReadFloat. ReadFloat tries the exact short path
 * ReadShortDecimal first, then checks the full grammar and calls from_chars. FormatFixed rounds to
 * a fixed number of decimals and pads to a width, ParseTimeSlot turns a clock time into a
 * quarter-hour number, and FloatText writes the shortest text of a float.
 */
#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace velmora {
namespace {

// Only leading spaces and tabs are dropped; trailing blanks remain, and the parsers then refuse
// the text.
std::string_view DropLeadingBlanks(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    return text.substr(start);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// sign? digits* ('.' digits*)? ([eE] sign? digits+)?, with at least one mantissa digit.
bool IsDecimalNumber(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // A point with no digits on either side, or a bare sign, is refused here.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
        // An exponent mark needs at least one digit after its optional sign, so "1e" and "1e+"
        // fail.
        if (exponentDigits == 0) return false;
    }
    // Anything left over, a trailing blank included, fails the whole text.
    return i == s.size();
}

// Plain decimals of at most seven digits, as the files write amounts and times ("51.0", "12"):
// the digits and the power of ten are exact floats, so their one correctly rounded quotient is
// what from_chars gives.
bool ReadShortDecimal(std::string_view s, float& value)
{
    constexpr float kPowers[] = {1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f, 100000.0f, 1000000.0f, 10000000.0f};
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::uint32_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            // At most seven digits keeps the value below 10^7, inside the 2^24 range where every
            // integer is an exact float.
            if (++count > 7) return false;
            digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    // Example: "51.05" gives digits 5105 and decimals 2, so the result is 5105 / 100.
    const float parsed = static_cast<float>(digits) / kPowers[decimals];
    value = negative ? -parsed : parsed;
    return true;
}

bool ReadFloat(std::string_view normalized, float& value)
{
    if (ReadShortDecimal(normalized, value)) return true;
    if (!IsDecimalNumber(normalized)) return false;
    bool negative = false;
    std::size_t start = 0;
    // IsDecimalNumber has already required a mantissa digit, so the text after the sign is never
    // empty.
    if (normalized[0] == '+' || normalized[0] == '-') {
        negative = normalized[0] == '-';
        start = 1;
    }
    // from_chars wants a digit before the point.
    std::string digits(normalized.substr(start));
    if (digits[0] == '.') digits.insert(0, 1, '0');
    float parsed = 0.0f;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    // Input out of float range, such as "1e40", fails through the error or the finiteness check,
    // and value is left as it was.
    if (error != std::errc() || end != last || !std::isfinite(parsed)) return false;
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace

bool TryParseDecimal(std::string_view text, float& value)
{
    const std::string_view trimmed = DropLeadingBlanks(text);
    // Only the first comma becomes a point; a second comma stays, and the parse fails.
    const auto comma = trimmed.find(',');
    if (comma == std::string_view::npos) return ReadFloat(trimmed, value);
    std::string normalized(trimmed);
    normalized[comma] = '.';
    return ReadFloat(normalized, value);
}

float ParseDecimal(std::string_view text)
{
    float value = 0.0f;
    // Text that does not parse reads as 0, the same as "0".
    return TryParseDecimal(text, value) ? value : 0.0f;
}

std::string FormatDecimal(std::string_view text)
{
    // Only the first point becomes a comma.
    std::string result(DropLeadingBlanks(text));
    if (auto point = result.find('.'); point != std::string::npos) result[point] = ',';
    return result;
}

std::string FormatFixed(double value, int width, int decimals)
{
    if (!std::isfinite(value)) value = 0.0;
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    if (width < 0) width = 0;
    // Halves round away from zero, on the decimal value the user sees (12.35 gives 12.4).
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    std::string text;
    // Below 1e15 the scaled value is rounded and printed as an integer; larger magnitudes go
    // through snprintf.
    if (std::fabs(scaled) < 1e15) {
        // The rounded value is a whole number of the last decimal's units: written from that
        // integer, as printf would write the quotient, without printf's cost.
        const auto units = static_cast<long long>(std::round(scaled));
        const unsigned long long magnitude = units < 0 ? 0ull - static_cast<unsigned long long>(units)
                                                       : static_cast<unsigned long long>(units);
        char digits[32];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, magnitude);
        std::string_view number(digits, static_cast<std::size_t>(end - digits));
        const auto places = static_cast<std::size_t>(decimals);
        std::string padded;
        // Pads with zeros so at least one digit stands before the point: 0.05 at two decimals
        // gives units 5, then "005", then "0.05".
        if (number.size() <= places) {
            padded.assign(places + 1 - number.size(), '0');
            padded += number;
            number = padded;
        }
        text.reserve(number.size() + 2);
        if (units < 0) text += '-';
        text.append(number.substr(0, number.size() - places));
        if (places > 0) {
            text += '.';
            text.append(number.substr(number.size() - places));
        }
    } else {
        char buffer[400];
        // 400 characters hold any finite double written with at most nine decimals.
        int written = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        text.assign(buffer, written > 0 ? static_cast<std::size_t>(written) : 0);
    }
    // A value that rounds to zero is shown without a sign.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    // Shorter text is padded with leading blanks up to width; longer text is never cut.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

int ParseTimeSlot(std::string_view text)
{
    std::string normalized(DropLeadingBlanks(text));
    // A comma wins over a colon, and only the first of the chosen mark becomes a point.
    if (auto comma = normalized.find(','); comma != std::string::npos) {
        normalized[comma] = '.';
    } else if (auto colon = normalized.find(':'); colon != std::string::npos) {
        normalized[colon] = '.';
    }
    float x = 0.0f;
    // Negative or unreadable times give kNoTimeSlot.
    if (!ReadFloat(normalized, x) || x < 0.0f) return kNoTimeSlot;

    // Hours of 24 or more become hour 0.
    int hour = x >= 24.0f ? 0 : static_cast<int>(x);
    int minutes = 0;
    // Minutes are the first two digits after the point, read as written: "8.5" means 8:50, not
    // half past eight.
    if (auto point = normalized.find('.'); point != std::string::npos) {
        std::size_t i = point + 1;
        if (i < normalized.size() && IsDigit(normalized[i])) {
            minutes = (normalized[i] - '0') * 10;
            if (i + 1 < normalized.size() && IsDigit(normalized[i + 1])) minutes += normalized[i + 1] - '0';
        }
    }
    int quarter = 0;
    // Minutes of 60 or more give quarter 0. Example: "8:20" gives hour 8 and quarter 1, so slot
    // 33.
    if (minutes >= 15 && minutes < 30) quarter = 1;
    else if (minutes >= 30 && minutes < 45) quarter = 2;
    else if (minutes >= 45 && minutes < 60) quarter = 3;
    return 4 * hour + quarter;
}

std::string FloatText(float value)
{
    // Infinity and NaN are written as "0".
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    // to_chars without a format writes the shortest text that reads back to the same float.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

}  // namespace velmora
