/*
 * Measures and places the rows of a vertical list. The preferred-size queries and SetLayout all
 * start from the same filtered child list, so inactive or dying children take no room and get no
 * spacing. Nested lists are measured by recursion: a group asks the free size functions about its
 * children, and these ask any group found there in turn. SetLayout works in passes, because
 * heights can depend on widths and the starting offset depends on the total height.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiState.h"

namespace wbn::platform {

namespace {

std::vector<GameObject*> LaidOutChildren(const GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t : go->transform()->children()) {
        GameObject* c = t->gameObject();
        if (c->activeSelf() && !c->IsDestroying()) out.push_back(c);
    }
    return out;
}

// Reads the anchor as row * 3 + column and returns 0, 0.5 or 1 as the share of spare room before
// the content. Value 5 gives 5 % 3 = 2, so 1 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float AlignOnAxis(TextAnchor a, bool horizontal) {
    const int i = static_cast<int>(a);
    const int k = horizontal ? i % 3 : i / 3;
    return static_cast<float>(k) * 0.5f;
}

}  // namespace

// Each enable must be matched by one disable, or the shared count drifts and layouts are skipped
// or searched for needlessly.
void VerticalLayoutGroup::OnEnable() { UiState::LayoutLive(true); }
void VerticalLayoutGroup::OnDisable() { UiState::LayoutLive(false); }

float PreferredHeightOf(const GameObject* go) {
    float h = 0;
    for (auto& c : go->components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* t = dynamic_cast<Text*>(c.get())) h = std::max(h, t->preferredHeight());
        if (auto* img = dynamic_cast<Image*>(c.get()); img && img->sprite) h = std::max(h, img->sprite->size.y);
        if (auto* g = dynamic_cast<VerticalLayoutGroup*>(c.get())) h = std::max(h, g->preferredHeight());
    }
    return h;
}

float PreferredWidthOf(const GameObject* go) {
    float w = 0;
    for (auto& c : go->components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* t = dynamic_cast<Text*>(c.get())) w = std::max(w, t->preferredWidth());
        if (auto* img = dynamic_cast<Image*>(c.get()); img && img->sprite) w = std::max(w, img->sprite->size.x);
        if (auto* g = dynamic_cast<VerticalLayoutGroup*>(c.get())) w = std::max(w, g->preferredWidth());
    }
    return w;
}

float VerticalLayoutGroup::preferredHeight() const {
    const auto children = LaidOutChildren(gameObject());
    float h = padding.top + padding.bottom;
    for (size_t i = 0; i < children.size(); ++i) {
        auto* rt = children[i]->GetComponent<RectTransform>();
        h += childControlHeight ? PreferredHeightOf(children[i]) : (rt ? rt->size().y : 0);
        if (i > 0) h += spacing;
    }
    return h;
}

float VerticalLayoutGroup::preferredWidth() const {
    float w = 0;
    for (GameObject* c : LaidOutChildren(gameObject())) {
        auto* rt = c->GetComponent<RectTransform>();
        w = std::max(w, childControlWidth ? PreferredWidthOf(c) : (rt ? rt->size().x : 0));
    }
    return w + padding.left + padding.right;
}

void VerticalLayoutGroup::SetLayout() {
    const UiPlacement own = PlacementOf(gameObject());
    // Dividing by the scale turns the world size back into the units of padding and sizeDelta; a
    // zero scale counts as 1 to avoid dividing by zero.
    const float sx = own.scale.x != 0 ? own.scale.x : 1, sy = own.scale.y != 0 ? own.scale.y : 1;
    const float width = own.world.width / sx, height = own.world.height / sy;
    const float inner = width - padding.left - padding.right;
    const auto children = LaidOutChildren(gameObject());
    std::vector<RectTransform*> rts;
    std::vector<float> widths, heights;
    // Widths first: a text's preferred height depends on the width it gets.
    for (GameObject* c : children) {
        RectTransform* rt = RectTransform::Ensure(c);
        // Read before the anchors change, since a stretched child's size depends on them.
        const Vector2 size = rt->size();
        float w = size.x;
        if (childControlWidth) w = childForceExpandWidth ? inner : PreferredWidthOf(c);
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = {w, size.y};
        rts.push_back(rt);
        widths.push_back(w);
    }
    float total = padding.top + padding.bottom;
    for (size_t i = 0; i < children.size(); ++i) {
        const float h = childControlHeight ? PreferredHeightOf(children[i]) : rts[i]->sizeDelta.y;
        heights.push_back(h);
        total += h + (i > 0 ? spacing : 0);
    }
    // With height 100, total 60 and middle alignment, rows start 20 below the top padding. If the
    // rows need more than the height, the offset turns negative and they overflow.
    float y = padding.top + (height - total) * AlignOnAxis(childAlignment, false);
    const float hAlign = AlignOnAxis(childAlignment, true);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* rt = rts[i];
        const float w = widths[i], h = heights[i];
        const float x = padding.left + (inner - w) * hAlign;
        rt->sizeDelta = {w, h};
        // Positions the pivot, not the corner: y = 10, h = 20 and pivot 0.5 give -20, negative
        // because y points up from the top anchor.
        rt->SetAnchoredPosition({x + w * rt->pivot.x, -(y + h * (1 - rt->pivot.y))});
        y += h + spacing;
    }
}

}  // namespace wbn::platform
