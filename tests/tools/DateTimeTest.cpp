// Unix time to wall-clock date-time and back, in zones set through POSIX TZ strings.
#include "tools/EncryptionCode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>

namespace SixDiceGame {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The time of day is a plain duration added to local midnight, so it can be negative or carry
// fractions: 1970-01-01 with 8h - 1500ms gives 07:59:58.5. No zone enters into it, which keeps the
// expected values independent of TZ.
constexpr LocalTimePoint WallClock(year_month_day day, microseconds timeOfDay) {
    return LocalTimePoint{local_days{day}} + timeOfDay;
}

// Runs every test in UTC+8 and gives the process its own zone back afterwards.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // getenv returns null when TZ is unset and otherwise points into the environment, which
        // setenv may overwrite. The text is therefore copied before UseZone runs.
        if (const char* zone = std::getenv("TZ")) {
            savedZone_ = zone;
        }
        // POSIX offsets count westward, so the minus sign in CST-8 means eight hours ahead of UTC.
        UseZone("CST-8");
    }
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            // An unset TZ is not the same as an empty one, so a variable that was missing before
            // the test has to be removed again.
            unsetenv("TZ");
        }
        tzset();
    }
    static void UseZone(const char* zone) {
        // setenv changes the environment alone; tzset then makes the C library read the zone
        // again.
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> savedZone_;
};

TEST_F(DateTimeTest, UnixTimeShiftsByTheZoneOffsetAtTheEpoch) {
    struct Case {
        const char* zone;
        std::int64_t timeStamp;
        LocalTimePoint expected;
    };
    // 1'700'000'000 is 22:13:20 on 14 November in UTC, so the eight hours also move the date. In
    // the New York style zone, 12:00 UTC in July gives 7:00 and not the 8:00 of summer time.
    const Case cases[] = {
        {"CST-8", 0, WallClock(1970y / 1 / 1, 8h)},
        {"CST-8", 1'700'000'000, WallClock(2023y / 11 / 15, 6h + 13min + 20s)},
        {"UTC0", 0, WallClock(1970y / 1 / 1, 0h)},
        // The epoch fell in winter there, so a summer time keeps the winter offset of -5 h.
        {"EST5EDT,M3.2.0,M11.1.0", 1'625'140'800, WallClock(2021y / 7 / 1, 7h)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        UseZone(c.zone);
        EXPECT_EQ(EncryptionCode::GetDateTime(c.timeStamp), c.expected);
    }
}

TEST_F(DateTimeTest, BothDirectionsAreInverseInUtc8) {
    // -28'800 is local midnight at the start of 1970, and the last value is the final second of
    // year 9999 in UTC+8.
    for (const std::int64_t timeStamp : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-28'800},
                                         std::int64_t{1'700'000'000}, std::int64_t{253'402'271'999}}) {
        SCOPED_TRACE(timeStamp);
        EXPECT_EQ(EncryptionCode::GetDateTime(EncryptionCode::GetDateTime(timeStamp)), timeStamp);
    }
}

TEST_F(DateTimeTest, DateTimeRoundsHalfSecondsToEven) {
    struct Case {
        microseconds timeOfDay;
        std::int64_t expected;
    };
    // 8h on that day is timestamp 0. An exact half goes to the even neighbour, so 1.5 and 2.5 both
    // give 2, while one microsecond more than 2.5 gives 3.
    const Case cases[] = {
        {8h, 0},         {8h + 500ms, 0},   {8h + 1500ms, 2}, {8h + 2500ms, 2}, {8h + 2500001us, 3},
        {8h - 500ms, 0}, {8h - 1500ms, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeOfDay.count());
        EXPECT_EQ(EncryptionCode::GetDateTime(WallClock(1970y / 1 / 1, c.timeOfDay)), c.expected);
    }
}

TEST_F(DateTimeTest, DateTimeOfExtremeValuesDoesNotOverflow) {
    // Taking the eight-hour offset from the smallest value would pass the end of the range and
    // wrap, which the sign check would show.
    EXPECT_LT(EncryptionCode::GetDateTime(LocalTimePoint::min()), 0);
    EXPECT_GT(EncryptionCode::GetDateTime(LocalTimePoint::max()), 0);
}

TEST_F(DateTimeTest, UnixTimeOutsideYears1To9999Throws) {
    constexpr std::int64_t LAST = 253'402'271'999;  // 9999-12-31 23:59:59 in UTC+8
    constexpr std::int64_t FIRST = -62'135'625'600; // 0001-01-01 00:00:00 in UTC+8
    EXPECT_EQ(EncryptionCode::GetDateTime(LAST), WallClock(9999y / 12 / 31, 23h + 59min + 59s));
    EXPECT_EQ(EncryptionCode::GetDateTime(FIRST), WallClock(1y / 1 / 1, 0h));
    // One second beyond either end must throw. The two int64 limits also need the range check to
    // come before any offset is added, since that sum would overflow.
    for (const std::int64_t timeStamp : {LAST + 1, FIRST - 1, std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(timeStamp);
        EXPECT_THROW(EncryptionCode::GetDateTime(timeStamp), std::out_of_range);
    }
}

} // namespace
} // namespace SixDiceGame
