#pragma once
// The device streams of a research session (Lab Streaming Layer): a
// continuous resolver that finds the streams on the network while a session
// runs, one inlet per stream the player attached, and the device records the
// inlets' samples become (sent to the service, fire and forget).
//
// A session begins with a successful login and ends with the session's reset
// (logout, abort), which detaches every stream. A lost stream is logged once,
// "INLET LOST! [name,type,source]: message", and detached; any other error of
// a stream is logged and detaches it too, so no stream fills the log. A
// component switched off when it woke does nothing at all.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/DeviceStreams.h"
#include "research/client/PanelSeams.h"
#include "research/client/Singleton.h"
#include "research/lsl/LSLInlet.h"
#include "research/lsl/LSLOutlet.h"

namespace wbn::TraceHavenSDK {

class TraceHaven;
class UIStreamsPanel;

class LabStreamingLayer : public Singleton<LabStreamingLayer>, public IDeviceStreams {
public:
    static constexpr const char* PP_HighFrequencyUpdates = "LSL_HighFrequencyUpdates";
    static constexpr double kForgetAfterSeconds = 5.0;

    platform::Ref<UIStreamsPanel> m_streamsPanel;
    platform::Ref<TraceHaven> client;  // where records go; else the client's single instance

    std::string LogPrefix() const override { return "[LSL] "; }
    void Awake() override;
    void Update() override;

    void BeginSession() override;
    void EndSession() override;
    void HideUI() override;

    // None when inactive or the stream cannot be opened; an attached stream keeps its inlet.
    LSLInlet* CreateInlet(const platform::StreamInfo& info);
    void DestroyInlet(const platform::StreamInfo& info);
    LSLInlet* FindInletByStreamInfo(const platform::StreamInfo& info) const;
    // The resolver's current results; none outside a session.
    std::vector<platform::StreamInfo> GetStreamList();

    // Valid until DestroyOutlet or the session's end; the null outlet while inactive.
    ILSLOutlet& CreateOutlet(const std::string& uniqueID, const std::string& name, const std::string& channelType,
                             int channelCount, platform::ChannelFormat channelFormat, double samplingRate, int bufLen,
                             int chunkSize);
    void DestroyOutlet(ILSLOutlet& outlet);

    bool Active() const { return m_active; }
    // The device-stream library was there at wake-up: without it no stream can ever be found.
    bool LibraryAvailable() const { return m_libraryAvailable; }
    bool InSession() const { return m_resolver != nullptr; }
    UIStreamsPanel* StreamsPanel() const { return m_streamsPanel.get(); }
    const std::vector<std::unique_ptr<LSLInlet>>& Inlets() const { return m_inlets; }
    double TimeOffset() const { return m_timeOffset; }
    bool HighFrequencyUpdates() const;
    void SetHighFrequencyUpdates(bool on);

private:
    void Submit(DeviceLogData& record);
    void Detach(const LSLInlet* inlet);
    void RefreshShownPanel();

    std::unique_ptr<platform::ContinuousResolver> m_resolver;
    std::vector<std::unique_ptr<LSLOutlet>> m_outlets;
    std::vector<std::unique_ptr<LSLInlet>> m_inlets;
    bool m_active = false;
    bool m_libraryAvailable = false;
    double m_timeOffset = 0;
    LSLNullOutlet m_nullOutlet;
};

}  // namespace wbn::TraceHavenSDK
