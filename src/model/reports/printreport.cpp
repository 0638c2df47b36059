/*
 * Builds the print command's report for a diet calculation from the print window's choices.
 * Builder collects the selected nutrient slots once and then Build dispatches on the scope: a
 * single meal page, one day, or all days followed by a period summary. A day is shown as meal
 * pages and a day summary, or as one compressed page. Each page opens with StartPage and its
 * energy pie. It is then filled with label lines of up to six nutrient cells, optional bars of per
 * cent of norm and optional energy-distribution lines, all added to the shared m_report in the
 * order m_slots gives. MealIsPrinted and DayIsPrinted decide which meals and days appear.
 */
#include "reports/printreport.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace velmora {
namespace {

// Labels take 50 characters, and nutrient values follow six to a line, each right-aligned in 7
// characters.
constexpr std::size_t kLabelWidth = 50;
constexpr std::size_t kValuesPerLine = 6;
constexpr int kValueWidth = 7;
constexpr float kNoNorm = 0.001f;

std::size_t U(int i) { return static_cast<std::size_t>(i); }

// Unlike CutPad, this never cuts, so a text longer than `width` is kept whole and pushes the rest
// of the line right.
std::string PadTo(std::string_view text, std::size_t width)
{
    std::string padded(text);
    const std::size_t count = CharacterCount(text);
    if (count < width) padded.append(width - count, ' ');
    return padded;
}

std::string CutPad(std::string_view text, std::size_t width) { return PadTo(CutToCapacity(text, width), width); }

// Rounds first and then formats without decimals in `width` characters.
std::string Whole(float value, int width) { return FormatFixed(std::round(value), width, 0); }

// The part of a "name unit" label after its first blank; a blank when there is none.
std::string UnitOfLabel(std::string_view label)
{
    // Given "Protein g", this returns "g"; a label whose first blank is its last character also
    // gives a blank.
    const auto blank = label.find(' ');
    if (blank == std::string_view::npos || blank + 1 >= label.size()) return " ";
    return std::string(label.substr(blank + 1));
}

class Builder {
public:
    Builder(const PrintInput& input, const PrintChoices& choices) : m_in(input), m_choices(choices)
    {
        // Slots are kept in ascending order, which fixes the order of every column, heading and
        // bar.
        for (int s = kFirstNutrientSlot; s <= kLastNutrientSlot; ++s) {
            if (input.selection.IsSelected(s)) m_slots.push_back(s);
        }
        // The title and owner are always joined by " / ", even when either is empty.
        m_report.titleLabel = choices.title + " / " + input.ownerName;
        m_report.date = input.date;
        m_report.pies = choices.pies;
        if (choices.info) m_report.info = input.infoText;
    }

    Report Build()
    {
        const int day = m_in.currentDay;
        switch (m_choices.scope) {
        case PrintScope::OneMeal:
            MealPage(day, m_in.currentMeal, m_choices.detail == PrintDetail::Foods);
            break;
        case PrintScope::OneDay:
            Day(day);
            break;
        case PrintScope::AllDays:
            AllDays();
            break;
        }
        // The report is moved out, so Build is meant for one call per Builder, as BuildPrintReport
        // makes it.
        return std::move(m_report);
    }

private:
    const NutrientTextEntry& Text(int s) const { return m_in.nutrientText[s]; }
    std::string DayName(int day) const { return m_in.calculation.dayNames[U(day)]; }
    std::string MealName(int meal) const { return m_in.mealNames[U(meal)]; }
    const MealRow& Row(int day, int meal, int row) const { return m_in.calculation.Row(day, meal, row); }

    static PieShares Pie(const EnergyShares& shares) { return {shares[0], shares[1], shares[2], shares[3]}; }

    void Empty() { m_report.Add({}); }

    // A label and the selected nutrients' cells, six to a line; the second line's label is
    // `secondLabel`, further lines start blank. At least `minLines` lines.
    void Item(std::string_view label, const std::vector<ReportCell>& values, std::string_view secondLabel = {},
              std::size_t minLines = 1)
    {
        // The line count is the number of values divided by six, rounded up, but at least
        // `minLines`. Fourteen values give (14+5)/6 = 3 lines holding cells 0–5, 6–11 and 12–13.
        // No values still give one line with the label alone.
        const std::size_t lines = std::max(minLines, (values.size() + kValuesPerLine - 1) / kValuesPerLine);
        for (std::size_t l = 0; l < lines; ++l) {
            std::string_view prefix = l == 0 ? label : l == 1 ? secondLabel : std::string_view{};
            std::string text = PadTo(CutToCapacity(prefix, kLabelWidth), kLabelWidth);
            // Each line's first cell is its label, cut but unpadded, and empty from the third line
            // on.
            std::vector<ReportCell> cells{{CutToCapacity(prefix, kLabelWidth), std::nullopt}};
            for (std::size_t v = l * kValuesPerLine; v < std::min(values.size(), (l + 1) * kValuesPerLine); ++v) {
                text += values[v].text;
                cells.push_back(values[v]);
            }
            m_report.Add(std::move(text), std::move(cells));
        }
    }

