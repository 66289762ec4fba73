#pragma once
// The mirror machine's lever. The player pulls it to start a run and pushes it
// back to clear the machine for the next; the levels decide when it may move
// (IsEnabled) and when it prompts. A move disables it again at once, raises
// OnSwitchClicked with the new position (true: pulled) before its own
// animation starts, and plays the pull or push sound and range.
//
// Prompts: PromptToSwitch lights the lever once ("prompt_to_start"; nothing
// when already lit); PromptToReset turns the light off and, once the lever's
// running animation has ended, loops "prompt_to_reset" with the glow sound at
// every loop (nothing when not lit); RemoveHighlight fades a lit lever.
#include <array>
#include <string>

#include "platform/input/Input.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn {

class SortedEntityAnimationController;

class MirrorSwitchController : public platform::Component, public platform::PointerHandler {
public:
    enum class CrystalFrames { Neutral = 0, PromptToSwitch = 1, Switch = 2, PromptToReset = 3, Reset = 4, RemoveHighlight = 5 };

    platform::Event<bool> OnSwitchClicked;
    std::array<std::string, 6> labels{"neutral", "prompt_to_start", "start", "prompt_to_reset", "reset",
                                      "removeHighlight"};
    // Editor-set.
    platform::Ref<SortedEntityAnimationController> crystalAnimation;

    bool IsEnabled() const { return _isEnabled; }
    void IsEnabled(bool enabled) { _isEnabled = enabled; }
    bool IsSwitchOn() const { return _isSwitchOn; }
    bool IsHighlightOn() const { return _isHighlightOn; }
    const std::string& GetLabelString(CrystalFrames frame) const { return labels[static_cast<std::size_t>(frame)]; }

    void PromptToSwitch();
    void PromptToReset();
    void RemoveHighlight();
    void Switch();
    void Reset();
    // A release over the lever, as the pointer delivers it.
    void OnPointerClick(const platform::PointerEventData& e) override;
    void Click();

private:
    platform::Routine DoPromptToReset();
    void Play(CrystalFrames range, bool looping = false);

    bool _isEnabled = false;
    bool _isSwitchOn = false;
    bool _isHighlightOn = false;
};

}  // namespace wbn
