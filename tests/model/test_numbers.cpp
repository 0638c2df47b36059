/*
 * Pins the number and text helpers by example and by sweep. ParseDecimal must accept only a whole
 * number, with either decimal separator, and must match std::from_chars bit for bit. FormatFixed
 * must round halves away from zero and write what printf writes of the rounded value. The
 * time-slot and UTF-8 text helpers must map edge inputs to fixed answers. The tests read no files
 * and share no state, and the sweeps use ASSERT so that a failure stops at the first mismatching
 * text.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/numbers.h"
#include "base/text.h"

namespace velmora {
namespace {

struct DecimalCase {
    const char* text;
    float expected;
};

TEST(ParseDecimal, ReadsOnlyWholeNumbers)
{
    // A text that is not entirely a number reads as 0. That covers a trailing unit or blank, a
    // thousands separator, hex, inf, nan, an exponent with no digits and one that overflows a
    // float. Leading blanks or a tab, a comma or point, a sign, and a bare leading or trailing
    // point are all accepted.
    const DecimalCase cases[] = {
        {" 12,5", 12.5f}, {"12.5 g", 0.0f},  {"", 0.0f},       {"1,234.5", 0.0f}, {"12.5", 12.5f},
        {"-3,25", -3.25f}, {"+4", 4.0f},      {".5", 0.5f},     {"5.", 5.0f},      {"1e3", 1000.0f},
        {"1E-2", 0.01f},  {"abc", 0.0f},     {"12 ", 0.0f},    {"\t7", 7.0f},     {"inf", 0.0f},
        {"nan", 0.0f},    {"1e999", 0.0f},   {"-", 0.0f},      {"1e", 0.0f},      {"0x10", 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseDecimal, RoundTripsEveryFloatText)
{
    for (float value : {0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, 3.4e38f, -2.5e-3f}) {
        // FloatText must write enough digits that reading them back restores the same float, for
        // tiny and near-maximum magnitudes alike.
        EXPECT_EQ(ParseDecimal(FloatText(value)), value) << FloatText(value);
    }
}

// Amounts are read many thousand times a file, most of them short decimals; each must read as the
// correctly rounded float, bit for bit, as a general decimal reader gives it.
TEST(ParseDecimal, ShortDecimalsRoundAsFromChars)
{
    // Steps of 997 sample ten million integers. For each decimal count, zeros are inserted before
    // the point, so 5 with 3 decimals becomes 005 and then .005, which also checks texts without a
    // leading zero.
    for (std::uint32_t digits = 0; digits < 10'000'000; digits += 997) {
        for (int decimals = 0; decimals <= 7; ++decimals) {
            std::string text = std::to_string(digits);
            if (decimals > 0) {
                if (text.size() < static_cast<std::size_t>(decimals)) text.insert(0, static_cast<std::size_t>(decimals) - text.size(), '0');
                text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
            }
            float expected = 0.0f;
            std::from_chars(text.data(), text.data() + text.size(), expected);
            const float read = ParseDecimal(text);
            // memcmp compares bit patterns, so a float that is merely close still fails. The
            // negative read uses ==, so the text 0 may give either sign of zero.
            ASSERT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
            const float negative = ParseDecimal("-" + text);
            ASSERT_EQ(negative, -expected) << text;
        }
    }
}

TEST(FormatFixed, RoundsAndAligns)
{
    struct Case {
        double value;
        int width, decimals;
        const char* expected;
    };
    // Halves round away from zero: 2.5 gives 3, -2.5 gives -3 and 0.125 gives 0.13. A width only
    // pads on the left and never cuts, as 1234567 in width 3 shows, and a carry can lengthen the
    // text, as 99.999 becoming 100.00 shows.
    const Case cases[] = {
        {12.345, 0, 1, "12.3"}, {12.35, 6, 1, "  12.4"}, {-1.5, 6, 2, " -1.50"}, {0.0, 0, 0, "0"},
        {-0.04, 0, 1, "0.0"},   {1234567, 3, 0, "1234567"}, {2.5, 0, 0, "3"}, {-2.5, 0, 0, "-3"}, {0.125, 0, 2, "0.13"},  {99.999, 0, 2, "100.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.expected) << c.value;
    }
}

// Values are written from their rounded whole number of units; what printf writes of the rounded
// value is the reference, for every number of decimals and over many magnitudes.
TEST(FormatFixed, WritesWhatPrintfWritesOfTheRoundedValue)
{
    for (int step = -20000; step <= 20000; ++step) {
        for (double magnitude : {1e-4, 0.125, 1.0, 7.77, 1e6, 3e11}) {
            const double value = step * magnitude;
            for (int decimals = 0; decimals <= 9; ++decimals) {
                const double scale = std::pow(10.0, decimals);
                // Past 1e15 the scaled value nears 2^53, beyond which doubles stop holding every
                // whole number, so the reference itself would drift.
                if (std::fabs(value * scale) >= 1e15) continue;
                char expected[400];
                std::snprintf(expected, sizeof expected, "%.*f", decimals, std::round(value * scale) / scale);
                std::string reference = expected;
                // printf writes a minus sign on a negative value that rounds to zero, such as
                // -0.00, while FormatFixed writes none (the -0.04 case gives 0.0), so the
                // reference drops it.
                if (reference[0] == '-' && reference.find_first_not_of("-0.") == std::string::npos) reference.erase(0, 1);
                ASSERT_EQ(FormatFixed(value, 0, decimals), reference) << value << " " << decimals;
            }
        }
    }
}

TEST(FormatDecimal, ShowsADecimalComma)
{
    EXPECT_EQ(FormatDecimal("  12.5"), "12,5");
    EXPECT_EQ(FormatDecimal("1.2.3"), "1,2.3");
    EXPECT_EQ(FormatDecimal("7"), "7");
}

TEST(ParseTimeSlot, QuarterHours)
{
    struct Case {
        const char* text;
        int slot;
    };
    // Slots are quarter hours from 0 to 95, and 7.15 gives 7×4+1 = 29. Minutes fall to their
    // quarter (8.14 gives 32), a lone minute digit counts as tens (12.3 gives 50), minutes past 59
    // give the hour's first quarter (12.75 gives 48), hours of 24 or more give 0, and unreadable
    // text gives 96.
    const Case cases[] = {
        {"7.15", 29}, {"12:30", 50}, {"12,45", 51}, {"23.59", 95}, {"25.00", 0}, {"12.75", 48},
        {"12.3", 50}, {"abc", 96},   {"", 96},      {"-1", 96},    {" 8", 32},   {"8.14", 32},
        {"0.00", 0},  {"12:3", 50},  {"24", 0},     {"9.", 36},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTimeSlot(c.text), c.slot) << '"' << c.text << '"';
}

TEST(Text, CapacityCountsCharactersNotBytes)
{
    EXPECT_EQ(CutToCapacity("åäöxyz", 3), "åäö");
    EXPECT_EQ(CutToCapacity("ab", 5), "ab");
    EXPECT_EQ(CharacterCount("€uro"), 4u);
    EXPECT_EQ(UpperCase("smörgås é æ ø ü ÿ"), "SMÖRGÅS É Æ Ø Ü Ÿ");
    EXPECT_EQ(TextBetweenBraces("Banan{123}100@st"), "123");
    EXPECT_EQ(TextBetweenBraces("no braces"), "");
}

}  // namespace
}  // namespace velmora
