#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/nutrients.h"
#include "core/recalculate.h"
#include "diabetes/carbcounting.h"

namespace velmora {

// The nutrient list of the day view: every slot 15..86 but ash, in slot order (71 entries).
inline constexpr int kDayViewEntries = 71;
int DayViewListSlot(int entry);   // -1 outside the list
int DayViewListEntry(int slot);   // -1 for ash and slots outside 15..86

// What the window keeps for the run: the nutrient shown, "Förslag insulindos" and the factor the
// suggested doses are drawn with ("Skala +" and "Skala -").
struct DayViewOptions {
    int slot = slot::kcal;
    bool suggestDoses = false;
    float insulinScale = 4.0f;
};

struct DayViewBar {
    int slot = 0;       // the time slot 0..96
    float x = 0;        // hours
    float y = 0;
    std::string mark;
};

struct DayViewFigures {
    std::string title;  // "DAG3: Fördelning av kcal"
    std::string label;  // the nutrient's label
    std::array<float, kTimeSlots> shares{};  // QuarterHourShares
    std::vector<DayViewBar> food;     // x = slot / 4, y = the slot's share in per cent
    std::vector<DayViewBar> insulin;  // one quarter hour before the food, y = dose × scale
};

// The day view of the current day's quarter-hour totals. dayBox is the day box text ("DAG3").
DayViewFigures BuildDayView(const CalculationTotals& totals, int day, const DayViewOptions& options,
                            const QuarterHourFactors& factors, const NutrientText& texts, const std::string& dayBox,
                            const std::string& distributionText);

// The mark of a glucose point: its label and " mmol".
std::string GlucoseMark(const GlucosePoint& point);

}  // namespace velmora