    std::vector<ReportCell> Values(const NutrientVector& totals) const
    {
        std::vector<ReportCell> cells;
        for (int s : m_slots) {
            const float v = totals[U(SlotIndex(s))];
            const std::string text = FormatFixed(v, kValueWidth, Text(s).decimals);
            // The text is padded to the column width for printing, while the number is parsed from
            // an unpadded format at the same decimals, so it matches the printed figure.
            cells.push_back({text, ParseDecimal(FormatFixed(v, 0, Text(s).decimals))});
        }
        return cells;
    }

    void Heading(std::string_view label)
    {
        std::vector<ReportCell> names;
        for (int s : m_slots) {
            // A longer name would push every later column off its figures.
            const std::string name = CutToCapacity(Text(s).shortName, kValueWidth);
            // Right-aligned in the value width so that each name stands over its column of
            // figures.
            names.push_back({std::string(kValueWidth - CharacterCount(name), ' ') + name, std::nullopt});
        }
        Item(label, names);
        Empty();
    }

    // Amounts up to 9.9 g keep one decimal, e.g. "4.5", and larger ones are whole, e.g. "120".
    static std::string GramsText(float grams) { return FormatFixed(grams, 0, grams <= 9.9f ? 1 : 0); }

    void DetailedFood(const MealRow& row)
    {
        std::vector<ReportCell> values;
        for (int s : m_slots) {
            const float per100 = row.nutrients[U(SlotIndex(s))];
            // A per-100 g value below -0.1 is printed as a dash with no number instead of being
            // scaled.
            if (per100 < -0.1f) {
                values.push_back({"      -", std::nullopt});
                continue;
            }
            // The row's amount of the nutrient is grams × per-100 g value / 100, e.g. 150 g at 3.4
            // gives 5.1.
            const float v = row.grams * per100 / 100.0f;
            values.push_back({FormatFixed(v, kValueWidth, Text(s).decimals), ParseDecimal(FormatFixed(v, 0, Text(s).decimals))});
        }
        std::string amount = GramsText(row.grams) + " gram";
        // Only with a unit weight above 0.9 g and more than 0.01 units: 300 g at 200 g per unit
        // reads "1.50 <unit> = 300 gram".
        if (row.unitWeight > 0.9f) {
            const float units = row.grams / row.unitWeight;
            if (units > 0.01f) amount = FormatFixed(units, 0, 2) + " " + row.unit + " = " + amount;
        }
        // With `minLines` 2 the amount line is printed even when all the nutrients fit on the
        // first line.
        Item(row.name, values, amount, 2);
        Empty();
    }

    // Zero when the food has no usable unit weight.
    static float Units(const MealRow& row) { return row.unitWeight > 0.9f ? row.grams / row.unitWeight : 0.0f; }

    void ListFood(const MealRow& row)
    {
        const float units = Units(row);
        const std::string unitsText = FormatFixed(units, 5, 2);
        // A count too wide for its field keeps its digits and takes blanks from the name's padding.
        const std::size_t extra = unitsText.size() - 5;
        const std::string name = CutToCapacity(row.name, kLabelWidth);
        // A count of 0.01 or less leaves the 9-character unit column blank.
        const std::string unit = units > 0.01f ? CutPad(row.unit, 9) : std::string(9, ' ');
        const std::string grams = FormatFixed(row.grams, 6, 0);
        // A name already longer than the reduced width is not cut further, so in that case the
        // columns after it shift right.
        m_report.Add(PadTo(name, std::max(kLabelWidth - extra, CharacterCount(name))) + unitsText + " " + unit + grams,
                     {{name, std::nullopt}, {unitsText, ParseDecimal(unitsText)}, {CutToCapacity(row.unit, 9), std::nullopt},
                      {grams, std::round(row.grams)}});
    }

