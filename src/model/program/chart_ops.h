#pragma once

#include <string>
#include <vector>

#include "results/chartdata.h"

namespace velmora {

struct ProgramState;

BarChart BuildBarChart(const ProgramState& state);
std::string ChartTitle(const ProgramState& state);
// "dag3", or "DAG3" once the day holds energy: the day box's text for a day.
std::string DayBoxText(const ProgramState& state, int day);
// The red hint under the bar chart: the current meal has no share of the daily need.
bool BarHintShown(const ProgramState& state);
EnergyPies BuildEnergyPies(const ProgramState& state);
// The actual pie from protein, fat, carbohydrate and alcohol per cents of energy.
std::vector<PieSlice> ActualEnergySlices(const ProgramState& state, float protein, float fat, float carbohydrate,
                                         float alcohol);
// The price of the scope for the price box.
float ScopePrice(const ProgramState& state);
std::string PriceText(const ProgramState& state);
// Button operations; each ends with Recalculate.
void SetChartMode(ProgramState& state, int mode);             // "Måltid", "Dag", "Dagar"
void ShowChartView(ProgramState& state, ChartView view);      // "Staplar", "Energicirklar", "Saknade värden"
void TogglePercentLabels(ProgramState& state);                // ButtonProcent
void CountAlcohol(ProgramState& state, bool count);           // "Räkna med Alkohol"
void ChoosePeriodMeal(ProgramState& state, int periodMeal);   // the day-colour window's "Visa"

}  // namespace velmora
