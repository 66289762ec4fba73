/*
 * Turns a device stream's raw samples into records at a fixed pace. Update gathers frame time, and
 * once a period has passed it alternates Pull, which fills the one buffer matching the stream's
 * format, with Submit, which copies that buffer into a record. The buffers are reused by the next
 * Pull, so a chunk has to be submitted before another is pulled. Errors of the stream end the loop
 * and come back as a state, leaving the owner to detach it.
 */
#include "research/lsl/LSLInlet.h"

#include <algorithm>
#include <cstdint>

#include "research/client/LogData.h"

namespace wbn::TraceHavenSDK {

using platform::ChannelFormat;
using Internal::JsonArray;
using Internal::JsonValue;

namespace {

// Copies the first `values` entries. Only the buffer of the stream's own type was given a size, so
// calls for the other types add nothing and the caller needs no switch on the format.
template <typename T>
void AppendRows(const std::vector<T>& buffer, std::size_t values, JsonArray& out) {
    for (std::size_t i = 0; i < values && i < buffer.size(); ++i) out.emplace_back(buffer[i]);
}

}  // namespace

LSLInlet::LSLInlet(platform::StreamInfo info, std::unique_ptr<platform::StreamInlet> inlet)
    : m_info(std::move(info)), m_inlet(std::move(inlet)) {
    m_inletDescription = m_info.name + "," + m_info.type + "," + m_info.sourceId;
    // Room for a full chunk across all channels: 8 channels need 64 * 8 = 512 values. A negative
    // channel count is clamped to 0 before the cast, which would otherwise turn it into a huge
    // size.
    const std::size_t size = static_cast<std::size_t>(ChunkSize) * static_cast<std::size_t>(std::max(0, m_info.channelCount));
    switch (m_info.format) {
        case ChannelFormat::Float32: m_bufferFloat.resize(size); break;
        case ChannelFormat::Double64: m_bufferDouble.resize(size); break;
        case ChannelFormat::String: m_bufferString.resize(size); break;
        case ChannelFormat::Int32: m_bufferInt32.resize(size); break;
        case ChannelFormat::Int16: m_bufferInt16.resize(size); break;
        case ChannelFormat::Int8: m_bufferInt8.resize(size); break;
        case ChannelFormat::Undefined:
        case ChannelFormat::Int64: break;
    }
    m_timestamps.resize(ChunkSize);
}

bool LSLInlet::Pulled() const {
    return m_inlet && m_info.channelCount > 0 && m_info.format != ChannelFormat::Undefined &&
           m_info.format != ChannelFormat::Int64;
}

LSLInlet::State LSLInlet::Update(double deltaTime, double timeOffset,
                                 const std::function<void(DeviceLogData&)>& submit, std::string& error) {
    m_updateTime += deltaTime;
    if (m_updateTime <= UpdatePeriod) return State::Open;
    // The remainder is kept so that the pace does not drift: 0.48 plus a frame of 0.03 gives 0.51,
    // and 0.01 carries over. After a long frame the surplus makes the following updates pull as
    // well.
    m_updateTime -= UpdatePeriod;
    if (!Pulled()) return State::Open;
    try {
        // Never waits: the first estimate comes in a later update, and the samples wait for it.
        if (auto correction = m_inlet->TimeCorrectionIfKnown()) m_timeCorrection = correction;
        // Submit dereferences the correction, so nothing may be pulled before there is one. A
        // later call without a new estimate keeps the last one.
        if (!m_timeCorrection) return State::Open;
        for (int chunk = 0; chunk < kMaxChunksPerUpdate; ++chunk) {
            const int n = Pull();
            if (n > 0) Submit(n, timeOffset, submit);
            // A chunk that is not full means the inlet has run dry. The loop's limit bounds one
            // update to 16 * 64 = 1024 samples; what is left waits for the next period.
            if (n < ChunkSize) break;
        }
    } catch (const platform::StreamLostError& e) {
        error = e.what();
        return State::Lost;
    } catch (const std::exception& e) {
        error = e.what();
        return State::Failed;
    }
    return State::Open;
}

int LSLInlet::Pull() {
    double* ts = m_timestamps.data();
    switch (m_info.format) {
        case ChannelFormat::Float32: return m_inlet->PullChunk(m_bufferFloat.data(), ts, ChunkSize, 0);
        case ChannelFormat::Double64: return m_inlet->PullChunk(m_bufferDouble.data(), ts, ChunkSize, 0);
        case ChannelFormat::String: return m_inlet->PullChunk(m_bufferString.data(), ts, ChunkSize, 0);
        case ChannelFormat::Int32: return m_inlet->PullChunk(m_bufferInt32.data(), ts, ChunkSize, 0);
        case ChannelFormat::Int16: return m_inlet->PullChunk(m_bufferInt16.data(), ts, ChunkSize, 0);
        case ChannelFormat::Int8: return m_inlet->PullChunk(m_bufferInt8.data(), ts, ChunkSize, 0);
        case ChannelFormat::Undefined:
        case ChannelFormat::Int64: return 0;
    }
    return 0;
}

void LSLInlet::Submit(int n, double timeOffset, const std::function<void(DeviceLogData&)>& submit) const {
    n = std::min(n, ChunkSize);
    // Samples are flat, row after row, while there is one time stamp per row: 3 samples of 2
    // channels give 6 values and 3 stamps.
    const std::size_t values = static_cast<std::size_t>(n) * static_cast<std::size_t>(m_info.channelCount);
    JsonArray samples;
    samples.reserve(values);
    AppendRows(m_bufferFloat, values, samples);
    AppendRows(m_bufferDouble, values, samples);
    AppendRows(m_bufferString, values, samples);
    AppendRows(m_bufferInt32, values, samples);
    AppendRows(m_bufferInt16, values, samples);
    AppendRows(m_bufferInt8, values, samples);
    // The correction brings the sender's stamp onto this machine's stream clock, and timeOffset
    // then moves that clock to Unix time.
    std::vector<double> timestamps;
    for (int i = 0; i < n; ++i)
        timestamps.push_back(timeOffset + m_timestamps[static_cast<std::size_t>(i)] + *m_timeCorrection);
    DeviceLogData record;
    record.Set("Samples", JsonValue(std::move(samples)));
    record.Set("Timestamps", JsonValue(timestamps));
    record.Set("Device", JsonValue(m_inletDescription));
    if (submit) submit(record);
}

void LSLInlet::Close() {
    if (!m_inlet) return;
    try {
        m_inlet->CloseStream();
    } catch (const std::exception&) {
        // A stream that broke cannot be closed any further; it is dropped all the same.
    }
    // With the inlet gone Pulled() is false, so a later Update stays Open without touching the
    // stream, and a second Close returns at once.
    m_inlet.reset();
}

}  // namespace wbn::TraceHavenSDK
