// Device streams with the in-process fake library: the streams panel and its
// items, attaching and detaching, a pull of each channel format into its
// record, pulls that keep up with fast streams, a time correction that comes
// late, lost and failing streams, the session's end, the paused game, the
// high-frequency setting and the outlets.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/object/Time.h"
#include "research/PanelsFixture.h"

namespace wbn::testing {
namespace {

using platform::ChannelFormat;

// Helpers for one path: open a session, attach a stream by its button, let the inlets update once,
// and read the records that reached the fake service.
class DeviceStreamsTest : public PanelsTest {
protected:
    void StartSession() {
        StartPanels();
        LogInThroughPanels();
        // Drops the log-in's own requests, so that what is found later belongs to the streams.
        service.ClearRequests();
        streamsPanel->Show();
    }
    // Searches the panel's current items on each call and returns null if the stream is not
    // listed, so a test does not hold on to an item across a refresh.
    UIStreamItem* Item(const std::string& sourceId) const {
        for (auto* item : streamsPanel->Items())
            if (item->Stream().sourceId == sourceId) return item;
        return nullptr;
    }
    // The same button attaches and detaches, so the stream must be detached beforehand or the
    // press would do the opposite. A failed ASSERT in a helper leaves only the helper; the calling
    // test goes on.
    void Attach(const std::string& sourceId) {
        UIStreamItem* item = Item(sourceId);
        ASSERT_TRUE(item) << sourceId;
        ASSERT_FALSE(item->Attached());
        ASSERT_TRUE(Press(item->m_button.get()));
    }
    // The "data" texts of the device records the fake has received.
    std::vector<std::string> Records() const {
        std::vector<std::string> out;
        // The field is JSON whose "data" member is itself a string of JSON. That inner text is
        // returned unparsed, so tests can compare how numbers were written.
        for (auto& r : service.Requests())
            if (r.Endpoint() == "lsl_data") out.push_back(nlohmann::json::parse(r.Field("data"))["data"].get<std::string>());
        return out;
    }
    // One update of the inlets (half a second of game time), then the records' time to arrive, with
    // game time held so that no further update comes meanwhile.
    void Update(std::size_t expectRecords) {
        // The extra 0.05 takes game time past the period, so that the update is sure to fall
        // inside this run.
        RunSeconds(TraceHavenSDK::LSLInlet::UpdatePeriod + 0.05);
        platform::Time::timeScale = 0;
        // The result is ignored: if too few records come, the wait runs out and the caller's own
        // check reports it.
        RunUntilReal([&] { return Records().size() >= expectRecords; }, 5);
        // A little more real time lets surplus records show up too. When none are expected, the
        // wait above ends at once and this is the only chance for a wrong one to arrive.
        RunUntilReal([] { return false; }, 0.02);
        platform::Time::timeScale = 1;
    }
    static std::string SamplesOf(const std::string& record) {
        // The 10 is the length of "Samples": with its quotes and colon. The cut relies on
        // Timestamps following directly after the samples, and it keeps 6.0 distinct from 6, which
        // parsing would lose.
        const auto from = record.find("\"Samples\":") + 10;
        return record.substr(from, record.find(",\"Timestamps\"") - from);
    }
};

// The stream added second is the one attached, so its first place after the refresh can only come
// from being attached.
TEST_F(DeviceStreamsTest, ThePanelListsAttachedStreamsFirstAndEveryStreamOnce) {
    devices->AddStream("Band", "EEG", "a1", 4, ChannelFormat::Float32);
    devices->AddStream("Eyes", "Gaze", "b1", 2, ChannelFormat::Double64);
    StartSession();
    ASSERT_EQ(streamsPanel->Items().size(), 2u);
    Attach("b1");
    EXPECT_EQ(Item("b1")->m_buttonText->text, "DETACH");
    streamsPanel->FillList();  // the refresh button
    RunFrames(1);
    auto items = streamsPanel->Items();
    ASSERT_EQ(items.size(), 2u) << "an attached stream the resolver also reports is listed once";
    EXPECT_EQ(items[0]->m_text->text, "Eyes [Gaze, b1]");
    EXPECT_TRUE(items[0]->Attached());
    EXPECT_EQ(items[0]->m_buttonText->text, "DETACH");
    EXPECT_EQ(items[0]->m_buttonForeground->color.g < 0.5f, true) << "red while attached";
    EXPECT_EQ(items[1]->m_text->text, "Band [EEG, a1]");
    EXPECT_FALSE(items[1]->Attached());
    EXPECT_EQ(items[1]->m_buttonText->text, "ATTACH");
    EXPECT_EQ(lsl->Inlets().size(), 1u);
    // The inlet was opened for chunks of at most 64 samples, the size at which the test of fast
    // streams below expects records to be split.
    EXPECT_EQ(devices->LastMaxChunk("b1"), 64);
    EXPECT_EQ(devices->LastMaxBuffer("b1"), 360);
}

TEST_F(DeviceStreamsTest, AnEmptyListSaysWhetherTheMachineCanHaveDeviceStreamsAtAll) {
    struct Case {
        bool libraryInstalled;
        std::string text;
    };
    const std::vector<Case> cases = {
        {true, "No device streams found yet. Is the device on?"},
        {false, "Device streams are not available on this machine (liblsl is not installed)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No stream is added to the new fake, so the list is empty in both cases and only the
        // library's presence can change the text. It must be current before the session starts.
        devices = std::make_shared<platform::FakeDeviceStreams>();
        devices->available = c.libraryInstalled;
        platform::DeviceStreams::SetCurrent(devices);
        StartSession();
        ASSERT_TRUE(streamsPanel->m_emptyText);
        EXPECT_TRUE(streamsPanel->m_emptyText->gameObject()->activeSelf());
        EXPECT_EQ(streamsPanel->m_emptyText->text, c.text);
    }
}

TEST_F(DeviceStreamsTest, EachChannelFormatBecomesItsOwnKindOfValueInTheRecord) {
    struct Case {
        const char* name;
        ChannelFormat format;
        int channels;
        std::vector<std::vector<double>> numbers;
        std::vector<std::vector<std::string>> texts;
        const char* samples;  // as written, or none: nothing is sent
    };
    // Rows are flattened sample by sample, so two channels give 1.5, 2.5 and then 3.5, 4.5. The
    // float 0.1 has no exact 32-bit value and shows its rounding when written to 15 digits, whole
    // floats keep a ".0", and int8 values are written as characters. The last two formats can be
    // attached but yield no record.
    const std::vector<Case> cases = {
        {"float", ChannelFormat::Float32, 2, {{1.5, 2.5}, {3.5, 4.5}, {0.1, 6}}, {}, "[1.5,2.5,3.5,4.5,0.100000001490116,6.0]"},
        {"double", ChannelFormat::Double64, 1, {{0.125}, {2}}, {}, "[0.125,2.0]"},
        {"int32", ChannelFormat::Int32, 1, {{-7}}, {}, "[-7]"},
        {"int16", ChannelFormat::Int16, 2, {{300, -2}}, {}, "[300,-2]"},
        {"int8", ChannelFormat::Int8, 2, {{'k', 'o'}}, {}, "[\"k\",\"o\"]"},
        {"text", ChannelFormat::String, 2, {}, {{"start", "level 2"}}, "[\"start\",\"level 2\"]"},
        {"int64", ChannelFormat::Int64, 1, {{5}}, {}, nullptr},
        {"undefined", ChannelFormat::Undefined, 1, {{5}}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices = std::make_shared<platform::FakeDeviceStreams>();
        platform::DeviceStreams::SetCurrent(devices);
        devices->AddStream("N", "T", "S", c.channels, c.format);
        devices->SetTimeCorrection("S", 0.25);
        StartSession();
        Attach("S");
        double t = 100;
        // The time is raised before it is passed on, so the first sample is stamped 100.01, not
        // 100.
        for (auto& row : c.numbers) devices->PushSample("S", row, t += 0.01);
        for (auto& row : c.texts) devices->PushSample("S", row, t += 0.01);
        Update(c.samples ? 1 : 0);
        const auto records = Records();
        if (!c.samples) {
            EXPECT_TRUE(records.empty()) << "attached, but never pulled";
            EXPECT_EQ(lsl->Inlets().size(), 1u);
            continue;
        }
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(SamplesOf(records[0]), c.samples);
        const auto inner = nlohmann::json::parse(records[0]);
        EXPECT_EQ(inner["Device"], "N,T,S");
        // One of the two tables is empty, so the larger size is the number of samples. There is
        // one timestamp per sample, not per value: the float case has six values and three
        // timestamps.
        const std::size_t n = std::max(c.numbers.size(), c.texts.size());
        ASSERT_EQ(inner["Timestamps"].size(), n);
        // For the first sample this expects 100.01 + 0.25 = 100.26 once the offset is taken off.
        // Unix seconds use ten of the 15 digits before the point, which leaves five decimals, so
        // the tolerance cannot be much tighter than 1e-4.
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(inner["Timestamps"][i].get<double>() - lsl->TimeOffset(), 100 + 0.01 * (i + 1) + 0.25, 1e-4)
                << "Unix seconds (written to 15 digits): the offset, the sample's time and the stream's correction";
    }
}

// Pushes a backlog in one go and compares the record sizes of two updates in a row: the first must
// empty the queue or stop at the bound, and the second must take just what was left.
TEST_F(DeviceStreamsTest, AFastStreamIsPulledUntilEmptyEachUpdateWithinABoundPerFrame) {
    struct Case {
        const char* name;
        int pushed;
        std::vector<int> firstUpdate, secondUpdate;  // samples per record
    };
    const int bound = TraceHavenSDK::LSLInlet::kMaxChunksPerUpdate;
    std::vector<int> full(bound, 64);
    // 300 samples make four chunks of 64 and one of 44. Exactly 64 must not cause an extra empty
    // record. In the last row the first update stops at the bound, and the 100 left over go out as
    // 64 and 36 in the next one.
    const std::vector<Case> cases = {
        {"a few", 3, {3}, {}},
        {"a chunk exactly", 64, {64}, {}},
        {"five chunks' worth", 300, {64, 64, 64, 64, 44}, {}},
        {"more than the bound", 64 * bound + 100, full, {64, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices = std::make_shared<platform::FakeDeviceStreams>();
        platform::DeviceStreams::SetCurrent(devices);
        devices->AddStream("N", "T", "S", 1, ChannelFormat::Double64);
        StartSession();
        Attach("S");
        for (int i = 0; i < c.pushed; ++i) devices->PushSample("S", std::vector<double>{double(i)}, i);
        // Records go out beside the queue, each on its own: they may arrive in any order.
        auto sizes = [&] {
            std::vector<int> out;
            for (auto& r : Records()) out.push_back(static_cast<int>(nlohmann::json::parse(r)["Timestamps"].size()));
            // Sorting through reverse iterators puts the largest first, the order in which the
            // expected sizes are listed.
            std::sort(out.rbegin(), out.rend());
            return out;
        };
        Update(c.firstUpdate.size());
        EXPECT_EQ(sizes(), c.firstUpdate);
        // Clears the first update's records, so an empty second list really means that nothing
        // more was sent.
        service.ClearRequests();
        Update(c.secondUpdate.size());
        EXPECT_EQ(sizes(), c.secondUpdate);
    }
}

TEST_F(DeviceStreamsTest, ATimeCorrectionThatComesLateHoldsTheSamplesBackWithoutHoldingTheFrame) {
    devices->AddStream("N", "T", "S", 1, ChannelFormat::Double64);
    // The stream can be attached and filled, but its clock correction is not known yet.
    devices->SetTimeCorrectionPending("S");
    StartSession();
    Attach("S");
    devices->PushSample("S", std::vector<double>{1}, 50);
    devices->PushSample("S", std::vector<double>{2}, 51);
    // Several updates go by, so the samples must be kept across repeated tries and not just the
    // first.
    for (int i = 0; i < 3; ++i) Update(0);
    EXPECT_TRUE(Records().empty()) << "no record with an unknown clock offset";
    EXPECT_FALSE(lsl->Inlets()[0]->TimeCorrectionKnown());
    devices->SetTimeCorrection("S", -1.5);
    Update(1);
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u) << "what waited goes out at once";
    const auto ts = nlohmann::json::parse(records[0])["Timestamps"];
    ASSERT_EQ(ts.size(), 2u);
    // The correction also applies to samples pushed before it was known: 50 - 1.5 = 48.5, and 51 -
    // 1.5 = 49.5 for the next.
    EXPECT_NEAR(ts[0].get<double>() - lsl->TimeOffset(), 48.5, 1e-4);
    EXPECT_NEAR(ts[1].get<double>() - lsl->TimeOffset(), 49.5, 1e-4);
}

TEST_F(DeviceStreamsTest, ABrokenStreamIsLoggedOnceAndDetached) {
    struct Case {
        const char* name;
        // Gets the fake by reference and breaks the stream once it is attached, either by losing
        // it or by making it fail with a message.
        std::function<void(platform::FakeDeviceStreams&)> breakIt;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"lost", [](platform::FakeDeviceStreams& d) { d.SetLost("S", true); },
         "INLET LOST! [N,T,S]: the stream has been lost"},
        {"failing", [](platform::FakeDeviceStreams& d) { d.SetFailure("S", "bad chunk"); },
         "[LSL] Stream error [N,T,S]: bad chunk; the stream is detached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices = std::make_shared<platform::FakeDeviceStreams>();
        platform::DeviceStreams::SetCurrent(devices);
        devices->AddStream("N", "T", "S", 1, ChannelFormat::Float32);
        StartSession();
        Attach("S");
        logs().Clear();
        c.breakIt(*devices);
        // Six updates give a repeated message the chance to show: logged on each of them, the line
        // would be counted more than once.
        for (int i = 0; i < 6; ++i) Update(0);
        EXPECT_EQ(logs().Count(c.line), 1);
        EXPECT_TRUE(logs().Contains(platform::LogType::Error, c.line));
        EXPECT_TRUE(lsl->Inlets().empty());
        // The fake's own count shows that the inlet was closed as well, not just taken off the
        // component's list.
        EXPECT_EQ(devices->OpenInletCount("S"), 0);
        ASSERT_TRUE(Item("S"));
        EXPECT_FALSE(Item("S")->Attached()) << "the open panel shows it detached";
    }
}

// Checks two ways of stopping, one after the other: the item's button, then a logout while the
// stream is attached. After each, a newly pushed sample must bring no record.
TEST_F(DeviceStreamsTest, DetachingOrTheSessionsEndStopsTheRecords) {
    devices->AddStream("N", "T", "S", 1, ChannelFormat::Double64);
    StartSession();
    Attach("S");
    ASSERT_TRUE(Press(Item("S")->m_button.get()));  // detach
    EXPECT_TRUE(lsl->Inlets().empty());
    EXPECT_EQ(devices->OpenInletCount("S"), 0);
    devices->PushSample("S", std::vector<double>{1}, 1);
    Update(0);
    EXPECT_TRUE(Records().empty());

    Attach("S");
    ASSERT_TRUE(Press(logout->m_logoutButton.get()));
    // The logout needs an answer from the service, so the test waits in real time for the session
    // to end before it looks at the inlets.
    ASSERT_TRUE(RunUntilReal([this] { return !client->LoggedIn(); }));
    EXPECT_TRUE(lsl->Inlets().empty()) << "a session's end detaches every stream";
    EXPECT_FALSE(lsl->InSession());
    EXPECT_EQ(devices->OpenInletCount("S"), 0);
    EXPECT_FALSE(streamsPanel->IsVisible());
    devices->PushSample("S", std::vector<double>{2}, 2);
    Update(0);
    EXPECT_TRUE(Records().empty());
}

TEST_F(DeviceStreamsTest, NothingIsPulledWhileTheGameIsPaused) {
    devices->AddStream("N", "T", "S", 1, ChannelFormat::Double64);
    StartSession();
    Attach("S");
    devices->PushSample("S", std::vector<double>{1}, 1);
    // With game time stopped, the frames below run but the update period never passes.
    platform::Time::timeScale = 0;
    RunFrames(60);
    RunUntilReal([] { return false; }, 0.05);
    EXPECT_TRUE(Records().empty());
    platform::Time::timeScale = 1;
    // The sample pushed before the pause is delayed, not lost: the first update after it sends it.
    Update(1);
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(DeviceStreamsTest, TheHighFrequencyToggleIsStoredAndShownAsStored) {
    StartSession();
    platform::Toggle* toggle = streamsPanel->HighFrequencyToggle();
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(true);
    // The default of -1 tells a stored 0 from a setting that was never written, which matters for
    // the check after switching off.
    EXPECT_EQ(store().GetInt("LSL_HighFrequencyUpdates", -1), 1);
    EXPECT_TRUE(lsl->HighFrequencyUpdates());
    toggle->SetIsOn(false);
    EXPECT_EQ(store().GetInt("LSL_HighFrequencyUpdates", -1), 0);
    // Written past the toggle, so it can only show the new value if the panel reads the store
    // again when it is shown.
    store().SetInt("LSL_HighFrequencyUpdates", 1);
    streamsPanel->Hide();
    streamsPanel->Show();
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(DeviceStreamsTest, OutletsWriteWholeSamplesAndAnInactiveComponentHandsOutANullOne) {
    StartPanels();
    auto& outlet = lsl->CreateOutlet("game-pointer", "Pointer", "Position", 2, ChannelFormat::Float32, 30, 360, 0);
    outlet.Write(1024.5f, 768);
    // The outlet has two channels and the sample three values. It is refused as a whole, so the
    // list compared next holds just the first sample.
    outlet.Write(std::vector<float>{1, 2, 3});  // not two channels: refused
    EXPECT_EQ(devices->OutletSamples("game-pointer"), (std::vector<std::vector<std::string>>{{"1024.5", "768"}}));
    EXPECT_TRUE(logs().Contains(platform::LogType::Error, "A sample of 3 values for the stream \"Pointer\""));
    lsl->DestroyOutlet(outlet);

    LoadScene("Off", [](platform::Scene&) {
        auto* go = platform::GameObject::Create("Streams");
        // Disabled while the scene is being built, so the component is inactive when it is asked
        // for streams.
        go->AddComponent<LabStreamingLayer>()->SetEnabled(false);
    });
    auto* off = platform::GameObject::Find("Streams")->GetComponent<LabStreamingLayer>();
    EXPECT_FALSE(off->Active());
    platform::StreamInfo info;
    info.sourceId = "x";
    // An inlet is returned as a pointer, so an inactive component can answer with null.
    EXPECT_EQ(off->CreateInlet(info), nullptr);
    // An outlet is returned as a reference and cannot be null, so callers get one that accepts
    // writes and passes nothing on. They can write without checking whether the component is
    // active.
    auto& none = off->CreateOutlet("n", "Null", "T", 1, ChannelFormat::Float32, 0, 360, 0);
    none.Write(std::vector<float>{1});
    EXPECT_TRUE(devices->OutletSamples("n").empty());
}

}  // namespace
}  // namespace wbn::testing
