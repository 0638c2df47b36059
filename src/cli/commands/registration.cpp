/*
 * Implements the "registration" command, which has two subcommands that share the input, output
 * and selection fields. Run first resolves the nutrient selection. It then reads the .skv
 * registration: only the first eight columns for recompute, the whole file for summarize.
 * Summarize turns the sheet into summary rows and emits them as an skv export, as JSON or as
 * tab-separated text. Recompute fetches each row's values again from the food registers by food
 * code, reports codes it cannot find, and writes the sheet to the required --out file. Declare
 * stores the two subcommand pointers, and CheckValues and Run read them, so Declare must run
 * first.
 */
#include <CLI/CLI.hpp>

#include <cmath>

#include "cli/clitexts.h"
#include "cli/commands/commands.h"
#include "cli/commands/selection_option.h"
#include "cli/json.h"
#include "core/foodlookup.h"
#include "program/calculationfile.h"
#include "program/programstate.h"
#include "program/registration_ops.h"
#include "statistics/registration.h"

namespace velmora {
namespace {

// Gives the "kind" string used in the JSON groups. The trailing empty string is reached only for a
// value outside the three listed enumerators.
const char* KindName(SummaryKind kind)
{
    switch (kind) {
    case SummaryKind::MealSum:
        return "meal";
    case SummaryKind::DaySum:
        return "day";
    case SummaryKind::Average:
        return "average";
    }
    return "";
}

// The value as the summary shows it, two decimals.
float Shown(float value)
{
    // The product and the division are done in double, then narrowed back to float, so the result
    // is the nearest float to the two-decimal value. std::round rounds halves away from zero; for
    // example 3.14159 becomes 314.159, rounds to 314, and gives 3.14.
    return static_cast<float>(std::round(static_cast<double>(value) * 100.0) / 100.0);
}

// Builds an object with "nutrients" (the selected labels, in selection order) and "groups" (one
// object per summary row). Which keys a group gets depends on its kind: "day" for meal and day
// sums, "meal" only for meal sums, and "days" only for averages.
std::string SummaryJson(const RegistrationSummary& summary, const NutrientText& text)
{
    JsonWriter json;
    json.BeginObject().Key("nutrients").BeginArray();
    for (int slot : summary.nutrients)
        json.String(text[slot].label);
    json.EndArray().Key("groups").BeginArray();
    for (const SummaryRow& row : summary.rows) {
        json.BeginObject().Key("kind").String(KindName(row.kind)).Key("id").String(row.id);
        if (row.kind != SummaryKind::Average) json.Key("day").String(row.day);
        if (row.kind == SummaryKind::MealSum) json.Key("meal").String(row.meal);
        json.Key("rows").Integer(row.rows);
        if (row.kind == SummaryKind::Average) json.Key("days").Integer(row.days);
        json.Key("values").BeginObject();
        // The loop stops at the shorter of the row's values and the selected nutrients. A row with
        // fewer values therefore gets fewer keys, and any extra values are dropped.
        for (std::size_t j = 0; j < row.values.size() && j < summary.nutrients.size(); ++j)
            json.Key(text[summary.nutrients[j]].label).Number(Shown(row.values[j]));
        json.EndObject().EndObject();
    }
    json.EndArray().EndObject();
    return json.Text();
}

// The summary grid as text: one line a summary row, fields separated by tabs, with a heading.
std::string SummaryText(const RegistrationSummary& summary, const NutrientText& text)
{
    // The heading cell is followed by one tab-separated label per selected nutrient, in the same
    // order as the values written below.
    std::string out = CliText("registrationHeading");
    for (int slot : summary.nutrients)
        out += "\t" + text[slot].label;
    out += '\n';
    for (const SummaryRow& row : summary.rows) {
        // Takes cells 1, 2 and 4 of SummaryRowTexts as the leading fields, then one value cell per
        // nutrient starting at cell 8. Nothing here bounds the index, so each row's cells must
        // reach 8 plus the number of selected nutrients.
        const auto cells = SummaryRowTexts(row);
        out += cells[1] + '\t' + cells[2] + '\t' + cells[4];
        for (std::size_t j = 0; j < summary.nutrients.size(); ++j)
            out += '\t' + cells[8 + j];
        out += '\n';
    }
    return out;
}

// Parsing fills the members below, CheckValues validates them, and Run dispatches to whichever
// subcommand CLI11 marked as parsed.
class RegistrationCommand : public Command {
public:
    std::string_view Name() const override { return "registration"; }
    std::string_view Summary() const override
    {
        return "sammanställ en kostregistrering (.skv) eller räkna om den med nya näringsvärden";
    }
    std::string_view Description() const override
    {
        return "summarize läser en kostregistrering och ger sammanställningen: måltidssummor, dagsummor och "
               "varje persons medelvärde per dag, så som fönstret Sammanställning visar den; --out skriver "
               "den "
               "som skv-fil (Till Excel). recompute läser registreringens åtta första kolumner och hämtar "
               "varje "
               "rads enheter och näringsvärden på nytt ur livsmedelsregistren efter livsmedelskoden, räknar "
               "mängderna från gramen och skriver registreringen till --out (Hämta med nya nv.). En fil som "
               "inte "
               "kan läsas rätt (en rad med färre fält än rubrikraden, en rubrik som inget näringsämne har) "
               "vägras med radnumret och orsaken, och ingen fil skrivs.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        // With CLI11, require_subcommand(1) demands exactly one subcommand, so exactly one of
        // m_summarize and m_recompute reports parsed() in Run.
        command.require_subcommand(1);
        // Each subcommand gets its help flag with a Swedish description, in place of CLI11's
        // default text.
        auto sub = [&](const char* name, const char* summary) {
            CLI::App* app = command.add_subcommand(name, summary);
            app->set_help_flag("-h,--help", "visa den här hjälpen");
            return app;
        };
        m_summarize = sub("summarize", "sammanställningen av en kostregistrering");
        // Both subcommands bind IN to m_input (and --out to m_output). Only one subcommand is
        // parsed, so the shared fields never receive two values.
        m_summarize->add_option("IN", m_input, "kostregistreringen (.skv)")->required()->type_name("");
        m_summarize->add_option("--out", m_output, "skriv sammanställningen som skv-fil (Till Excel)")
            ->type_name("UT.skv");
        m_summarize->add_flag("--json", m_json, "skriv sammanställningen som JSON");
        AddSelectionOption(*m_summarize, m_selection, "näringsämnena som sammanställs");

        m_recompute = sub("recompute", "hämta registreringens näringsvärden på nytt ur livsmedelsregistren");
        m_recompute->add_option("IN", m_input, "kostregistreringen (.skv)")->required()->type_name("");
        // --out is required for recompute, because recompute has no other output. For summarize it
        // is optional and switches the output to a file.
        m_recompute->add_option("--out", m_output, "den omräknade registreringen")
            ->required()
            ->type_name("UT.skv");
        AddSelectionOption(*m_recompute, m_selection, "näringsämnenas kolumner");
    }

