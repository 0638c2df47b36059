/*
 * Implements the "totals" command on top of CalculationCommand, which declares the file, day and
 * JSON options and loads the calculation. BeforeLoad adjusts the energy factors before loading, so
 * --no-alcohol affects every total computed. Show reads state.totals and chooses between the full
 * JSON document, one day against the period average, and the period summary. The text summaries
 * take their rows from kSummaryLines and align their columns with Label and Figure.
 */
#include <CLI/CLI.hpp>

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "cli/clitexts.h"
#include "cli/commands/calculation_command.h"
#include "cli/commands/commands.h"
#include "language/languageblocks.h"
#include "program/programstate.h"

namespace velmora {
namespace {

// Writes the five keys shared by a day and a meal, so both levels have the same shape in the JSON.
void WriteLevel(JsonWriter& json, const NutrientVector& totals, const MissingCounts& missing,
                const NutrientVector& percent, const EnergyShares& shares, float price)
{
    json.Key("totals").Floats(totals);
    json.Key("missing").Integers<std::int32_t>(missing);
    json.Key("percent").Floats(percent);
    json.Key("energyShares").Floats(shares);
    json.Key("price").Number(price);
}

// The document scripts read: fields are only ever added, never renamed or removed.
std::string TotalsJson(const ProgramState& state, const std::string& file)
{
    // state.totals is dereferenced without a check, so it must be filled by the time Show runs.
    const CalculationTotals& t = *state.totals;
    JsonWriter json;
    json.BeginObject();
    json.Key("file").String(file);
    json.Key("wholeDay").Bool(state.calculation.wholeDay);
    json.Key("norm").BeginObject();
    json.Key("kind").String(state.norm.kind);
    json.Key("text").String(state.norm.text);
    json.Key("values").Floats(state.norm.activeNorm);
    json.EndObject();
    json.Key("mealShares").Floats(state.MealShares);
    // Period-wide figures come first, then the per-day array, then the per-time-slot totals.
    json.Key("countedDays").Integer(t.countedDays);
    json.Key("totalPrice").Number(t.totalPrice);
    json.Key("periodAverage").Floats(t.periodAverage);
    json.Key("periodMissing").Integers<std::int32_t>(t.periodMissing);
    json.Key("averagePercent").Floats(t.averagePercent);
    json.Key("averageEnergyShares").Floats(t.averageEnergyShares);
    json.Key("mealKindTotals").BeginArray();
    for (const auto& totals : t.mealKindTotals)
        json.Floats(totals);
    json.EndArray();
    json.Key("days").BeginArray();
    for (int d = 0; d < kDays; ++d) {
        json.BeginObject();
        WriteLevel(json, t.dayTotals[d], t.dayMissing[d], t.dayPercent[d], t.dayEnergyShares[d],
                   t.dayPrice[d]);
        json.Key("meals").BeginArray();
        for (int m = 0; m < kMeals; ++m) {
            json.BeginObject();
            WriteLevel(json, t.mealTotals[d][m], t.mealMissing[d][m], t.mealPercent[d][m],
                       t.mealEnergyShares[d][m], t.mealPrice[d][m]);
            json.Key("rows").BeginArray();
            // Row numbers run from 1 to kLastRow inclusive. Unused rows are skipped, but each
            // written row keeps its number, so gaps stay visible.
            for (int r = 1; r <= kLastRow; ++r) {
                const MealRow& row = state.calculation.Row(d, m, r);
                if (!row.IsUsed()) continue;
                json.BeginObject();
                json.Key("row").Integer(r);
                json.Key("code").String(row.code);
                json.Key("name").String(row.name);
                json.Key("unit").String(row.unit);
                json.Key("unitWeight").Number(row.unitWeight);
                json.Key("grams").Number(row.grams);
                json.Key("timeText").String(row.timeText);
                json.Key("timeSlot").Integer(row.timeSlot);
                json.Key("pricePerKg").Number(row.pricePerKg);
                // Each row's percentages are computed here against the active norm, rather than
                // taken from the totals.
                json.Key("percent").Floats(RowPercent(row, state.norm.activeNorm));
                json.EndObject();
            }
            json.EndArray();
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.Key("timeSlotTotals").BeginArray();
    for (const auto& totals : t.timeSlotTotals)
        json.Floats(totals);
    json.EndArray();
    json.EndObject();
    return json.Text();
}

// Holds one line of the text summaries. label is looked up through CliText, slot selects the
// value, and unit is padded to four characters so the figures line up.
struct SummaryLine {
    const char* label; // the key of its text
    int slot;
    const char* unit;
};

// Energy appears twice with the same label, once in kJ and once in kcal.
constexpr SummaryLine kSummaryLines[] = {
    {"energy", slot::kJ, "kJ  "},           {"energy", slot::kcal, "kcal"},
    {"protein", slot::protein, "g   "},     {"fat", slot::fat, "g   "},
    {"carbohydrate", slot::carbohydrate, "g   "},
};

// The summary's labels in a column wide enough for the longest, at least 12 characters.
std::string Label(const SummaryLine& line)
{
    // The width is the longest label's character count plus one, but never below 12. Labels of at
    // most 11 characters give 12; a 14-character label gives 15 for every line.
    std::size_t width = 12;
    for (const SummaryLine& other : kSummaryLines) width = std::max(width, CharacterCount(CliText(other.label)) + 1);
    return PadRight(CliText(line.label), width);
}

// "value unit   percent %", 25 characters wide.
std::string Figure(const NutrientVector& values, const NutrientVector& percent, const SummaryLine& line)
{
    // SlotIndex turns the nutrient slot into the index used in the totals vectors.
    const auto i = static_cast<std::size_t>(SlotIndex(line.slot));
    // The widths add up to 25: a value of 10, a space, a 4-character unit, 3 spaces, a percent of
    // 5, and " %".
    return FormatFixed(values[i], 10, 1) + ' ' + line.unit + "   " + FormatFixed(percent[i], 5, 0) + " %";
}

std::string SharesText(const EnergyShares& shares)
{
    // The four energy shares are inserted into the "energyShares" text, each with one decimal.
    return CliText("energyShares", {FormatFixed(shares[0], 0, 1), FormatFixed(shares[1], 0, 1),
                                    FormatFixed(shares[2], 0, 1), FormatFixed(shares[3], 0, 1)});
}

void TotalsSummary(const ProgramState& state, const std::string& file, std::ostream& out)
{
    const CalculationTotals& t = *state.totals;
    out << file << '\n';
    out << state.norm.text << '\n';
    out << CliText("countedDays", {std::to_string(t.countedDays)}) << '\n';
    out << CliText("averagePerDay") << '\n';
    for (const SummaryLine& line : kSummaryLines) {
        // Each line compares the period average with the norm: the value, then its percentage of
        // the norm.
        out << "  " << Label(line) << Figure(t.periodAverage, t.averagePercent, line) << CliText("ofNorm") << '\n';
    }
    out << state.texts.energyDistribution << SharesText(t.averageEnergyShares) << '\n';
    out << CliText("totalPrice", {FormatFixed(t.totalPrice, 0, 2)}) << '\n';
}

// One day beside the period average, as the result view shows a day against the whole period.
void DaySummary(const ProgramState& state, const std::string& file, int day, std::ostream& out)
{
    const CalculationTotals& t = *state.totals;
    // The day index is 0-based and is shown 1-based, so day 0 appears as number 1.
    const std::string number = CliText("dayNumber", {std::to_string(day + 1)});
    const std::string& name = state.calculation.dayNames[day];
    // A day the calculation does not name carries the program's Swedish default name.
    const bool unnamed = name.empty() || name == number ||
                         name == CliTextIn(kLanguageSwedish, "dayNumber", {std::to_string(day + 1)});
    // An unnamed day shows only its number; a named day shows the number with its name in
    // parentheses.
    const std::string title = unnamed ? number : number + " (" + name + ")";
    out << file << '\n';
    out << state.norm.text << '\n';
    out << CliText("countedDays", {std::to_string(t.countedDays)}) << '\n';
    out << CliText("dayAndAverage", {title}) << '\n';
    // Each heading stands right-aligned over the figures of its column.
    auto over = [](const std::string& heading) {
        return PadLeft(heading, 10);
    };
    // The headings are indented by the label width plus the two leading spaces. Each heading is
    // padded to 10 over a value field. The 18 spaces skip the rest of the first figure (1 + 4 + 3
    // + 5 + 2 = 15) plus the 3-space separator, so the average heading sits over the second value.
    const std::size_t labels = CharacterCount(Label(kSummaryLines[0]));
    out << std::string(labels + 2, ' ') << over(number) << std::string(18, ' ') << over(CliText("average")) << '\n';
    for (const SummaryLine& line : kSummaryLines) {
        out << "  " << Label(line) << Figure(t.dayTotals[day], t.dayPercent[day], line) << "   "
            << Figure(t.periodAverage, t.averagePercent, line) << '\n';
    }
    out << CliText("dayEnergyDistribution", {number, SharesText(t.dayEnergyShares[day])}) << '\n';
    out << CliText("averageEnergyDistribution", {SharesText(t.averageEnergyShares)}) << '\n';
    out << CliText("dayPrice", {number, FormatFixed(t.dayPrice[day], 0, 2)}) << '\n';
    out << CliText("totalPrice", {FormatFixed(t.totalPrice, 0, 2)}) << '\n';
}

class TotalsCommand : public CalculationCommand {
public:
    std::string_view Name() const override { return "totals"; }
    std::string_view Summary() const override { return "summera en beräkning"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och skriver medelvärdet per dag jämfört med normen. Med --day "
               "visas den dagen bredvid medelvärdet; med --json skrivs alla summor per dag, måltid och rad.";
    }
    void Declare(CLI::App& command) override
    {
        DeclareFile(command);
        DeclareDay(command, PositionUse::Optional,
                   "dagen 1.." + std::to_string(kDays) + " som visas och räknas per kvart");
        command.add_flag("--no-alcohol", m_noAlcohol, "räkna inte alkoholens energi");
        DeclareJson(command, "skriv alla summor som JSON");
    }

    void BeforeLoad(ProgramState& state) override
    {
        // This only switches alcohol energy off before the load; without the flag the factors are
        // left as the state has them.
        if (m_noAlcohol) state.energyFactors.SetCountAlcohol(false);
    }

    int Show(ProgramState& state, CommandContext& context) override
    {
        // --json takes precedence over --day. With --day, state.CurrentDay is the day index shown.
        if (m_json)
            context.out << TotalsJson(state, m_file) << '\n';
        else if (DayGiven())
            DaySummary(state, m_file, state.CurrentDay, context.out);
        else
            TotalsSummary(state, m_file, context.out);
        return 0;
    }

private:
    bool m_noAlcohol = false;
};

}  // namespace

std::unique_ptr<Command> MakeTotalsCommand()
{
    return std::make_unique<TotalsCommand>();
}

}  // namespace velmora
