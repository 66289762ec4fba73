#pragma once
// Wall clocks and a stopwatch.
//
// Clock::Current() answers "what time is it": the device's local date and time
// (award dates, the wall clock prop), the UTC date and time, and the Unix time
// stamp in seconds. Tests install a FixedClock. Stopwatch measures real elapsed
// time on the monotonic clock, unaffected by changes of the wall clock.
#include <chrono>
#include <memory>
#include <string>

namespace wbn::platform {

struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59 (60 on a leap second)
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
    int dayOfYear = 1;  // 1..366

    // "2024-03-05 14:07:09", for logs and file names.
    std::string ToString() const;
    bool operator==(const DateTime&) const = default;

    // The calendar date and time of a Unix time stamp (seconds since 1970-01-01 UTC),
    // shifted by `offsetSeconds` (a time zone's offset from UTC).
    static DateTime FromUnix(double unixSeconds, long offsetSeconds = 0);
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC, with fractions.
    virtual double UnixTimestamp() const = 0;
    // The device's local date and time.
    virtual DateTime LocalNow() const = 0;
    DateTime UtcNow() const { return DateTime::FromUnix(UnixTimestamp()); }

    static Clock& Current();
    // Installs the clock the game reads; none goes back to the system clock. Returns the previous one.
    static std::shared_ptr<Clock> SetCurrent(std::shared_ptr<Clock> clock);
};

// The device's clock, in its own time zone.
class SystemClock : public Clock {
public:
    double UnixTimestamp() const override;
    DateTime LocalNow() const override;
};

// A clock that shows what it is told: a Unix time stamp, seen from a fixed offset from UTC.
class FixedClock : public Clock {
public:
    explicit FixedClock(double unixSeconds = 0, long utcOffsetSeconds = 0)
        : unix_(unixSeconds), offset_(utcOffsetSeconds) {}
    // The local date and time given directly (the UTC time follows from the offset).
    static std::shared_ptr<FixedClock> AtLocal(int year, int month, int day, int hour, int minute, int second = 0,
                                               long utcOffsetSeconds = 0);
    void Set(double unixSeconds) { unix_ = unixSeconds; }
    void Advance(double seconds) { unix_ += seconds; }
    double UnixTimestamp() const override { return unix_; }
    DateTime LocalNow() const override { return DateTime::FromUnix(unix_, offset_); }

private:
    double unix_;
    long offset_;
};

// Real elapsed time on the monotonic clock.
class Stopwatch {
public:
    // Seconds on the monotonic clock since an arbitrary fixed point.
    static double MonotonicSeconds();
    static Stopwatch StartNew();

    void Start();    // runs on from where it stands
    void Stop();     // holds the elapsed time
    void Reset();    // stopped, at zero
    void Restart();  // at zero, running
    bool IsRunning() const { return running_; }
    double ElapsedSeconds() const;
    long long ElapsedMilliseconds() const { return static_cast<long long>(ElapsedSeconds() * 1000.0); }

private:
    using clock = std::chrono::steady_clock;
    clock::time_point started_{};
    clock::duration banked_{0};
    bool running_ = false;
};

}  // namespace wbn::platform
