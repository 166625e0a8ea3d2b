// The text of `--local-time`: "YYYY-MM-DD HH:MM" (seconds optional), a real calendar date in a year
// the clock conversions and the game's dates handle.
#pragma once

#include "engine/services/LocalClock.h"

#include <optional>
#include <string_view>

namespace SixDiceApp {

inline constexpr int LOCAL_TIME_MIN_YEAR = 1970;
inline constexpr int LOCAL_TIME_MAX_YEAR = 9999;

// Empty when the text is not such a date-time.
std::optional<engine::LocalDateTime> ParseLocalTimeOption(std::string_view text);

} // namespace SixDiceApp