    std::optional<std::string> CheckValues() const override
    {
        // Refuses a summarize whose --out names the same registration file as IN. Recompute is not
        // checked here.
        if (m_summarize->parsed() && !m_output.empty() && SameRegistrationFile(m_input, m_output))
            return CliText("summaryOutIsInput");
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        const std::optional<NutrientSelection> selection =
            ChosenSelection(m_selection, state.nutrientSelection, context.err);
        if (!selection) return 1;
        RegistrationSheet sheet;
        // Recompute reads only the first eight columns, because it derives the nutrient values
        // again rather than taking them from the file.
        const bool recompute = m_recompute->parsed();
        const Status read =
            ReadRegistrationFile(m_input, state.nutrientText,
                                 recompute ? RegistrationRead::FirstEight : RegistrationRead::Full, sheet);
        // A failed read stops the command with the reason before anything is written.
        if (!read) {
            context.err << CliText("cannotReadRegistration", {m_input, read.message}) << '\n';
            return 1;
        }
        return recompute ? Recompute(context, state, *selection, sheet)
                         : Summarize(context, state, *selection, sheet);
    }

private:
    int Summarize(CommandContext& context, const ProgramState& state, const NutrientSelection& selection,
                  const RegistrationSheet& sheet)
    {
        // The summary holds the rows and the selected nutrient slots that the three output forms
        // use.
        const RegistrationSummary summary = SummarizeRegistrationSheet(sheet, selection);
        if (!m_output.empty()) {
            std::filesystem::path out = m_output;
            bool lossy = false;
            if (const Status written = WriteSummaryExport(out, summary, &lossy); !written) {
                context.err << CliText("cannotWriteFile", {out.string()})
                            << (written.message.empty() ? "" : ": " + written.message) << '\n';
                return 1;
            }
            // The writer sets lossy when characters could not be stored as they were, and the user
            // is warned on the error stream.
            if (lossy) context.err << CliText("charactersReplaced") << '\n';
            // With --json, stdout must carry only the JSON document, so the saved-rows line is
            // left out. The count is the number of summary rows.
            if (!m_json) context.out << CliText("rowsSaved", {std::to_string(summary.rows.size()), out.string()}) << '\n';
        }
        // With --json and --out, both the file and the JSON are produced. With --out alone, the
        // file and the saved-rows line are produced. With neither, the tab-separated text goes to
        // stdout.
        if (m_json) {
            context.out << SummaryJson(summary, state.nutrientText) << '\n';
        } else if (m_output.empty()) {
            context.out << SummaryText(summary, state.nutrientText);
        }
        return 0;
    }

    int Recompute(CommandContext& context, ProgramState& state, const NutrientSelection& selection,
                  RegistrationSheet& sheet)
    {
        // An oversized selection only prints a warning; the recompute still goes on.
        if (std::string message = TooManyNutrientsMessage(selection); !message.empty())
            context.err << message << '\n';
        FoodLookup& foods = CalculationFoods(state);
        // Codes not found come back as a set, so each one is reported once and in sorted order,
        // however many rows carry it.
        const std::set<std::string> unknown =
            RecomputeRegistrationSheet(sheet, foods, selection, state.nutrientText);
        for (const std::string& code : unknown)
            context.err << CliText("foodNotFoundRowEmpty", {code}) << '\n';
        bool lossy = false;
        int rows = 0;
        // The writer fills rows with the number it wrote, and that number is reported rather than
        // the sheet's size.
        if (const Status written = WriteRegistrationFile(m_output, sheet, state.nutrientText, &lossy, &rows);
            !written) {
            context.err << CliText("cannotSaveRegistration", {m_output})
                        << (written.message.empty() ? "" : ": " + written.message) << '\n';
            return 1;
        }
        if (lossy) context.err << CliText("charactersReplaced") << '\n';
        context.out << CliText("rowsSaved", {std::to_string(rows), m_output}) << '\n';
        return 0;
    }

    // These are null until Declare creates the subcommands, and Run and CheckValues dereference
    // them.
    CLI::App* m_summarize = nullptr;
    CLI::App* m_recompute = nullptr;
    std::string m_input;
    std::string m_output;
    std::string m_selection;
    bool m_json = false;
};

} // namespace

// This factory is the only way the registration command is created outside this file.
std::unique_ptr<Command> MakeRegistrationCommand()
{
    return std::make_unique<RegistrationCommand>();
}

} // namespace velmora
