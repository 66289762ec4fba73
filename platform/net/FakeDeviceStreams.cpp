/*
 * Keeps device streams in memory so that a test can play the devices while the program under test
 * uses the ordinary interface. The test's calls find a shared record by source id and change its
 * state or push samples; each inlet has its own queue, which PushSample fills and the inlet's
 * pulls empty. Inlets share ownership of the record, so a stream marked lost shows at their next
 * pull. Outlets go another way: what they send is kept as text for OutletSamples and reaches no
 * inlet. Nothing here locks, so pushes and pulls belong on one thread.
 */
#include "platform/net/FakeDeviceStreams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace wbn::platform {

namespace {

// One queued sample. The PushSample overload used decides which of the two lists is filled; the
// inlet converts when the caller pulls the other kind.
struct Sample {
    std::vector<double> numbers;
    std::vector<std::string> texts;
    double timestamp = 0;
};

// A string stream prints six significant digits by default, so 0.1234567 becomes "0.123457" and
// 1234567 becomes "1.23457e+06". Tests that compare text must expect this form.
std::string NumberText(double v) {
    std::ostringstream ss;
    ss << v;
    return ss.str();
}

}  // namespace

// The state behind one source id, owned by the stream list and by each inlet opened on it.
struct FakeDeviceStreams::Stream {
    StreamInfo info;
    bool visible = true;
    bool lost = false;
    double timeCorrection = 0;
    bool correctionKnown = true;
    std::string failure;
    int lastMaxChunk = 0;
    int lastMaxBuffer = 0;
    // The samples waiting for one inlet. With a queue each, two inlets on the same stream both
    // receive a pushed sample, and pulling from one takes nothing from the other.
    struct Queue {
        std::deque<Sample> samples;
        size_t capacity = 0;  // 0: unbounded
        bool closed = false;
    };
    // Weak because the inlets own their queues: a destroyed inlet leaves an expired entry, which
    // pushes and OpenInletCount pass over.
    std::vector<std::weak_ptr<Queue>> queues;
};

namespace {

class FakeResolver : public ContinuousResolver {
public:
    // Points at the live list instead of copying it, so streams added or hidden later show in the
    // next Results. The FakeDeviceStreams must therefore outlive its resolvers.
    explicit FakeResolver(const std::vector<std::shared_ptr<FakeDeviceStreams::Stream>>* streams) : streams_(streams) {}
    std::vector<StreamInfo> Results() override;

private:
    const std::vector<std::shared_ptr<FakeDeviceStreams::Stream>>* streams_;
};

class FakeInlet : public StreamInlet {
public:
    using Queue = FakeDeviceStreams::Stream::Queue;
    // The info is a copy taken at opening: calling AddStream again for this id does not change the
    // channel count by which this inlet lays out its data.
    FakeInlet(std::shared_ptr<FakeDeviceStreams::Stream> s, std::shared_ptr<Queue> q) : s_(std::move(s)), q_(std::move(q)) {
        info_ = s_->info;
    }

