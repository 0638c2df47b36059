#include <xlsxwriter.h>

#include <string>
#include <unistd.h>

#include "base/safetext.h"
#include "statistics/statistics.h"

namespace velmora {

Status WriteStatisticsWorkbook(const std::filesystem::path& path, const StatisticsTable& table, bool* cut)
{
    // Written beside the target and renamed over it, so that a failure leaves the old file alone.
    const std::string temporary =
        (path.parent_path() / (path.filename().string() + ".tmp" + std::to_string(::getpid()))).string();
    std::error_code ignored;

    lxw_workbook* workbook = workbook_new(temporary.c_str());
    if (!workbook) {
        std::filesystem::remove(temporary, ignored);
        return Status::Error("Kan inte skriva filen " + path.string());
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "statistik");
    lxw_error failure = LXW_NO_ERROR;
    // What the sheet cannot hold is cut to its limits (rows, columns, characters of a cell); the
    // caller is told, so that nothing goes missing unsaid.
    bool wasCut = table.lines.size() > LXW_ROW_MAX;
    for (std::size_t r = 0; r < table.lines.size() && r < LXW_ROW_MAX && failure == LXW_NO_ERROR; ++r) {
        const StatisticsLine& line = table.lines[r];
        if (line.size() > LXW_COL_MAX) wasCut = true;
        for (std::size_t c = 0; c < line.size() && c < LXW_COL_MAX && failure == LXW_NO_ERROR; ++c) {
            const StatisticsCell& cell = line[c];
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            if (cell.number) {
                failure = worksheet_write_number(sheet, row, col, *cell.number, nullptr);
            } else if (!cell.text.empty()) {
                failure = worksheet_write_string(sheet, row, col, SheetCellText(cell.text, &wasCut).c_str(),
                                                 nullptr);
            }
        }
    }
    if (cut) *cut = wasCut;
    const lxw_error closed = workbook_close(workbook);
    if (failure == LXW_NO_ERROR) failure = closed;
    if (failure != LXW_NO_ERROR) {
        std::filesystem::remove(temporary, ignored);
        return Status::Error("Kan inte skriva filen " + path.string() + ": " + lxw_strerror(failure));
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::filesystem::remove(temporary, ignored);
        return Status::Error("Kan inte skriva filen " + path.string());
    }
    return Status::Ok();
}

}  // namespace velmora
