#pragma once
// A scroll view: its content (taller than its viewport) moves up and down when
// the player drags inside it, and stays where it covers the viewport (content
// shorter than the viewport stays at the top). Give the viewport a RectMask2D
// so that rows outside it are neither drawn nor pressed. A press that turns
// into a drag scrolls and clicks nothing.
#include "platform/object/Object.h"
#include "platform/ui/EventSystem.h"

namespace wbn::platform {

class RectTransform;

class ScrollRect : public Component, public UiBeginDragHandler, public UiDragHandler, public UiEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool vertical = true;

    // 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // Keeps the content over the viewport (the UI does it before every press and drawing).
    void Clamp();

    void OnBeginDrag(const UiPointerEventData& e) override;
    void OnDrag(const UiPointerEventData& e) override;
    void OnEndDrag(const UiPointerEventData& e) override;
    // Counted while live, so that a frame without a live scroll view skips looking for one.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Moves the content up by `dy` frame units.
    void MoveContent(float dy);
};

}  // namespace wbn::platform
