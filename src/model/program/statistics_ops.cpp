/*
 * Runs the statistics command over a list of calculation files. StatisticsOptionsFor copies the
 * run's selection, texts, meal names and alcohol factor into the options. RunStatistics asks the
 * kind's yes/no question, collects the files with a callback that asks whether to go on after an
 * unreadable file, shows the unknown foods, writes the statistics file into the request's folder
 * and returns the outcome with a notice for the caller.
 */
#include "program/statistics_ops.h"

#include <algorithm>

#include "core/calcfile.h"
#include "core/foodlookup.h"
#include "platform/clock.h"
#include "program/calculationfile.h"

namespace velmora {

StatisticsOptions StatisticsOptionsFor(const ProgramState& state, const StatisticsRequest& request)
{
    StatisticsOptions options;
    options.kind = request.kind;
    options.sourceSlot = request.sourceSlot;
    options.selection = state.nutrientSelection;
    options.text = state.nutrientText;
    options.mealNames = state.texts.mealShortNames;
    options.wholeDayName = state.texts.wholeDay;
    options.alcoholFactor = state.energyFactors.alcohol;
    options.date = TodayText();
    options.folder = request.folder.string();
    return options;
}

std::string CannotReadQuestion(const std::filesystem::path& file)
{
    return "Kan inte läsa filen:   " + file.filename().string() + "   Vill du fortsätta?";
}

StatisticsRunResult RunStatistics(ProgramState& state, Prompts& prompts, const StatisticsRequest& request,
                                  const std::function<bool(std::size_t, std::size_t)>& progress)
{
    StatisticsOptions options = StatisticsOptionsFor(state, request);
    if (request.kind == StatisticsKind::Detail) {
        // Detail asks for meal sums only; Sources asks the reverse way: Yes to "summary only"
        // turns perFile off.
        options.mealSumsOnly = prompts.ask("Enbart måltidssummor?", Buttons::YesNo) == Answer::Yes;
    } else if (request.kind == StatisticsKind::Sources) {
        options.perFile = prompts.ask("Enbart sammanställning?", Buttons::YesNo) != Answer::Yes;
    }
    prompts.inform(state.texts.statisticsWhereFile);

    FoodLookup& foods = CalculationFoods(state);
    StatisticsCallbacks callbacks;
    // Yes lets the collection go on past the file that could not be read.
    callbacks.goOnAfterFailure = [&](const std::filesystem::path& file) {
        return prompts.ask(CannotReadQuestion(file), Buttons::YesNo) == Answer::Yes;
    };
    callbacks.progress = progress;
    StatisticsResult collected = CollectStatistics(request.files, foods, options, callbacks);

    StatisticsRunResult result;
    result.outcome = collected.outcome;
    result.files = collected.files;
    // The output path is set before any early return, so the caller sees it even when nothing was
    // written.
    result.output = request.folder / kStatisticsFileName;
    if (collected.outcome == StatisticsOutcome::Cancelled) {
        result.notice = "Avbrutet. Ingen statistikfil skrevs.";
        return result;
    }
    // Stopped returns with no notice and written left false; only Cancelled gets a message.
    if (collected.outcome == StatisticsOutcome::Stopped) return result;

    if (!collected.warnings.empty()) {
        // A whole study against the wrong table would otherwise fill the screen.
        std::string text;
        // With 25 warnings and a cap of N below that, N lines show, then a line counting the other
        // 25 − N foods.
        const std::size_t shown = std::min(collected.warnings.size(), kUnknownFoodsShown);
        for (std::size_t i = 0; i < shown; ++i) text += (i > 0 ? "\n" : "") + collected.warnings[i];
        if (collected.warnings.size() > shown)
            text += "\nYtterligare " + std::to_string(collected.warnings.size() - shown) + " livsmedel finns ej.";
        prompts.inform(text);
    }
    bool lossy = false;
    // lossy reports characters the file could not hold and that were stored as "?"; it is only
    // looked at after a successful write.
    Status written = WriteStatisticsFile(result.output, collected.table, &lossy);
    if (!written) {
        result.notice = "Statistiken kunde inte skrivas till filen " + result.output.string();
        return result;
    }
    if (lossy) prompts.inform("Tecken som inte kan lagras i filen sparades som \"?\".");
    result.written = true;
    // The count is the files CollectStatistics reports, not the number requested.
    result.notice = "Statistics for " + std::to_string(collected.files) + " files are stored in the file STATISTIK.SKV";
    return result;
}

}  // namespace velmora
