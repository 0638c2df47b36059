/*
 * Implements the "statistics" command, which writes one statistics file from every registration in
 * a folder. CheckValues rejects unknown kinds and formats, flags used with the wrong kind, and bad
 * nutrient values. Run relies on that when it dereferences KindOf and SourceSlotOf. Run then
 * builds a StatisticsRequest and options from the session state and applies the flags and the
 * selection. It refuses an output path that is among the inputs or their companion files. Next it
 * collects the statistics, with callbacks that decide whether to go on after a failed file and
 * that draw progress. Finally it writes either an skv file or an xlsx workbook.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "base/numbers.h"
#include "base/safetext.h"
#include "cli/commands/commands.h"
#include "core/calcfileset.h"
#include "cli/commands/selection_option.h"
#include "core/foodlookup.h"
#include "platform/outputcheck.h"
#include "program/calculationfile.h"
#include "program/programstate.h"
#include "program/statistics_ops.h"
#include "statistics/statistics.h"

namespace velmora {
namespace {

// Maps the --kind names to StatisticsKind, and returns nullopt for any other text, which
// CheckValues turns into an error.
std::optional<StatisticsKind> KindOf(const std::string& name)
{
    if (name == "detail") return StatisticsKind::Detail;
    if (name == "days") return StatisticsKind::DayTotals;
    if (name == "averages") return StatisticsKind::Averages;
    if (name == "sources") return StatisticsKind::Sources;
    return std::nullopt;
}

// "weight" or a nutrient slot that the sources list offers (15..86 but ash).
std::optional<int> SourceSlotOf(const std::string& text)
{
    // "weight" maps to kSourcesByWeight, the sources list ordered by weight rather than by a
    // nutrient.
    if (text == "weight") return kSourcesByWeight;
    float value = 0;
    // Accepts decimal text only when it is a whole number. "19" and "19.0" give 19; "19.5" fails
    // because 19.5 differs from its integer part 19.
    if (!TryParseDecimal(text, value) || value != static_cast<float>(static_cast<int>(value))) return std::nullopt;
    const int slot = static_cast<int>(value);
    // Slots outside the nutrient range are rejected, and so is ash.
    if (!IsNutrientSlot(slot) || slot == slot::ash) return std::nullopt;
    return slot;
}

class StatisticsCommand : public Command {
public:
    std::string_view Name() const override { return "statistics"; }
    std::string_view Summary() const override { return "skapa en statistikfil över en mapp med beräkningar"; }
    std::string_view Description() const override
    {
        return "Läser varje beräkning (.diet) i MAPP, i namnordning, och skriver statistiken som "
               "fönstret Skapa statistikfil gör: varje rad i detalj, dagssummor, dagsmedelvärden eller "
               "näringskällor. Den öppna beräkningen i programmet påverkas inte. En fil som inte kan läsas "
               "nämns på stderr och körningen fortsätter med det som gick att läsa, utom med --stop-on-error. "
               "I skv-filen skrivs ett fält som innehåller semikolon eller citattecken inom citattecken, med "
               "citattecken i fältet dubblerade. Ett textfält som börjar med =, +, -, @, tabb eller "
               "vagnretur får ett ' först, så att ett kalkylprogram inte tar det för en formel. --out får "
               "inte vara en av filerna som läses.";
    }
    CommandNeeds Needs() const override { return CommandNeeds::Session; }

    void Declare(CLI::App& command) override
    {
        command.add_option("MAPP", m_folder, "mappen med beräkningarna")->required()->type_name("");
        command.add_option("--kind", m_kind, "typ av statistik")
            ->required()
            ->type_name("detail|days|averages|sources");
        command.add_flag("--meal-sums-only", m_mealSumsOnly, "detail: enbart måltidssummor");
        command.add_flag("--per-file", m_perFile, "sources: en lista per registrering i stället för en sammanställning");
        command.add_option("--nutrient", m_nutrient, "sources: vikt eller näringsämnets plats (standard 19, protein)")
            ->type_name("weight|PLATS");
        AddSelectionOption(command, m_selection, "näringsämnena som skrivs");
        command.add_option("--format", m_format, "filformat (standard skv)")->type_name("skv|xlsx");
        command.add_option("--out", m_out, "filen som skrivs (standard MAPP/statistik.skv eller .xlsx)")
            ->type_name("FIL");
        command.add_flag("--stop-on-error", m_stopOnError, "avbryt utan att skriva något när en fil inte kan läsas");
    }

    std::optional<std::string> CheckValues() const override
    {
        const auto kind = KindOf(m_kind);
        // KindOf is checked first, because each later test dereferences its result.
        if (!kind) return CliText("optionTakes", {"--kind", OneOf({"detail", "days", "averages", "sources"})});
        if (m_mealSumsOnly && *kind != StatisticsKind::Detail) return CliText("onlyWith", {"--meal-sums-only", "--kind detail"});
        // --per-file and --nutrient apply only to the sources kind, and either one with another
        // kind is an error.
        if (*kind != StatisticsKind::Sources && (m_perFile || !m_nutrient.empty()))
            return CliText("onlyWith", {"--per-file" + CliText("listAnd") + "--nutrient", "--kind sources"});
        // Validating here means Run can dereference SourceSlotOf without checking it again.
        if (!m_nutrient.empty() && !SourceSlotOf(m_nutrient))
            return CliText("weightOrSlotExcept18");
        // m_format defaults to "skv", so leaving out --format passes this check.
        if (m_format != "skv" && m_format != "xlsx") return CliText("optionTakes", {"--format", OneOf({"skv", "xlsx"})});
        return std::nullopt;
    }

    int Run(CommandContext& context) override
    {
        ProgramState& state = *context.state;
        std::error_code error;
        if (!std::filesystem::is_directory(m_folder, error)) {
            context.err << CliText("folderMissing", {m_folder}) << '\n';
            return 1;
        }
        StatisticsRequest request;
        request.folder = m_folder;
        request.files = ListRegistrations(request.folder);
        request.kind = *KindOf(m_kind);
        // Without --nutrient, request.sourceSlot keeps the value StatisticsRequest gives it.
        if (!m_nutrient.empty()) request.sourceSlot = *SourceSlotOf(m_nutrient);
        // The options are derived from the state and the request first. The command-line flags and
        // the selection then override fields of them.
        StatisticsOptions options = StatisticsOptionsFor(state, request);
        options.mealSumsOnly = m_mealSumsOnly;
        options.perFile = m_perFile;
        const std::optional<NutrientSelection> selection =
            ChosenSelection(m_selection, options.selection, context.err);
        if (!selection) return 1;
        options.selection = *selection;

        const bool workbook = m_format == "xlsx";
        // The default path lies inside the folder: statistik.xlsx for a workbook,
        // kStatisticsFileName otherwise.
        std::filesystem::path out = m_out.empty()
                                        ? request.folder / (workbook ? "statistik.xlsx" : kStatisticsFileName)
                                        : std::filesystem::path(m_out);
        std::vector<std::filesystem::path> inputs;
        // Every companion file of each calculation counts as an input, so --out may not overwrite
        // any file that the run reads.
        for (const std::filesystem::path& file : request.files) {
            for (std::filesystem::path& companion : CalculationFiles(file))
                inputs.push_back(std::move(companion));
        }
        if (Status clash = CheckOutputIsNoInput(out, inputs); !clash) {
            context.err << clash.message << '\n';
            return 1;
        }

        // Progress redraws a single line with '\r', so it is drawn only when the error stream is a
        // terminal.
        const bool showProgress = context.errIsTerminal;
        FoodLookup& foods = CalculationFoods(state);
        StatisticsCallbacks callbacks;
        // Returns whether collection goes on after a file fails. With --stop-on-error it returns
        // false; otherwise it notes that what could be read is included. The leading newline ends
        // a progress line that is still open.
        callbacks.goOnAfterFailure = [&](const std::filesystem::path& file) {
            if (showProgress) context.err << '\n';
            context.err << CliText("cannotReadFile", {file.string()})
                        << (m_stopOnError ? std::string() : CliText("partReadIncluded")) << '\n';
            return !m_stopOnError;
        };
        if (showProgress) {
            callbacks.progress = [&](std::size_t done, std::size_t total) {
                context.err << '\r' << CliText("readingFiles", {std::to_string(done), std::to_string(total)}) << std::flush;
                // After the last file the progress line is ended, so later messages start on a
                // fresh line.
                if (done == total) context.err << '\n';
                return true;
            };
        }
        StatisticsResult result = CollectStatistics(request.files, foods, options, callbacks);
        for (const std::string& warning : result.warnings) context.err << warning << '\n';
        // Any outcome other than Done means nothing is written, and the command fails after
        // printing the collected warnings.
        if (result.outcome != StatisticsOutcome::Done) {
            context.err << CliText("noStatisticsFile") << '\n';
            return 1;
        }

        bool lossy = false;
        bool cut = false;
        // Only the skv writer reports replaced characters, and only the workbook writer reports
        // cut content, so each flag is set by at most one of them.
        Status written = workbook ? WriteStatisticsWorkbook(out, result.table, &cut)
                                  : WriteStatisticsFile(out, result.table, &lossy);
        if (!written) {
            context.err << CliText("statisticsNotWritten", {out.string()})
                        << (written.message.empty() ? "" : ": " + written.message) << '\n';
            return 1;
        }
        if (lossy) context.err << CliText("charactersReplaced") << '\n';
        if (cut) context.err << kSheetCutNotice << '\n';
        // The count reported is the number of files the collector used, which may be fewer than
        // were listed.
        context.out << CliText("statisticsWritten", {std::to_string(result.files), out.string()}) << '\n';
        return 0;
    }

private:
    std::string m_folder;
    std::string m_kind;
    bool m_mealSumsOnly = false;
    bool m_perFile = false;
    std::string m_nutrient;
    std::string m_selection;
    std::string m_format = "skv";
    std::string m_out;
    bool m_stopOnError = false;
};

}  // namespace

std::unique_ptr<Command> MakeStatisticsCommand()
{
    return std::make_unique<StatisticsCommand>();
}

}  // namespace velmora
