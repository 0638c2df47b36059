#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// A report as the renderer and every export device take it: an ordered list of typed lines, grouped
// into pages. Each line knows its kind and its page, so no device has to read markers out of the
// text; `del1` is the line as fixed-width text and `del2` (the page's title) is kept on the page.

// One field of a line, for devices that keep fields apart (the spreadsheet): a text or a number.
struct ReportCell {
    std::string text;             // the number as printed when it is one
    std::optional<double> number;
};

enum class ReportLineKind {
    Text,  // del1 printed in the monospace font
    Bar,   // a bar row against the recommended amount
};

// The fields of a bar row. `label` is short name, value and unit; `percent` is the whole per cent of
// the recommended amount (none when there is no recommended amount); `recommended` is the
// recommended amount with its unit, or "-".
struct BarFields {
    std::string label;
    std::optional<int> percent;
    std::string recommended;
};

struct ReportLine {
    ReportLineKind kind = ReportLineKind::Text;
    std::string del1;
    int page = 0;  // index into Report::pages
    BarFields bar;
    std::vector<ReportCell> cells;  // empty: the whole of del1 is one text field
    bool heading = false;           // printed in bold where the layout sets type
};

// How the paged devices set a report: the listing in a fixed-pitch font, or the recipe printout in a
// proportional font with its amounts in columns at fixed places on the page.
enum class ReportLayout { Listing, Recipe };

// Protein, fat, carbohydrate and alcohol, per cent of energy.
using PieShares = std::array<float, 4>;

struct ReportPage {
    std::string title;              // del2 of every line of the page
    std::optional<PieShares> pie;   // the actual energy distribution drawn under the page
    // Beside it the ideal distribution, unless the page names another; empty titles are the usual ones.
    std::string pieTitle;
    std::optional<PieShares> secondPie;
    std::string secondPieTitle;
};

struct Report {
    std::string titleLabel;  // right-aligned in every page header
    std::string date;        // the print date in every page header
    std::vector<ReportPage> pages;
    std::vector<ReportLine> lines;
    ReportLayout layout = ReportLayout::Listing;
    bool pies = false;                 // draw the two pies under each page group
    std::optional<std::vector<std::string>> info;  // the closing information text, when asked for

    // Starts a page; the lines added next belong to it.
    void StartPage(std::string title, std::optional<PieShares> pie = std::nullopt);
    ReportLine& Add(std::string text, std::vector<ReportCell> cells = {});
    ReportLine& AddBar(std::string text, BarFields bar, std::vector<ReportCell> cells = {});
};

// The ideal energy distribution drawn beside every actual one.
inline constexpr PieShares kIdealPie{15, 30, 55, 0};

// The pie slices of a distribution: none when the shares add up to 10 or less (the pie stays empty);
// alcohol only above 1 per cent.
struct ReportPieSlice {
    int part;  // 0 protein, 1 fat, 2 carbohydrate, 3 alcohol
    float share;
};
std::vector<ReportPieSlice> ReportPieSlices(const PieShares& shares);
inline constexpr std::array<const char*, 4> kPieSliceNames{"Prot", "Fett", "Kolh", "Alko"};

// Where a bar row's parts stand, in report pixels (96 per inch) from the left margin: the label at
// 8, the bar from 140 (2 pixels per per cent, at most 370), the per-cent text at 510 and the
// recommended amount at 600; reference lines at 50, 100 and 150 per cent.
inline constexpr int kBarLabelX = 8;
inline constexpr int kBarX = 140;
inline constexpr int kBarMaxWidth = 370;
inline constexpr int kBarPercentX = 510;
inline constexpr int kBarRecommendedX = 600;
inline constexpr std::array<int, 3> kBarReferenceX{240, 340, 440};
struct BarDrawing {
    int width = 0;
    std::string percentText;
};
BarDrawing DrawBar(const BarFields& bar);

// The text form: a line "#### " + title at the start of each page, then the lines' del1, and the
// information text after "#### Info om denna beräkning" when the report carries it.
std::vector<std::string> ReportText(const Report& report);

}  // namespace velmora
