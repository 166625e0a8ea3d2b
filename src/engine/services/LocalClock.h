// The local wall clock and time zone, injectable so that tests can pin the date and hour.
#pragma once

#include <chrono>
#include <compare>
#include <mutex>
#include <optional>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend constexpr auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime Now() const = 0;
};

// The system clock in the process's time zone (TZ), or at a fixed offset from UTC when one is given.
class SystemLocalClock final : public LocalClock {
public:
    explicit SystemLocalClock(std::optional<std::chrono::minutes> utcOffset = std::nullopt)
        : utcOffset_(utcOffset) {}
    LocalDateTime Now() const override;

private:
    std::optional<std::chrono::minutes> utcOffset_;
};

// A clock that shows what it is set to, and moves only when told. Readable from any thread (an SDK
// callback may time-stamp a log line while the main thread moves the clock).
class ManualLocalClock final : public LocalClock {
public:
    explicit ManualLocalClock(LocalDateTime now = {}) : now_(now) {}
    LocalDateTime Now() const override;
    void Set(LocalDateTime now);
    void Advance(std::chrono::milliseconds duration);

private:
    mutable std::mutex mutex_;
    LocalDateTime now_;
};

// Calendar conversions between a date-time and a point on a clock that has no time zone.
LocalDateTime ToLocalDateTime(std::chrono::sys_time<std::chrono::milliseconds> time);
std::chrono::sys_time<std::chrono::milliseconds> ToTimePoint(const LocalDateTime& dateTime);

} // namespace engine
