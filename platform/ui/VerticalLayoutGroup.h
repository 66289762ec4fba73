#pragma once
// A vertical list container: places its active children top to bottom, one
// after another, `spacing` apart, inside its padding.
//
// Each child is pinned to the container's top-left corner and placed by the
// container (its anchors and position are the container's to set). Its height
// is its own, or with childControlHeight its preferred height (a text's
// preferred height, a picture's height, a nested container's, else 0: then
// spacing alone is the pitch from one row to the next). Its width is its own,
// or with childControlWidth the container's inner width (childForceExpandWidth)
// or its preferred width. childAlignment places the rows inside the container
// when they take less room than it has.
#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn::platform {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;

    // Places the children now (the UI does it before every press and every drawing).
    void SetLayout();
    // Padding, the rows and the spacing between them.
    float preferredHeight() const;
    float preferredWidth() const;

    // Counted while live, so that a frame without a live layout skips looking for one.
    void OnEnable() override;
    void OnDisable() override;
};

// The size a layout asks of an element: the largest its components give (texts, pictures,
// list containers); 0 when none gives one.
float PreferredHeightOf(const GameObject* go);
float PreferredWidthOf(const GameObject* go);

}  // namespace wbn::platform
