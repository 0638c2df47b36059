/*
 * Implements the balance command. It parses targets, locked rows and gram bounds given as text
 * options, loads a calculation, and asks BalanceCalculationMeal for the grams of one meal's rows
 * that come closest to the targets. The result is printed as text or JSON. Option values stay raw
 * strings until CheckValues parses each one with the same helpers that Run later uses, so Run can
 * dereference their results directly. A ketogenic ratio with its energy becomes targets through
 * KetogenicBalanceTargets. With --out, the balanced grams are applied to the loaded state and
 * saved under the new name before the result is printed.
 */
#include <CLI/CLI.hpp>

#include <cmath>

#include "cli/clitexts.h"
#include "base/numbers.h"
#include "cli/cliprompts.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "program/balance_ops.h"
#include "program/calculationfile.h"
#include "program/programstate.h"

namespace velmora {
namespace {

// A whole number first..last, or nothing.
std::optional<int> WholeNumber(const std::string& text, int first, int last)
{
    // Parses as a float, then checks range and wholeness: "3" gives 3, "2.5" fails the floor test,
    // and "0" fails when first is 1.
    float value = 0;
    if (!TryParseDecimal(text, value) || value < static_cast<float>(first) ||
        value > static_cast<float>(last) || value != std::floor(value)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Accepts any decimal the parser takes except infinities and NaN, so values, weights and grams
// built from it are always finite.
std::optional<float> Number(const std::string& text)
{
    float value = 0;
    if (!TryParseDecimal(text, value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "LEFT=RIGHT" split at the first "=".
std::optional<std::pair<std::string, std::string>> Pair(const std::string& text)
{
    const std::size_t at = text.find('=');
    // Rejects text with no "=" or with nothing on one side, so "=5" and "5=" fail. "20=1=2" splits
    // into "20" and "1=2", and the right side then fails as a number.
    if (at == std::string::npos || at == 0 || at + 1 == text.size()) return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + 1)};
}

// SLOT=VALUE[:WEIGHT]; the value's sign is the model's to judge.
std::optional<BalanceTarget> ParseTarget(const std::string& text)
{
    const auto pair = Pair(text);
    if (!pair) return std::nullopt;
    const std::optional<int> slot = WholeNumber(pair->first, kFirstNutrientSlot, kLastNutrientSlot);
    std::string value = pair->second;
    std::string weight = "1";
    // The weight is split off at the first colon of the right side: "20=12.5:2" gives value "12.5"
    // and weight "2". Without a colon the weight stays "1".
    if (const std::size_t colon = value.find(':'); colon != std::string::npos) {
        weight = value.substr(colon + 1);
        value = value.substr(0, colon);
    }
    const std::optional<float> number = Number(value);
    const std::optional<float> factor = Number(weight);
    // Any failing part rejects the whole target, which CheckValues reports with the original text.
    // The last member is set to 0 for every target given on the command line.
    if (!slot || !number || !factor) return std::nullopt;
    return BalanceTarget{*slot, *number, *factor, 0};
}

// ROW=GRAMS
std::optional<std::pair<int, float>> ParseRowGrams(const std::string& text)
{
    const auto pair = Pair(text);
    if (!pair) return std::nullopt;
    // Row numbers are 1-based and capped at 1000000, the same limit used for --lock. The grams
    // only need to be a finite number here.
    const std::optional<int> row = WholeNumber(pair->first, 1, 1000000);
    const std::optional<float> grams = Number(pair->second);
    if (!row || !grams) return std::nullopt;
    return std::pair{*row, *grams};
}

// A plain Command rather than a CalculationCommand: it parses its own day and meal, which must be
// whole numbers, and passes them to the balancing functions instead of moving the state's current
// position.
class BalanceCommand : public Command {
public:
    std::string_view Name() const override { return "balance"; }
    std::string_view Summary() const override { return "räkna ut mängderna som ger en måltid dess mål"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och räknar ut de gram av måltidens livsmedel som kommer närmast "
               "målen (näringsämnets nummer 15..86 = mål i näringsämnets enhet, med en vikt, 1 om ingen "
               "anges), "
               "eller ett ketogent förhållande fett : (protein + kolhydrater) med energin. Låsta rader "
               "behåller "
               "sina gram; övriga får mellan --min och --max gram (0 och 1000 om inget anges). Avvikelsen är "
               "i "
               "procent av målet; exact är true när alla mål nås inom 0,5 %. Med --out sparas beräkningen "
               "med "
               "de nya mängderna som en ny fil; FIL skrivs aldrig. Dagar, måltider och rader räknas från 1.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("FIL", m_file, "beräkningen (.diet)")->required()->type_name("");
        command.add_option("--day", m_day, "dagen 1.." + std::to_string(kDays) + " (1 om inget anges)")
            ->type_name("D");
        command.add_option("--meal", m_meal, "måltiden 1.." + std::to_string(kMeals) + " (1 om inget anges)")
            ->type_name("M");
        // --target, --lock, --min and --max bind to vectors, so each may be given more than once
        // and every occurrence adds one string.
        command
            .add_option("--target", m_targets, "ett mål: näringsämne=värde, med vikt näringsämne=värde:vikt")
            ->type_name("SLOT=VÄRDE[:VIKT]");
        command.add_option("--lock", m_locks, "en rad vars gram inte ändras")->type_name("RAD");
        command.add_option("--min", m_minimums, "minsta mängd för en rad i gram")->type_name("RAD=G");
        command.add_option("--max", m_maximums, "största mängd för en rad i gram")->type_name("RAD=G");
        command
            .add_option("--ketogenic-ratio", m_ratio, "ketogent förhållande, t.ex. 4 för 4:1 (med --kcal)")
            ->type_name("R");
        command.add_option("--kcal", m_kcal, "måltidens energi i kcal för --ketogenic-ratio")->type_name("E");
        command.add_option("--out", m_out, "spara beräkningen med de nya mängderna som denna fil (.diet)")
            ->type_name("UT.diet");
        command.add_flag("--json", m_json, "skriv resultatet som JSON");
    }

    // Validates every option with the parsers Run uses and returns the text of the first problem
    // found. The order of the checks decides which message a user sees when several values are
    // wrong.
    std::optional<std::string> CheckValues() const override
    {
        if (!WholeNumber(m_day, 1, kDays)) return CliText("dayRange", {std::to_string(kDays)});
        if (!WholeNumber(m_meal, 1, kMeals)) return CliText("mealRange", {std::to_string(kMeals)});
        for (const std::string& target : m_targets) {
            if (!ParseTarget(target))
                return CliText("targetTakes", {target});
        }
        for (const std::string& row : m_locks) {
            if (!WholeNumber(row, 1, 1000000)) return CliText("lockTakes", {row});
        }
        for (const std::string& bound : m_minimums) {
            if (!ParseRowGrams(bound)) return CliText("rowGramsTakes", {"--min", bound});
        }
        for (const std::string& bound : m_maximums) {
            if (!ParseRowGrams(bound)) return CliText("rowGramsTakes", {"--max", bound});
        }
        // --ketogenic-ratio and --kcal must come together; giving only one is refused before
        // either value is parsed.
        if (m_ratio.empty() != m_kcal.empty()) return CliText("ratioWithKcal");
        if (!m_ratio.empty()) {
            const std::optional<float> ratio = Number(m_ratio);
            const std::optional<float> kcal = Number(m_kcal);
            // Zero and negative values are refused here; non-finite ones already fail in Number.
            if (!ratio || !(*ratio > 0)) return CliText("ratioAboveZero");
            if (!kcal || !(*kcal > 0)) return CliText("kcalAboveZero");
        }
        // At least one target is needed, from --target or from the ratio; locks and bounds alone
        // are rejected.
        if (m_targets.empty() && m_ratio.empty())
            return CliText("balanceNeedsTarget");
        if (!m_out.empty()) {
            std::error_code error;
            // The lambda takes the path by value, so replace_extension works on a copy. Forcing
            // .diet on both sides makes --out plan and FIL plan.diet count as the same file, and
            // weakly_canonical makes forms such as ./plan.diet compare equal too.
            auto canonical = [&](std::filesystem::path path) {
                return std::filesystem::weakly_canonical(path.replace_extension(".diet"), error);
            };
            if (canonical(m_out) == canonical(m_file)) return CliText("outIsFile");
        }
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        if (!LoadCalculationFile(state, context.prompts, m_file)) return 1;
        // Day and meal go from the 1-based option text to 0-based indexes. These dereferences,
        // like the ones below, rely on CheckValues having accepted the same texts.
        const int day = *WholeNumber(m_day, 1, kDays) - 1;
        const int meal = *WholeNumber(m_meal, 1, kMeals) - 1;

        BalanceRequest request;
        // request.targets starts with the ratio targets, and the --target entries are appended
        // after them.
        if (!m_ratio.empty()) request.targets = KetogenicBalanceTargets(*Number(m_ratio), *Number(m_kcal));
        for (const std::string& target : m_targets)
            request.targets.push_back(*ParseTarget(target));
        for (const std::string& row : m_locks)
            request.lockedRows.push_back(*WholeNumber(row, 1, 1000000));
        // Bounds are stored per row number, so a later --min or --max for the same row replaces an
        // earlier one. Minimum and maximum are set separately, so a row may get only one of them.
        for (const std::string& bound : m_minimums) {
            const auto [row, grams] = *ParseRowGrams(bound);
            request.bounds[row].minimum = grams;
        }
        for (const std::string& bound : m_maximums) {
            const auto [row, grams] = *ParseRowGrams(bound);
            request.bounds[row].maximum = grams;
        }

        BalanceResult result;
        // On failure the status message goes to the error stream, and nothing is applied, saved or
        // printed.
        if (Status status = BalanceCalculationMeal(state, day, meal, request, result); !status) {
            context.err << status.message << '\n';
            return 1;
        }
        if (!m_out.empty()) {
            // The balanced grams are written into the loaded state only with --out; without it the
            // state keeps the old amounts and only the result is printed.
            if (Status status = ApplyBalancedMeal(state, day, meal, result); !status) {
                context.err << status.message << '\n';
                return 1;
            }
            // The state's file name is pointed at --out before SaveCalculation. A failed save
            // returns 1 before any result is printed.
            state.presetFileName = std::filesystem::path(m_out);
            if (!SaveCalculation(state, context.prompts)) return 1;
        }
        if (m_json) {
            WriteJson(context.out, result);
        } else {
            WriteText(context.out, state, result);
        }
        return 0;
    }

private:
    // Rows flagged as text are left out. Each target object carries addedSlot only when it is
    // nonzero, and exact closes the document.
    static void WriteJson(std::ostream& out, const BalanceResult& result)
    {
        JsonWriter json;
        json.BeginObject().Key("rows").BeginArray();
        for (const BalanceRowResult& row : result.rows) {
            if (row.text) continue;
            json.BeginObject().Key("row").Integer(row.row).Key("code").String(row.code);
            json.Key("grams")
                .Number(row.grams)
                .Key("newGrams")
                .Number(row.newGrams)
                .Key("locked")
                .Bool(row.locked);
            json.EndObject();
        }
        json.EndArray().Key("targets").BeginArray();
        for (const BalanceTargetResult& target : result.targets) {
            json.BeginObject().Key("slot").Integer(target.target.slot);
            if (target.target.addedSlot != 0) json.Key("addedSlot").Integer(target.target.addedSlot);
            json.Key("target").Number(target.target.value).Key("achieved").Number(target.achieved);
            json.Key("deviation").Number(target.deviation).EndObject();
        }
        json.EndArray().Key("exact").Bool(result.exact).EndObject();
        out << json.Text() << '\n';
    }

    // Writes tab-separated lines under two headings; old and new grams get one decimal.
    static void WriteText(std::ostream& out, const ProgramState& state, const BalanceResult& result)
    {
        out << CliText("balanceRowsHeading") << '\n';
        for (const BalanceRowResult& row : result.rows) {
            if (row.text) continue;
            out << row.row << '\t' << row.code << '\t' << row.name << '\t' << FormatFixed(row.grams, 0, 1)
                << '\t' << FormatFixed(row.newGrams, 0, 1) << (row.locked ? "\t" + CliText("balanceLocked") : std::string()) << '\n';
        }
        out << CliText("balanceTargetsHeading") << '\n';
        for (const BalanceTargetResult& target : result.targets) {
            // Targets print with the nutrient's own decimals but never fewer than 2, so a nutrient
            // set to 0 decimals shows 12.5 as 12.50. The deviation always has 2 decimals.
            const int decimals = std::max(state.nutrientText[target.target.slot].decimals, 2);
            out << BalanceTargetName(target.target, state.nutrientText) << '\t'
                << FormatFixed(target.target.value, 0, decimals) << '\t'
                << FormatFixed(target.achieved, 0, decimals) << '\t' << FormatFixed(target.deviation, 0, 2)
                << '\n';
        }
        out << CliText(result.exact ? "balanceExact" : "balanceNotExact") << '\n';
    }

    std::string m_file;
    // Day and meal stay text, defaulting to "1", so CheckValues can quote the raw input and Run
    // parses it again.
    std::string m_day = "1";
    std::string m_meal = "1";
    std::vector<std::string> m_targets;
    std::vector<std::string> m_locks;
    std::vector<std::string> m_minimums;
    std::vector<std::string> m_maximums;
    // Empty when the option is not given; CheckValues uses emptiness to tell whether ratio and
    // energy were supplied.
    std::string m_ratio;
    std::string m_kcal;
    std::string m_out;
    bool m_json = false;
};

} // namespace

// Each call returns a fresh command whose members receive the option values bound in Declare.
std::unique_ptr<Command> MakeBalanceCommand()
{
    return std::make_unique<BalanceCommand>();
}

} // namespace velmora
