// The diabetes tools: clock times, the glucose log, carbohydrate counting, hourly factors and
// suggested doses, the 500 rule and the day view. People dose insulin from these figures, so each
// is checked against worked examples.

#include <gtest/gtest.h>

#include <cmath>

#include "base/numbers.h"
#include "diabetes/carbcounting.h"
#include "diabetes/dayview.h"
#include "fixture.h"
#include "program/grid_ops.h"
#include "program/calculationfile.h"
#include "program/diabetes_ops.h"
#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "rows.h"
#include "scriptedprompts.h"

namespace velmora {
namespace {

using testing::FixtureData;
using testing::PutRow;
using testing::ScriptedPrompts;

// A clock time takes '.', ',' or ':' as its separator and becomes hours as a fraction: "7.05" is 7
// + 5/60. A single minute digit counts as tens, so "7.3" is 7:30 and "7.6" means 60 minutes and is
// refused. Also refused: minutes of 60 or more, hour 24, negatives, letters, trailing spaces and
// an empty text. Leading spaces are allowed.
TEST(ParseClockTime, AcceptsExactlyTheClockTimesOfADay)
{
    struct Case {
        const char* text;
        std::optional<float> hours;
    };
    const Case cases[] = {
        {"7.30", 7.5f},   {"7,30", 7.5f},    {"7:30", 7.5f},  {"7.3", 7.5f},        {"7.05", 7.0f + 5.0f / 60},
        {"  10.00", 10}, {"0.00", 0},       {"0:06", 0.1f},  {"23.59", 23 + 59.0f / 60}, {"12", 12},
        {"7.75", {}},     {"7.6", {}},       {"25.00", {}},   {"24.00", {}},        {"24", {}},
        {"-1", {}},       {"abc", {}},       {"", {}},        {"7.30 ", {}},        {"7h30", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<float> hours = ParseClockTime(c.text);
        // The presence check comes first, so an expected empty result is never dereferenced.
        ASSERT_EQ(hours.has_value(), c.hours.has_value());
        if (hours) {
            // The tolerance absorbs float rounding in values such as 59/60.
            EXPECT_NEAR(*hours, *c.hours, 1e-4f);
        }
    }
}

// A reading is kept only when its time and value both parse and it is at least 0.1 h after the
// last reading kept. At midnight, 0:05 is 0.083 h after 0.00 and is dropped, while 0.30 is kept.
// Labels are rewritten with a point and one decimal ("4,2" becomes "4.2", "6.26" becomes "6.3").
// entry is the row's 1-based number in the log, blank rows included.
TEST(ParseGlucoseLog, TakesTheReadingsInTimeOrder)
{
    using Readings = std::vector<std::pair<float, std::string>>;  // hours, label
    struct Case {
        const char* what;
        std::vector<LogEntry> log;
        Readings accepted;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {"three readings", {{"7:30", "5.6"}, {"7:45", "8.1"}, {"10.00", "6.0"}},
         {{7.5f, "5.6"}, {7.75f, "8.1"}, {10.0f, "6.0"}}, {1, 2, 3}},
        {"less than 0.1 h later", {{"7:30", "5.6"}, {"7:35", "9.9"}}, {{7.5f, "5.6"}}, {1}},
        {"a blank row keeps each value with its time", {{"7:30", "5.6"}, {"", ""}, {"9.00", "7.2"}},
         {{7.5f, "5.6"}, {9.0f, "7.2"}}, {1, 3}},
        {"just after midnight", {{"0.00", "4,2"}, {"0:05", "4.4"}, {"0.30", "5"}},
         {{0.0f, "4.2"}, {0.5f, "5.0"}}, {1, 3}},
        {"earlier than the one before", {{"9.00", "7"}, {"8.00", "6"}, {"11.00", "8"}},
         {{9.0f, "7.0"}, {11.0f, "8.0"}}, {1, 3}},
        {"time or value not readable", {{"abc", "5"}, {"7.75", "5"}, {"", "5"}, {"8.00", "hög"}, {"8.00", ""}, {"9.00", "6.26"}},
         {{9.0f, "6.3"}}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows past the case's own log stay default-constructed and must be skipped as blank.
        std::array<LogEntry, kLogEntriesPerDay> day{};
        std::copy(c.log.begin(), c.log.end(), day.begin());
        const GlucosePoints points = ParseGlucoseLog(day);
        ASSERT_EQ(points.size(), c.accepted.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].hours, c.accepted[i].first, 1e-4f);
            EXPECT_EQ(points[i].label, c.accepted[i].second);
            EXPECT_EQ(points[i].entry, c.entries[i]);
            // The mark is the label followed by " mmol".
            EXPECT_EQ(GlucoseMark(points[i]), c.accepted[i].second + " mmol");
        }
    }
}

// The factor is numerator divided by daily dose, rounded to three significant digits and shown
// with one decimal. For example, 500/60 = 8.33 gives "8.3", 500/3 = 166.7 gives "167.0" and
// 450/45.5 = 9.89 gives "9.9". A daily dose of 1 or 0.5, or one that is unreadable or empty, gives
// no factor.
TEST(FiveHundredRule, DividesAndKeepsThreeSignificantDigits)
{
    struct Case {
        const char* numerator;
        const char* dailyDose;
        std::optional<std::string> factor;
    };
    const Case cases[] = {
        {"500", "60", "8.3"},  {"500", "20", "25.0"}, {"500", "3", "167.0"}, {"450", "45,5", "9.9"},
        {"1000", "7", "143.0"}, {"0", "60", "0.0"},  {"500", "1", {}},       {"500", "0.5", {}},
        {"500", "abc", {}},     {"500", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.numerator) + " / " + c.dailyDose);
        EXPECT_EQ(FiveHundredRule(c.numerator, c.dailyDose), c.factor);
    }
}

class DiabetesTest : public ::testing::Test {
protected:
    // Every test starts from a fresh program state built from the fixture's data. prompts records
    // any messages without stopping the test.
    void SetUp() override { state = data.Start(); }