    // The timeout is ignored in all the overloads: a pull hands over what is queued and returns at
    // once.
    int PullChunk(float* d, double* ts, int max, double) override { return PullNumbers(d, ts, max); }
    int PullChunk(double* d, double* ts, int max, double) override { return PullNumbers(d, ts, max); }
    int PullChunk(std::int32_t* d, double* ts, int max, double) override { return PullNumbers(d, ts, max); }
    int PullChunk(std::int16_t* d, double* ts, int max, double) override { return PullNumbers(d, ts, max); }
    int PullChunk(char* d, double* ts, int max, double) override { return PullNumbers(d, ts, max); }
    int PullChunk(std::string* d, double* ts, int max, double) override {
        // Text is taken as it is, a number is turned into text, and a channel beyond the sample's
        // values gives an empty string.
        return Pull(max, ts, [&](size_t at, const Sample& s, int ch) {
            d[at] = ch < static_cast<int>(s.texts.size()) ? s.texts[static_cast<size_t>(ch)]
                    : ch < static_cast<int>(s.numbers.size()) ? NumberText(s.numbers[static_cast<size_t>(ch)])
                                                              : std::string();
        });
    }
    // Gives the stored value even while the estimate is marked pending; only TimeCorrectionIfKnown
    // looks at that flag.
    double TimeCorrection(double) override {
        if (s_->lost) throw StreamLostError("the stream has been lost");
        return s_->timeCorrection;
    }
    std::optional<double> TimeCorrectionIfKnown() override {
        if (s_->lost) throw StreamLostError("the stream has been lost");
        if (!s_->correctionKnown) return std::nullopt;
        return s_->timeCorrection;
    }
    void CloseStream() override {
        // The flag makes later pushes skip this queue, so nothing gathers in it after the clear.
        q_->closed = true;
        q_->samples.clear();
    }

private:
    template <typename T>
    int PullNumbers(T* d, double* ts, int max) {
        // The mirror of the text pull: text is parsed with strtod, so words that are not a number
        // give 0, as does a missing channel. The cast to an integer type drops the fraction: 2.7
        // arrives as 2.
        return Pull(max, ts, [&](size_t at, const Sample& s, int ch) {
            double v = ch < static_cast<int>(s.numbers.size()) ? s.numbers[static_cast<size_t>(ch)]
                       : ch < static_cast<int>(s.texts.size()) ? std::strtod(s.texts[static_cast<size_t>(ch)].c_str(), nullptr)
                                                               : 0.0;
            d[at] = static_cast<T>(v);
        });
    }
    template <typename Put>
    int Pull(int max, double* ts, Put put) {
        // The order matters: a lost stream throws even when samples are waiting or the inlet is
        // closed, and a set failure comes next. Neither takes samples from the queue, so they can
        // still be pulled once the state is cleared.
        if (s_->lost) throw StreamLostError("the stream has been lost");
        if (!s_->failure.empty()) throw std::runtime_error(s_->failure);
        if (q_->closed) return 0;
        int n = 0;
        const int channels = info_.channelCount;
        // Values go sample by sample: with 3 channels, channel 2 of the second sample (n = 1)
        // lands at 1 * 3 + 2 = 5. The caller's buffer therefore needs room for max times the
        // channel count.
        while (n < max && !q_->samples.empty()) {
            const Sample& s = q_->samples.front();
            for (int ch = 0; ch < channels; ++ch)
                put(static_cast<size_t>(n) * static_cast<size_t>(channels) + static_cast<size_t>(ch), s, ch);
            ts[n] = s.timestamp;
            // Only now, since s refers to the element being removed.
            q_->samples.pop_front();
            ++n;
        }
        return n;
    }
    std::shared_ptr<FakeDeviceStreams::Stream> s_;
    std::shared_ptr<Queue> q_;
};

class FakeOutlet : public StreamOutlet {
public:
    FakeOutlet(const StreamInfo& info, std::shared_ptr<std::vector<std::vector<std::string>>> sink) : sink_(std::move(sink)) {
        info_ = info;
    }
    void PushSample(const float* v) override { Numbers(v); }
    void PushSample(const double* v) override { Numbers(v); }
    void PushSample(const std::int32_t* v) override { Numbers(v); }
    void PushSample(const std::int16_t* v) override { Numbers(v); }
    // Kept as a one-character text, not as a number: 'A' is recorded as "A", where the numeric
    // overloads would give "65".
    void PushSample(const char* v) override {
        std::vector<std::string> row;
        for (int i = 0; i < info_.channelCount; ++i) row.emplace_back(1, v[i]);
        sink_->push_back(std::move(row));
    }
    void PushSample(const std::string* v) override {
        sink_->emplace_back(v, v + info_.channelCount);
    }

private:
    template <typename T>
    void Numbers(const T* v) {
        std::vector<std::string> row;
        for (int i = 0; i < info_.channelCount; ++i) row.push_back(NumberText(static_cast<double>(v[i])));
        sink_->push_back(std::move(row));
    }
    std::shared_ptr<std::vector<std::vector<std::string>>> sink_;
};

std::vector<StreamInfo> FakeResolver::Results() {
    std::vector<StreamInfo> out;
    for (auto& s : *streams_)
        if (s->visible) out.push_back(s->info);
    return out;
}

}  // namespace

std::shared_ptr<FakeDeviceStreams::Stream> FakeDeviceStreams::Find(const std::string& sourceId) const {
    for (auto& s : streams_)
        if (s->info.sourceId == sourceId) return s;
    return nullptr;
}

StreamInfo FakeDeviceStreams::AddStream(const std::string& name, const std::string& type, const std::string& sourceId,
                                        int channelCount, ChannelFormat format, double nominalRate) {
    auto s = Find(sourceId);
    // A known id keeps its record and with it the open queues, the lost flag, the failure and the
    // time correction; only the info and the visibility are set anew. A lost stream stays lost
    // until SetLost clears it.
    if (!s) {
        s = std::make_shared<Stream>();
        streams_.push_back(s);
    }
    s->info.name = name;
    s->info.type = type;
    s->info.sourceId = sourceId;
    s->info.uid = "fake-" + sourceId;
    s->info.channelCount = channelCount;
    s->info.format = format;
    s->info.nominalRate = nominalRate;
    // A marker only (not owning: the stream holds its own info); inlets find streams by source id.
    s->info.handle = std::shared_ptr<void>(std::shared_ptr<void>(), s.get());
    s->visible = true;
    return s->info;
}

