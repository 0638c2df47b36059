#include <xlsxwriter.h>

#include <string>
#include <unistd.h>

#include "statistics/statistics.h"

namespace velmora {

Status WriteStatisticsWorkbook(const std::filesystem::path& path, const StatisticsTable& table)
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
    for (std::size_t r = 0; r < table.lines.size() && failure == LXW_NO_ERROR; ++r) {
        if (r >= LXW_ROW_MAX) {
            failure = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
            break;
        }
        const StatisticsLine& line = table.lines[r];
        for (std::size_t c = 0; c < line.size() && failure == LXW_NO_ERROR; ++c) {
            if (c >= LXW_COL_MAX) {
                failure = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
                break;
            }
            const StatisticsCell& cell = line[c];
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            if (cell.number) {
                failure = worksheet_write_number(sheet, row, col, *cell.number, nullptr);
            } else if (!cell.text.empty()) {
                failure = worksheet_write_string(sheet, row, col, cell.text.c_str(), nullptr);
            }
        }
    }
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
