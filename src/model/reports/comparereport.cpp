/*
 * Builds the side-by-side comparison of two calculations, A and B, both as fixed-width text lines
 * and as a printable report. TableLines is the single source of the table. Each TableLine carries
 * the printed text and, for labelled rows, cells holding the values parsed back from that text.
 * ComparisonLines keeps only the text. ComparisonReport keeps both and then adds a block of norm
 * bars, A above B for each nutrient. The report's one page is started with A's energy pie, and B's
 * pie is set as its second pie.
 */
#include "reports/comparereport.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"

namespace velmora {
namespace {

// The label column is 16 characters wide, and each value is right-aligned in 12.
constexpr std::size_t kLabelWidth = 16;
constexpr std::size_t kColumnWidth = 12;
// A norm at or below this counts as no norm, so no per cent of norm is shown for that side.
constexpr float kNoNorm = 0.001f;

// The ten energy shares in the order of the totals.
constexpr const char* kShareNames[kEnergyShareCount] = {
    "Protein",     "Fett",         "Kolhydrat",   "Alkohol", "Sackaros",
    "Mättat fett", "Enkelomättat", "Fleromättat", "Omega-3", "Omega-6"};

// Turns a nutrient slot into an index of the norm vector through SlotIndex.
std::size_t I(int slot)
{
    return static_cast<std::size_t>(SlotIndex(slot));
}

std::string PadTo(std::string_view text, std::size_t width)
{
    // Cut first, then padded, so the label column is exactly `width` characters as counted by
    // CharacterCount.
    std::string padded = CutToCapacity(text, width);
    const std::size_t count = CharacterCount(padded);
    if (count < width) padded.append(width - count, ' ');
    return padded;
}

std::string Column(const std::string& text)
{
    const std::size_t count = CharacterCount(text);
    // A text of 12 characters or more still gets one leading blank so that columns never run
    // together; "Skillnad %" (10 characters) gets 2.
    return std::string(count < kColumnWidth ? kColumnWidth - count : 1, ' ') + text;
}

ReportCell Number(float value, int decimals)
{
    const std::string text = FormatFixed(value, 0, decimals);
    // The cell's number is parsed back from the formatted text, so it equals the printed figure at
    // the chosen decimals rather than the raw float.
    return {text, ParseDecimal(text)};
}

ReportCell None()
{
    // A dash with no number, for figures that do not exist.
    return {"-", std::nullopt};
}

// `text` is the padded line for printing; `cells` feeds the report, with the bare label first, and
// lines made by `add` have none.
struct TableLine {
    std::string text;
    std::vector<ReportCell> cells;
};

TableLine Line(const std::string& label, const std::vector<ReportCell>& values)
{
    TableLine line{PadTo(label, kLabelWidth), {{label, std::nullopt}}};
    for (const ReportCell& value : values) {
        line.text += Column(value.text);
        line.cells.push_back(value);
    }
    return line;
}

std::vector<TableLine> TableLines(const Comparison& c, const NutrientText& text)
{
    std::vector<TableLine> lines;
    // Adds a line without cells, used for headers and blank lines.
    auto add = [&lines](std::string line) { lines.push_back({std::move(line), {}}); };
    add("A: " + c.a.name + "   " + ComparedScopeText(c.a));
    add("   " + c.a.normText);
    add("B: " + c.b.name + "   " + ComparedScopeText(c.b));
    add("   " + c.b.normText);
    add("");
    const std::vector<ReportCell> heading{{"A", {}},          {"B", {}},        {"Skillnad", {}},
                                          {"Skillnad %", {}}, {"% norm A", {}}, {"% norm B", {}}};
    lines.push_back(Line("Näringsämne", heading));
    add("");
    for (const ComparedNutrient& n : c.nutrients) {
        const int decimals = text[n.slot].decimals;
        auto percentOfNorm = [&n](const ComparedCalculation& side, float percent) {
            // Rounded to a whole per cent, e.g. 87.6 gives "88", and shown only when that side has
            // a norm for this slot.
            return side.norm[I(n.slot)] > kNoNorm ? Number(std::round(percent), 0) : None();
        };
        lines.push_back(
            Line(n.label, {Number(n.a, decimals), Number(n.b, decimals), Number(n.difference, decimals),
                           n.percentOfA ? Number(std::round(*n.percentOfA), 0) : None(),
                           percentOfNorm(c.a, n.percentOfNormA), percentOfNorm(c.b, n.percentOfNormB)}));
    }
    add("");
    lines.push_back(Line("Energi%", {{"A", {}}, {"B", {}}, {"Skillnad", {}}}));
    add("");
    for (int s = 0; s < kEnergyShareCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // The difference column is B minus A at one decimal, e.g. 15.0 and 18.5 give 3.5.
        lines.push_back(Line(kShareNames[i], {Number(c.a.energyShares[i], 1), Number(c.b.energyShares[i], 1),
                                              Number(c.b.energyShares[i] - c.a.energyShares[i], 1)}));
    }
    return lines;
}

PieShares Pie(const EnergyShares& shares)
{
    // The pie takes the first four shares, which are protein, fat, carbohydrate and alcohol in the
    // order of kShareNames.
    return {shares[0], shares[1], shares[2], shares[3]};
}

void AddBar(Report& report, const std::string& side, const ComparedCalculation& figures,
            const ComparedNutrient& n, float percent, const NutrientText& text)
{
    const NutrientTextEntry& t = text[n.slot];
    // An empty unit becomes a blank so that the label keeps its spacing.
    const std::string unit = t.unit.empty() ? std::string(" ") : t.unit;
    const float value = side == "A" ? n.a : n.b;
    BarFields bar;
    bar.label = side + "  " + t.shortName + " " + FormatFixed(value, 0, t.decimals) + " " + unit + " ";
    std::string percentText = " ";
    const float norm = figures.norm[I(n.slot)];
    // Without a norm, bar.percent stays empty, the per cent field is a blank and the recommended
    // amount reads " -".
    if (norm > kNoNorm) {
        bar.percent = static_cast<int>(std::lround(percent));
        percentText = std::to_string(*bar.percent);
        bar.recommended = FormatFixed(norm, 0, t.decimals) + " " + unit;
    } else {
        bar.recommended = " -";
    }
    // The text line encloses the label, the per cent and the recommended amount between the
    // markers !, ?, & and @, in the same layout as the print report's bars.
    std::string line = "!" + bar.label + "?" + percentText + "&" + bar.recommended + "@";
    std::vector<ReportCell> cells{
        {side + " " + t.shortName, std::nullopt},
        Number(value, t.decimals),
        {unit, std::nullopt},
        {percentText, bar.percent ? std::optional<double>(*bar.percent) : std::nullopt},
        {bar.recommended, std::nullopt}};
    report.AddBar(std::move(line), std::move(bar), std::move(cells));
}

} // namespace

std::string ComparedScopeText(const ComparedCalculation& side)
{
    // Singular for one counted day; `day` is zero-based, so day index 2 of 7 prints "dag 3 (av 7
    // räknade dagar)".
    const std::string days =
        std::to_string(side.countedDays) + (side.countedDays == 1 ? " räknad dag" : " räknade dagar");
    if (side.day) return "dag " + std::to_string(*side.day + 1) + " (av " + days + ")";
    return "medel per dag av " + days;
}

std::vector<std::string> ComparisonLines(const Comparison& comparison, const NutrientText& text)
{
    std::vector<std::string> lines;
    for (TableLine& line : TableLines(comparison, text))
        lines.push_back(std::move(line.text));
    return lines;
}

Report ComparisonReport(const Comparison& comparison, const NutrientText& text, const std::string& title,
                        const std::string& ownerName, const std::string& date)
{
    Report report;
    // An empty title falls back to the default heading, and the owner is appended only when one is
    // given.
    const std::string heading = title.empty() ? std::string("Jämför beräkningar") : title;
    report.titleLabel = ownerName.empty() ? heading : heading + " / " + ownerName;
    report.date = date;
    report.pies = true;

    // One page group: the pies of both sides close it.
    report.StartPage("Jämförelse", Pie(comparison.a.energyShares));
    ReportPage& page = report.pages.back();
    page.pieTitle = "Energifördelning, A";
    page.secondPie = Pie(comparison.b.energyShares);
    page.secondPieTitle = "Energifördelning, B";
    for (TableLine& line : TableLines(comparison, text))
        report.Add(std::move(line.text), std::move(line.cells));

    report.Add("");
    report.Add("");
    report.Add("Näring i % av normen, A över B");
    report.Add("");
    report.Add("                                50%           100%          150%       %av rek.     Rek.");
    report.Add("");
    // Each nutrient gets A's bar, then B's bar, then a blank line that separates the pairs.
    for (const ComparedNutrient& n : comparison.nutrients) {
        AddBar(report, "A", comparison.a, n, n.percentOfNormA, text);
        AddBar(report, "B", comparison.b, n, n.percentOfNormB, text);
        report.Add("");
    }
    return report;
}

} // namespace velmora
