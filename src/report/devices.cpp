/*
 * Turns a built Report into the bytes of one file format and saves them. Each device's Render
 * either fills a byte string or returns a reason, and the shared ReportDevice::Write hands the
 * bytes to SaveFileAtomic, keeping the error and any notice for the caller. PDF goes through
 * RenderReport on a QPdfWriter. RTF and HTML are assembled as text, with bars and pies as PNG
 * pictures or inline SVG. The spreadsheet is written by libxlsxwriter to a temporary file and read
 * back, and plain text comes from ReportText. The paged formats walk report.lines the same way: a
 * new page group starts whenever line.page changes, and the previous group is closed with its
 * pies.
 */
#include "report/devices.h"

#include <QBuffer>
#include <QPdfWriter>

#include <xlsxwriter.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "base/safetext.h"
#include "platform/textfile.h"
#include "report/renderer.h"

namespace velmora {

// The reason is optional: with an empty one the message only names the file, otherwise the reason
// follows after a colon.
std::string CannotWriteMessage(const std::filesystem::path& file, std::string_view reason)
{
    std::string message = "Kan ej skriva filen " + file.string();
    if (!reason.empty()) message += ": " + std::string(reason);
    return message;
}

bool ReportDevice::Write(const Report& report, const std::filesystem::path& file)
{
    // Both are cleared first, so a device reused for another write never shows the previous
    // write's error or notice. A notice set by Render during this write survives a successful
    // save.
    m_error.clear();
    m_notice.clear();
    std::string bytes;
    // Nothing is saved unless Render succeeds. A non-empty return is the reason, and whatever was
    // put in bytes is dropped.
    if (std::string problem = Render(report, bytes); !problem.empty()) {
        m_error = CannotWriteMessage(file, problem);
        return false;
    }
    // The status message becomes the reason in the error, which names the file.
    if (const Status status = SaveFileAtomic(file, bytes); !status) {
        m_error = CannotWriteMessage(file, status.message);
        return false;
    }
    return true;
}

namespace {

// PDF through the renderer.
class PdfDevice : public ReportDevice {
public:
    std::string_view Name() const override { return "pdf"; }
    std::string_view Caption() const override { return "Acrobat Reader (PDF)"; }
    std::string_view NameFilter() const override { return "PDF (*.pdf)"; }
    std::string_view Suffix() const override { return "pdf"; }

protected:
    std::string Render(const Report& report, std::string& bytes) override
    {
        // Renders into memory rather than into the target file, so the bytes reach the disk only
        // through Write. The inner scope destroys the writer and the buffer before data is copied
        // out. The writer works at 600 dpi.
        QByteArray data;
        {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setCreator(QStringLiteral("Velmora"));
            writer.setTitle(QString::fromStdString(report.titleLabel));
            writer.setResolution(600);
            // RenderReport returns the number of pages; 0 means the painter could not begin or end
            // on the writer.
            if (RenderReport(report, writer) == 0) return "PDF-filen kunde inte ritas";
        }
        bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
        return {};
    }
};

// RTF: the lines in a monospace font, a page per page group, bars and pies as PNG pictures.
class RtfDevice : public ReportDevice {
public:
    std::string_view Name() const override { return "rtf"; }
    std::string_view Caption() const override { return "Word (RTF)"; }
    std::string_view NameFilter() const override { return "RTF (*.rtf)"; }
    std::string_view Suffix() const override { return "rtf"; }

protected:
    std::string Render(const Report& report, std::string& bytes) override
    {
        std::string& rtf = bytes;
        rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
              "{\\fonttbl{\\f0\\fmodern\\fcharset0 Liberation Mono{\\*\\falt Courier New};}}"
              "\\paperw11906\\paperh16838\\margl720\\margr360\\margt360\\margb360\n";
        // The page group being written. It is -1 until the first line, so the first header gets no
        // \page before it.
        int group = -1;
        auto header = [&](int page) {
            if (group >= 0) rtf += "\\page\n";
            // The date on the left and the title label at a right tab, in 9 points (\fs counts
            // half-points). Below them the page title is set bold in 16 points.
            rtf += "\\pard\\plain\\f0\\fs18\\tqr\\tx10820 " + Escape(report.date) + "\\tab " + Escape(report.titleLabel) +
                   "\\par\n\\pard\\plain\\f0\\fs32\\b " + Escape(Title(report, page)) + "\\par\n\\pard\\plain\\f0\\fs18\n";
        };
        for (const ReportLine& line : report.lines) {
            // A change of line.page closes the previous group with its pies before the next header
            // is written.
            if (line.page != group) {
                if (group >= 0) Pies(report, group, rtf);
                header(line.page);
                group = line.page;
            }
            if (line.kind == ReportLineKind::Bar) {
                // Label, bar, per cent and recommended amount at the bar row's positions (1440 twips
                // an inch, 96 report pixels an inch).
                const BarDrawing drawing = DrawBar(line.bar);
                rtf += "{\\li" + Twips(kBarLabelX) + "\\tx" + Twips(kBarX) + "\\tx" + Twips(kBarPercentX) + "\\tx" +
                       Twips(kBarRecommendedX) + " " + Escape(line.bar.label) + "\\tab " + Picture(BarImage(line.bar)) +
                       "\\tab " + Escape(drawing.percentText) + "\\tab " + Escape(line.bar.recommended) + "\\par}\n";
            } else {
                // Text lines carry their whole content in del1, and a \par ends each one.
                rtf += Escape(line.del1) + "\\par\n";
            }
        }
        // A report without lines still gets one header, with an empty title.
        if (group < 0) header(-1);
        if (group >= 0) Pies(report, group, rtf);
        if (report.info) {
            rtf += "\\par\\pard\\plain\\f0\\fs20\n";
            for (const std::string& text : *report.info) rtf += Escape(text) + "\\par\n";
        }
        rtf += "}\n";
        return {};
    }

private:
    // 1440 twips an inch over 96 report pixels an inch gives 15 twips per pixel, so 100 report
    // pixels are 1500 twips.
    static std::string Twips(int reportPixels) { return std::to_string(reportPixels * 15); }

