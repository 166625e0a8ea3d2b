// The text of --local-time: the calendar decides which dates exist, and the years stay in 1970..9999.
#include "app/LocalTimeOption.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LocalDateTime;
using SixDiceApp::ParseLocalTimeOption;

// The parser answers with a full date or with nullopt, never with a date moved to the nearest real
// one.
TEST(LocalTimeOption, RealDatesInTheYearRangeAreTakenAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<LocalDateTime> expected;
    };
    // The cases sit on both sides of each limit: 9999-12-31 23:59:59 is taken and 10000-01-01
    // 00:00 is not. Seconds may be left out and then count as 0, but the time itself may not, and
    // a single trailing space is enough to refuse the text.
    const std::vector<Case> cases = {
        {"2026-01-03 20:00", LocalDateTime{2026, 1, 3, 20, 0, 0, 0}},
        {"2024-02-29 23:59:59", LocalDateTime{2024, 2, 29, 23, 59, 59, 0}}, // a leap year
        {"2000-02-29 06:00", LocalDateTime{2000, 2, 29, 6, 0, 0, 0}},       // divisible by 400
        {"2026-12-31 12:30", LocalDateTime{2026, 12, 31, 12, 30, 0, 0}},
        {"1970-01-01 00:00", LocalDateTime{1970, 1, 1, 0, 0, 0, 0}},
        {"9999-12-31 23:59:59", LocalDateTime{9999, 12, 31, 23, 59, 59, 0}},
        {"2023-02-29 10:00", std::nullopt}, // not a leap year
        {"2100-02-29 10:00", std::nullopt}, // divisible by 100 only
        {"2026-02-30 10:00", std::nullopt},
        {"2026-04-31 10:00", std::nullopt},
        {"2026-01-257 10:00", std::nullopt}, // 257 would wrap to 1 in a byte
        {"2026-13-01 10:00", std::nullopt},
        {"2026-01-00 10:00", std::nullopt},
        {"1969-12-31 23:59", std::nullopt},
        {"10000-01-01 00:00", std::nullopt},
        {"99999-01-01 10:00", std::nullopt},
        {"0000-01-01 10:00", std::nullopt},
        {"2026-01-01 24:00", std::nullopt},
        {"2026-01-01 10:60", std::nullopt},
        {"2026-01-01 10:00:60", std::nullopt},
        {"2026-01-01", std::nullopt},
        {"2026-01-01 10:00 ", std::nullopt},
        {"2026/01/01 10:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing optionals checks presence and value at once: a date returned where nullopt is
        // expected fails, and so does a date with one wrong field.
        EXPECT_EQ(ParseLocalTimeOption(c.text), c.expected);
    }
}

} // namespace
