// Device streams: the in-process fake that the research tests stand on, and
// the liblsl loader on a machine without liblsl.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/DeviceStreams.h"
#include "platform/net/FakeDeviceStreams.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;
using wbn::testing::LogCapture;

TEST(DeviceStreamFake, AFloatStreamDeliversItsSamplesInChunks) {
    FakeDeviceStreams lsl;
    lsl.localClock = 1000.0;
    lsl.AddStream("N", "T", "S", 2, ChannelFormat::Float32, 100);
    auto resolver = lsl.CreateContinuousResolver(5.0);
    ASSERT_TRUE(resolver);
    auto found = resolver->Results();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "N");
    EXPECT_EQ(found[0].type, "T");
    EXPECT_EQ(found[0].sourceId, "S");
    EXPECT_EQ(found[0].channelCount, 2);
    EXPECT_EQ(found[0].format, ChannelFormat::Float32);

    // The two numbers are the largest buffer and the largest chunk, in that order, as the checks
    // below show.
    auto inlet = lsl.OpenInlet(found[0], 360, 64, true);
    ASSERT_TRUE(inlet);
    EXPECT_EQ(lsl.LastMaxChunk("S"), 64);
    EXPECT_EQ(lsl.LastMaxBuffer("S"), 360);
    lsl.PushSample("S", std::vector<double>{1.5, 2.5}, 10.0);
    lsl.PushSample("S", std::vector<double>{3.5, 4.5}, 10.01);
    lsl.PushSample("S", std::vector<double>{5.5, 6.5}, 10.02);

    // Values lie sample by sample with the channels side by side, so the buffer needs samples
    // times channels, here 64 * 2, while there is one timestamp per sample.
    std::vector<float> data(64 * 2);
    std::vector<double> ts(64);
    // The count is in samples, not values: 2 samples fill 4 floats. The third sample stays queued
    // and comes with the next pull.
    ASSERT_EQ(inlet->PullChunk(data.data(), ts.data(), 2), 2);  // no more than asked
    EXPECT_EQ((std::vector<float>(data.begin(), data.begin() + 4)), (std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f}));
    EXPECT_DOUBLE_EQ(ts[1], 10.01);
    ASSERT_EQ(inlet->PullChunk(data.data(), ts.data(), 64), 1);
    EXPECT_EQ(data[0], 5.5f);
    EXPECT_EQ(data[1], 6.5f);
    EXPECT_EQ(inlet->PullChunk(data.data(), ts.data(), 64), 0);  // nothing waiting: nothing, at once
    EXPECT_EQ(lsl.LocalClock(), 1000.0);
}

// Numbers are pushed as doubles whatever the stream's format, and the fake turns them into that
// format. The buffer type given to PullChunk has to match the format of the inlet's stream.
TEST(DeviceStreamFake, EachSampleTypeIsPulledInItsOwnBuffer) {
    FakeDeviceStreams lsl;
    auto d = lsl.AddStream("d", "EEG", "d1", 1, ChannelFormat::Double64);
    auto i = lsl.AddStream("i", "Markers", "i1", 1, ChannelFormat::Int32);
    auto h = lsl.AddStream("h", "Gaze", "h1", 1, ChannelFormat::Int16);
    auto c = lsl.AddStream("c", "Keys", "c1", 1, ChannelFormat::Int8);
    auto s = lsl.AddStream("s", "Markers", "s1", 2, ChannelFormat::String);
    auto di = lsl.OpenInlet(d, 360, 64, true);
    auto ii = lsl.OpenInlet(i, 360, 64, true);
    auto hi = lsl.OpenInlet(h, 360, 64, true);
    auto ci = lsl.OpenInlet(c, 360, 64, true);
    auto si = lsl.OpenInlet(s, 360, 64, true);
    lsl.PushSample("d1", std::vector<double>{0.125}, 1);
    lsl.PushSample("i1", std::vector<double>{-7}, 1);
    lsl.PushSample("h1", std::vector<double>{300}, 1);
    lsl.PushSample("c1", std::vector<double>{'k'}, 1);
    lsl.PushSample("s1", std::vector<std::string>{"start", "level 2"}, 1);
    double ts[64];
    double dv[64];
    std::int32_t iv[64];
    std::int16_t hv[64];
    char cv[64];
    // The string stream is the one with two channels, so 64 samples need 128 places; the others
    // have one channel and need 64.
    std::string sv[128];
    ASSERT_EQ(di->PullChunk(dv, ts, 64), 1);
    ASSERT_EQ(ii->PullChunk(iv, ts, 64), 1);
    ASSERT_EQ(hi->PullChunk(hv, ts, 64), 1);
    ASSERT_EQ(ci->PullChunk(cv, ts, 64), 1);
    ASSERT_EQ(si->PullChunk(sv, ts, 64), 1);
    EXPECT_EQ(dv[0], 0.125);
    EXPECT_EQ(iv[0], -7);
    EXPECT_EQ(hv[0], 300);
    EXPECT_EQ(cv[0], 'k');
    EXPECT_EQ(sv[0], "start");
    EXPECT_EQ(sv[1], "level 2");
}

