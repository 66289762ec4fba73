// Device records against a research service that stalls: the transfers in
// flight stay few (and with them the descriptors the process shares with the
// saved games), the rest wait in a bounded line, and what cannot wait is
// dropped, counted and said in the log once.
#include <gtest/gtest.h>

#include <filesystem>

#include "research/PanelsFixture.h"

namespace wbn::testing {
namespace {

using platform::ChannelFormat;

int OpenDescriptors() {
    int n = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++n;
    return n;
}

class DeviceRecordFloodTest : public PanelsTest {
protected:
    // The stalled transfers outlast the flood however slow the machine: none ends before it is released.
    void StartStalled() {
        StartPanels([](TraceHaven& c) { c.m_timeoutSeconds = 60; });
        LogInThroughPanels();
        service.Script("POST", "lsl_data", std::vector<Answer>(1000, Answer::Stall()));
        service.ClearRequests();
    }
    int DeviceRecordsReceived() const {
        int n = 0;
        for (auto& r : service.Requests()) n += r.Endpoint() == "lsl_data";
        return n;
    }
    // Attaches a 2048 Hz stream and pushes `seconds` of it, half a second at a time, as the game runs.
    void Flood(int seconds) {
        devices->AddStream("Band", "EEG", "fast", 1, ChannelFormat::Float32, 2048);
        streamsPanel->Show();
        UIStreamItem* item = nullptr;
        for (auto* i : streamsPanel->Items())
            if (i->Stream().sourceId == "fast") item = i;
        ASSERT_TRUE(item);
        ASSERT_TRUE(Press(item->m_button.get()));
        double t = 0;
        for (int half = 0; half < 2 * seconds; ++half) {
            for (int i = 0; i < 1024; ++i) devices->PushSample("fast", std::vector<double>{double(i)}, t += 1.0 / 2048);
            RunSeconds(0.5);
        }
        RunSeconds(0.5);  // the pull that takes the last of it
    }
};

TEST_F(DeviceRecordFloodTest, AFastStreamAgainstAStalledServiceHoldsFewTransfersAndCountsWhatIsDropped) {
    StartStalled();
    RunFrames(2);
    const int before = OpenDescriptors();
    logs().Clear();
    Flood(10);
    RunUntilReal([] { return false; }, 0.5);  // time for every transfer to connect
    const int during = OpenDescriptors();
    EXPECT_EQ(client->LslDataCount(), 320) << "sixteen chunks a half second for ten seconds";
    EXPECT_LE(during - before, 24) << "descriptors held by the flood (" << before << " before)";
    EXPECT_LE(DeviceRecordsReceived(), TraceHaven::kMaxDeviceTransfers) << "transfers that reached the stalled service";
    EXPECT_LE(client->DeviceTransfersUnderWay(), TraceHaven::kMaxDeviceTransfers);
    EXPECT_EQ(client->DeviceRecordsWaiting(), TraceHaven::kMaxWaitingDeviceRecords);
    const int dropped = client->LslDroppedCount();
    EXPECT_GE(dropped, 320 - TraceHaven::kMaxDeviceTransfers - TraceHaven::kMaxWaitingDeviceRecords);
    EXPECT_EQ(logs().Count("[Trace Haven] Device records are dropped until they catch up: "), 1) << logs().Dump();
    EXPECT_TRUE(logs().Contains(platform::LogType::Warning, "Device records are dropped until they catch up"));

    // The service wakes up: what waited goes out, and nothing more is lost.
    service.ReleaseStalls();
    ASSERT_TRUE(RunUntilReal([&] { return DeviceRecordsReceived() == 320 - dropped; }, 20))
        << DeviceRecordsReceived() << " of " << 320 - dropped;
    ASSERT_TRUE(RunUntilReal([&] { return client->DeviceTransfersUnderWay() == 0; }));
    EXPECT_EQ(client->DeviceRecordsWaiting(), 0);
    EXPECT_EQ(client->LslDroppedCount(), dropped);
    EXPECT_TRUE(logs().Contains("[Trace Haven] Device records have caught up; " + std::to_string(dropped) +
                                " were dropped"));
}

TEST_F(DeviceRecordFloodTest, RecordsStillWaitingWhenTheSessionEndsAreDroppedAndNeverSent) {
    StartStalled();
    Flood(2);  // 64 records: four under way, the rest waiting
    ASSERT_EQ(client->LslDataCount(), 64);
    ASSERT_EQ(client->DeviceRecordsWaiting(), 64 - TraceHaven::kMaxDeviceTransfers);
    client->AbortSession();
    EXPECT_EQ(client->DeviceRecordsWaiting(), 0);
    EXPECT_EQ(client->LslDroppedCount(), 64 - TraceHaven::kMaxDeviceTransfers);
    EXPECT_TRUE(logs().Contains("device records that waited to go out are dropped: the session ended"));
    service.ReleaseStalls();
    RunUntilReal([&] { return client->DeviceTransfersUnderWay() == 0; });
    RunUntilReal([] { return false; }, 0.2);
    EXPECT_EQ(DeviceRecordsReceived(), TraceHaven::kMaxDeviceTransfers) << "only those already under way";
}

}  // namespace
}  // namespace wbn::testing
