#pragma once
// One attached device stream: its inlet, a sample buffer of the stream's own
// type, and the pulls that turn what arrived into device records.
//
// Every half second of game time (none while the game's time scale is 0) the
// inlet is pulled, without waiting, until it is empty or kMaxChunksPerUpdate
// chunks of ChunkSize samples came, so a fast stream keeps up instead of
// falling behind for good; each chunk becomes one record. Time stamps are put
// into Unix seconds with the stream's time correction, which is asked for
// without waiting: until its first estimate arrives nothing is pulled, and the
// samples wait in the inlet's own buffer. Streams of format Undefined or Int64
// are attached but never pulled.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/DeviceStreams.h"

namespace wbn::TraceHavenSDK {

class DeviceLogData;

class LSLInlet {
public:
    static constexpr int ChunkSize = 64;
    static constexpr double UpdatePeriod = 0.5;
    static constexpr int kMaxChunksPerUpdate = 16;
    static constexpr int kMaxBufferSeconds = 360;

    enum class State { Open, Lost, Failed };

    LSLInlet(platform::StreamInfo info, std::unique_ptr<platform::StreamInlet> inlet);

    const platform::StreamInfo& Info() const { return m_info; }
    // Name, type and source id joined by ",".
    const std::string& Description() const { return m_inletDescription; }
    bool Pulled() const;
    bool TimeCorrectionKnown() const { return m_timeCorrection.has_value(); }

    // The frame's step, with its game time: hands every record it makes to `submit`. Lost or
    // Failed (with the library's message in `error`) when the stream broke.
    State Update(double deltaTime, double timeOffset, const std::function<void(DeviceLogData&)>& submit,
                 std::string& error);
    void Close();

private:
    int Pull();
    void Submit(int n, double timeOffset, const std::function<void(DeviceLogData&)>& submit) const;

    platform::StreamInfo m_info;
    std::unique_ptr<platform::StreamInlet> m_inlet;
    std::string m_inletDescription;
    std::vector<float> m_bufferFloat;
    std::vector<double> m_bufferDouble;
    std::vector<std::string> m_bufferString;
    std::vector<std::int32_t> m_bufferInt32;
    std::vector<std::int16_t> m_bufferInt16;
    std::vector<char> m_bufferInt8;
    std::vector<double> m_timestamps;
    double m_updateTime = 0;
    std::optional<double> m_timeCorrection;
};

}  // namespace wbn::TraceHavenSDK