// Being lost is a state of the stream, not of one call: both pulling and asking for the correction
// throw while it lasts. Once it is lifted the same inlet works again without being reopened, and
// an empty queue gives 0.
TEST(DeviceStreamFake, ALostStreamThrowsTheLostErrorAndTimeCorrectionIsReported) {
    FakeDeviceStreams lsl;
    auto info = lsl.AddStream("N", "T", "S", 1, ChannelFormat::Float32);
    auto inlet = lsl.OpenInlet(info, 360, 64, true);
    lsl.SetTimeCorrection("S", -0.25);
    EXPECT_EQ(inlet->TimeCorrection(32000000.0), -0.25);
    lsl.SetLost("S", true);
    float data[64];
    double ts[64];
    EXPECT_THROW(inlet->PullChunk(data, ts, 64), StreamLostError);
    EXPECT_THROW(inlet->TimeCorrection(1.0), StreamLostError);
    lsl.SetLost("S", false);
    EXPECT_EQ(inlet->PullChunk(data, ts, 64), 0);
}

// No value means that the estimate is not there yet, which differs from a known correction of 0.0,
// the one a new stream starts with. Setting a correction ends the pending state. A lost stream
// throws here too and does not pass for one still pending.
TEST(DeviceStreamFake, AskingForTheTimeCorrectionWithoutWaitingGivesNoneUntilTheEstimateIsThere) {
    FakeDeviceStreams lsl;
    auto info = lsl.AddStream("N", "T", "S", 1, ChannelFormat::Float32);
    auto inlet = lsl.OpenInlet(info, 360, 64, true);
    EXPECT_EQ(inlet->TimeCorrectionIfKnown(), std::optional<double>(0.0)) << "a new stream's is known at once";
    lsl.SetTimeCorrectionPending("S");
    EXPECT_EQ(inlet->TimeCorrectionIfKnown(), std::nullopt);
    lsl.SetTimeCorrection("S", 0.75);
    EXPECT_EQ(inlet->TimeCorrectionIfKnown(), std::optional<double>(0.75));
    lsl.SetLost("S", true);
    EXPECT_THROW(inlet->TimeCorrectionIfKnown(), StreamLostError);
}

TEST(DeviceStreamFake, AFailingStreamThrowsAPlainErrorThatIsNotALostStream) {
    FakeDeviceStreams lsl;
    auto info = lsl.AddStream("N", "T", "S", 1, ChannelFormat::Float32);
    auto inlet = lsl.OpenInlet(info, 360, 64, true);
    lsl.SetFailure("S", "bad chunk");
    float data[64];
    double ts[64];
    try {
        inlet->PullChunk(data, ts, 64);
        // Reached only if the pull returned normally.
        ADD_FAILURE() << "no error";
    } catch (const StreamLostError&) {
        ADD_FAILURE() << "a lost stream";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bad chunk");
    }
    lsl.SetFailure("S", "");
    // The failure did not use up the inlet: the same one pulls again and finds nothing waiting.
    EXPECT_EQ(inlet->PullChunk(data, ts, 64), 0);
}

// Each inlet has its own queue, which starts empty when it opens. The sample 1 was pushed before
// either inlet existed, so a gets 2 as its only sample.
TEST(DeviceStreamFake, InletsSeeOnlySamplesAfterTheyOpenedAndClosingEndsThem) {
    FakeDeviceStreams lsl;
    auto info = lsl.AddStream("N", "T", "S", 1, ChannelFormat::Float32);
    lsl.PushSample("S", std::vector<double>{1}, 1);  // nobody listens yet
    auto a = lsl.OpenInlet(info, 360, 64, true);
    auto b = lsl.OpenInlet(info, 360, 64, true);
    EXPECT_EQ(lsl.OpenInletCount("S"), 2);
    lsl.PushSample("S", std::vector<double>{2}, 2);
    float data[64];
    double ts[64];
    ASSERT_EQ(a->PullChunk(data, ts, 64), 1);
    EXPECT_EQ(data[0], 2.0f);
    // b has not yet read the sample 2 that was pushed while it was open; closing drops it, so the
    // pull gives 0 and does not throw.
    b->CloseStream();
    EXPECT_EQ(b->PullChunk(data, ts, 64), 0);
    EXPECT_EQ(lsl.OpenInletCount("S"), 1);
    // Destroying an inlet closes it as well, so the count goes from 1 to 0 without a call to
    // CloseStream.
    a.reset();
    EXPECT_EQ(lsl.OpenInletCount("S"), 0);
}

