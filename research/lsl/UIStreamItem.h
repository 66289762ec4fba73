#pragma once
// One stream in the device-streams panel: "name [type, source id]" and a
// button that attaches the stream (ATTACH) or detaches it (DETACH, with the
// button's picture red).
#include <string>

#include "platform/net/DeviceStreams.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "research/ui/UIBase.h"

namespace wbn::TraceHavenSDK {

class LabStreamingLayer;

class UIStreamItem : public Internal::UIBase {
public:
    platform::Ref<platform::Text> m_text;
    platform::Ref<platform::Button> m_button;
    platform::Ref<platform::Image> m_buttonForeground;  // optional
    platform::Ref<platform::Text> m_buttonText;

    std::string LogPrefix() const override { return "[LSLUI Streams] "; }
    void Awake() override;

    void Init(LabStreamingLayer* streams, const platform::StreamInfo& info, bool attached);
    void OnButtonClick();

    bool Attached() const { return m_attached; }
    const platform::StreamInfo& Stream() const { return m_streamInfo; }

private:
    void UpdateDisplay();

    bool m_attached = false;
    platform::StreamInfo m_streamInfo;
    platform::Ref<LabStreamingLayer> m_streams;
};

}  // namespace wbn::TraceHavenSDK
