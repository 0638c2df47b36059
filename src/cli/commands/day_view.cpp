/*
 * Implements day-view, a CalculationCommand that requires --day and a nutrient slot. Show asks
 * RefreshDayView for bars of the nutrient's share per quarter hour; with --insulin it also gets
 * dose bars and the day's glucose points. These are printed as clock-time lines or as JSON.
 * CheckValues checks the slot against the nutrient range and DayViewListEntry, and Show relies on
 * this when it dereferences the parsed slot.
 */
#include <CLI/CLI.hpp>

#include "cli/clitexts.h"
#include "base/numbers.h"
#include "cli/cliprompts.h"
#include "cli/commands/calculation_command.h"
#include "cli/commands/commands.h"
#include "cli/json.h"
#include "program/diabetes_ops.h"

namespace velmora {
namespace {

class DayViewCommand : public CalculationCommand {
public:
    std::string_view Name() const override { return "day-view"; }
    std::string_view Summary() const override { return "näringen under dygnet, per kvart"; }
    std::string_view Description() const override
    {
        return "Hämtar beräkningen FIL.diet och skriver för dagen varje kvarts andel i procent av dagens "
               "summa av näringsämnet, som tidsdiagrammet visar. Med --insulin också förslag på insulindos "
               "per kvart efter kolhydratfaktorerna i filen (staplarnas höjd med skalan 4), och dagens "
               "blodsockervärden.";
    }
    void Declare(CLI::App& command) override
    {
        DeclareFile(command);
        DeclareDay(command, PositionUse::Required, "dagen 1.." + std::to_string(kDays));
        command.add_option("--nutrient", m_slot, "näringsämnets plats 15-86 (utom 18 aska)")
            ->required()
            ->type_name("PLATS");
        command.add_flag("--insulin", m_insulin, "visa förslag på insulindos");
        DeclareJson(command);
    }

    std::optional<std::string> CheckValues() const override
    {
        // Position errors are reported before slot errors.
        if (auto problem = CheckPosition()) return problem;
        const std::optional<int> slot = WholeNumberIn(m_slot, kFirstNutrientSlot, kLastNutrientSlot);
        // A slot inside the range is still refused when DayViewListEntry gives a negative entry
        // for it.
        if (!slot || DayViewListEntry(*slot) < 0) return CliText("slotExcept18");
        return std::nullopt;
    }

    int Show(ProgramState& state, CommandContext& context) override
    {
        DayViewOptions options;
        options.slot = *WholeNumberIn(m_slot, kFirstNutrientSlot, kLastNutrientSlot);
        options.suggestDoses = m_insulin;
        const DayViewFigures view = RefreshDayView(state, options);
        // Glucose points are read only with --insulin; otherwise the list stays empty and is never
        // printed.
        const GlucosePoints glucose = m_insulin ? CurrentGlucosePoints(state) : GlucosePoints{};
        if (m_json) {
            JsonWriter json = BeginJson();
            json.Key("day").Integer(state.CurrentDay + 1);
            json.Key("slot").Integer(options.slot);
            json.Key("title").String(view.title);
            json.Key("food").BeginArray();
            // Food bars name their height "share" and insulin bars "height", so the two arrays
            // differ in that one key.
            for (const DayViewBar& bar : view.food) WriteBar(json, bar, "share");
            json.EndArray();
            if (m_insulin) {
                json.Key("insulinScale").Number(options.insulinScale);
                json.Key("insulin").BeginArray();
                for (const DayViewBar& bar : view.insulin) WriteBar(json, bar, "height");
                json.EndArray();
                json.Key("glucose").BeginArray();
                for (const GlucosePoint& point : glucose) {
                    json.BeginObject();
                    json.Key("hours").Number(point.hours);
                    json.Key("value").Number(point.value);
                    json.Key("mark").String(GlucoseMark(point));
                    json.EndObject();
                }
                json.EndArray();
            }
            json.EndObject();
            return PrintJson(context, json);
        }
        context.out << view.title << '\n';
        for (const DayViewBar& bar : view.food) context.out << Clock(bar.x) << '\t' << bar.mark << '\n';
        if (!m_insulin) return 0;
        context.out << CliText("insulinSuggestion") << '\n';
        for (const DayViewBar& bar : view.insulin) context.out << Clock(bar.x) << '\t' << bar.mark << '\n';
        context.out << CliText("bloodGlucose") << '\n';
        for (const GlucosePoint& point : glucose) context.out << Clock(point.hours) << '\t' << GlucoseMark(point) << '\n';
        return 0;
    }

private:
    // Hours as a clock time: 7.5 is "7:30", 24 (rows without a time) "24:00".
    static std::string Clock(float hours)
    {
        // Rounds to the nearest minute: 7.5 gives 450.5, which casts to 450, so 7:30; 7.999 gives
        // 480.44, so 8:00. Hours are not wrapped, so 24 prints as 24:00.
        const int minutes = static_cast<int>(hours * 60.0f + 0.5f);
        const std::string mm = std::to_string(minutes % 60);
        // Minutes below 10 get a leading zero: 425 minutes gives 7:05.
        return std::to_string(minutes / 60) + ":" + (mm.size() < 2 ? "0" + mm : mm);
    }

    static void WriteBar(JsonWriter& json, const DayViewBar& bar, const char* heightName)
    {
        json.BeginObject();
        json.Key("timeSlot").Integer(bar.slot);
        json.Key("hours").Number(bar.x);
        // heightName lets the same writer label the bar value as a share or a height.
        json.Key(heightName).Number(bar.y);
        json.Key("mark").String(bar.mark);
        json.EndObject();
    }

    // The slot stays text so that CheckValues and Show parse it against the same range.
    std::string m_slot;
    bool m_insulin = false;
};

}  // namespace

std::unique_ptr<Command> MakeDayViewCommand()
{
    return std::make_unique<DayViewCommand>();
}

}  // namespace velmora
