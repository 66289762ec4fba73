/*
 * Supplies the current time through one replaceable clock, turns Unix seconds into calendar fields
 * and measures elapsed time. Local time is made by adding the zone's offset to the Unix time and
 * splitting the sum as if it were UTC; building a fixed clock from a local date runs the same
 * steps backwards.
 */
#include "platform/object/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace wbn::platform {

namespace {
std::shared_ptr<Clock>& CurrentSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long long DaysFromCivil(int y, int m, int d) {
    using namespace std::chrono;
    // The month must be 1 to 12. A day past the month's end runs on into the next: 30 February
    // 2023 counts as 2 March.
    return sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d)))
        .time_since_epoch()
        .count();
}
}  // namespace

std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

DateTime DateTime::FromUnix(double unixSeconds, long offsetSeconds) {
    using namespace std::chrono;
    double shifted = unixSeconds + static_cast<double>(offsetSeconds);
    // Floor, not truncation, keeps the fraction positive before 1970: -0.5 splits into second -1
    // and 500 ms.
    double whole = std::floor(shifted);
    long long secs = static_cast<long long>(whole);
    int millis = static_cast<int>(std::floor((shifted - whole) * 1000.0));
    // A tiny negative time such as -1e-20 has a fraction that rounds to 1.0, giving 1000 here.
    if (millis > 999) millis = 999;
    // Division rounded down, so the rest stays within 0 to 86399: second -1 is day -1 with 86399
    // left, 23:59:59 on 31 December 1969.
    long long days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    long long rest = secs - days * 86400;
    sys_days sd{std::chrono::days(days)};
    year_month_day ymd(sd);
    DateTime dt;
    dt.year = static_cast<int>(ymd.year());
    dt.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    dt.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>((rest % 3600) / 60);
    dt.second = static_cast<int>(rest % 60);
    dt.millisecond = millis;
    // Sunday is 0; 1 January 1970 gives 4, a Thursday.
    dt.dayOfWeek = static_cast<int>(weekday(sd).c_encoding());
    dt.dayOfYear = static_cast<int>(days - DaysFromCivil(dt.year, 1, 1)) + 1;
    return dt;
}

Clock& Clock::Current() { return *CurrentSlot(); }

// Returns the previous clock so the caller can put it back. Null installs a fresh SystemClock, so
// Current always has an object to return. A reference taken from Current earlier lasts only while
// someone still owns that clock.
std::shared_ptr<Clock> Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    auto old = CurrentSlot();
    CurrentSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    return old;
}

double SystemClock::UnixTimestamp() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::LocalNow() const {
    double now = UnixTimestamp();
    std::time_t t = static_cast<std::time_t>(std::floor(now));
    std::tm tm{};
    localtime_r(&t, &tm);
    // The zone's offset at this moment (summer time included), as the platform sees it.
    return DateTime::FromUnix(now, tm.tm_gmtoff);
}

std::shared_ptr<FixedClock> FixedClock::AtLocal(int year, int month, int day, int hour, int minute, int second,
                                                long utcOffsetSeconds) {
    double local = static_cast<double>(DaysFromCivil(year, month, day)) * 86400.0 + hour * 3600.0 + minute * 60.0 +
                   second;
    // FromUnix adds the offset, so it is taken off here: 01:00 on 2 January 1970 at offset 3600 is
    // 90000 local, stored as 86400.
    return std::make_shared<FixedClock>(local - static_cast<double>(utcOffsetSeconds), utcOffsetSeconds);
}

double Stopwatch::MonotonicSeconds() {
    using namespace std::chrono;
    // The starting point is arbitrary; only differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Stopwatch Stopwatch::StartNew() {
    Stopwatch s;
    s.Start();
    return s;
}

void Stopwatch::Start() {
    // Starting a running watch must not move started_, or the time since then would be lost.
    if (running_) return;
    started_ = clock::now();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    // Finished runs add up and pauses do not count: 2 s, a pause, then 1 s reads 3 s.
    banked_ += clock::now() - started_;
    running_ = false;
}

void Stopwatch::Reset() {
    banked_ = clock::duration(0);
    running_ = false;
}

void Stopwatch::Restart() {
    // Reset has to come first, because Start ignores a watch that is running.
    Reset();
    Start();
}

double Stopwatch::ElapsedSeconds() const {
    auto total = banked_;
    // The current run is added to a copy, so reading never disturbs the watch.
    if (running_) total += clock::now() - started_;
    return std::chrono::duration<double>(total).count();
}

}  // namespace wbn::platform
