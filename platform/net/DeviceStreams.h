#pragma once
// Device streams (Lab Streaming Layer): streams of samples that measuring
// devices publish on the local network. The library, liblsl, is loaded at run
// time when it is installed (LslDeviceStreams); without it the interface says
// it is unavailable and the log says so once. Tests use FakeDeviceStreams
// (platform/FakeDeviceStreams.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wbn::platform {

// The library's channel format codes.
enum class ChannelFormat : std::uint8_t {
    Undefined = 0,
    Float32 = 1,
    Double64 = 2,
    String = 3,
    Int32 = 4,
    Int16 = 5,
    Int8 = 6,
    Int64 = 7,
};

// The library reports that a stream's source has gone (and could not be recovered).
class StreamLostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What is known of one stream.
struct StreamInfo {
    std::string name;
    std::string type;
    std::string sourceId;
    std::string uid;
    int channelCount = 0;
    ChannelFormat format = ChannelFormat::Undefined;
    double nominalRate = 0;  // samples per second; 0 for irregular streams
    // The implementation's own description of the stream (needed to open an inlet).
    std::shared_ptr<void> handle;
};

// Receives one stream. Pulls never wait longer than their timeout; they fill `data` with
// up to `maxSamples` samples of channelCount values each (sample by sample), one time stamp
// per sample (on the library's clock), and return the number of samples. They throw
// StreamLostError when the stream is lost.
class StreamInlet {
public:
    virtual ~StreamInlet() = default;
    const StreamInfo& info() const { return info_; }

    virtual int PullChunk(float* data, double* timestamps, int maxSamples, double timeout = 0) = 0;
    virtual int PullChunk(double* data, double* timestamps, int maxSamples, double timeout = 0) = 0;
    virtual int PullChunk(std::string* data, double* timestamps, int maxSamples, double timeout = 0) = 0;
    virtual int PullChunk(std::int32_t* data, double* timestamps, int maxSamples, double timeout = 0) = 0;
    virtual int PullChunk(std::int16_t* data, double* timestamps, int maxSamples, double timeout = 0) = 0;
    virtual int PullChunk(char* data, double* timestamps, int maxSamples, double timeout = 0) = 0;
    // Seconds to add to this stream's time stamps to put them on the local clock. Waits up to
    // `timeout` for the first estimate (which takes a few exchanges with the source).
    virtual double TimeCorrection(double timeout) = 0;
    // The same without waiting: the latest estimate, or none while there is none yet (asking
    // starts the estimation). Throws StreamLostError when the stream is lost.
    virtual std::optional<double> TimeCorrectionIfKnown() = 0;
    // Stops receiving; later pulls give nothing.
    virtual void CloseStream() = 0;

protected:
    StreamInfo info_;
};

// Keeps finding the streams on the network.
class ContinuousResolver {
public:
    virtual ~ContinuousResolver() = default;
    // The streams seen lately (a stream not seen for the forget-after time is dropped).
    virtual std::vector<StreamInfo> Results() = 0;
};

// Publishes one stream; every push sends one sample stamped "now", at once.
class StreamOutlet {
public:
    virtual ~StreamOutlet() = default;
    const StreamInfo& info() const { return info_; }
    virtual void PushSample(const float* values) = 0;
    virtual void PushSample(const double* values) = 0;
    virtual void PushSample(const std::string* values) = 0;
    virtual void PushSample(const std::int32_t* values) = 0;
    virtual void PushSample(const std::int16_t* values) = 0;
    virtual void PushSample(const char* values) = 0;

protected:
    StreamInfo info_;
};

class DeviceStreams {
public:
    virtual ~DeviceStreams() = default;
    virtual bool IsAvailable() = 0;
    // The library's version times 100 plus its minor version (116 is 1.16); 0 when unavailable.
    virtual int LibraryVersion() = 0;
    // The library's clock in seconds; 0 when unavailable.
    virtual double LocalClock() = 0;
    // None when unavailable.
    virtual std::unique_ptr<ContinuousResolver> CreateContinuousResolver(double forgetAfterSeconds) = 0;
    // An inlet for a stream the resolver found; none when unavailable or the stream cannot be opened.
    virtual std::unique_ptr<StreamInlet> OpenInlet(const StreamInfo& info, int maxBufferSeconds, int maxChunkSamples,
                                                   bool recover) = 0;
    // An outlet described by info's name, type, channel count, rate, format and source id.
    virtual std::unique_ptr<StreamOutlet> CreateOutlet(const StreamInfo& info, int chunkSize, int maxBuffered) = 0;

    // The game's device streams: liblsl when installed, until SetCurrent installs another.
    static DeviceStreams& Current();
    static std::shared_ptr<DeviceStreams> SetCurrent(std::shared_ptr<DeviceStreams> streams);
};

// liblsl, loaded with dlopen on first use, through our own declarations of its C functions.
class LslDeviceStreams : public DeviceStreams {
public:
    // The library names tried, in order.
    static const std::vector<std::string>& DefaultLibraryNames();
    explicit LslDeviceStreams(std::vector<std::string> libraryNames = DefaultLibraryNames());
    ~LslDeviceStreams() override;

    bool IsAvailable() override;
    int LibraryVersion() override;
    double LocalClock() override;
    std::unique_ptr<ContinuousResolver> CreateContinuousResolver(double forgetAfterSeconds) override;
    std::unique_ptr<StreamInlet> OpenInlet(const StreamInfo& info, int maxBufferSeconds, int maxChunkSamples,
                                           bool recover) override;
    std::unique_ptr<StreamOutlet> CreateOutlet(const StreamInfo& info, int chunkSize, int maxBuffered) override;

    // Why the library is unavailable (empty when it is loaded or not tried yet).
    const std::string& unavailableReason() const { return reason_; }

    struct Api;  // the library's functions

private:
    bool Load();
    std::vector<std::string> names_;
    std::shared_ptr<Api> api_;
    std::string reason_;
    bool tried_ = false;
};

}  // namespace wbn::platform