TEST(DeviceStreamFake, TheResolverForgetsHiddenStreamsAndOutletsRecordTheirSamples) {
    FakeDeviceStreams lsl;
    lsl.AddStream("A", "T", "a", 1, ChannelFormat::Float32);
    lsl.AddStream("B", "T", "b", 1, ChannelFormat::Float32);
    auto resolver = lsl.CreateContinuousResolver(5.0);
    // Hidden after the resolver was made, so its results have to follow the streams as they are
    // now and not as they were when it was created.
    lsl.HideStream("a");
    auto found = resolver->Results();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].sourceId, "b");

    StreamInfo out;
    out.name = "Pointer";
    out.type = "Position";
    out.sourceId = "game-pointer";
    out.channelCount = 2;
    out.format = ChannelFormat::Float32;
    auto outlet = lsl.CreateOutlet(out, 0, 360);
    ASSERT_TRUE(outlet);
    // As many values as the outlet's channelCount, in channel order.
    const float point[2] = {1024.5f, 768};
    outlet->PushSample(point);
    // The fake keeps outlet samples under the source id, as text with one string per channel, so
    // one check serves number and string outlets alike. Whole floats are written without a
    // fraction: 768 becomes "768".
    auto samples = lsl.OutletSamples("game-pointer");
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0], (std::vector<std::string>{"1024.5", "768"}));
}

TEST(DeviceStreamFake, AnUnavailableFakeMakesNothing) {
    FakeDeviceStreams lsl;
    lsl.available = false;
    // Streams can still be added while the fake is unavailable. The info is therefore a good one,
    // and the null inlet below comes from the available flag alone.
    auto info = lsl.AddStream("N", "T", "S", 1, ChannelFormat::Float32);
    EXPECT_FALSE(lsl.IsAvailable());
    EXPECT_EQ(lsl.LibraryVersion(), 0);
    EXPECT_EQ(lsl.CreateContinuousResolver(5.0), nullptr);
    EXPECT_EQ(lsl.OpenInlet(info, 360, 64, true), nullptr);
}

// Callers are meant to get by without the library: each call answers with false, 0 or null and
// does not throw. The warning must come only once, however often the streams are asked, so the log
// is counted after all the calls.
TEST(DeviceStreamLoader, WithoutLiblslItSaysUnavailableOnceAndMakesNothing) {
    LogCapture logs;
    LslDeviceStreams lsl;  // the real library names: liblsl is not installed here
    EXPECT_FALSE(lsl.IsAvailable());
    EXPECT_FALSE(lsl.IsAvailable());
    EXPECT_EQ(lsl.LibraryVersion(), 0);
    EXPECT_EQ(lsl.LocalClock(), 0.0);
    EXPECT_EQ(lsl.CreateContinuousResolver(5.0), nullptr);
    // Filled in properly, so that the null inlet and outlet are due to the absent library and not
    // to a bad description.
    StreamInfo info;
    info.name = "N";
    info.channelCount = 1;
    info.format = ChannelFormat::Float32;
    EXPECT_EQ(lsl.OpenInlet(info, 360, 64, true), nullptr);
    EXPECT_EQ(lsl.CreateOutlet(info, 0, 360), nullptr);
    EXPECT_NE(lsl.unavailableReason().find("liblsl is not installed"), std::string::npos) << lsl.unavailableReason();
    EXPECT_EQ(logs.Count("Device streams unavailable"), 1) << logs.Dump();
}

TEST(DeviceStreamLoader, ALibraryWithoutTheStreamFunctionsIsNotUsed) {
    LogCapture logs;
    // The C math library is present on any glibc system, so opening it succeeds and the loader
    // gets as far as looking up functions. The reason must then name the function it could not
    // find, not say that liblsl is not installed.
    LslDeviceStreams lsl({"libm.so.6"});  // loads, but is not liblsl
    EXPECT_FALSE(lsl.IsAvailable());
    EXPECT_NE(lsl.unavailableReason().find("lsl_library_version"), std::string::npos) << lsl.unavailableReason();
    EXPECT_EQ(lsl.CreateContinuousResolver(5.0), nullptr);
}

TEST(DeviceStreamLoader, TheCurrentStreamsCanBeReplacedByTheFake) {
    auto fake = std::make_shared<FakeDeviceStreams>();
    // SetCurrent hands back the streams that were in place. They are put back at the end because
    // the setting is shared by the whole process.
    auto previous = DeviceStreams::SetCurrent(fake);
    EXPECT_TRUE(DeviceStreams::Current().IsAvailable());
    // The loader reports 0 without its library, so a version other than 0 shows that the call
    // reached the fake.
    EXPECT_EQ(DeviceStreams::Current().LibraryVersion(), 116);
    DeviceStreams::SetCurrent(previous);
}

}  // namespace
