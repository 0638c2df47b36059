/*
 * Implements the analyse command, which loads a calculation and prints one of six analysis views
 * as text or JSON. Declare binds the view, the position and the options to string members, and
 * CheckValues validates them before anything is opened. BeforeLoad turns the scope into the
 * state's chart mode. Show computes the chosen view from the loaded state; it builds the JSON
 * every time and prints plain text only when JSON was not asked for.
 */
#include <CLI/CLI.hpp>

#include <array>

#include "cli/clitexts.h"
#include "base/numbers.h"
#include "cli/commands/calculation_command.h"
#include "cli/commands/commands.h"
#include "program/composition_ops.h"
#include "program/programstate.h"

namespace velmora {
namespace {

// ViewIndex only tests membership here; the CheckValues message lists the same six names.
constexpr std::array<const char*, 6> kViews{"gram-total", "food-groups", "per100g", "per-kg", "salt", "fat"};

void WriteBars(JsonWriter& json, const std::vector<RankedBar>& bars)
{
    json.BeginArray();
    for (const RankedBar& bar : bars) json.BeginObject().Key("label").String(bar.label).Key("value").Number(bar.value).EndObject();
    json.EndArray();
}

std::string EnergyPercent(float value) { return FormatFixed(value, 0, 1) + " energi%"; }

class AnalyseCommand : public CalculationCommand {
public:
    std::string_view Name() const override { return "analyse"; }
    std::string_view Summary() const override { return "näringen ur olika vinklar: livsmedel, grupper, salt, fett"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och visar det som analysfönstren visar: gram-total (varifrån "
               "näringen kommer), food-groups (gram per livsmedelsgrupp), per100g (måltidens näring per 100 "
               "gram), per-kg (näring per kg kroppsvikt), salt, fat (fettsammansättning). Dagar, måltider och "
               "rader räknas från 1.";
    }
    void Declare(CLI::App& command) override
    {
        DeclareFile(command);
        // Positional and required, so a missing view is a parse error rather than a CheckValues
        // message; the empty type name keeps the usage line bare.
        command.add_option("VY", m_view, "gram-total, food-groups, per100g, per-kg, salt eller fat")
            ->required()
            ->type_name("");
        // Day, meal and row default to the first when omitted, as their help texts state; the row
        // matters only to per-kg.
        DeclareDay(command, PositionUse::FirstByDefault,
                   "dagen 1.." + std::to_string(kDays) + " (1 om inget anges)");
        DeclareMeal(command, PositionUse::FirstByDefault,
                    "måltiden 1.." + std::to_string(kMeals) + " (1 om inget anges)");
        DeclareRow(command, PositionUse::FirstByDefault,
                   "raden 1.." + std::to_string(kLastRow) + " för per-kg (1 om inget anges)");
        command.add_option("--scope", m_scope, "meal, day eller all: måltiden, dagen eller alla dagar (day om inget anges)")
            ->type_name("OMFÅNG");
        command.add_option("--nutrient", m_nutrient, "näringsämnets nummer 15..86 eller weight, för gram-total")
            ->type_name("SLOT|weight");
        // These options stay strings and are parsed in CheckValues, so a bad value becomes a usage
        // message with exit code 2 rather than a parser error.
        command.add_option("--weight", m_weight, "kroppsvikten i kg för per-kg (10 om inget anges)")->type_name("KG");
        command.add_option("--corrected", m_corrected, "korrigerad vikt i gram för per100g")->type_name("GRAM");
        DeclareJson(command);
    }

    std::optional<std::string> CheckValues() const override
    {
        // The order of the checks decides which single message the user sees: view, then position,
        // scope, nutrient, weight and corrected weight.
        if (ViewIndex() < 0) return CliText("viewIs", {OneOf({"gram-total", "food-groups", "per100g", "per-kg", "salt", "fat"})});
        if (auto problem = CheckPosition()) return problem;
        if (m_scope != "meal" && m_scope != "day" && m_scope != "all") return CliText("optionTakes", {"--scope", OneOf({"meal", "day", "all"})});
        // Only the fat view accepts the meal scope; every other view works on day or all.
        if (m_scope == "meal" && m_view != "fat") return CliText("scopeMealOnlyFat");
        // This runs for every view, but the default "weight" always passes, so it fails only when
        // --nutrient was given.
        if (!NutrientSlot()) return CliText("nutrientOrWeight");
        float number = 0;
        // The negated comparison refuses any value not above 0.1, NaN included; "10" passes and
        // "0.1" fails.
        if (!TryParseDecimal(m_weight, number) || !(number > 0.1f)) return CliText("bodyWeightAbove");
        // An empty --corrected means none was given, so the check is skipped.
        if (!m_corrected.empty() && !TryParseDecimal(m_corrected, number)) return CliText("correctedInGrams");
        return std::nullopt;
    }

    void BeforeLoad(ProgramState& state) override
    {
        // meal maps to 0, day to 1 and all to 2.
        state.ChartMode = m_scope == "meal" ? 0 : m_scope == "day" ? 1 : 2;
    }

    int Show(ProgramState& state, CommandContext& context) override
    {
        // The JSON object is built in text mode as well; only the end of Show decides whether it
        // is printed.
        JsonWriter json = BeginJson();
        json.Key("view").String(m_view);
        // Day and meal are held from 0 and reported from 1, matching the numbers the user typed.
        json.Key("day").Integer(state.CurrentDay + 1);
        json.Key("meal").Integer(state.CurrentMeal + 1);
        json.Key("scope").String(m_scope);
        std::ostream& out = context.out;
        if (m_view == "gram-total") {
            // CheckValues already refused a nutrient without a slot, so the optional holds a value
            // here. The flag is true only for scope all, because meal never reaches this view.
            const GramTotalChart chart = RefreshGramTotal(state, *NutrientSlot(), m_scope == "all");
            json.Key("caption").String(chart.caption).Key("unit").String(chart.unit).Key("bars");
            WriteBars(json, chart.bars);
            if (!m_json) {
                out << chart.caption << '\n';
                for (const RankedBar& bar : chart.bars) out << bar.label << '\n';
            }
        } else if (m_view == "food-groups") {
            // Food-group bars also carry a group name; plain text prints only the labels.
            const std::vector<FoodGroupBar> bars = DrawFoodGroups(RefreshFoodGroups(state), m_scope == "all");
            json.Key("bars").BeginArray();
            for (const FoodGroupBar& bar : bars) {
                json.BeginObject().Key("label").String(bar.label).Key("group").String(bar.group);
                json.Key("value").Number(bar.value).EndObject();
            }
            json.EndArray();
            if (!m_json) {
                for (const FoodGroupBar& bar : bars) out << bar.label << '\n';
            }
        } else if (m_view == "per100g") {
            // The corrected weight is passed as the text typed, empty when it was not given.
            const MealPer100g view = RefreshPer100g(state, m_corrected);
            json.Key("mealWeight").String(view.mealWeightText).Key("weight").Number(view.weight);
            json.Key("rows").BeginArray();
            for (const MealPer100gRow& row : view.rows) {
                json.BeginObject().Key("label").String(row.label).Key("value").String(row.value).EndObject();
            }
            json.EndArray();
            if (!m_json) {
                out << CliText("mealWeightGrams", {view.mealWeightText}) << '\n';
                if (!m_corrected.empty()) out << CliText("correctedWeight", {m_corrected}) << '\n';
                for (const MealPer100gRow& row : view.rows) out << row.label << '\t' << row.value << '\n';
            }
        } else if (m_view == "per-kg") {
            // The grid's first row is the heading and the rest are data rows; plain text prints
            // all of them, tab-separated.
            const std::vector<PerKgRow> grid = *RefreshPerKg(state, m_weight);
            json.Key("row").Integer(state.CurrentRow).Key("bodyWeight").Number(ParseDecimal(m_weight));
            json.Key("heading").BeginArray();
            for (const std::string& cell : grid[0]) json.String(cell);
            json.EndArray().Key("rows").BeginArray();
            for (std::size_t r = 1; r < grid.size(); ++r) {
                json.BeginArray();
                for (const std::string& cell : grid[r]) json.String(cell);
                json.EndArray();
            }
            json.EndArray();
            if (!m_json) {
                for (const PerKgRow& row : grid) {
                    for (std::size_t c = 0; c < row.size(); ++c) out << (c ? "\t" : "") << row[c];
                    out << '\n';
                }
            }
        } else if (m_view == "salt") {
            const SaltView salt = RefreshSalt(state);
            json.Key("grams").Number(salt.grams).Key("bar").Integer(salt.bar).Key("missing").Integer(salt.missing);
            json.Key("lines").BeginArray().String(salt.lines[0]).String(salt.lines[1]).EndArray();
            if (!m_json) out << salt.lines[0] << '\n' << salt.lines[1] << '\n';
        } else {
            // The last branch is the fat view, since CheckValues leaves no other value of m_view.
            const FatComposition fat = RefreshFatComposition(state);
            json.Key("bars");
            WriteBars(json, fat.bars);
            json.Key("pie").BeginArray();
            for (const FatSlice& slice : fat.pie) {
                json.BeginObject().Key("label").String(slice.label).Key("value").Number(slice.value).EndObject();
            }
            json.EndArray().Key("omega");
            WriteBars(json, fat.omega);
            json.Key("ratio").Number(fat.ratio).Key("ratioLabel").String(fat.ratioLabel);
            if (!m_json) {
                // Each of the three fat series prints one label and energy-percent cell per line,
                // followed by the omega-6 to omega-3 ratio.
                for (const RankedBar& bar : fat.bars) out << bar.label << '\t' << EnergyPercent(bar.value) << '\n';
                for (const FatSlice& slice : fat.pie) out << slice.label << '\t' << EnergyPercent(slice.value) << '\n';
                for (const RankedBar& bar : fat.omega) out << bar.label << '\t' << EnergyPercent(bar.value) << '\n';
                out << "Omega6 / Omega3\t" << fat.ratioLabel << '\n';
            }
        }
        json.EndObject();
        // Text mode has already written its lines and returns 0; in JSON mode the exit status
        // comes from PrintJson.
        return m_json ? PrintJson(context, json) : 0;
    }

private:
    int ViewIndex() const
    {
        for (std::size_t i = 0; i < kViews.size(); ++i) {
            if (m_view == kViews[i]) return static_cast<int>(i);
        }
        return -1;
    }
    // 0 for the weight.
    std::optional<int> NutrientSlot() const
    {
        if (m_nutrient == "weight") return 0;
        // A number must lie in the nutrient slot range and also have a gram-total entry; a slot in
        // range whose GramTotalSlotEntry is negative is still refused.
        const std::optional<int> number = WholeNumberIn(m_nutrient, kFirstNutrientSlot, kLastNutrientSlot);
        if (!number || GramTotalSlotEntry(*number) < 0) return std::nullopt;
        return number;
    }

    std::string m_view;
    // The defaults match the help texts: day scope, weight as the nutrient and a body weight of 10
    // kg. An empty corrected weight means none.
    std::string m_scope = "day";
    std::string m_nutrient = "weight";
    std::string m_weight = "10";
    std::string m_corrected;
};

}  // namespace

std::unique_ptr<Command> MakeAnalyseCommand()
{
    return std::make_unique<AnalyseCommand>();
}

}  // namespace velmora
