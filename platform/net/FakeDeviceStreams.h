#pragma once
// Device streams made up in the process, for tests: streams are added by name,
// samples pushed into them reach every inlet opened on them, and a stream can
// be marked lost or hidden from the resolver.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/DeviceStreams.h"

namespace wbn::platform {

class FakeDeviceStreams : public DeviceStreams {
public:
    struct Stream;  // shared with the inlets

    bool available = true;
    int version = 116;
    double localClock = 0;

    // Adds (or replaces) a stream that resolvers see; returns its info.
    StreamInfo AddStream(const std::string& name, const std::string& type, const std::string& sourceId,
                         int channelCount, ChannelFormat format, double nominalRate = 0);
    // Resolvers stop seeing it; open inlets keep it.
    void HideStream(const std::string& sourceId);
    // One sample (channelCount values) for every inlet open on the stream.
    void PushSample(const std::string& sourceId, const std::vector<double>& values, double timestamp);
    void PushSample(const std::string& sourceId, const std::vector<std::string>& values, double timestamp);
    // Pulls and time corrections on the stream throw StreamLostError while it is lost.
    void SetLost(const std::string& sourceId, bool lost);
    // The stream's time correction; from then on it is known at once (a new stream's is 0).
    void SetTimeCorrection(const std::string& sourceId, double seconds);
    // The estimate is not there yet: TimeCorrectionIfKnown gives none until SetTimeCorrection.
    void SetTimeCorrectionPending(const std::string& sourceId);
    // Pulls on the stream throw a plain error (not a lost stream) with this message; "" stops it.
    void SetFailure(const std::string& sourceId, const std::string& message);
    // Inlets open on the stream and not closed.
    int OpenInletCount(const std::string& sourceId) const;
    // The largest chunk size asked of the stream's inlets, and their buffer length (seconds).
    int LastMaxChunk(const std::string& sourceId) const;
    int LastMaxBuffer(const std::string& sourceId) const;
    // Samples pushed through outlets made here, by source id (values as text).
    std::vector<std::vector<std::string>> OutletSamples(const std::string& sourceId) const;

    bool IsAvailable() override { return available; }
    int LibraryVersion() override { return available ? version : 0; }
    double LocalClock() override { return available ? localClock : 0; }
    std::unique_ptr<ContinuousResolver> CreateContinuousResolver(double forgetAfterSeconds) override;
    std::unique_ptr<StreamInlet> OpenInlet(const StreamInfo& info, int maxBufferSeconds, int maxChunkSamples,
                                           bool recover) override;
    std::unique_ptr<StreamOutlet> CreateOutlet(const StreamInfo& info, int chunkSize, int maxBuffered) override;

private:
    std::shared_ptr<Stream> Find(const std::string& sourceId) const;
    std::vector<std::shared_ptr<Stream>> streams_;  // in the order added
    std::map<std::string, std::shared_ptr<std::vector<std::vector<std::string>>>> outletSamples_;
};

}  // namespace wbn::platform
