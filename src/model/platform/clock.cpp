/*
 * Gives today's local date as YYYY-MM-DD unless a ScopedToday is alive. Each ScopedToday keeps the
 * override it replaced and restores it when destroyed, so nested scopes unwind in order.
 */
#include "platform/clock.h"

#include <ctime>

namespace velmora {
namespace {

std::optional<std::string> g_today;

}  // namespace

std::string TodayText()
{
    if (g_today) return *g_today;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
    return buffer;
}

ScopedToday::ScopedToday(std::string today) : m_previous(std::move(g_today)) { g_today = std::move(today); }

ScopedToday::~ScopedToday() { g_today = std::move(m_previous); }

}  // namespace velmora
