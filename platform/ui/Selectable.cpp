/*
 * Tracks the state of a pressable widget and shows it as a tint. The event handlers record pointer
 * and selection flags, currentSelectionState ranks them, and UpdateVisualState fades the target
 * graphic to the matching colour. Enabled widgets stand in the shared UiState list that
 * FindSelectable scans for neighbours, so a widget has to leave it when disabled or destroyed. The
 * selection itself belongs to the EventSystem: Select asks for it, and hasSelection_ follows
 * through OnSelect and OnDeselect.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiState.h"

namespace wbn::platform {

namespace {

// Runs on disable and again on destroy; the second time it finds nothing to remove.
void Forget(Selectable* s) {
    if (auto* st = UiState::Peek()) {
        auto& v = st->selectables;
        v.erase(std::remove(v.begin(), v.end(), s), v.end());
    }
}

bool HasFlag(Navigation::Mode mode, int flag) {
    // The modes work as bits: Automatic (3) contains both Horizontal (1) and Vertical (2), so it
    // passes either test.
    return (static_cast<int>(mode) & flag) != 0 && mode != Navigation::Mode::Explicit;
}

}  // namespace

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    // Set before the selection is cleared, so code run by the deselection already sees the widget
    // switched off.
    interactable_ = on;
    if (!on) {
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

void Selectable::Select() {
    auto* es = EventSystem::current();
    // Does nothing while the event system is in the middle of changing the selection.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

bool Selectable::IsSelected() const {
    auto* es = EventSystem::current();
    return es && es->currentSelectedGameObject() == gameObject();
}

Selectable* Selectable::FindSelectableOnUp() const {
    // An explicit neighbour is returned as it was set, without asking whether it is interactable.
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.get();
    return HasFlag(navigation.mode, 2) ? FindSelectable({0, 1}) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.get();
    return HasFlag(navigation.mode, 2) ? FindSelectable({0, -1}) : nullptr;
}
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.get();
    return HasFlag(navigation.mode, 1) ? FindSelectable({-1, 0}) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.get();
    return HasFlag(navigation.mode, 1) ? FindSelectable({1, 0}) : nullptr;
}

Selectable* Selectable::FindSelectable(Vector2 dir) const {
    dir = dir.Normalized();
    // A zero direction has no neighbour, and the division by m below relies on this exit.
    if (dir.SqrMagnitude() == 0) return nullptr;
    const Rect mine = RectTransform::WorldRectOf(gameObject());
    // From the point on this widget's edge in that direction.
    const float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
    // Dividing by the larger component reaches the rectangle's edge: for a widget 200 by 40,
    // straight up gives 20 above the centre, and an exact diagonal gives the corner.
    const Vector2 edge{mine.center().x + mine.width * dir.x / m * 0.5f,
                       mine.center().y + mine.height * dir.y / m * 0.5f};
    float best = -std::numeric_limits<float>::infinity();
    Selectable* pick = nullptr;
    for (Selectable* s : allSelectables()) {
        if (s == this || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
        const Vector2 v = RectTransform::WorldRectOf(s->gameObject()).center() - edge;
        const float dot = Vector2::Dot(dir, v);
        // Drops widgets behind or exactly sideways, and with them a zero v, which the score could
        // not divide by.
        if (dot <= 0) continue;
        // Near and straight ahead scores highest.
        const float score = dot / v.SqrMagnitude();
        // A widget 50 straight ahead scores 50/2500 = 0.02; one 30 ahead and 40 aside is as far
        // away but scores 0.012. On a tie the one enabled first stays.
        if (score > best) {
            best = score;
            pick = s;
        }
    }
    return pick;
}

Selectable* Selectable::FindTabNeighbour(bool backwards) const {
    if (Selectable* next = backwards ? FindSelectableOnUp() : FindSelectableOnDown()) return next;
    const Selectable* cur = this;
    std::set<const Selectable*> seen{this};
    // In a column A, B, C, Tab on C finds nothing below, so the walk climbs through B and ends at
    // A.
    while (Selectable* n = backwards ? cur->FindSelectableOnDown() : cur->FindSelectableOnUp()) {
        if (!seen.insert(n).second) break;
        cur = n;
    }
    return const_cast<Selectable*>(cur);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a disabled widget looks disabled even while pressed, and a press
    // hides selection and hover.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

std::vector<Selectable*> Selectable::allSelectables() {
    auto* s = UiState::Peek();
    // Returns a copy, so widgets enabled or disabled during a caller's loop do not disturb it.
    return s ? s->selectables : std::vector<Selectable*>{};
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Added only if absent, so one removal of the pointer is enough and no widget is scanned
    // twice.
    if (auto* s = UiState::Get())
        if (std::find(s->selectables.begin(), s->selectables.end(), this) == s->selectables.end())
            s->selectables.push_back(this);
    // The object may already be the selected one when the widget is enabled, so the flag catches
    // up here.
    if (IsSelected()) hasSelection_ = true;
    UpdateVisualState();
}

void Selectable::OnDisable() {
    Forget(this);
    // Pointer flags are reset so that the widget does not come back looking pressed or hovered.
    pointerDown_ = pointerInside_ = false;
    UpdateVisualState();
}

void Selectable::OnDestroy() { Forget(this); }

void Selectable::OnPointerDown(const UiPointerEventData&) {
    // Navigation None keeps a press from selecting the widget, but the press itself is still
    // recorded.
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) Select();
    pointerDown_ = true;
}

void Selectable::OnPointerUp(const UiPointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(const UiPointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(const UiPointerEventData&) { pointerInside_ = false; }
void Selectable::OnSelect(const BaseEventData&) { hasSelection_ = true; }
void Selectable::OnDeselect(const BaseEventData&) { hasSelection_ = false; }

void Selectable::UpdateVisualState() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float k = colors.colorMultiplier;
    // A multiplier above 1 can push a channel past full, so each is capped: 0.78 times 2 gives 1.
    g->CrossFadeColor(
        {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)});
}

}  // namespace wbn::platform
