#pragma once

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
