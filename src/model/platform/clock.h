#pragma once

#include <optional>
#include <string>

namespace velmora {

// Today's date as saved files carry it: "YYYY-MM-DD" in local time.
std::string TodayText();

// Test seam: while one lives, TodayText answers its date. Scoped, so that a test that stops at a
// failed assertion leaves the clock as it found it.
class ScopedToday {
public:
    explicit ScopedToday(std::string today);
    ~ScopedToday();
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;

private:
    std::optional<std::string> m_previous;
};

}  // namespace velmora
