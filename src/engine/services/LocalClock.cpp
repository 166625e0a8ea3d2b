// Local time from the system clock, and the manual clock for tests.
#include "engine/services/LocalClock.h"

#include <ctime>

namespace engine {

using namespace std::chrono;

// Moves between calendar fields and a count of milliseconds, where the sys_time stands for local
// time rather than UTC once an offset has been added. The system clock shifts the current instant
// by its offset and then splits it into fields. The manual clock goes from fields to a point, adds
// the duration and splits again under its mutex, so carries into the next day, month or leap day
// come from the calendar types.
LocalDateTime ToLocalDateTime(sys_time<milliseconds> time) {
    // Floor rounds towards the past, so the time of day stays non-negative before 1970: -1 ms
    // gives 31 December 1969, 23:59:59.999.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<int>(clock.subseconds().count())};
}

sys_time<milliseconds> ToTimePoint(const LocalDateTime& dateTime) {
    const sys_days day{year{dateTime.year} / month{static_cast<unsigned>(dateTime.month)} /
                       std::chrono::day{static_cast<unsigned>(dateTime.day)}};
    // Plain addition, so an hour of 25 lands on 01:00 the next day.
    return day + hours{dateTime.hour} + minutes{dateTime.minute} + seconds{dateTime.second} +
           milliseconds{dateTime.millisecond};
}

LocalDateTime SystemLocalClock::Now() const {
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    if (utcOffset_) {
        return ToLocalDateTime(now + *utcOffset_);
    }
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the zone's offset at that instant, summer time included.
    return ToLocalDateTime(now + std::chrono::seconds{local.tm_gmtoff});
}

LocalDateTime ManualLocalClock::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void ManualLocalClock::Set(LocalDateTime now) {
    std::lock_guard lock(mutex_);
    now_ = now;
}

void ManualLocalClock::Advance(milliseconds duration) {
    std::lock_guard lock(mutex_);
    now_ = ToLocalDateTime(ToTimePoint(now_) + duration);
}

} // namespace engine