    // Puts a food row and gives it a clock time. A blank time means no time slot, and the tests
    // below then find that food in slot 96, hour 23's slot.
    MealRow& Eat(int day, int meal, int row, float grams, std::initializer_list<std::pair<int, float>> values,
                 const std::string& time = "")
    {
        MealRow& r = PutRow(*state, day, meal, row, grams, values);
        r.timeText = time;
        r.timeSlot = time.empty() ? kNoTimeSlot : ParseTimeSlot(time);
        return r;
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(DiabetesTest, CarbCountingGivesADosePerMealAndForTheDay)
{
    // Per 100 g: breakfast 40 g carbohydrate, lunch 60 g, dinner 100 g; 200 g in all.
    Eat(0, 0, 1, 100, {{slot::carbohydrate, 40}});
    Eat(0, 1, 1, 100, {{slot::carbohydrate, 60}});
    // 50 g of a food with 200 g carbohydrate per 100 g gives dinner's 100 g.
    Eat(0, 2, 1, 50, {{slot::carbohydrate, 200}});
    Eat(1, 0, 1, 100, {{slot::carbohydrate, 75}});
    // Entries 0 to 8 are the ratios for breakfast, lunch, dinner and the six snacks, and entry 9
    // is the whole day's. The dose is carbohydrate divided by ratio: 40/10 = 4.0, 60/12 = 5.0 and,
    // for the day, 200/10 = 20.0.
    state->diabetes.mealRatios = {"10", "12", "abc", "0.1", "", "", "", "", "", "10"};
    // Counting reads the recalculated totals, so the rows only count after this call.
    Recalculate(*state);

    const CarbCounting counting = RefreshCarbCounting(*state);
    struct Row {
        const char* name;
        const char* carbohydrate;
        const char* dose;
        const char* bar;
    };
    // Snacks are shortened to Mm1 to Mm6 in the bar labels. A row without a dose keeps its name
    // and a trailing space.
    const Row expected[] = {
        {"Frukost", "40", "4.0", "Frukost 4.0"},
        {"Lunch", "60", "5.0", "Lunch 5.0"},
        {"Middag", "100", "", "Middag "},  // ratio not a number
        {"Mellanmål 1", "", "", "Mm1 "},   // ratio 0.1 or less and nothing eaten
        {"Mellanmål 2", "", "", "Mm2 "},
        {"Mellanmål 3", "", "", "Mm3 "},
        {"Mellanmål 4", "", "", "Mm4 "},
        {"Mellanmål 5", "", "", "Mm5 "},
        {"Mellanmål 6", "", "", "Mm6 "},
        {"Hela dagen", "200", "20.0", "Dagen 20.0"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(counting.rows[i].name, expected[i].name);
        EXPECT_EQ(counting.rows[i].carbohydrateText, expected[i].carbohydrate);
        EXPECT_EQ(counting.rows[i].doseText, expected[i].dose);
        EXPECT_EQ(counting.rows[i].barLabel, expected[i].bar);
    }
    // "abc" gives no dose value at all, not a zero dose.
    EXPECT_FALSE(counting.rows[2].dose);
    // The chart is shown because at least one row has a dose.
    EXPECT_TRUE(counting.chartShown);

    // The second day has its own carbohydrate; no ratio that gives a dose means no chart.
    ChooseDay(*state, 1);
    // Day 2's breakfast is 75 g at ratio 10, which gives 7.5.
    EXPECT_EQ(RefreshCarbCounting(*state).rows[0].doseText, "7.5");
    state->diabetes.mealRatios = {};
    EXPECT_FALSE(RefreshCarbCounting(*state).chartShown);
}

// A carbohydrate value of -1 stands for a food without a value. It adds nothing to the total,
// which stays 40, but it is counted per meal. Row 9, the whole day, counts all three.
TEST_F(DiabetesTest, CarbCountingCountsFoodsWithoutACarbohydrateValue)
{
    Eat(0, 0, 1, 100, {{slot::carbohydrate, 40}});
    Eat(0, 0, 2, 100, {{slot::carbohydrate, -1}});
    Eat(0, 0, 3, 100, {{slot::carbohydrate, -1}});
    Eat(0, 1, 1, 100, {{slot::carbohydrate, -1}});
    Recalculate(*state);
    const CarbCounting counting = RefreshCarbCounting(*state);
    EXPECT_EQ(counting.rows[0].carbohydrateText, "40");
    EXPECT_EQ(counting.rows[0].missingCarbohydrate, 2);
    EXPECT_EQ(counting.rows[1].missingCarbohydrate, 1);
    EXPECT_EQ(counting.rows[2].missingCarbohydrate, 0);
    EXPECT_EQ(counting.rows[9].missingCarbohydrate, 3);
}

TEST_F(DiabetesTest, HourlyFactorsWithAutofillGiveTheSuggestedDose)
{
    // With autofill set, a factor fills the hours after it up to the next typed one, so hours 0-6
    // become 20, hours 7-11 become 10 and hours 12-23 become 15.
    ASSERT_TRUE(SetHourlyFactor(*state, prompts, 0, "20", true));
    ASSERT_TRUE(SetHourlyFactor(*state, prompts, 7, "10", true));
    ASSERT_TRUE(SetHourlyFactor(*state, prompts, 12, "15", true));
    // Without autofill, only hour 3 is cleared, and hours 4-6 keep 20.
    ASSERT_TRUE(SetHourlyFactor(*state, prompts, 3, "", false));
    EXPECT_TRUE(state->CalculationDirty);
    const QuarterHourFactors factors = UpdateHourlyFactors(state->diabetes.hourlyFactors);
    for (int q = 0; q < kTimeSlots; ++q) {
        // Four quarter-hours make an hour. The cap at 23 puts slot 96, where untimed food goes, on
        // hour 23's factor.
        const int hour = std::min(q / 4, 23);
        const float expected = hour == 3 ? 0.0f : hour < 7 ? 20.0f : hour < 12 ? 10.0f : 15.0f;
        EXPECT_EQ(factors[static_cast<std::size_t>(q)], expected) << q;
    }

    Eat(0, 0, 1, 100, {{slot::carbohydrate, 30}}, "8:15");
    Eat(0, 1, 1, 100, {{slot::carbohydrate, 45}});      // no clock time: hour 23's factor
    Eat(0, 3, 1, 100, {{slot::carbohydrate, 50}}, "3.30");  // no factor for hour 3
    Recalculate(*state);
    // 8:15 is slot 8*4+1 = 33, and 30 g / 10 = 3.0. The untimed lunch is in slot 96: 45 g / 15 =
    // 3.0. 3.30 is slot 14, whose hour has factor 0, so there is no dose.
    EXPECT_EQ(SuggestedDose(*state->totals, factors, 33), 3.0f);
    EXPECT_EQ(SuggestedDose(*state->totals, factors, 96), 3.0f);
    EXPECT_EQ(SuggestedDose(*state->totals, factors, 14), std::nullopt);
    EXPECT_EQ(SuggestedDose(*state->totals, factors, 34), std::nullopt);  // nothing eaten
    EXPECT_EQ(SuggestedDose(*state->totals, factors, 97), std::nullopt);
}

TEST_F(DiabetesTest, EditsRefuseASlashCutLogTextsAndMarkTheCalculationChanged)
{
    // Day index 2, so the log edits below land in days[2].
    state->CurrentDay = 2;
    struct Case {
        const char* what;
        std::function<bool()> edit;
        bool accepted;
    };
    // Slashes are refused because the saved diabetes lines use '/' between fields, as the file
    // lines in RatioCarryOverTest show. Insulin row index 20 is refused as well, and an insulin
    // value longer than 8 characters is cut to 8.
    const Case cases[] = {
        {"glucose time", [&] { return SetLogText(*state, prompts, LogKind::Glucose, 0, 0, "7:30"); }, true},
        {"glucose value", [&] { return SetLogText(*state, prompts, LogKind::Glucose, 0, 1, "5.6 mmol/l"); }, false},
        {"insulin value", [&] { return SetLogText(*state, prompts, LogKind::Insulin, 19, 1, "123456789"); }, true},
        {"insulin row 21", [&] { return SetLogText(*state, prompts, LogKind::Insulin, 20, 1, "4"); }, false},
        {"ratio", [&] { return SetMealRatio(*state, prompts, 9, "1/10"); }, false},
        {"factor", [&] { return SetHourlyFactor(*state, prompts, 5, "1/12", true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case, so each case's effect on the flag is seen on its own.
        state->CalculationDirty = false;
        EXPECT_EQ(c.edit(), c.accepted);
        EXPECT_EQ(state->CalculationDirty, c.accepted);
    }
    // Only the three slash cases give a message; the out-of-range insulin row is refused without
    // one.
    EXPECT_EQ(prompts.messages, std::vector<std::string>(3, "Tecknet / kan inte användas här."));
    const auto& glucose = state->diabetes.glucose.days[2][0];
    EXPECT_EQ(glucose.time, "7:30");
    EXPECT_EQ(glucose.value, "");
    EXPECT_EQ(state->diabetes.insulin.days[2][19].value, "12345678");
    EXPECT_EQ(state->diabetes.mealRatios[9], "");
    EXPECT_EQ(state->diabetes.hourlyFactors[5], "");

    // The same text again changes nothing.
    state->CalculationDirty = false;
    // Storing the same text again reports success but leaves the calculation unchanged.
    EXPECT_TRUE(SetLogText(*state, prompts, LogKind::Glucose, 0, 0, "7:30"));
    EXPECT_FALSE(state->CalculationDirty);
}

TEST_F(DiabetesTest, LogsFollowTheDayAndSurviveASaveWhileANewCalculationEmptiesThem)
{
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Glucose, 0, 0, "7:30"));
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Glucose, 0, 1, "5.6"));
    ChooseDay(*state, 1);
    // Day 2 starts with an empty glucose log, so the day 1 reading does not show there.
    EXPECT_TRUE(CurrentGlucosePoints(*state).empty());
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Glucose, 0, 0, "0.00"));
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Glucose, 0, 1, "4.0"));
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Insulin, 0, 0, "8.00"));
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Insulin, 0, 1, "6"));
    ASSERT_TRUE(SetMealRatio(*state, prompts, 0, "12"));
    ASSERT_TRUE(SetHourlyFactor(*state, prompts, 0, "10", true));
    // The reading at 0.00 on day 2 is accepted.
    ASSERT_EQ(CurrentGlucosePoints(*state).size(), 1u);
    ChooseDay(*state, 0);
    // Back on day 1, its own reading is still there.
    ASSERT_EQ(CurrentGlucosePoints(*state).size(), 1u);
    EXPECT_EQ(CurrentGlucosePoints(*state)[0].label, "5.6");

    const std::filesystem::path file = data.Work() / "logs.diet";
    state->presetFileName = file;
    // A successful save clears the changed flag.
    ASSERT_TRUE(SaveCalculation(*state, prompts));
    EXPECT_FALSE(state->CalculationDirty);

    // A new calculation empties the logs and keeps what belongs to the person.
    ASSERT_TRUE(NewCalculation(*state, prompts));
    Recalculate(*state);
    EXPECT_TRUE(CurrentGlucosePoints(*state).empty());
    EXPECT_EQ(state->diabetes.insulin.days[1][0].value, "");
    EXPECT_EQ(state->diabetes.mealRatios[0], "12");

    // Another set of factors, then the file again: its own factors come back.
    ASSERT_TRUE(SetHourlyFactor(*state, prompts, 0, "40", true));
    state->CalculationDirty = false;
    state->presetFileName = file;
    ASSERT_EQ(LoadCalculation(*state, prompts), LoadResult::Loaded);
    // The autofill from hour 0 reached hour 23 before the save, and the file brought it back.
    EXPECT_EQ(state->diabetes.hourlyFactors[23], "10");
    // Slot 96 takes hour 23's factor.
    EXPECT_EQ(UpdateHourlyFactors(state->diabetes.hourlyFactors)[96], 10.0f);
    ChooseDay(*state, 1);
    ASSERT_EQ(CurrentGlucosePoints(*state).size(), 1u);
    EXPECT_EQ(CurrentGlucosePoints(*state)[0].hours, 0.0f);
    EXPECT_EQ(CurrentDayLog(*state, LogKind::Insulin)[0].value, "6");
}