    void BarBlock(const std::string& caption, const NutrientVector& totals, const NutrientVector& percent,
                  float share)
    {
        // When bars are not chosen, this returns before adding even the blank lines.
        if (!m_choices.bars) return;
        Empty();
        Empty();
        m_report.Add(m_in.fileName + "    " + caption);
        Empty();
        m_report.Add("                                50%           100%          150%       %av rek.     Rek.");
        Empty();
        for (int s : m_slots) {
            const NutrientTextEntry& t = Text(s);
            const std::size_t i = U(SlotIndex(s));
            const std::string unit = UnitOfLabel(t.label);
            const std::string value = FormatFixed(totals[i], 0, t.decimals);
            // For a meal, `share` is its part of the day, so the norm shown is the daily norm
            // scaled by it; days and the period pass 1.
            const float norm = m_in.norm[i] * share;
            BarFields bar;
            bar.label = t.shortName + " " + value + " " + unit + " ";
            std::string percentText = " ";
            // A bar needs both a share and a daily norm above kNoNorm, since the share is a
            // divisor. `percent` holds the per cent of the daily norm, so 20 % in a meal with
            // share 0.25 gives 80 %.
            if (share > kNoNorm && m_in.norm[i] > kNoNorm) {
                const int p = static_cast<int>(std::lround(percent[i] / share));
                bar.percent = p;
                percentText = std::to_string(p);
                bar.recommended = FormatFixed(norm, 0, t.decimals) + " " + unit;
            } else {
                bar.recommended = " -";
            }
            std::string text = "!" + bar.label + "?" + percentText + "&" + bar.recommended + "@";
            std::vector<ReportCell> cells{{t.shortName, std::nullopt},
                                          {value, ParseDecimal(value)},
                                          {unit, std::nullopt},
                                          {percentText, bar.percent ? std::optional<double>(*bar.percent) : std::nullopt},
                                          {bar.recommended, std::nullopt}};
            m_report.AddBar(std::move(text), std::move(bar), std::move(cells));
        }
    }

    void EnergyLines(const EnergyShares& shares)
    {
        // Energy lines depend only on the fat-composition choice.
        if (!m_choices.fat) return;
        Empty();
        std::string line = "Energifördelning: Protein " + Whole(shares[0], 3) + "%" + "   Fett " + Whole(shares[1], 3) +
                           "%" + "           Kolhydrat " + Whole(shares[2], 3) + "%";
        // Alcohol is shown only above 1 % of energy.
        if (shares[3] > 1) line += "           Alkohol " + Whole(shares[3], 3) + "%";
        m_report.Add(std::move(line));
        m_report.Add("Fett (energi%):   Mättat " + Whole(shares[5], 3) + "%" + "    Enkelomättat " + Whole(shares[6], 3) +
                     "%" + "   Fleromättat " + Whole(shares[7], 3) + "%");
    }

    void MealPage(int day, int meal, bool detailed)
    {
        const CalculationTotals& t = m_in.totals;
        // The page is titled with the day and meal names, and its pie is the meal's energy
        // distribution.
        m_report.StartPage(DayName(day) + " " + MealName(meal), Pie(t.mealEnergyShares[U(day)][U(meal)]));
        if (detailed) {
            Heading("Livsmedel");
            // Rows are numbered from 1 to kLastRow, and unused rows are skipped.
            for (int r = 1; r <= kLastRow; ++r) {
                if (Row(day, meal, r).IsUsed()) DetailedFood(Row(day, meal, r));
            }
            // Only the detailed page gets a sum line; the food list has none.
            Item("* SUMMA *", Values(t.mealTotals[U(day)][U(meal)]));
            Empty();
        } else {
            m_report.Add("Livsmedel                                          Antal  Sort     Gram");
            Empty();
            for (int r = 1; r <= kLastRow; ++r) {
                if (Row(day, meal, r).IsUsed()) ListFood(Row(day, meal, r));
            }
            Empty();
        }
        // The meal's share of the day scales its bars to a meal-sized norm.
        BarBlock(MealName(meal), t.mealTotals[U(day)][U(meal)], t.mealPercent[U(day)][U(meal)],
                 m_in.mealShares[U(meal)]);
        EnergyLines(t.mealEnergyShares[U(day)][U(meal)]);
    }

