/*
 * Writes and reads the diabetes part of a calculation file: glucose and insulin logs and the two
 * carbohydrate grids, one "/"-separated line per entry or row, each tagged with a "*" keyword.
 * DiabetesLines produces the lines. ReadDiabetesLines splits each line with SlashFields and routes
 * it by its tag to ReadLogLine or ReadGridLine, which keep a running day and row for each log
 * across lines. FindUntimedLogEntries and UntimedLogEntriesQuestion deal with the entries that
 * DiabetesLines leaves out because they have no clock time.
 */
#include "diabetes/diabeteslogs.h"

#include <algorithm>
#include <string_view>

#include "base/numbers.h"
#include "base/text.h"

namespace velmora {
namespace {

// The fields between the "/" separators of a diabetes line.
std::vector<std::string> SlashFields(std::string_view line)
{
    // A trailing "/" gives an empty last field: "*glukos/3/7.30/5.6/" splits into "*glukos", "3",
    // "7.30", "5.6" and "". A line without "/" is one field.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = line.find('/', start);
        if (slash == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            break;
        }
        fields.emplace_back(line.substr(start, slash - start));
        start = slash + 1;
    }
    return fields;
}

int WholeNumber(std::string_view text)
{
    float value = 0;
    // Returns -1 for an unreadable text or one beyond ±1e6, which keeps the int cast in range;
    // fractions are cut toward zero, so "3.7" reads as 3.
    if (!TryParseDecimal(text, value) || value < -1e6f || value > 1e6f) return -1;
    return static_cast<int>(value);
}

// Entries restart at row 1 whenever the day number differs from the previous line's.
void ReadLogLine(DayLogs& logs, std::string_view line, int& previousDay, int& entryRow)
{
    std::vector<std::string> fields = SlashFields(line);
    int day = fields.size() > 1 ? WholeNumber(fields[1]) : -1;
    // Only consecutive lines of the same day fill rows 1, 2, 3 and on; a day that comes back after
    // another day starts again at row 1 and overwrites its earlier entries.
    if (day != previousDay) entryRow = 1;
    previousDay = day;
    // An entry past the 20th of its day is dropped without advancing the row.
    if (day < 0 || day >= static_cast<int>(logs.days.size()) || entryRow > kLogEntriesPerDay) return;
    LogEntry& entry = logs.days[static_cast<std::size_t>(day)][static_cast<std::size_t>(entryRow - 1)];
    entry.time = CutToCapacity(fields.size() > 2 ? fields[2] : "", 8);
    entry.value = CutToCapacity(fields.size() > 3 ? fields[3] : "", 8);
    ++entryRow;
}

template <std::size_t N>
void ReadGridLine(std::array<std::string, N>& grid, std::string_view line)
{
    std::vector<std::string> fields = SlashFields(line);
    int n = fields.size() > 1 ? WholeNumber(fields[1]) : -1;
    // Field 1 is the 1-based row; a row outside 1..N leaves the grid untouched.
    if (n >= 1 && n <= static_cast<int>(N)) grid[static_cast<std::size_t>(n - 1)] = fields.size() > 2 ? fields[2] : "";
}

}  // namespace

std::vector<std::string> DiabetesLines(const DiabetesData& data)
{
    std::vector<std::string> lines;
    auto logLines = [&](const DayLogs& logs, const char* tag) {
        for (std::size_t d = 0; d < logs.days.size(); ++d) {
            for (const LogEntry& entry : logs.days[d]) {
                // Entries without a clock time are not written; each written line holds a 0-based
                // day, the time and the value.
                if (entry.time.empty()) continue;
                lines.push_back(std::string(tag) + std::to_string(d) + "/" + entry.time + "/" + entry.value + "/");
            }
        }
    };
    logLines(data.glucose, "*glukos/");
    logLines(data.insulin, "*insulin/");
    // Empty rows too: the file tells every row, so nothing of a calculation read before stays.
    for (std::size_t n = 0; n < data.mealRatios.size(); ++n) {
        lines.push_back("*kolhydratkvotmaltid/" + std::to_string(n + 1) + "/" + data.mealRatios[n] + "/");
    }
    for (std::size_t n = 0; n < data.hourlyFactors.size(); ++n) {
        lines.push_back("*kolhkvot/" + std::to_string(n + 1) + "/" + data.hourlyFactors[n] + "/");
    }
    return lines;
}

void ReadDiabetesLines(DiabetesData& data, const std::vector<std::string>& lines)
{
    // Earlier files left out empty rows, so one ratio line is enough to tell that the file has them.
    const bool hasRatios = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("*kolhydratkvotmaltid") != std::string::npos ||
               line.find("*kolhkvot") != std::string::npos;
    });
    if (hasRatios) {
        data.mealRatios = {};
        data.hourlyFactors = {};
    }
    // Each log keeps its own day and row, so interleaved glucose and insulin lines do not disturb
    // each other's row count.
    int glucoseDay = -2, glucoseRow = 1, insulinDay = -2, insulinRow = 1;
    for (const std::string& line : lines) {
        // Tags are matched anywhere in the line; log entries that no line names keep what `data`
        // held before.
        if (line.find("*glukos") != std::string::npos) ReadLogLine(data.glucose, line, glucoseDay, glucoseRow);
        else if (line.find("*insulin") != std::string::npos) ReadLogLine(data.insulin, line, insulinDay, insulinRow);
        else if (line.find("*kolhydratkvotmaltid") != std::string::npos) ReadGridLine(data.mealRatios, line);
        else if (line.find("*kolhkvot") != std::string::npos) ReadGridLine(data.hourlyFactors, line);
    }
}

UntimedLogEntries FindUntimedLogEntries(const DiabetesData& data)
{
    UntimedLogEntries untimed;
    for (std::size_t d = 0; d < data.glucose.days.size(); ++d) {
        int onDay = 0;
        // Both logs count toward the same day: a day with one untimed reading and one untimed dose
        // adds 2 to the count and is listed once.
        for (const DayLogs* logs : {&data.glucose, &data.insulin}) {
            for (const LogEntry& entry : logs->days[d]) {
                if (entry.time.empty() && !entry.value.empty()) ++onDay;
            }
        }
        if (onDay == 0) continue;
        untimed.count += onDay;
        untimed.days.push_back(static_cast<int>(d));
    }
    return untimed;
}

std::string UntimedLogEntriesQuestion(const UntimedLogEntries& untimed)
{
    std::string days;
    for (std::size_t i = 0; i < untimed.days.size(); ++i) {
        // Days are written 1-based, joined with ", " and with " och " before the last: days 0, 2
        // and 4 read "1, 3 och 5".
        if (i > 0) days += i + 1 == untimed.days.size() ? " och " : ", ";
        days += std::to_string(untimed.days[i] + 1);
    }
    // The singular wording is used only for a count of exactly one.
    const bool one = untimed.count == 1;
    return std::to_string(untimed.count) +
           (one ? " blodsocker- eller insulinvärde" : " blodsocker- eller insulinvärden") +
           " utan klockslag (dag " + days + ") kan inte sparas i filen.\nVill du spara beräkningen utan " +
           (one ? "det?" : "dem?");
}

}  // namespace velmora
