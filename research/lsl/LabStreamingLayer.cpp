/*
 * Owns the resolver, inlets and outlets of a session and drives the inlets from the frame update.
 * Awake decides once whether the component works and measures the clock offset; BeginSession then
 * starts the search for streams, and EndSession releases everything. On each frame the records
 * made by an inlet go straight through Submit to the client, and an inlet that reports an error is
 * detached. The panel's items attach and detach streams through CreateInlet and DestroyInlet.
 */
#include "research/lsl/LabStreamingLayer.h"

#include <algorithm>

#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "platform/store/KeyValueStore.h"
#include "research/client/LogData.h"
#include "research/client/TraceHaven.h"
#include "research/internal/HiResDateTime.h"
#include "research/lsl/UIStreamsPanel.h"

namespace wbn::TraceHavenSDK {

using namespace platform;

void LabStreamingLayer::Awake() {
    // Fixed at wake-up: the other entry points test m_active, so enabling the component later does
    // not bring it to life.
    m_active = enabled() && gameObject()->activeInHierarchy();
    if (!m_active) return;
    DeviceStreams& lsl = DeviceStreams::Current();
    m_libraryAvailable = lsl.IsAvailable();
    if (m_libraryAvailable) {
        const int version = lsl.LibraryVersion();
        // The version is one number with two digits for the minor part: 116 is logged as 1.16.
        LogF("Version {0}.{1}", version / 100, version % 100);
    } else {
        LogWarning("The device-stream library (liblsl) is not installed: no device stream can be attached");
    }
    if (UIStreamsPanel* panel = StreamsPanel()) {
        // Woken once, then hidden until someone opens it.
        panel->gameObject()->SetActive(true);
        panel->Hide();
    }
    // The distance from the stream library's clock to Unix time, measured once. If the clock reads
    // 500 when Unix time is 10500, the offset is 10000, and a stamp of 503 becomes 10503.
    m_timeOffset = Internal::HiResDateTime::UnixTimestamp() - lsl.LocalClock();
}

void LabStreamingLayer::Update() {
    if (!m_active || m_inlets.empty()) return;
    // Detach erases from m_inlets, which would invalidate an iterator over it, so the loop runs
    // over a copy of the pointers.
    std::vector<LSLInlet*> inlets;
    for (auto& inlet : m_inlets) inlets.push_back(inlet.get());
    bool detached = false;
    for (LSLInlet* inlet : inlets) {
        std::string error;
        const auto state =
            inlet->Update(Time::deltaTime, m_timeOffset, [this](DeviceLogData& record) { Submit(record); }, error);
        if (state == LSLInlet::State::Open) continue;
        if (state == LSLInlet::State::Lost) Log::Error("INLET LOST! [" + inlet->Description() + "]: " + error);
        else LogErrorF("Stream error [{0}]: {1}; the stream is detached", inlet->Description(), error);
        // This destroys the inlet, so its description has to be logged before.
        Detach(inlet);
        detached = true;
    }
    // One refresh after the loop covers all streams lost in this frame, and it sees the list
    // without them.
    if (detached) RefreshShownPanel();
}

void LabStreamingLayer::Submit(DeviceLogData& record) {
    // A client linked to the component wins over the single instance. With neither, the record is
    // dropped.
    TraceHaven* c = client.get();
    if (!c && TraceHaven::HasInstance()) c = TraceHaven::Instance();
    // Sent only while a session is open: the client refuses after logout and once the session expired.
    if (c) c->LogLSLData(record);
}

void LabStreamingLayer::BeginSession() {
    if (!m_active) return;
    // The resolver also marks the session as open: InSession() tests this pointer, so it stays
    // false when no resolver could be made.
    m_resolver = DeviceStreams::Current().CreateContinuousResolver(kForgetAfterSeconds);
    if (!m_resolver) LogWarning("No device streams can be found on this machine");
}

void LabStreamingLayer::EndSession() {
    if (!m_active) return;
    if (UIStreamsPanel* panel = StreamsPanel()) panel->ResetSessionData();
    m_resolver.reset();
    // This ends the life of every outlet handed out by CreateOutlet; references to them must not
    // be used after the session.
    m_outlets.clear();
    for (auto& inlet : m_inlets) inlet->Close();
    m_inlets.clear();
}

void LabStreamingLayer::HideUI() {
    if (!m_active) return;
    if (UIStreamsPanel* panel = StreamsPanel()) panel->Hide();
}

LSLInlet* LabStreamingLayer::CreateInlet(const StreamInfo& info) {
    if (!m_active) return nullptr;
    // Attaching twice returns the first inlet, so a stream is not pulled and recorded double.
    if (LSLInlet* existing = FindInletByStreamInfo(info)) return existing;
    auto inlet = DeviceStreams::Current().OpenInlet(info, LSLInlet::kMaxBufferSeconds, LSLInlet::ChunkSize, true);
    if (!inlet) {
        LogErrorF("The stream {0} [{1}, {2}] could not be opened", info.name, info.type, info.sourceId);
        return nullptr;
    }
    m_inlets.push_back(std::make_unique<LSLInlet>(info, std::move(inlet)));
    // The pointer stays good while other inlets come and go, since the vector holds owners and not
    // the inlets themselves. It dies when this stream is detached or the session ends.
    return m_inlets.back().get();
}

// For a stream that is not attached the search gives null, which matches no entry in Detach, so
// nothing happens.
void LabStreamingLayer::DestroyInlet(const StreamInfo& info) { Detach(FindInletByStreamInfo(info)); }

void LabStreamingLayer::Detach(const LSLInlet* inlet) {
    auto it = std::find_if(m_inlets.begin(), m_inlets.end(), [&](auto& i) { return i.get() == inlet; });
    if (it == m_inlets.end()) return;
    (*it)->Close();
    m_inlets.erase(it);
}

// Streams are told apart by source id alone; name and type are not compared.
LSLInlet* LabStreamingLayer::FindInletByStreamInfo(const StreamInfo& info) const {
    for (auto& inlet : m_inlets)
        if (inlet->Info().sourceId == info.sourceId) return inlet.get();
    return nullptr;
}

std::vector<StreamInfo> LabStreamingLayer::GetStreamList() {
    return m_resolver ? m_resolver->Results() : std::vector<StreamInfo>{};
}

void LabStreamingLayer::RefreshShownPanel() {
    // A hidden panel is skipped, as Show fills the list anyway.
    if (UIStreamsPanel* panel = StreamsPanel(); panel && panel->IsVisible()) panel->FillList();
}

ILSLOutlet& LabStreamingLayer::CreateOutlet(const std::string& uniqueID, const std::string& name,
                                            const std::string& channelType, int channelCount,
                                            ChannelFormat channelFormat, double samplingRate, int bufLen,
                                            int chunkSize) {
    if (!m_active) return m_nullOutlet;
    StreamInfo info;
    info.name = name;
    info.type = channelType;
    info.sourceId = uniqueID;
    info.channelCount = channelCount;
    info.format = channelFormat;
    info.nominalRate = samplingRate;
    auto outlet = DeviceStreams::Current().CreateOutlet(info, chunkSize, bufLen);
    // Callers get a usable reference even on failure: writes to the null outlet are simply lost.
    if (!outlet) return m_nullOutlet;
    m_outlets.push_back(std::make_unique<LSLOutlet>(info, std::move(outlet)));
    return *m_outlets.back();
}

void LabStreamingLayer::DestroyOutlet(ILSLOutlet& outlet) {
    // Matches by address. The null outlet is not in the list, so passing it here changes nothing.
    std::erase_if(m_outlets, [&](auto& o) { return o.get() == &outlet; });
}

bool LabStreamingLayer::HighFrequencyUpdates() const {
    // The setting is stored as a number and is off unless it is exactly 1, also when it was never
    // saved.
    return KeyValueStore::Current().GetInt(PP_HighFrequencyUpdates, 0) == 1;
}

void LabStreamingLayer::SetHighFrequencyUpdates(bool on) {
    KeyValueStore::Current().SetInt(PP_HighFrequencyUpdates, on ? 1 : 0);
}

}  // namespace wbn::TraceHavenSDK
