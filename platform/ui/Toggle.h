#pragma once
// Toggles, toggle groups, and the toggle with a click-only notice.
//
// A toggle flips on a click (or a simulated click) while active and
// interactable, and raises onValueChanged with its new state. Setting the state
// from code raises onValueChanged too (SetIsOnWithoutNotify does not). Its
// checkmark graphic shows exactly while it is on.
//
// In a toggle group at most one toggle is on: switching one on switches the
// others off (each raising its own value change). Without allowSwitchOff the
// group also keeps one on: switching the only one off leaves it on.
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace wbn::platform {

class ToggleGroup;

class Toggle : public Selectable, public UiPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // the checkmark

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Moves the toggle into a group (none: out of any); a toggle that is on then switches the
    // group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The click flips the toggle; subclasses extend it.
    void OnPointerClick(const UiPointerEventData& e) override;
    void UpdateVisualState() override;

protected:
    void Set(bool on, bool notify);
    void PlayEffect();

private:
    void JoinGroup(ToggleGroup* g);
    void LeaveGroup();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    bool registered_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Switches every other toggle of the group off (with or without their notices).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    // The toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff: one toggle on (the first, when none is); never more than one.
    void EnsureValidState();
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

// A toggle that also tells about clicks: onClicked comes after the click's value change,
// with the state after the click, for every click while the toggle's own interactable flag
// is set. Setting the state from code never raises it.
class ToggleExtended : public Toggle {
public:
    UiEvent<bool> onClicked;

    void Awake() override;
    void OnPointerClick(const UiPointerEventData& e) override;
    // Removes the listeners added by code from onClicked, then from onValueChanged; the scene's
    // own wiring stays.
    void RemoveAllListenersExtended();
};

}  // namespace wbn::platform
