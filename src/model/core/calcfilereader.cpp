#include "core/calcfilereader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/calcfile.h"
#include "core/workspace.h"
#include "platform/textfile.h"

namespace velmora {
namespace {

constexpr std::size_t kHeaderLines = 12;
constexpr int kMealEnds = kDays * kMeals;
constexpr std::size_t kOldFormatLines = std::size_t{kDays} * kMeals * 30 * 2;
// Far more diabetes lines than any calculation writes (21 days of 20 glucose and 20 insulin entries
// and the two grids).
constexpr std::size_t kMaxDiabetesLines = 8192;

bool Contains(std::string_view line, std::string_view what)
{
    return line.find(what) != std::string_view::npos;
}

// Keeps the lines of a current-format file that ReadCurrentCalculation would use, counting meals as
// it counts them.
class CurrentFormatLines {
public:
    explicit CurrentFormatLines(std::vector<std::string>& out) : m_out(out) {}

    void Take(std::string&& line)
    {
        if (m_header < kHeaderLines) {
            ++m_header;
            m_out.push_back(std::move(line));
            return;
        }
        if (m_expectAmount) {
            m_expectAmount = false;
            if (m_keepAmount) m_out.push_back(std::move(line));
            m_droppedCode.reset();
            return;
        }
        if (!line.empty() && line[0] == '*') {
            const bool log = Contains(line, "*glukos") || Contains(line, "*insulin");
            const bool grid = !log && (Contains(line, "*kolhydratkvotmaltid") || Contains(line, "*kolhkvot"));
            if (log || grid) {
                if (m_diabetes < kMaxDiabetesLines) {
                    ++m_diabetes;
                    m_out.push_back(std::move(line));
                } else if (grid && m_mealEnds < kMealEnds) {
                    // Dropped, it still ends a meal, as the reader counts it.
                    m_out.emplace_back("*");
                }
                if (grid) ++m_mealEnds;
                m_rows = 0;
                return;
            }
            // Meal ends past the last day change nothing: the rows after them are dropped anyway.
            if (m_mealEnds < kMealEnds) m_out.push_back(std::move(line));
            ++m_mealEnds;
            m_rows = 0;
            return;
        }
        ++m_rows;
        m_expectAmount = true;
        m_keepAmount = m_mealEnds < kMealEnds && m_rows <= kLastRow;
        if (m_keepAmount)
            m_out.push_back(std::move(line));
        else
            m_droppedCode = std::move(line);
    }

    // A file that ends inside a dropped row still ends inside a row for the reader.
    void Finish()
    {
        if (m_droppedCode) m_out.push_back(std::move(*m_droppedCode));
    }

    bool Exhausted() const { return m_mealEnds >= kMealEnds && m_diabetes >= kMaxDiabetesLines; }

private:
    std::vector<std::string>& m_out;
    std::size_t m_header = 0;
    bool m_expectAmount = false;
    bool m_keepAmount = false;
    std::optional<std::string> m_droppedCode;
    int m_mealEnds = 0;
    int m_rows = 0;
    std::size_t m_diabetes = 0;
};

// Decides the format from the first line, as IsOldFormat does: "0" (or what reads as 0) is the old
// format, "199" the current one; any other first line is old only when the file has exactly the old
// format's number of lines, so those lines wait until that is known.
class CalculationLines {
public:
    explicit CalculationLines(std::vector<std::string>& out) : m_out(out), m_current(out) {}

    void Take(std::string&& line)
    {
        if (m_format == Format::Unknown) {
            std::vector<std::string> first{line};
            if (IsOldFormat(first))
                m_format = Format::Old;
            else if (line == "199")
                m_format = Format::Current;
            else
                m_format = Format::Undecided;
        }
        switch (m_format) {
        case Format::Old:
            if (m_out.size() < kOldFormatLines) m_out.push_back(std::move(line));
            break;
        case Format::Current:
            m_current.Take(std::move(line));
            break;
        case Format::Undecided:
            m_out.push_back(std::move(line));
            if (m_out.size() > kOldFormatLines) {
                std::vector<std::string> waiting = std::move(m_out);
                m_out.clear();
                m_format = Format::Current;
                for (std::string& kept : waiting)
                    m_current.Take(std::move(kept));
            }
            break;
        case Format::Unknown:
            break;
        }
    }

    void Finish()
    {
        if (m_format == Format::Current) m_current.Finish();
    }

    bool Exhausted() const
    {
        return (m_format == Format::Old && m_out.size() >= kOldFormatLines) ||
               (m_format == Format::Current && m_current.Exhausted());
    }

private:
    enum class Format { Unknown, Old, Current, Undecided };
    std::vector<std::string>& m_out;
    CurrentFormatLines m_current;
    Format m_format = Format::Unknown;
};

std::string TooLargeMessage(const std::filesystem::path& path)
{
    return "Filen " + path.string() + " är större än " + std::to_string(kMaxCalculationFileBytes >> 20) +
           " MB och kan inte vara en beräkning.";
}

} // namespace

std::optional<std::string> CalculationFileTooLarge(const std::filesystem::path& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size <= kMaxCalculationFileBytes) return std::nullopt;
    return TooLargeMessage(path);
}

Status ReadCalculationFileLines(const std::filesystem::path& path, std::vector<std::string>& lines)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxCalculationFileBytes) return Status::Error(TooLargeMessage(path));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Error("Kan inte öppna " + path.string());
    // A row is two lines of about ten bytes each; room for them at once saves moving the lines as
    // the list grows (a full calculation has 75,000).
    if (!error) lines.reserve(std::min<std::uintmax_t>(size / 10, kOldFormatLines + kDays * kMeals * 2 * kRowsPerMeal));

    CalculationLines kept(lines);
    std::string pending; // the bytes of a line not ended yet
    bool lastWasCr = false;
    std::uintmax_t total = 0;
    std::array<char, 64 * 1024> buffer;
    auto fail = [&](Status status) {
        lines.clear();
        return status;
    };
    while (!kept.Exhausted() && (in.read(buffer.data(), buffer.size()) || in.gcount() > 0)) {
        const std::string_view chunk(buffer.data(), static_cast<std::size_t>(in.gcount()));
        total += chunk.size();
        if (total > kMaxCalculationFileBytes)
            return fail(Status::Error("Filen " + path.string() + " är för stor för en beräkning."));
        if (!IsWindows1252Text(chunk)) return fail(Status::Error("Ingen textfil: " + path.string()));
        LineEnds ends(chunk);
        std::size_t start = 0;
        while (start < chunk.size()) {
            if (lastWasCr && chunk[start] == '\n') ++start;
            lastWasCr = false;
            if (start == chunk.size()) break;
            std::size_t end = std::min(ends.Next(start), chunk.size());
            const std::string_view piece = chunk.substr(start, end - start);
            if (pending.size() + piece.size() > kMaxLineBytes) {
                kept.Finish();
                return Status::Error("För lång rad i " + path.string());
            }
            if (end == chunk.size()) {
                pending += piece;
                break;
            }
            // A line that lies whole in the chunk is decoded from it directly.
            if (pending.empty()) {
                kept.Take(DecodeWindows1252(piece));
            } else {
                pending += piece;
                kept.Take(DecodeWindows1252(pending));
                pending.clear();
            }
            lastWasCr = chunk[end] == '\r';
            start = end + 1;
        }
    }
    if (in.bad()) {
        kept.Finish();
        return Status::Error("Läsfel i " + path.string());
    }
    if (!pending.empty()) kept.Take(DecodeWindows1252(pending));
    kept.Finish();
    return Status::Ok();
}

} // namespace velmora