// Adds up the bar heights, so a scale applied to every bar can be checked as one ratio.
float Sum(const std::vector<DayViewBar>& bars)
{
    float sum = 0;
    for (const DayViewBar& bar : bars) sum += bar.y;
    return sum;
}

TEST_F(DiabetesTest, DayViewDrawsEachQuarterHoursShare)
{
    // 7.30 is slot 7*4+2 = 30. 7:44 falls in the same quarter-hour, so slot 30 holds 200 + 100 =
    // 300 of the day's 1000 kcal, 30%.
    Eat(0, 0, 1, 100, {{slot::kJ, 800}, {slot::kcal, 200}, {slot::carbohydrate, 10}}, "7.30");
    Eat(0, 0, 2, 100, {{slot::kcal, 100}}, "7:44");
    Eat(0, 1, 1, 100, {{slot::kcal, 600}, {slot::carbohydrate, 40}, {slot::sodium, 500}}, "12:00");
    Eat(0, 3, 1, 100, {{slot::kcal, 100}});
    // This day-2 row is outside day 1's total and bars.
    Eat(1, 0, 1, 100, {{slot::kJ, 4000}, {slot::kcal, 999}}, "6.00");
    Recalculate(*state);

    DayViewOptions options;
    DayViewFigures view = RefreshDayView(*state, options);
    EXPECT_EQ(view.title, "DAG1: Fördelning av energi kcal");
    struct Bar {
        int slot;
        float x, y;
        const char* mark;
    };
    // The unit text of the nutrient names has two characters.
    const Bar expected[] = {{30, 7.5f, 30, "300 kc = 30%"}, {48, 12, 60, "600 kc = 60%"}, {96, 24, 10, "100 kc = 10%"}};
    ASSERT_EQ(view.food.size(), std::size(expected));
    for (std::size_t i = 0; i < view.food.size(); ++i) {
        EXPECT_EQ(view.food[i].slot, expected[i].slot);
        EXPECT_FLOAT_EQ(view.food[i].x, expected[i].x);
        EXPECT_NEAR(view.food[i].y, expected[i].y, 1e-3f);
        EXPECT_EQ(view.food[i].mark, expected[i].mark);
    }
    // shares is indexed by slot, so untimed food can be read at index 96.
    EXPECT_NEAR(view.shares[96], 10, 1e-3f);
    // With the default options, no dose bars are drawn.
    EXPECT_TRUE(view.insulin.empty());

    // The list's entries: the first is kJ, the third water, and sodium is there too.
    EXPECT_EQ(DayViewListSlot(0), slot::kJ);
    EXPECT_EQ(DayViewListSlot(2), slot::water);
    EXPECT_EQ(DayViewListSlot(3), slot::protein);
    EXPECT_EQ(DayViewListSlot(70), slot::extra3);
    // Entry 71 lies past the list and ash is not in it; both give -1.
    EXPECT_EQ(DayViewListSlot(71), -1);
    EXPECT_EQ(DayViewListEntry(slot::ash), -1);
    // Every entry maps to a slot and back to itself.
    for (int e = 0; e < kDayViewEntries; ++e) EXPECT_EQ(DayViewListEntry(DayViewListSlot(e)), e);
    // Only lunch has sodium, so its one bar holds the whole day's 500 mg.
    options.slot = DayViewListSlot(DayViewListEntry(slot::sodium));
    view = RefreshDayView(*state, options);
    ASSERT_EQ(view.food.size(), 1u);
    EXPECT_EQ(view.food[0].mark, "500 mg = 100%");
    // A nutrient nobody ate draws nothing.
    options.slot = slot::fibre;
    EXPECT_TRUE(RefreshDayView(*state, options).food.empty());

    // Another day shows that day's rows only.
    ChooseDay(*state, 1);
    options.slot = slot::kcal;
    view = RefreshDayView(*state, options);
    ASSERT_EQ(view.food.size(), 1u);
    // 6.00 is drawn at x 6.
    EXPECT_EQ(view.food[0].x, 6.0f);
    EXPECT_EQ(view.title, "DAG2: Fördelning av energi kcal");
}

