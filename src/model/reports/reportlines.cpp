/*
 * Builds a Report page by page and line by line, then turns its parts into drawing and text data.
 * StartPage appends a page, and Add and AddBar append lines tagged with the index of the last
 * page, so a page must be started before the lines that belong to it. ReportPieSlices and DrawBar
 * derive pie slices and bar geometry from raw values. ReportText flattens the pages and lines back
 * into plain text.
 */
#include "reports/reportlines.h"

#include <algorithm>
#include <cmath>

namespace velmora {

void Report::StartPage(std::string title, std::optional<PieShares> pie)
{
    ReportPage& page = pages.emplace_back();
    page.title = std::move(title);
    page.pie = pie;
}

ReportLine& Report::Add(std::string text, std::vector<ReportCell> cells)
{
    // A line added before any page gets an untitled page, so line.page below is never -1.
    if (pages.empty()) StartPage({});
    ReportLine& line = lines.emplace_back();
    line.del1 = std::move(text);
    line.page = static_cast<int>(pages.size()) - 1;
    line.cells = std::move(cells);
    return line;
}

ReportLine& Report::AddBar(std::string text, BarFields bar, std::vector<ReportCell> cells)
{
    ReportLine& line = Add(std::move(text), std::move(cells));
    line.kind = ReportLineKind::Bar;
    line.bar = std::move(bar);
    return line;
}

std::vector<ReportPieSlice> ReportPieSlices(const PieShares& shares)
{
    std::vector<ReportPieSlice> slices;
    // Shares that sum to 10 or less give no slices; {3, 3, 3, 1} sums to exactly 10 and stays
    // empty.
    if (shares[0] + shares[1] + shares[2] + shares[3] <= 10) return slices;
    for (int part = 0; part < 3; ++part) slices.push_back({part, shares[static_cast<std::size_t>(part)]});
    // The first three parts are always pushed, even at 0, while alcohol gets a slice only above 1.
    if (shares[3] > 1) slices.push_back({3, shares[3]});
    return slices;
}

BarDrawing DrawBar(const BarFields& bar)
{
    const int percent = bar.percent.value_or(0);
    BarDrawing drawing;
    // A missing, zero or negative percent draws no bar and shows a dash.
    if (percent <= 0) {
        drawing.percentText = "    -";
        return drawing;
    }
    // Two pixels per per cent: 120% gives width 240. Anything above 185% exceeds kBarMaxWidth and
    // is capped with the "->" mark, so 200% gives 370.
    drawing.width = 2 * percent;
    drawing.percentText = "   " + std::to_string(percent) + "%";
    if (drawing.width > kBarMaxWidth) {
        drawing.width = kBarMaxWidth;
        drawing.percentText = "-> " + std::to_string(percent) + "%";
    }
    return drawing;
}

std::vector<std::string> ReportText(const Report& report)
{
    std::vector<std::string> text;
    // -1 matches no page index, so the first line always emits its page heading. After that a
    // heading appears only when the index changes, so a page without lines gets none.
    int page = -1;
    for (const ReportLine& line : report.lines) {
        if (line.page != page) {
            page = line.page;
            text.push_back("#### " + report.pages[static_cast<std::size_t>(page)].title);
        }
        text.push_back(line.del1);
    }
    if (report.info) {
        text.push_back("#### Info om denna beräkning");
        text.insert(text.end(), report.info->begin(), report.info->end());
    }
    return text;
}

}  // namespace velmora