    void DaySummary(int day)
    {
        const CalculationTotals& t = m_in.totals;
        m_report.StartPage(DayName(day), Pie(t.dayEnergyShares[U(day)]));
        Heading("   ");
        for (int m = 0; m < kMeals; ++m) {
            // Meals without a used row are left out of the summary.
            if (!MealIsPrinted(m_in.calculation, day, m)) continue;
            Item(MealName(m), Values(t.mealTotals[U(day)][U(m)]));
            Empty();
        }
        // A day with no printed meal ends after the heading, with no day sum, bars or energy
        // lines.
        if (!DayIsPrinted(m_in.calculation, day)) return;
        Item("* Dagsumma *", Values(t.dayTotals[U(day)]));
        Empty();
        BarBlock(DayName(day), t.dayTotals[U(day)], t.dayPercent[U(day)], 1.0f);
        EnergyLines(t.dayEnergyShares[U(day)]);
    }

    void CompressedDay(int day)
    {
        const CalculationTotals& t = m_in.totals;
        m_report.StartPage(DayName(day), Pie(t.dayEnergyShares[U(day)]));
        for (int m = 0; m < kMeals; ++m) {
            if (!MealIsPrinted(m_in.calculation, day, m)) continue;
            m_report.Add("*** " + MealName(m) + " ***");
            for (int r = 1; r <= kLastRow; ++r) {
                const MealRow& row = Row(day, m, r);
                // Rows without a name are skipped here as well as unused ones.
                if (!row.IsUsed() || row.name.empty()) continue;
                const std::string units = FormatFixed(Units(row), 8, 1);
                const std::string grams = FormatFixed(row.grams, 6, 0);
                m_report.Add(CutPad(row.name, 62) + units + "  " + CutPad(row.unit, 8) + grams + " gram",
                             {{CutToCapacity(row.name, 62), std::nullopt}, {units, ParseDecimal(units)},
                              {CutToCapacity(row.unit, 8), std::nullopt}, {grams, std::round(row.grams)},
                              {"gram", std::nullopt}});
            }
            Empty();
        }
        BarBlock(DayName(day), t.dayTotals[U(day)], t.dayPercent[U(day)], 1.0f);
        EnergyLines(t.dayEnergyShares[U(day)]);
    }

    void Day(int day)
    {
        // A compressed printout ignores the detail choice and puts the whole day on one page.
        if (m_choices.compressed) {
            CompressedDay(day);
            return;
        }
        // With DaySums or PeriodSum no meal pages are printed, only the day summary.
        if (m_choices.detail == PrintDetail::Foods || m_choices.detail == PrintDetail::MealSums) {
            for (int m = 0; m < kMeals; ++m) {
                if (MealIsPrinted(m_in.calculation, day, m)) MealPage(day, m, m_choices.detail == PrintDetail::Foods);
            }
        }
        DaySummary(day);
    }

    void PeriodSummary()
    {
        const CalculationTotals& t = m_in.totals;
        m_report.StartPage("Sammanställning", Pie(t.averageEnergyShares));
        Heading("   ");
        // Records whether any day was printed; if none was, the page keeps only its heading.
        bool any = false;
        for (int d = 0; d < kDays; ++d) {
            if (!DayIsPrinted(m_in.calculation, d)) continue;
            any = true;
            Item(DayName(d), Values(t.dayTotals[U(d)]));
            Empty();
        }
        if (!any) return;
        Item("* Periodsumma *", Values(t.periodAverage));
        // The period's bars and energy lines use the average day, so the share is 1.
        BarBlock("Perioden", t.periodAverage, t.averagePercent, 1.0f);
        EnergyLines(t.averageEnergyShares);
    }

    void AllDays()
    {
        // With PeriodSum and no compression, only the period summary is printed. A compressed
        // printout prints the days and no summary.
        if (m_choices.compressed || m_choices.detail != PrintDetail::PeriodSum) {
            for (int d = 0; d < kDays; ++d) {
                if (DayIsPrinted(m_in.calculation, d)) Day(d);
            }
        }
        // The summary is skipped for compressed printouts even when every day was printed.
        if (!m_choices.compressed) PeriodSummary();
    }

    const PrintInput& m_in;
    const PrintChoices& m_choices;
    std::vector<int> m_slots;
    Report m_report;
};

}  // namespace

bool MealIsPrinted(const DietCalculation& calculation, int day, int meal)
{
    // The first used row decides; rows are numbered from 1 to kLastRow.
    for (int r = 1; r <= kLastRow; ++r) {
        if (calculation.Row(day, meal, r).IsUsed()) return true;
    }
    return false;
}

bool DayIsPrinted(const DietCalculation& calculation, int day)
{
    for (int m = 0; m < kMeals; ++m) {
        if (MealIsPrinted(calculation, day, m)) return true;
    }
    return false;
}

Report BuildPrintReport(const PrintInput& input, const PrintChoices& choices)
{
    return Builder(input, choices).Build();
}

}  // namespace velmora
