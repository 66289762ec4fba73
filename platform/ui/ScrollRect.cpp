/*
 * Scrolls the content vertically by shifting its anchored position. Dragging, clamping and setting
 * a normalized position each work out a distance and pass it to MoveContent, which alone writes
 * the position. The scroll amount is how far the content's top edge lies above the view's, from 0
 * to the excess height.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiState.h"

namespace wbn::platform {

namespace {

Rect ViewRect(const ScrollRect& s) {
    if (RectTransform* v = s.viewport.get()) return v->WorldRect();
    return PlacementOf(s.gameObject()).world;
}

}  // namespace

void ScrollRect::MoveContent(float dy) {
    RectTransform* c = content.get();
    if (!c || dy == 0) return;
    const Transform* parent = c->transform()->parent();
    const float sy = parent ? PlacementOf(parent->gameObject()).scale.y : 1;
    Vector2 p = c->anchoredPosition();
    // The distance is divided by the parent's scale: 10 under a scale of 2 moves the anchored
    // position by 5.
    p.y += dy / (sy != 0 ? sy : 1);
    c->SetAnchoredPosition(p);
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect view = ViewRect(*this), cr = c->WorldRect();
    const float excess = cr.height - view.height;
    const float scrolled = cr.yMax() - view.yMax();
    // Content 300 high in a view of 100 has an excess of 200, so a scroll of 250 moves back by 50.
    const float target = excess <= 0 ? 0 : std::clamp(scrolled, 0.0f, excess);
    MoveContent(target - scrolled);
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return 1;
    const Rect view = ViewRect(*this), cr = c->WorldRect();
    const float excess = cr.height - view.height;
    // Content that fits counts as being at the top, which also avoids dividing by zero.
    if (excess <= 0) return 1;
    return std::clamp(1 - (cr.yMax() - view.yMax()) / excess, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect view = ViewRect(*this), cr = c->WorldRect();
    const float excess = std::max(0.0f, cr.height - view.height);
    const float target = (1 - std::clamp(v, 0.0f, 1.0f)) * excess;
    MoveContent(target - (cr.yMax() - view.yMax()));
}

void ScrollRect::OnBeginDrag(const UiPointerEventData&) {}

void ScrollRect::OnDrag(const UiPointerEventData& e) {
    if (!vertical) return;
    MoveContent(e.delta.y);
    Clamp();
}

void ScrollRect::OnEndDrag(const UiPointerEventData&) {}

void ScrollRect::OnEnable() { UiState::LayoutLive(true); }
void ScrollRect::OnDisable() { UiState::LayoutLive(false); }

}  // namespace wbn::platform