TEST_F(DiabetesTest, DayViewSuggestsDosesAQuarterHourBeforeTheFood)
{
    Eat(0, 0, 1, 100, {{slot::kcal, 100}, {slot::carbohydrate, 20}}, "0.10");
    Eat(0, 1, 1, 100, {{slot::kcal, 100}, {slot::carbohydrate, 40}}, "12:00");
    Eat(0, 3, 1, 100, {{slot::kcal, 100}, {slot::carbohydrate, 5}});
    Recalculate(*state);

    DayViewOptions options;
    options.suggestDoses = true;
    // Without any typed factor, no dose bars are drawn even when asked for.
    EXPECT_TRUE(RefreshDayView(*state, options).insulin.empty()) << "no factors typed";

    // Autofill from hour 0 gives factor 10 in every hour.
    ASSERT_TRUE(SetHourlyFactor(*state, prompts, 0, "10", true));
    DayViewFigures view = RefreshDayView(*state, options);
    struct Bar {
        int slot;
        float x, y;
        const char* mark;
    };
    // Food at 0:00-0:14 gets its bar at midnight, not before the axis begins.
    const Bar expected[] = {{0, 0, 8, "2.0 IE"}, {48, 11.75f, 16, "4.0 IE"}, {96, 23.75f, 2, "0.5 IE"}};
    ASSERT_EQ(view.insulin.size(), std::size(expected));
    for (std::size_t i = 0; i < view.insulin.size(); ++i) {
        EXPECT_EQ(view.insulin[i].slot, expected[i].slot);
        EXPECT_FLOAT_EQ(view.insulin[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(view.insulin[i].y, expected[i].y);
        EXPECT_EQ(view.insulin[i].mark, expected[i].mark);
    }

    // "Skala +" three times: heights × 1.331, marks as they were.
    for (int i = 0; i < 3; ++i) options.insulinScale *= 1.1f;
    const DayViewFigures scaled = RefreshDayView(*state, options);
    EXPECT_NEAR(Sum(scaled.insulin) / Sum(view.insulin), 1.331f, 1e-4f);
    for (std::size_t i = 0; i < scaled.insulin.size(); ++i) EXPECT_EQ(scaled.insulin[i].mark, view.insulin[i].mark);

    // A factor below 0.001 for the hour leaves that hour without a bar.
    ASSERT_TRUE(SetHourlyFactor(*state, prompts, 12, "0", false));
    view = RefreshDayView(*state, options);
    EXPECT_EQ(view.insulin.size(), 2u);
}

// ---- What a file brings along --------------------------------------------------------------------

// One food of 25 g carbohydrate for breakfast of day 1, with the ratios 10/12/10 of an earlier
// calculation still on screen when another file is opened.
class RatioCarryOverTest : public ::testing::Test {
protected:
    // The food table is written before the state starts, so the calculation can look up food code
    // 1.
    void SetUp() override
    {
        data.Table("nalvex100",
                   "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tKolhydrater _g_\n1\tSmörgås\t100\tst\t25\n");
        state = data.Start();
    }

    // A ".diet" file of the current format with that breakfast and these diabetes lines.
    std::filesystem::path Write(const std::string& name, const std::vector<std::string>& diabetesLines)
    {
        // Header lines come before the single breakfast row, and the diabetes lines follow it.
        std::string text = "199\r\n2026-12-01\r\nflera maltider\r\n";
        for (int i = 0; i < 9; ++i)
            text += "reserv\r\n";
        text += "1\r\n100.0/100@st\r\n*0/0\r\n";
        for (const std::string& line : diabetesLines)
            text += line + "\r\n";
        return WriteDiet(name, text);
    }
    // The old format: 30 rows a meal, the first one empty and the breakfast in row 2.
    std::filesystem::path WriteOld(const std::string& name)
    {
        // Each row is two lines. The first row is empty and row 2 holds food 1, so the loop writes
        // the rest, starting from index 2.
        std::string text = "0\r\n0\r\n1\r\n100\r\n";
        for (int i = 2; i < kDays * kMeals * 30; ++i)
            text += "0\r\n0\r\n";
        return WriteDiet(name, text);
    }
    std::filesystem::path WriteDiet(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = data.Work() / name;
        testing::WriteFile(path, text);
        return path;
    }
    // Setting presetFileName makes the load open this file.
    void Open(const std::filesystem::path& path)
    {
        state->presetFileName = path;
        ASSERT_EQ(LoadCalculation(*state, prompts), LoadResult::Loaded) << path;
    }

    FixtureData data;
    std::unique_ptr<ProgramState> state;
    ScriptedPrompts prompts;
};

TEST_F(RatioCarryOverTest, OpeningAFileShowsItsOwnRatiosAndFactors)
{
    DiabetesData a;
    // At breakfast ratio 10, file A gives 25 g / 10 = 2.5.
    a.mealRatios = {"10", "12", "10", "", "", "", "", "", "", "8"};
    a.hourlyFactors.fill("15");
    const std::filesystem::path fileA = Write("a.diet", DiabetesLines(a));

    using Ratios = MealCarbRatios;
    using Factors = HourlyCarbFactors;
    Factors aFactors;
    aFactors.fill("15");
    Factors oneFactor{};
    oneFactor[4] = "20";
    struct Case {
        const char* name;
        std::filesystem::path file;
        Ratios ratios;
        Factors factors;
        const char* breakfastDose;
    };
    // The row numbers in the lines are 1-based: "*kolhydratkvotmaltid/2/8/" sets ratio index 1 and
    // "*kolhkvot/5/20/" sets factor index 4. With no breakfast ratio, that file gives no dose.
    // Files without any ratio line keep file A's ratios and factors, so the dose stays 2.5.
    const Case cases[] = {
        // Written now: every row, the empty ones too.
        {"saved with empty grids", Write("b.diet", DiabetesLines(DiabetesData{})), {}, {}, ""},
        // Written by earlier builds, which left out the empty rows.
        {"only the filled rows",
         Write("b2.diet", {"*glukos/0/7.30/5.6/", "*kolhydratkvotmaltid/2/8/", "*kolhkvot/5/20/"}),
         {"", "8", "", "", "", "", "", "", "", ""},
         oneFactor,
         ""},
        // From before the ratios were kept: they stay as they were.
        {"no ratio line", Write("b3.diet", {"*glukos/0/7.30/5.6/"}), a.mealRatios, aFactors, "2.5"},
        {"old format", WriteOld("c.diet"), a.mealRatios, aFactors, "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening file A first in every case leaves its ratios and factors in place for the next
        // file to keep or replace.
        Open(fileA);
        ASSERT_EQ(RefreshCarbCounting(*state).rows[0].doseText, "2.5");
        Open(c.file);
        EXPECT_EQ(state->diabetes.mealRatios, c.ratios);
        EXPECT_EQ(state->diabetes.hourlyFactors, c.factors);
        const CarbCounting counting = RefreshCarbCounting(*state);
        // The carbohydrate always comes from the file just opened.
        EXPECT_EQ(counting.rows[0].carbohydrateText, "25");
        EXPECT_EQ(counting.rows[0].doseText, c.breakfastDose);
    }
}

TEST_F(RatioCarryOverTest, OpeningAFileShowsOnlyItsOwnLogsDayNamesAndInfo)
{
    const std::filesystem::path fileA = Write("a.diet", {"*glukos/0/7.30/5.6/", "*insulin/2/8.00/6/"});
    // Day names and info text live in companion files next to the .diet file.
    testing::WriteFile(CompanionPath(fileA, ".dnamn"), "Fredag\r\n");
    testing::WriteFile(CompanionPath(fileA, ".txt"), "Till Anna\r\n");
    const std::filesystem::path fileB = Write("b.diet", {});
    Open(fileA);
    ASSERT_EQ(state->diabetes.insulin.days[2][0].value, "6");
    ASSERT_FALSE(state->infoText.empty());
    Open(fileB);
    EXPECT_TRUE(state->diabetes.glucose.days[0][0].time.empty());
    EXPECT_TRUE(state->diabetes.insulin.days[2][0].value.empty());
    // Opening file B resets the logs, day names and info text that file A had brought. "Dag 1" is
    // the default day name.
    EXPECT_EQ(state->calculation.dayNames[0], "Dag 1");
    EXPECT_TRUE(state->infoText.empty());
}

TEST_F(DiabetesTest, SavingAsksBeforeLeavingOutEntriesWithoutAClockTime)
{
    // A glucose value on day 1 with no time, then a timed reading in the next row.
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Glucose, 0, 1, "5.6")); // no time
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Glucose, 1, 0, "8.00"));
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Glucose, 1, 1, "6.1"));
    ChooseDay(*state, 2);
    ASSERT_TRUE(SetLogText(*state, prompts, LogKind::Insulin, 0, 1, "4")); // no time
    const std::filesystem::path file = data.Work() / "untimed.diet";
    // The question counts both untimed entries and names their days 1-based, day 1 and day 3.
    const std::string question =
        "2 blodsocker- eller insulinvärden utan klockslag (dag 1 och 3) kan inte sparas i "
        "filen.\nVill du spara beräkningen utan dem?";

    // No comes first, so the file does not exist yet; only Yes writes it.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
        ScriptedPrompts asked;
        asked.answers.push_back(answer);
        state->presetFileName = file;
        // Yes saves without the untimed entries and clears the changed flag. No writes nothing and
        // leaves the flag set.
        EXPECT_EQ(SaveCalculation(*state, asked), answer == Answer::Yes);
        EXPECT_EQ(asked.questions, std::vector<std::string>{question});
        EXPECT_EQ(std::filesystem::exists(file), answer == Answer::Yes);
        EXPECT_EQ(state->CalculationDirty, answer == Answer::No);
        // The entries stay in the open calculation either way.
        EXPECT_EQ(state->diabetes.insulin.days[2][0].value, "4");
    }
    const std::string text = testing::ReadFile(file);
    // Only the timed reading is written; the untimed glucose value and the only insulin entry are
    // left out.
    EXPECT_NE(text.find("*glukos/0/8.00/6.1/"), std::string::npos);
    EXPECT_EQ(text.find("5.6"), std::string::npos);
    EXPECT_EQ(text.find("*insulin/"), std::string::npos);

    // One entry is told as one.
    state->diabetes.insulin.days[2][0] = {};
    EXPECT_EQ(UntimedLogEntriesQuestion(FindUntimedLogEntries(state->diabetes)),
              "1 blodsocker- eller insulinvärde utan klockslag (dag 1) kan inte sparas i filen.\n"
              "Vill du spara beräkningen utan det?");
}

}  // namespace
}  // namespace velmora