    // A page index outside report.pages, such as the -1 of a report without lines, gives an empty
    // title.
    static std::string Title(const Report& report, int page)
    {
        return page >= 0 && page < static_cast<int>(report.pages.size()) ? report.pages[static_cast<std::size_t>(page)].title
                                                                          : std::string();
    }

    static void Pies(const Report& report, int group, std::string& rtf)
    {
        if (!report.pies) return;
        // group must be an index into report.pages, because it is used here without a range check.
        const ReportPage& page = report.pages[static_cast<std::size_t>(group)];
        const PagePie first = FirstPie(page);
        const PagePie second = SecondPie(page);
        rtf += Picture(PieImage(first.shares, first.title)) + Picture(PieImage(second.shares, second.title)) + "\\par\n";
    }

    static std::string Picture(const QImage& image)
    {
        const QByteArray png = PngBytes(image);
        // Converts pixels to twips through the image's own resolution: pixels divided by dots per
        // millimetre give millimetres, then × 1440 / 25.4. A 600-pixel width at 11811 dots per
        // metre (300 dpi) is 50.8 mm, which is 2880 twips.
        const auto twips = [](int pixels, int dotsPerMeter) {
            return std::to_string(std::lround(pixels / (dotsPerMeter / 1000.0) * 1440 / 25.4));
        };
        std::string text = "{\\pict\\pngblip\\picw" + std::to_string(image.width()) + "\\pich" +
                           std::to_string(image.height()) + "\\picwgoal" + twips(image.width(), image.dotsPerMeterX()) +
                           "\\pichgoal" + twips(image.height(), image.dotsPerMeterY()) + "\n";
        // \pngblip takes the PNG bytes as hexadecimal text.
        text += png.toHex().toStdString();
        text += "}";
        return text;
    }

