// Device records, the requests that go out beside the queue and are never
// answered: a few transfers at a time, a bounded line behind them, and what
// does not fit dropped, counted (the stats overlay shows it) and said once.
//
// A record that waits goes out as soon as a transfer ends; one that waits when
// the session ends, or once it has expired, is dropped: sending it would
// restart the inactivity clock of a session that is over.
#include <algorithm>

#include "research/client/TraceHaven.h"

namespace wbn::TraceHavenSDK {

using namespace Internal;

void TraceHaven::SendFireAndForget(std::unique_ptr<ApiRequest> request) {
    std::erase_if(m_deviceTransfers, [](const auto& r) { return !r->TransferRunning(); });
    if (m_waitingDeviceRecords.empty() && DeviceTransfersUnderWay() < kMaxDeviceTransfers) {
        StartFireAndForget(std::move(request));
    } else if (DeviceRecordsWaiting() < kMaxWaitingDeviceRecords) {
        m_waitingDeviceRecords.push_back(std::move(request));
    } else {
        DropDeviceRecords(1, "the research service does not take them as fast as they come");
    }
}

void TraceHaven::StartFireAndForget(std::unique_ptr<ApiRequest> request) {
    request->Process();
    // A stub answers at once, and a transfer that could not start has nothing to wait for.
    if (request->TransferRunning()) m_deviceTransfers.push_back(std::move(request));
}

void TraceHaven::PumpDeviceRecords() {
    std::erase_if(m_deviceTransfers, [](const auto& r) { return !r->TransferRunning(); });
    if (!m_waitingDeviceRecords.empty() && (!LoggedIn() || SessionExpired()))
        DropWaitingDeviceRecords("the session is over");
    while (!m_waitingDeviceRecords.empty() && DeviceTransfersUnderWay() < kMaxDeviceTransfers) {
        std::unique_ptr<ApiRequest> next = std::move(m_waitingDeviceRecords.front());
        m_waitingDeviceRecords.pop_front();
        StartFireAndForget(std::move(next));
    }
    // Said once the line has emptied, so that a service that stays slow is not reported every time a
    // transfer ends.
    if (m_droppedSinceFlowing > 0 && m_waitingDeviceRecords.empty()) {
        LogF("Device records have caught up; {0} were dropped", m_droppedSinceFlowing);
        m_droppedSinceFlowing = 0;
    }
}

void TraceHaven::DropDeviceRecords(int count, const char* why) {
    if (count <= 0) return;
    if (m_droppedSinceFlowing == 0)
        LogWarningF("Device records are dropped until they catch up: {0} ({1} under way, {2} waiting)", why,
                    DeviceTransfersUnderWay(), DeviceRecordsWaiting());
    m_droppedSinceFlowing += count;
    m_lslDroppedCount += count;
}

void TraceHaven::DropWaitingDeviceRecords(const char* why) {
    const int waiting = DeviceRecordsWaiting();
    if (waiting == 0) return;
    m_waitingDeviceRecords.clear();
    LogWarningF("{0} device records that waited to go out are dropped: {1}", waiting, why);
    m_lslDroppedCount += waiting;
    m_droppedSinceFlowing = 0;
}

void TraceHaven::ForgetDeviceTransfers() {
    // Their requests stop their transfers as they go.
    m_waitingDeviceRecords.clear();
    m_deviceTransfers.clear();
}

}  // namespace wbn::TraceHavenSDK
