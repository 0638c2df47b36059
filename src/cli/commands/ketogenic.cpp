/*
 * Implements the ketogenic command. Options fill the text cells of a ketogenic input form, which
 * CheckValues validates by computing the figures once. Run stores the sex and cells in the
 * session's ketogenic state, where ComputeKetogenicNorm computes the daily figures and the norm
 * texts. Run then derives per-meal figures, the norm group for sex and age, and a note, and prints
 * them as an aligned table or as JSON. Options stay as text, so parsing and the form defaults
 * remain with the shared ketogenic code.
 */
#include <CLI/CLI.hpp>

#include "base/numbers.h"
#include "base/text.h"
#include "cli/clitexts.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "program/ketogenic_ops.h"
#include "program/norm_ops.h"

namespace velmora {
namespace {

class KetogenicCommand : public Command {
public:
    std::string_view Name() const override { return "ketogenic"; }
    std::string_view Summary() const override { return "beräkna en ketogen kost och dess norm"; }
    std::string_view Description() const override
    {
        return "Beräknar energi, protein, fett och kolhydrater per dag och per måltid för en ketogen kost, "
               "som fönstret Kalkylering Ketogen kost gör, och den norm som Verkställ skulle ge "
               "(vitaminer och mineraler från standardnormen för ålder och kön).";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("--sex", m_sex, "kön")->required()->type_name("kvinna|man");
        // Options write straight into m_cells by position, with Cell converting the input enum to
        // an index.
        command.add_option("--age", m_cells[Cell(KetogenicInput::Age)], "ålder i hela år")->required()->type_name("ÅR");
        command.add_option("--weight", m_cells[Cell(KetogenicInput::Weight)], "önskvärd vikt")
            ->required()
            ->type_name("KG");
        command.add_option("--kcal-per-kg", m_cells[Cell(KetogenicInput::KcalPerKg)], "kalorier per kg och dag")
            ->required()
            ->type_name("K");
        command.add_option("--protein-per-kg", m_cells[Cell(KetogenicInput::ProteinPerKg)],
                           "gram protein per kg och dag (standard 1,5)")
            ->type_name("P");
        command.add_option("--ratio", m_cells[Cell(KetogenicInput::Ratio)], "ketogen kvot, t.ex. 4 för 4:1 (standard 4)")
            ->type_name("R");
        command
            .add_option("--meals", m_cells[Cell(KetogenicInput::Meals)],
                        "antal måltider per dag, 1-9 (standard 4)")
            ->type_name("M");
        command.add_flag("--json", m_json, "skriv resultatet som JSON");
    }

    std::optional<std::string> CheckValues() const override
    {
        // ComputeKetogenicFigures runs here only to validate the cells. Its error message becomes
        // the option error, and its figures are thrown away.
        if (m_sex != "kvinna" && m_sex != "man") return CliText("optionTakes", {"--sex", OneOf({"kvinna", "man"})});
        if (auto error = ComputeKetogenicFigures(m_cells).error) return error->message;
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        // Any text other than man maps to Woman. CheckValues has already limited it to kvinna or
        // man.
        state.ketogenic.sex = m_sex == "man" ? Sex::Man : Sex::Woman;
        state.ketogenic.cells = m_cells;
        // ComputeKetogenicNorm reads the sex and cells just stored in the state, so both
        // assignments must come first.
        if (auto error = ComputeKetogenicNorm(state)) {
            context.err << error->message << '\n';
            return 1;
        }
        // Read only after ComputeKetogenicNorm reported no error.
        const KetogenicFigures day = *state.ketogenic.figures;
        const KetogenicFigures meal = day.PerMeal();
        // Age is read again from the same cell that CheckValues accepted.
        const int age = *WholeNumberCell(m_cells[Cell(KetogenicInput::Age)]);
        const int group = KetogenicNormGroup(state.ketogenic.sex, age);
        const std::string note = KetogenicNormNote(age);
        if (m_json) {
            JsonWriter json;
            json.BeginObject();
            WriteFigures(json, day);
            json.Key("perMeal").BeginObject();
            WriteFigures(json, meal);
            json.EndObject();
            json.Key("normGroup").Integer(group);
            NutrientVector norm{};
            // The norm is held as one text per nutrient and is parsed back to numbers for the JSON
            // array.
            for (std::size_t i = 0; i < kNutrientCount; ++i) norm[i] = ParseDecimal(state.ketogenic.normTexts[i]);
            json.Key("norm").Floats(norm);
            json.Key("normNote").String(note);
            json.EndObject();
            context.out << json.Text() << '\n';
            return 0;
        }
        context.out << KetogenicNormText(state.ketogenic, day) << '\n';
        // The labels take a column of their own; each heading stands right-aligned over its figures.
        const std::pair<const char*, float KetogenicFigures::*> rows[] = {{"ketoKcal", &KetogenicFigures::kcal},
                                                                          {"ketoFat", &KetogenicFigures::fat},
                                                                          {"ketoProtein", &KetogenicFigures::protein},
                                                                          {"ketoCarbohydrate", &KetogenicFigures::carbohydrate}};
        // The label column is at least 8 characters wide and grows to the longest label. With a
        // longest label of 12, the heading line starts with 15 spaces.
        std::size_t width = 8;
        for (const auto& [label, field] : rows) width = std::max(width, CharacterCount(CliText(label)));
        // The width + 3 matches each row's padded label plus its three-space gap, and PadLeft 10
        // matches the 10-wide figures, so each heading sits right-aligned over its column.
        context.out << std::string(width + 3, ' ') << PadLeft(CliText("perDay"), 10) << "  "
                    << PadLeft(CliText("perMeal"), 10) << '\n';
        for (const auto& [label, field] : rows) {
            // The member pointer picks the same field from the daily and the per-meal figures.
            context.out << PadRight(CliText(label), width) << "   " << FormatFixed(day.*field, 10, 2) << "  "
                        << FormatFixed(meal.*field, 10, 2) << '\n';
        }
        context.out << CliText("normGroup", {std::to_string(group)}) << '\n';
        // The note is printed only when KetogenicNormNote returned text for this age.
        if (!note.empty()) context.out << note << '\n';
        return 0;
    }

private:
    // Turns a KetogenicInput into its index in m_cells, usable in constant expressions.
    static constexpr std::size_t Cell(KetogenicInput input) { return static_cast<std::size_t>(input); }

    static void WriteFigures(JsonWriter& json, const KetogenicFigures& figures)
    {
        json.Key("kcal").Number(figures.kcal);
        json.Key("protein").Number(figures.protein);
        json.Key("fat").Number(figures.fat);
        json.Key("carbohydrate").Number(figures.carbohydrate);
    }

    std::string m_sex;
    // Starts from the form's default cells, so options not given keep the defaults named in their
    // help texts.
    std::array<std::string, kKetogenicInputCount> m_cells = KetogenicState{}.cells;
    bool m_json = false;
};

}  // namespace

std::unique_ptr<Command> MakeKetogenicCommand()
{
    return std::make_unique<KetogenicCommand>();
}

}  // namespace velmora