    // RTF text: the three special characters escaped, every other non-ASCII character as \u.
    static std::string Escape(const std::string& utf8)
    {
        std::string out;
        for (const char32_t c : QString::fromStdString(utf8).toStdU32String()) {
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x10000) {
                out += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + "?";
            } else {
                out += "?";
            }
        }
        return out;
    }
};

// The spreadsheet: one row per line with numbers as numeric cells, a page break before each page
// title, the per cent of the bar rows as data bars and the pies as pictures.
class XlsxDevice : public ReportDevice {
public:
    std::string_view Name() const override { return "xlsx"; }
    std::string_view Caption() const override { return "Excel"; }
    std::string_view NameFilter() const override { return "Excel (*.xlsx)"; }
    std::string_view Suffix() const override { return "xlsx"; }

protected:
    std::string Render(const Report& report, std::string& bytes) override
    {
        // libxlsxwriter writes to a file of its own; the bytes then go where the report belongs.
        std::error_code ignored;
        // mkstemp replaces the XXXXXX of pattern in place and creates the file, so pattern must
        // stay alive for as long as name is used.
        std::string pattern = (std::filesystem::temp_directory_path(ignored) / "velmora-report-XXXXXX").string();
        char* name = pattern.data();
        const int fd = mkstemp(name);
        if (fd < 0) return "ingen tillfällig fil";
        // Only the name is needed: the descriptor is closed, and libxlsxwriter opens the path
        // itself.
        close(fd);
        bool cut = false;
        const std::string problem = WriteWorkbook(report, name, cut);
        // Anything cut is reported through the notice, which Write leaves for the caller.
        if (cut) SetNotice(kSheetCutNotice);
        if (problem.empty()) {
            std::ifstream in(name, std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            bytes = data.str();
        }
        // The temporary file is removed whether or not the workbook succeeded; on success the
        // bytes already hold its content.
        std::remove(name);
        return problem;
    }

private:
    struct Pictures {
        QByteArray actual, ideal;
    };

    static std::string WriteWorkbook(const Report& report, const char* path, bool& cut)
    {
        lxw_workbook* book = workbook_new(path);
        if (!book) return "arbetsboken kunde inte skapas";
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Utskrift");
        // Cells past the sheet's last row and texts past a cell's limit are cut, and the caller is told.
        auto writeString = [&](lxw_row_t at, lxw_col_t col, const std::string& value, lxw_format* format) {
            if (at >= LXW_ROW_MAX) {
                cut = true;
                return;
            }
            if (worksheet_write_string(sheet, at, col, SheetCellText(value, &cut).c_str(), format) !=
                LXW_NO_ERROR)
                cut = true;
        };
        // A number past the last row, or any write error, marks the sheet as cut instead of
        // failing the whole file.
        auto writeNumber = [&](lxw_row_t at, lxw_col_t col, double value, lxw_format* format) {
            if (at >= LXW_ROW_MAX || worksheet_write_number(sheet, at, col, value, format) != LXW_NO_ERROR)
                cut = true;
        };
        lxw_format* title = workbook_add_format(book);
        format_set_bold(title);
        format_set_font_size(title, 16);
        lxw_format* text = workbook_add_format(book);
        format_set_font_name(text, "Liberation Mono");
        format_set_font_size(text, 9);
        std::map<int, lxw_format*> numbers;
        // One cell format per count of decimals, read from the displayed text. In "12.50" the
        // point is at index 2 of 5 characters, which gives 2 decimals and the format 0.00; "7"
        // gives the format 0. Each format is made once and then reused from numbers.
        auto numberFormat = [&](const std::string& shown) {
            const auto point = shown.find('.');
            const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
            auto& format = numbers[decimals];
            if (!format) {
                format = workbook_add_format(book);
                format_set_font_name(format, "Liberation Mono");
                format_set_font_size(format, 9);
                format_set_num_format(format, decimals == 0 ? "0" : ("0." + std::string(static_cast<std::size_t>(decimals), '0')).c_str());
            }
            return format;
        };
        // Column A is wide for the text lines, and columns B to G are narrow for numbers; all of
        // them use the monospace face.
        worksheet_set_column(sheet, 0, 0, 52, text);
        worksheet_set_column(sheet, 1, 6, 10, text);

        lxw_row_t row = 0;
        // Row 0 holds the title label and, in column C, the date.
        writeString(row, 0, report.titleLabel, text);
        writeString(row++, 2, report.date, text);
        std::vector<lxw_row_t> breaks;
        std::vector<QByteArray> pictures;  // kept alive until the workbook is closed
        // firstBar and inBars track the current run of consecutive bar lines, so one data bar rule
        // covers the whole run.
        lxw_row_t firstBar = 0;
        bool inBars = false;
        int group = -1;
        // Closes a bar run. Column D of rows firstBar to row − 1 gets a solid data bar scaled from
        // 0 to half of kBarMaxWidth. It is called when a text line, a page change or the end of
        // the lines interrupts the run.
        auto endBars = [&] {
            if (!inBars) return;
            inBars = false;
            lxw_conditional_format bar{};
            bar.type = LXW_CONDITIONAL_DATA_BAR;
            bar.min_rule_type = LXW_CONDITIONAL_RULE_TYPE_NUMBER;
            bar.min_value = 0;
            bar.max_rule_type = LXW_CONDITIONAL_RULE_TYPE_NUMBER;
            bar.max_value = kBarMaxWidth / 2.0;
            bar.bar_solid = LXW_TRUE;
            bar.bar_color = 0x4A6EB4;
            worksheet_conditional_format_range(sheet, firstBar, 3, row - 1, 3, &bar);
        };
        // Puts the page's two pie pictures side by side on the current row, the second 330 pixels
        // to the right, and reserves 13 rows below for them.
        auto pies = [&](int page) {
            if (!report.pies) return;
            const ReportPage& p = report.pages[static_cast<std::size_t>(page)];
            const PagePie first = FirstPie(p);
            const PagePie second = SecondPie(p);
            pictures.push_back(PngBytes(PieImage(first.shares, first.title, 96)));
            worksheet_insert_image_buffer(sheet, row, 0, reinterpret_cast<const unsigned char*>(pictures.back().constData()),
                                          static_cast<std::size_t>(pictures.back().size()));
            pictures.push_back(PngBytes(PieImage(second.shares, second.title, 96)));
            lxw_image_options options{};
            options.x_offset = 330;
            worksheet_insert_image_buffer_opt(sheet, row, 0,
                                              reinterpret_cast<const unsigned char*>(pictures.back().constData()),
                                              static_cast<std::size_t>(pictures.back().size()), &options);
            row += 13;
        };
        for (const ReportLine& line : report.lines) {
            // On a page change the previous bar run and pies are closed, a blank row is left, and
            // the page title is written in the title format. Each page after the first gets a
            // manual break at its title row.
            if (line.page != group) {
                endBars();
                if (group >= 0) pies(group);
                group = line.page;
                ++row;
                if (group > 0 && row < LXW_ROW_MAX) breaks.push_back(row);
                writeString(row++, 0, report.pages[static_cast<std::size_t>(group)].title, title);
            }
            if (line.kind == ReportLineKind::Bar) {
                if (!inBars) firstBar = row;
                inBars = true;
            } else {
                endBars();
            }
            // A line without cells is written as one text cell from del1. A line with cells goes
            // one cell per column: numbers as numeric cells formatted with the decimals they show,
            // text trimmed of spaces, and empty text left blank.
            if (line.cells.empty()) {
                if (!line.del1.empty()) writeString(row, 0, line.del1, text);
            } else {
                lxw_col_t col = 0;
                for (const ReportCell& cell : line.cells) {
                    if (cell.number) {
                        const std::string shown = Trim(cell.text);
                        writeNumber(row, col, *cell.number, numberFormat(shown));
                    } else {
                        const std::string shown = Trim(cell.text);
                        if (!shown.empty()) writeString(row, col, shown, text);
                    }
                    ++col;
                }
            }
            ++row;
        }
        endBars();
        if (group >= 0) pies(group);
        if (report.info) {
            ++row;
            for (const std::string& line : *report.info)
                writeString(row++, 0, line, text);
        }
        // The sheet keeps at most this many manual page breaks.
        if (breaks.size() > 1023) breaks.resize(1023);
        // libxlsxwriter reads the break list up to a terminating 0. With no breaks the list holds
        // only that 0, and no breaks are set.
        breaks.push_back(0);
        if (breaks.size() > 1) worksheet_set_h_pagebreaks(sheet, breaks.data());
        worksheet_set_paper(sheet, 9);  // A4
        // The sheet is printed one page wide and as many pages tall as needed.
        worksheet_fit_to_pages(sheet, 1, 0);
        const lxw_error error = workbook_close(book);
        // Closing writes the file, and a close error becomes the reason Render returns.
        if (error != LXW_NO_ERROR) return lxw_strerror(error);
        return {};
    }

    static std::string Trim(const std::string& text)
    {
        // Only spaces are trimmed, and an all-space text becomes empty, which the callers skip.
        const auto first = text.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
};

// Escapes the characters that would break HTML text or a double-quoted attribute; every attribute
// written in this file uses double quotes.
std::string Html(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// One self-contained HTML file: a section per page with the text in <pre>, bars and pies as inline
// SVG, the bars at the report's positions.
class HtmlDevice : public ReportDevice {
public:
    std::string_view Name() const override { return "html"; }
    std::string_view Caption() const override { return "Internet (HTML)"; }
    std::string_view NameFilter() const override { return "HTML (*.html *.htm)"; }
    std::string_view Suffix() const override { return "html"; }

protected:
    std::string Render(const Report& report, std::string& out) override
    {
        // One file with its styles inline. Each .bar row is 730 pixels wide, and its parts are
        // placed absolutely at the report's pixel positions.
        out = "<!DOCTYPE html>\n<html lang=\"sv\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Html(report.titleLabel) +
              "</title>\n<style>\n"
              "body{font-family:\"Liberation Mono\",\"Courier New\",monospace;font-size:9pt;margin:1em}\n"
              "section.page{break-before:page;margin-bottom:2em}\n"
              "section.page:first-of-type{break-before:auto}\n"
              ".head{display:flex;justify-content:space-between;width:730px}\n"
              "h2{font-size:16pt;margin:.2em 0 .5em 0}\n"
              "pre{font:inherit;margin:0}\n"
              ".bar{position:relative;height:1.25em;width:730px;white-space:pre}\n"
              ".bar span,.bar svg{position:absolute;top:0}\n"
              ".pies svg{margin-right:1em}\n"
              ".info{font-size:10pt}\n"
              "</style>\n</head>\n<body>\n";
        int group = -1;
        // Consecutive text lines share one <pre>; a bar row or the end of a page group closes it.
        bool inPre = false;
        auto closePre = [&] {
            if (inPre) out += "</pre>\n";
            inPre = false;
        };
        auto endGroup = [&] {
            closePre();
            // Before the first group there is no section to close.
            if (group < 0) return;
            if (report.pies) {
                const ReportPage& page = report.pages[static_cast<std::size_t>(group)];
                const PagePie first = FirstPie(page);
                const PagePie second = SecondPie(page);
                out += "<div class=\"pies\">" + Pie(first.shares, first.title) + Pie(second.shares, second.title) +
                       "</div>\n";
            }
            out += "</section>\n";
        };
        for (const ReportLine& line : report.lines) {
            if (line.page != group) {
                endGroup();
                group = line.page;
                // Each page group is a section with the date and the title label on one line and
                // the page title as h2.
                out += "<section class=\"page\">\n<div class=\"head\"><span>" + Html(report.date) + "</span><span>" +
                       Html(report.titleLabel) + "</span></div>\n<h2>" +
                       Html(report.pages[static_cast<std::size_t>(group)].title) + "</h2>\n";
            }
            if (line.kind == ReportLineKind::Bar) {
                closePre();
                out += Bar(line.bar);
            } else {
                if (!inPre) out += "<pre>";
                inPre = true;
                out += Html(line.del1) + "\n";
            }
        }
        endGroup();
        if (report.info) {
            out += "<pre class=\"info\">";
            for (const std::string& line : *report.info) out += Html(line) + "\n";
            out += "</pre>\n";
        }
        out += "</body>\n</html>\n";
        return {};
    }

private:
    // A pie as inline SVG: the title, the slices from twelve o'clock clockwise, a label by each.
    static std::string Pie(const PieShares& shares, const QString& title)
    {
        static const char* colours[] = {"#009900", "#cc0000", "#0033cc", "#e6be00"};
        constexpr double cx = 160, cy = 120, r = 80;
        std::string svg = "<svg class=\"pie\" width=\"320\" height=\"220\" font-size=\"11\">"
                          "<text x=\"160\" y=\"14\" text-anchor=\"middle\" font-weight=\"bold\">" +
                          Html(title.toStdString()) + "</text>";
        const std::vector<ReportPieSlice> slices = ReportPieSlices(shares);
        double total = 0;
        // Negative shares count as zero, both in the total and in each slice's part.
        for (const ReportPieSlice& slice : slices) total += std::max(0.0f, slice.share);
        // With no slices, or nothing to share, only the empty circle is drawn.
        if (slices.empty() || total <= 0) {
            return svg + "<circle cx=\"160\" cy=\"120\" r=\"80\" fill=\"none\" stroke=\"black\"/></svg>";
        }
        // turn is a fraction of a full circle, measured clockwise from twelve o'clock: 0.25 on
        // radius 80 gives (240, 120), the three o'clock point.
        auto point = [&](double turn, double radius) {
            const double a = 2 * M_PI * turn;
            return std::pair{cx + radius * std::sin(a), cy - radius * std::cos(a)};
        };
        auto number = [](double v) { return QString::number(v, 'f', 1).toStdString(); };
        double start = 0;
        for (const ReportPieSlice& slice : slices) {
            const double part = std::max(0.0f, slice.share) / total;
            const auto [x1, y1] = point(start, r);
            const auto [x2, y2] = point(start + part, r);
            const std::string colour = colours[slice.part];
            // A slice that fills the circle is drawn as a circle, since an arc whose end equals
            // its start draws nothing.
            if (part >= 0.9999) {
                svg += "<circle cx=\"160\" cy=\"120\" r=\"80\" fill=\"" + colour + "\" stroke=\"black\"/>";
            } else {
                // The large-arc flag is set for slices over half the circle, so a part of 0.7
                // sweeps the long way round.
                svg += "<path d=\"M160 120 L" + number(x1) + " " + number(y1) + " A80 80 0 " + (part > 0.5 ? "1" : "0") +
                       " 1 " + number(x2) + " " + number(y2) + " Z\" fill=\"" + colour + "\" stroke=\"black\"/>";
            }
            // Labels sit 14 pixels beyond the rim at the slice's middle; those on the right half
            // start at that point and the others end there. The percentage shown is the slice's
            // own share rounded, not its part of the total.
            const auto [lx, ly] = point(start + part / 2, r + 14);
            svg += "<text x=\"" + number(lx) + "\" y=\"" + number(ly + 4) + "\" text-anchor=\"" +
                   (lx >= cx ? "start" : "end") + "\">" + kPieSliceNames[static_cast<std::size_t>(slice.part)] + " " +
                   std::to_string(std::lround(slice.share)) + "%</text>";
            start += part;
        }
        return svg + "</svg>";
    }

    static std::string Bar(const BarFields& bar)
    {
        const BarDrawing drawing = DrawBar(bar);
        // The SVG starts at kBarX, so the reference lines are placed at their report positions
        // minus kBarX.
        std::string svg = "<svg style=\"left:" + std::to_string(kBarX) + "px\" width=\"" + std::to_string(kBarMaxWidth) +
                          "\" height=\"14\">";
        if (drawing.width > 0)
            svg += "<rect x=\"0\" y=\"2\" width=\"" + std::to_string(drawing.width) + "\" height=\"10\" fill=\"#466eb4\"/>";
        for (int x : kBarReferenceX) {
            const std::string at = std::to_string(x - kBarX);
            svg += "<line x1=\"" + at + "\" y1=\"0\" x2=\"" + at + "\" y2=\"14\" stroke=\"#787878\"/>";
        }
        svg += "</svg>";
        return "<div class=\"bar\"><span style=\"left:" + std::to_string(kBarLabelX) + "px\">" + Html(bar.label) + "</span>" +
               svg + "<span style=\"left:" + std::to_string(kBarPercentX) + "px\">" + Html(drawing.percentText) +
               "</span><span style=\"left:" + std::to_string(kBarRecommendedX) + "px\">" + Html(bar.recommended) +
               "</span></div>\n";
    }
};

// The text form, one report line a line, with the page changes marked.
class TextDevice : public ReportDevice {
public:
    std::string_view Name() const override { return "txt"; }
    std::string_view Caption() const override { return "Text"; }
    std::string_view NameFilter() const override { return "Text (*.txt)"; }
    std::string_view Suffix() const override { return "txt"; }

protected:
    std::string Render(const Report& report, std::string& bytes) override
    {
        bytes = EncodeTextLines(ReportText(report));
        return {};
    }
};

}  // namespace

const std::vector<std::unique_ptr<ReportDevice>>& ReportDevices()
{
    // Built once, on the first call. The devices live for the rest of the program, and
    // FindReportDevice hands out pointers that do not own them.
    static const std::vector<std::unique_ptr<ReportDevice>> devices = [] {
        std::vector<std::unique_ptr<ReportDevice>> list;
        list.push_back(std::make_unique<PdfDevice>());
        list.push_back(std::make_unique<RtfDevice>());
        list.push_back(std::make_unique<XlsxDevice>());
        list.push_back(std::make_unique<HtmlDevice>());
        list.push_back(std::make_unique<TextDevice>());
        return list;
    }();
    return devices;
}

ReportDevice* FindReportDevice(std::string_view name)
{
    // A linear match on Name, such as "xlsx"; an unknown name gives nullptr.
    for (const auto& device : ReportDevices()) {
        if (device->Name() == name) return device.get();
    }
    return nullptr;
}

}  // namespace velmora
