#pragma once
// The clock behind every research time stamp: the system's UTC time read once,
// then advanced by a monotonic stopwatch, so that stamps move on smoothly and
// never step back when the wall clock is set.
//
// The start time comes from platform::Clock::Current() (tests install a fixed
// clock, then Reset()).
#include "platform/object/Clock.h"

namespace wbn::TraceHavenSDK::Internal {

class HiResDateTime {
public:
    // Unix seconds (with fractions) of now: the start time plus the stopwatch's elapsed time.
    static double UnixTimestamp();
    static platform::DateTime UtcNow();
    // Takes the start time again and restarts the stopwatch.
    static void Reset();

private:
    static void EnsureStarted();
    static inline bool m_started = false;
    static inline double m_startTime = 0;  // Unix seconds
    static inline platform::Stopwatch m_stopWatch;
};

}  // namespace wbn::TraceHavenSDK::Internal
