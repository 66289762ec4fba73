/*
 * Derives both forms of the time from one start time and one stopwatch, shared by all callers and
 * set up by the first stamp unless Reset came earlier.
 */
#include "research/internal/HiResDateTime.h"

namespace wbn::TraceHavenSDK::Internal {

void HiResDateTime::EnsureStarted() {
    if (!m_started) Reset();
}

void HiResDateTime::Reset() {
    m_startTime = platform::Clock::Current().UnixTimestamp();
    m_stopWatch.Restart();
    m_started = true;
}

double HiResDateTime::UnixTimestamp() {
    EnsureStarted();
    return m_startTime + m_stopWatch.ElapsedSeconds();
}

platform::DateTime HiResDateTime::UtcNow() { return platform::DateTime::FromUnix(UnixTimestamp()); }

}  // namespace wbn::TraceHavenSDK::Internal
