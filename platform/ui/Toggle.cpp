/*
 * Keeps toggles and their groups in step. A change goes through Set, which stores the new state
 * first and then asks the group to switch the others off; each of those comes back through its own
 * Set. A toggle holds a place in the group's list only while it is enabled, with registered_
 * telling whether it does, so enabling, disabling and changing group go through JoinGroup and
 * LeaveGroup. The group puts its own state right when it starts or is enabled.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace wbn::platform {

// ---- Toggle ----

void Toggle::Awake() {
    Selectable::Awake();
    PlayEffect();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) JoinGroup(g);
    PlayEffect();
}

void Toggle::OnDisable() {
    LeaveGroup();
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    LeaveGroup();
    Selectable::OnDestroy();
}

void Toggle::JoinGroup(ToggleGroup* g) {
    // A toggle on its way out (destroyed this frame) takes no place in a group.
    if (!g || registered_ || IsDestroying() || gameObject()->IsDestroying()) return;
    g->RegisterToggle(this);
    registered_ = true;
}

void Toggle::LeaveGroup() {
    if (!registered_) return;
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    registered_ = false;
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.get() == g) return;
    // Must come before group_ changes, since LeaveGroup takes the toggle out of whatever group_
    // points to.
    LeaveGroup();
    group_ = g;
    if (g && isActiveAndEnabled()) JoinGroup(g);
    // A toggle that comes in switched on takes the group's one place.
    if (g && isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before the group is asked: when A goes on and B is told to go off, B's own Set finds
    // A on through AnyTogglesOn and so stays off.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Switched on, or the last one on of a group that must keep one: the others go off.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::UpdateVisualState() {
    Selectable::UpdateVisualState();
    PlayEffect();
}

void Toggle::OnPointerClick(const UiPointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Entries whose toggle is gone are dropped in the same pass.
    toggles_.erase(
        std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
        toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A copy, because listeners run by SetIsOn may make toggles join or leave and so change
    // toggles_ during the loop.
    auto list = toggles_;
    for (auto& r : list) {
        Toggle* t = r.get();
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& r) { return r && !r->IsDestroying() && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && !r->IsDestroying() && r->isOn()) out.push_back(r.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (auto& r : toggles_)
        if (r && !r->IsDestroying() && r->isOn()) return r.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Without this the last toggle switched off would find none on and put itself back on in Set.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* t = r.get()) {
            if (sendCallback)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        for (auto& r : toggles_)
            if (Toggle* t = r.get()) {
                t->SetIsOn(true);
                // Set skips the group while the toggle or the group is inactive, so the others are
                // told here as well; for those already off it does nothing.
                NotifyToggleOn(t);
                break;
            }
    }
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != first) t->SetIsOn(false);
    }
}

void ToggleGroup::Start() { EnsureValidState(); }
void ToggleGroup::OnEnable() { EnsureValidState(); }

// ---- ToggleExtended ----

void ToggleExtended::Awake() { Toggle::Awake(); }

void ToggleExtended::OnPointerClick(const UiPointerEventData& e) {
    // The flip comes first, so onClicked carries the resulting state: true when the click hit the
    // only toggle on in a group that must keep one.
    Toggle::OnPointerClick(e);
    if (interactable()) onClicked.Invoke(isOn());
}

void ToggleExtended::RemoveAllListenersExtended() {
    onClicked.RemoveAllListeners();
    onValueChanged.RemoveAllListeners();
}

}  // namespace wbn::platform
