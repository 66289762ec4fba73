// The wall clocks (local and UTC, injectable) and the monotonic stopwatch.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>

#include "platform/object/Clock.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;

struct CivilCase {
    const char* name;
    double unix;
    long offset;
    // In order: year, month, day, hour, minute, second, millisecond, weekday counted from Sunday
    // as 0, and day of the year counted from 1. The epoch, a Thursday, therefore ends in 4, 1.
    DateTime expected;
};

class CivilTime : public ::testing::TestWithParam<CivilCase> {};

TEST_P(CivilTime, FromUnixGivesTheCalendarDateAndTime) {
    const auto& c = GetParam();
    // The offset is in seconds east of UTC and is added before the split into fields: 1701819000
    // is 23:30 on the 5th, and 7200 more makes it 01:30 on the 6th. Times before 1970 must round
    // down to the day, so -1 is the last second of 1969 and not a negative time on 1 January.
    DateTime d = DateTime::FromUnix(c.unix, c.offset);
    EXPECT_EQ(d, c.expected) << d.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CivilTime,
    ::testing::Values(
        CivilCase{"Epoch", 0, 0, {1970, 1, 1, 0, 0, 0, 0, 4, 1}},
        CivilCase{"LeapDay", 951782400.5, 0, {2000, 2, 29, 0, 0, 0, 500, 2, 60}},
        CivilCase{"EndOfLeapYear", 1735689599, 0, {2024, 12, 31, 23, 59, 59, 0, 2, 366}},
        // 2023-12-05 23:30 UTC seen from UTC+2 is already the 6th.
        CivilCase{"OffsetCrossesMidnight", 1701819000, 7200, {2023, 12, 6, 1, 30, 0, 0, 3, 340}},
        CivilCase{"BeforeTheEpoch", -1, 0, {1969, 12, 31, 23, 59, 59, 0, 3, 365}},
        CivilCase{"WestOfUtc", 1701819000, -5 * 3600, {2023, 12, 5, 18, 30, 0, 0, 2, 339}}),
    wbn::testing::CaseName());

TEST(FixedClockTest, ShowsTheLocalDateAndTimeItIsGiven) {
    // The fields are local time at one hour east of UTC, so 15:30 here is 14:30 in UTC.
    auto clock = FixedClock::AtLocal(2023, 5, 12, 15, 30, 0, 3600);
    DateTime local = clock->LocalNow();
    EXPECT_EQ(local.year, 2023);
    EXPECT_EQ(local.month, 5);
    EXPECT_EQ(local.day, 12);
    EXPECT_EQ(local.hour, 15);
    EXPECT_EQ(local.minute, 30);
    EXPECT_EQ(clock->UtcNow().hour, 14);
    // Nine hours on from 15:30 is 00:30, which checks that the date moves along with the hour.
    clock->Advance(9 * 3600);
    EXPECT_EQ(clock->LocalNow().day, 13);
    EXPECT_EQ(clock->LocalNow().hour, 0);
}

TEST(ClockCurrent, IsTheSystemClockUnlessReplaced) {
    // A billion seconds after the epoch falls in September 2001, far from the real date, so the
    // year shows which clock answered.
    auto fixed = std::make_shared<FixedClock>(1e9);
    auto previous = Clock::SetCurrent(fixed);
    EXPECT_EQ(Clock::Current().UnixTimestamp(), 1e9);
    EXPECT_EQ(Clock::Current().UtcNow().year, 2001);
    // A null clock brings the system clock back; it does not leave the program without one.
    Clock::SetCurrent(nullptr);
    // The system clock agrees with the C library's, in UTC and in the local zone.
    const std::time_t now = std::time(nullptr);
    // The two clocks are read one after the other, so they may differ a little; five seconds
    // leaves room for a slow machine.
    EXPECT_NEAR(Clock::Current().UnixTimestamp(), static_cast<double>(now), 5.0);
    std::tm tm{};
    localtime_r(&now, &tm);
    DateTime local = Clock::Current().LocalNow();
    EXPECT_EQ(local.year, tm.tm_year + 1900);
    EXPECT_EQ(local.month, tm.tm_mon + 1);
    EXPECT_EQ(local.day, tm.tm_mday);
    EXPECT_EQ(local.hour, tm.tm_hour);
    // The current clock is shared by the whole process, so the one found at the start goes back
    // for the tests that follow.
    Clock::SetCurrent(previous);
}

TEST(StopwatchTest, CountsOnlyWhileRunning) {
    Stopwatch w;
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(w.ElapsedSeconds(), 0.0);
    w.Start();
    const double a = w.ElapsedSeconds();
    const double b = w.ElapsedSeconds();
    // Equal is allowed, as two reads in a row can fall within one tick of the clock.
    EXPECT_GE(b, a);
    w.Stop();
    const double held = w.ElapsedSeconds();
    EXPECT_EQ(w.ElapsedSeconds(), held);  // stopped: stands still
    w.Start();
    EXPECT_GE(w.ElapsedSeconds(), held);  // goes on from where it stood
    // Reset both clears the time and stops the watch, while Restart below leaves it running even
    // though it was stopped before.
    w.Reset();
    EXPECT_EQ(w.ElapsedSeconds(), 0.0);
    EXPECT_FALSE(w.IsRunning());
    w.Restart();
    EXPECT_TRUE(w.IsRunning());
    EXPECT_GE(Stopwatch::MonotonicSeconds(), 0.0);
}

}  // namespace