void FakeDeviceStreams::HideStream(const std::string& sourceId) {
    // Only Results looks at this flag, so OpenInlet still works with an info obtained earlier.
    if (auto s = Find(sourceId)) s->visible = false;
}

void FakeDeviceStreams::PushSample(const std::string& sourceId, const std::vector<double>& values, double timestamp) {
    auto s = Find(sourceId);
    if (!s) return;
    for (auto& w : s->queues)
        if (auto q = w.lock(); q && !q->closed) {
            q->samples.push_back(Sample{values, {}, timestamp});
            // Over capacity the oldest sample goes: a queue of 2 holding a and b keeps b and c
            // after c is pushed.
            if (q->capacity && q->samples.size() > q->capacity) q->samples.pop_front();
        }
}

void FakeDeviceStreams::PushSample(const std::string& sourceId, const std::vector<std::string>& values,
                                   double timestamp) {
    auto s = Find(sourceId);
    if (!s) return;
    for (auto& w : s->queues)
        if (auto q = w.lock(); q && !q->closed) {
            q->samples.push_back(Sample{{}, values, timestamp});
            if (q->capacity && q->samples.size() > q->capacity) q->samples.pop_front();
        }
}

void FakeDeviceStreams::SetLost(const std::string& sourceId, bool lost) {
    if (auto s = Find(sourceId)) s->lost = lost;
}

void FakeDeviceStreams::SetTimeCorrection(const std::string& sourceId, double seconds) {
    if (auto s = Find(sourceId)) {
        s->timeCorrection = seconds;
        s->correctionKnown = true;
    }
}

void FakeDeviceStreams::SetTimeCorrectionPending(const std::string& sourceId) {
    if (auto s = Find(sourceId)) s->correctionKnown = false;
}

void FakeDeviceStreams::SetFailure(const std::string& sourceId, const std::string& message) {
    if (auto s = Find(sourceId)) s->failure = message;
}

int FakeDeviceStreams::OpenInletCount(const std::string& sourceId) const {
    auto s = Find(sourceId);
    if (!s) return 0;
    int n = 0;
    for (auto& w : s->queues)
        if (auto q = w.lock(); q && !q->closed) ++n;
    return n;
}

int FakeDeviceStreams::LastMaxChunk(const std::string& sourceId) const {
    auto s = Find(sourceId);
    return s ? s->lastMaxChunk : 0;
}

int FakeDeviceStreams::LastMaxBuffer(const std::string& sourceId) const {
    auto s = Find(sourceId);
    return s ? s->lastMaxBuffer : 0;
}

std::vector<std::vector<std::string>> FakeDeviceStreams::OutletSamples(const std::string& sourceId) const {
    auto it = outletSamples_.find(sourceId);
    return it == outletSamples_.end() ? std::vector<std::vector<std::string>>{} : *it->second;
}

std::unique_ptr<ContinuousResolver> FakeDeviceStreams::CreateContinuousResolver(double) {
    if (!available) return nullptr;
    return std::make_unique<FakeResolver>(&streams_);
}

std::unique_ptr<StreamInlet> FakeDeviceStreams::OpenInlet(const StreamInfo& info, int maxBufferSeconds,
                                                          int maxChunkSamples, bool) {
    if (!available) return nullptr;
    auto s = Find(info.sourceId);
    if (!s) return nullptr;
    // Recorded for the test to read back; pulls are not limited by the chunk size.
    s->lastMaxChunk = maxChunkSamples;
    s->lastMaxBuffer = maxBufferSeconds;
    auto q = std::make_shared<Stream::Queue>();
    // The length in seconds becomes a number of samples, rounded up: 250 per second for 2 seconds
    // gives 500, and 0.5 per second for 3 seconds gives 2. An irregular stream (rate 0) stays
    // unbounded.
    if (s->info.nominalRate > 0 && maxBufferSeconds > 0)
        q->capacity = static_cast<size_t>(std::ceil(s->info.nominalRate * maxBufferSeconds));
    s->queues.push_back(q);
    return std::make_unique<FakeInlet>(s, q);
}

std::unique_ptr<StreamOutlet> FakeDeviceStreams::CreateOutlet(const StreamInfo& info, int, int) {
    if (!available) return nullptr;
    // Outlets with the same source id share one list, and the map keeps it after they are
    // destroyed, so a test can read the samples later.
    auto& sink = outletSamples_[info.sourceId];
    if (!sink) sink = std::make_shared<std::vector<std::vector<std::string>>>();
    StreamInfo kept = info;
    kept.handle.reset();
    return std::make_unique<FakeOutlet>(kept, sink);
}

}  // namespace wbn::platform
