/*
 * Turns meal-grid rows into what the grid shows and checks what the user types. It builds the cell
 * texts, the row colours by meal, an amount check that informs or asks through Prompts, and the
 * lines of a row's unit list, where spoon and decilitre weights are derived from one another. The
 * functions keep no state and read only the MealRow or values passed in.
 */
#include "mealgrid/mealgrid_ops.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "core/prompts.h"

namespace velmora {
namespace {

// Amounts and unit weights at or below this count as none and show "-". The unit-weight test also
// keeps the division below away from zero.
constexpr float kShownMinimum = 0.01f;
constexpr float kLargestTenthGrams = 9.9f + 1e-5f;

std::string Decimal(double value, int decimals) { return FormatDecimal(FormatFixed(value, 0, decimals)); }

// A weight of the unit list: a whole number, blanks after it up to three characters.
std::string PaddedWhole(double value)
{
    // The blanks pad weights below 100 to three characters so the "g/" texts line up; 5 becomes "5
    // ".
    std::string text = FormatFixed(value, 0, 0);
    if (text == "-0") text = "0";
    if (text.size() < 3) text.append(3 - text.size(), ' ');
    return text;
}

}  // namespace

std::array<std::string, kGridColumns> GridCellTexts(const MealRow& row)
{
    std::array<std::string, kGridColumns> cells;
    if (row.IsEmpty()) return cells;
    cells[kColumnName] = row.name;
    // 150 g with a unit weight of 60 g gives 2.5 units, shown with one decimal.
    if (row.unitWeight > kShownMinimum && row.grams / row.unitWeight > kShownMinimum) {
        cells[kColumnAmount] = Decimal(row.grams / row.unitWeight, 1);
    } else {
        cells[kColumnAmount] = "-";
    }
    cells[kColumnUnit] = row.unit;
    // The negated test also sends NaN to "-".
    if (!(row.grams > kShownMinimum)) {
        cells[kColumnGrams] = "-";
    } else {
        // Small amounts keep their tenth (a pinch of salt); above 9.9 g whole grams read better, so
        // 9.92 g shows "10". The margin only absorbs the float noise of a computed 9.9.
        cells[kColumnGrams] = Decimal(row.grams, row.grams <= kLargestTenthGrams ? 1 : 0);
    }
    cells[kColumnTime] = row.timeText;
    return cells;
}

std::uint32_t GridRowColour(int chartMode, int row)
{
    // Rows below 1 and any chart mode but 0 get black. Rows cycle through the meals: row 1 gets
    // colour 1, and row kMeals + 1 wraps back to colour 1.
    if (chartMode != 0 || row < 1) return MealColour[0];
    return MealColour[static_cast<std::size_t>((row - 1) % kMeals + 1)];
}

bool AcceptAmount(Prompts& prompts, float grams)
{
    // The order matters. A negative value is refused first, and infinity or NaN gets the too-large
    // message, so the large-amount question is only asked for finite amounts.
    if (grams < 0.0f) {
        prompts.inform(kNegativeAmountMessage);
        return false;
    }
    if (!std::isfinite(grams)) {
        prompts.inform(kHugeAmountMessage);
        return false;
    }
    // Any answer but Yes leaves the row as it was.
    if (grams > kLargeAmountGrams) return prompts.ask(kLargeAmountQuestion, Buttons::YesNo) == Answer::Yes;
    return true;
}

std::vector<std::string> UnitListLines(const MealRow& row, bool danish)
{
    const std::string tablespoon = danish ? " g/spsk" : " g/msk";
    std::vector<std::string> lines;
    lines.push_back(row.name);
    for (const ExtraUnit& unit : row.extraUnits) {
        // Units without a positive weight are skipped; the negated test drops NaN too.
        if (!(unit.weight > 0.001f)) continue;
        const double w = unit.weight;
        lines.push_back(PaddedWhole(w) + " g/" + unit.name);
        if (unit.name == "dl") {
            // The conversions take 6.6 tablespoons and 20 teaspoons to a decilitre, and 3
            // teaspoons to a tablespoon. A 100 g/dl unit gives 15 g per tablespoon and 5 g/tsk.
            lines.push_back(PaddedWhole(w / 6.6) + tablespoon);
            lines.push_back(PaddedWhole(w / 20.0) + " g/tsk");
        } else if (unit.name == "msk" || unit.name == "spsk" || unit.name == "ssk") {
            lines.push_back(PaddedWhole(w * 6.6) + " g/dl");
            lines.push_back(PaddedWhole(w / 3.0) + " g/tsk");
        } else if (unit.name == "tsk") {
            lines.push_back(PaddedWhole(w * 20.0) + " g/dl");
            lines.push_back(PaddedWhole(w * 3.0) + tablespoon);
        }
    }
    // Waste is listed only above 0.1 per cent.
    if (row.wastePercent > 0.1f) lines.push_back(PaddedWhole(row.wastePercent) + " % avfall");
    if (!row.note.empty()) lines.push_back(row.note);
    lines.push_back("Vikt avser ätlig del");
    return lines;
}

}  // namespace velmora
