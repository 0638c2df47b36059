#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace velmora {

// Every file of the program is Windows-1252 text with CR LF line ends; in memory text is UTF-8.
std::string DecodeWindows1252(std::string_view bytes);
// A character Windows-1252 cannot hold becomes "?" and sets *lossy.
std::string EncodeWindows1252(std::string_view utf8, bool* lossy = nullptr);
// The same, added to the end of out.
void AppendWindows1252(std::string& out, std::string_view utf8, bool* lossy = nullptr);

// The nutrient names file keeps its nine national letters in the DOS code page; this maps them
// to Windows-1252 bytes and lets every other byte pass.
std::string DosToAnsiLine(std::string_view bytes);

// Lines longer than this end a read: no file of the program has them.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Text of the program's files: no NUL byte and no byte that Windows-1252 leaves undefined.
bool IsWindows1252Text(std::string_view bytes);

// Finds where the lines of a text end, at a CR or an LF, in one linear pass however the finds are
// asked for: each of the two bytes is looked for with memchr, far quicker than byte by byte.
class LineEnds {
public:
    explicit LineEnds(std::string_view text) : m_text(text), m_cr(Find('\r', 0)), m_lf(Find('\n', 0)) {}
    // The first CR or LF at or after from; npos when there is none.
    std::size_t Next(std::size_t from)
    {
        if (m_cr < from) m_cr = Find('\r', from);
        if (m_lf < from) m_lf = Find('\n', from);
        return m_cr < m_lf ? m_cr : m_lf;
    }

private:
    std::size_t Find(char c, std::size_t from) const
    {
        if (from >= m_text.size()) return std::string_view::npos;
        const void* hit = std::memchr(m_text.data() + from, c, m_text.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - m_text.data()) : std::string_view::npos;
    }

    std::string_view m_text;
    std::size_t m_cr, m_lf;
};

struct TextReadOptions {
    bool dosCodePage = false;
    std::size_t maxLineBytes = kMaxLineBytes;
    // A file that is not text (IsWindows1252Text) gives an error and no lines.
    bool textOnly = false;
};

// Splits on CR LF (a lone LF or CR also ends a line) and decodes each line. A missing file, a
// read error or an overlong line gives an error; the lines read before it stay in `lines`.
Status ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                     const TextReadOptions& options = {});
void SplitTextLines(std::string_view bytes, std::vector<std::string>& lines, const TextReadOptions& options,
                    bool* overlong = nullptr);

// Replaces the file atomically: a temporary file beside it is written, checked, flushed and renamed
// over the target. On any failure the old file is left exactly as it was and no temporary file stays.
Status SaveFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Each line ended by CR LF, Windows-1252. *lossy tells that a character had to be written as "?".
std::string EncodeTextLines(const std::vector<std::string>& lines, bool* lossy = nullptr);
Status WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      bool* lossy = nullptr);

// Test seam: while one lives, SaveFileAtomic fails once this many bytes have been written, as on
// a full disk. Scoped, so that a test that stops at a failed assertion leaves saving working.
class ScopedSaveFailure {
public:
    explicit ScopedSaveFailure(long long afterBytes);
    ~ScopedSaveFailure();
    ScopedSaveFailure(const ScopedSaveFailure&) = delete;
    ScopedSaveFailure& operator=(const ScopedSaveFailure&) = delete;

private:
    long long m_previous;
};

}  // namespace velmora
