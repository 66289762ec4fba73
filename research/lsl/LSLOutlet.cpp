/*
 * Publishes samples of several value types through one checked path: the Write overloads hand
 * their values to Push, which compares the count with the stream's channels before passing them
 * on. Failures are logged and do not reach the caller.
 */
#include "research/lsl/LSLOutlet.h"

#include <cstdint>
#include <exception>

#include "platform/object/Log.h"

namespace wbn::TraceHavenSDK {

LSLOutlet::LSLOutlet(platform::StreamInfo info, std::unique_ptr<platform::StreamOutlet> outlet)
    : m_info(std::move(info)), m_outlet(std::move(outlet)) {}

template <typename T>
void LSLOutlet::Push(const std::vector<T>& sample) {
    if (!m_outlet) return;
    // PushSample gets a bare pointer without a length, so this check is what keeps it from reading
    // beyond the vector. A point from Write(x, y) has 2 values and is therefore refused by a
    // 3-channel stream.
    if (static_cast<int>(sample.size()) != m_info.channelCount) {
        platform::Log::Error("[LSL] A sample of " + std::to_string(sample.size()) + " values for the stream \"" +
                             m_info.name + "\" of " + std::to_string(m_info.channelCount) + " channels is left out");
        return;
    }
    try {
        m_outlet->PushSample(sample.data());
    } catch (const std::exception& e) {
        platform::Log::Error("[LSL] Writing to the stream \"" + m_info.name + "\" failed: " + e.what());
    }
}

void LSLOutlet::Write(float x, float y) { Push(std::vector<float>{x, y}); }
void LSLOutlet::Write(const std::vector<std::string>& sample) { Push(sample); }
void LSLOutlet::Write(const std::vector<char>& sample) { Push(sample); }
void LSLOutlet::Write(const std::vector<float>& sample) { Push(sample); }
void LSLOutlet::Write(const std::vector<double>& sample) { Push(sample); }

void LSLOutlet::Write(const std::vector<short>& sample) {
    // The values are copied into a vector of the fixed-width type, which the stream's 16-bit
    // format calls for.
    Push(std::vector<std::int16_t>(sample.begin(), sample.end()));
}

void LSLOutlet::Write(const std::vector<int>& sample) {
    Push(std::vector<std::int32_t>(sample.begin(), sample.end()));
}

}  // namespace wbn::TraceHavenSDK
