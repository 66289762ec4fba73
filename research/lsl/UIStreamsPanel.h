#pragma once
// The device-streams panel: the attached streams first, then (while a session
// runs) the other streams the resolver sees, each an item with an ATTACH or
// DETACH button; a refresh button that fills the list again, and a toggle
// named "Toggle" for the high-frequency setting. Items are made from the
// template at m_streamItemPrefab under m_streamsList. The scene decides how
// the panel is opened.
#include <string>
#include <vector>

#include "platform/net/DeviceStreams.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "research/ui/UIBase.h"

namespace wbn::TraceHavenSDK {

class LabStreamingLayer;
class UIStreamItem;

class UIStreamsPanel : public Internal::UIBase {
public:
    platform::Ref<platform::Button> m_refreshButton;
    platform::Ref<platform::GameObject> m_streamsList;
    platform::Ref<platform::Text> m_emptyText;  // optional: shown while the list is empty, saying why
    static constexpr const char* kNoStreamsYet = "No device streams found yet. Is the device on?";
    static constexpr const char* kNoLibrary =
        "Device streams are not available on this machine (liblsl is not installed).";
    std::string m_streamItemPrefab = "TraceHaven/StreamItem";
    platform::Ref<LabStreamingLayer> streams;  // else the component's single instance

    std::string LogPrefix() const override { return "[LSLUI Streams] "; }
    void Awake() override;

    void Show();
    void Hide() { InternalHide(); }
    // The refresh button's operation.
    void FillList();
    // The toggle's.
    void OnHighFrequencyToggle(bool on);

    platform::Toggle* HighFrequencyToggle() const;
    std::vector<UIStreamItem*> Items() const;

private:
    LabStreamingLayer* Streams() const;
    void AddItem(const platform::StreamInfo& info, bool attached);
};

}  // namespace wbn::TraceHavenSDK
