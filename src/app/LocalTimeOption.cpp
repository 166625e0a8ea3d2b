// Reading the fields with from_chars and checking the date against the calendar (days per month, leap
// years) with std::chrono.
#include "app/LocalTimeOption.h"

#include <charconv>
#include <chrono>
#include <iterator>

namespace SixDiceApp {
namespace {

bool IsRealDate(int year, int month, int day) {
    // Range first: chrono's month and day keep only a byte of what they are given.
    if (year < LOCAL_TIME_MIN_YEAR || year > LOCAL_TIME_MAX_YEAR || month < 1 || month > 12 || day < 1 ||
        day > 31) {
        return false;
    }
    return std::chrono::year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

} // namespace

std::optional<engine::LocalDateTime> ParseLocalTimeOption(std::string_view text) {
    engine::LocalDateTime time;
    int* fields[] = {&time.year, &time.month, &time.day, &time.hour, &time.minute, &time.second};
    const char separators[] = {'-', '-', ' ', ':', ':'};
    std::size_t at = 0;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) {
            if (at >= text.size() && i == 5) {
                break;
            }
            if (at >= text.size() || text[at] != separators[i - 1]) {
                return std::nullopt;
            }
            ++at;
        }
        const auto parsed = std::from_chars(text.data() + at, text.data() + text.size(), *fields[i]);
        if (parsed.ec != std::errc{}) {
            return std::nullopt;
        }
        at = static_cast<std::size_t>(parsed.ptr - text.data());
    }
    const bool valid = at == text.size() && IsRealDate(time.year, time.month, time.day) && time.hour >= 0 &&
                       time.hour < 24 && time.minute >= 0 && time.minute < 60 && time.second >= 0 &&
                       time.second < 60;
    return valid ? std::optional(time) : std::nullopt;
}

} // namespace SixDiceApp
