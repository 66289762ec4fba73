/*
 * Computes where UI elements sit in frame units from their anchors, pivot, size, scale and turn.
 * PlacementOf collects the chain of parents up to the root canvas and folds PlaceIn over it from
 * the top down, each step needing the finished placement of the one above. Nothing is cached, so
 * each query reflects the current transforms and costs a walk up the hierarchy. Rectangles stay
 * unturned throughout, while the turn is carried beside them in UiTurn.
 */
#include "platform/draw/Camera.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/Canvas.h"

namespace wbn::platform {

namespace {

constexpr Rect kFrame{0, 0, View::kFrameWidth, View::kFrameHeight};

struct Anchoring {
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
};

// Objects without a RectTransform fill their parent.
Anchoring AnchoringOf(const GameObject* go) {
    Anchoring a;
    if (auto* rt = go->GetComponent<RectTransform>()) {
        a.anchorMin = rt->anchorMin;
        a.anchorMax = rt->anchorMax;
        a.pivot = rt->pivot;
        a.sizeDelta = rt->sizeDelta;
    }
    return a;
}

// A disabled canvas doesn't count, so its object is placed in its parent like any other.
bool IsRootCanvasObject(const GameObject* go) {
    auto* c = go->GetComponent<Canvas>();
    return c && c->enabled() && c->isRootCanvas();
}

// Undoes the scale to get the size in the element's own units. A scale of 0 is replaced by 1 to
// avoid dividing by zero.
Vector2 LocalSizeOf(const UiPlacement& p) {
    const float sx = p.scale.x != 0 ? p.scale.x : 1, sy = p.scale.y != 0 ? p.scale.y : 1;
    return {p.world.width / sx, p.world.height / sy};
}

UiPlacement ParentPlacement(const GameObject* go) {
    const Transform* parent = go->transform()->parent();
    return parent ? PlacementOf(parent->gameObject()) : UiPlacement{};
}

}  // namespace

// ---- Turns ----

namespace {
Vector2 Turned(Vector2 v, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vector2 UiTurn::Apply(Vector2 p) const { return to + Turned(p - from, rotation); }

Vector2 UiTurn::Inverse(Vector2 p) const { return from + Turned(p - to, -rotation); }

// The new pivot is given unturned, and Apply finds where the outer turn carries it. With a turn of
// 90 degrees about (100, 100), a pivot at (200, 100) lands on (100, 200); adding 45 degrees gives
// 135 about that pivot.
UiTurn UiTurn::Then(Vector2 pivot, float degrees) const { return {rotation + degrees, pivot, Apply(pivot)}; }

// Turns all four corners and takes their extremes, since any of them may become the outermost: a
// 100 x 40 rectangle turned by 90 degrees needs 40 x 100.
Rect UiTurn::Bounds(const Rect& r) const {
    if (IsIdentity()) return r;
    const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
    Vector2 lo = Apply(corners[0]), hi = lo;
    for (const Vector2& c : corners) {
        const Vector2 p = Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// ---- Placement ----

UiPlacement PlaceIn(const GameObject* go, const UiPlacement& parent) {
    if (IsRootCanvasObject(go)) return UiPlacement{kFrame, {1, 1}, UiTurn{}};
    const Anchoring a = AnchoringOf(go);
    const Vector2 pos = go->transform()->localPosition.xy();
    const Vector3 ls = go->transform()->localScale;
    const Vector2 pl = LocalSizeOf(parent);
    const Vector2 span{a.anchorMax.x - a.anchorMin.x, a.anchorMax.y - a.anchorMin.y};
    const Vector2 size{pl.x * span.x + a.sizeDelta.x, pl.y * span.y + a.sizeDelta.y};
    // The anchors' reference point, measured from the parent's lower-left corner. In a 2048 x 1536
    // parent with scale 1, anchors and pivot at 0.5 give (1024, 768); a local position of (10, 0)
    // and a size of 100 x 100 then give the rectangle (984, 718, 100, 100).
    const Vector2 ref{pl.x * (a.anchorMin.x + span.x * a.pivot.x), pl.y * (a.anchorMin.y + span.y * a.pivot.y)};
    const Vector2 pivotWorld{parent.world.x + (ref.x + pos.x) * parent.scale.x,
                             parent.world.y + (ref.y + pos.y) * parent.scale.y};
    // The sign of the local scale is dropped, so widths and heights aren't flipped by a negative
    // one.
    const Vector2 s{parent.scale.x * std::fabs(ls.x), parent.scale.y * std::fabs(ls.y)};
    UiPlacement out;
    out.scale = s;
    out.world = {pivotWorld.x - a.pivot.x * size.x * s.x, pivotWorld.y - a.pivot.y * size.y * s.y, size.x * s.x,
                 size.y * s.y};
    const float turn = go->transform()->localRotation;
    out.turn = turn != 0 ? parent.turn.Then(pivotWorld, turn) : parent.turn;
    return out;
}

UiPlacement PlacementOf(const GameObject* go) {
    if (!go) return UiPlacement{};
    std::vector<const GameObject*> chain;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        chain.push_back(t->gameObject());
        // PlaceIn ignores the parent of a root canvas, so going higher would change nothing.
        if (IsRootCanvasObject(t->gameObject())) break;
    }
    UiPlacement p;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = PlaceIn(*it, p);
    return p;
}

Vector2 RectTransform::anchoredPosition() const { return transform()->localPosition.xy(); }

void RectTransform::SetAnchoredPosition(Vector2 p) {
    transform()->localPosition.x = p.x;
    transform()->localPosition.y = p.y;
}

// Works from the parent, not from the element's own world rectangle, so it holds even when the
// element's scale is 0.
Vector2 RectTransform::size() const {
    if (IsRootCanvasObject(gameObject())) return {kFrame.width, kFrame.height};
    const Vector2 pl = LocalSizeOf(ParentPlacement(gameObject()));
    return {pl.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, pl.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::WorldRect() const { return PlacementOf(gameObject()).world; }

Vector2 RectTransform::WorldPivot() const {
    const Rect r = WorldRect();
    return {r.x + pivot.x * r.width, r.y + pivot.y * r.height};
}

// Solves size() for sizeDelta: in a parent 400 wide with anchors at 0.25 and 0.75 the span is 200,
// so a width of 150 needs a sizeDelta of -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    const Vector2 pl = LocalSizeOf(ParentPlacement(gameObject()));
    if (axis == Axis::Horizontal)
        sizeDelta.x = s - pl.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = s - pl.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::Place(const Rect& r) {
    anchorMin = anchorMax = {0, 0};
    sizeDelta = {r.width, r.height};
    // The position places the pivot, not the corner: (10, 20, 100, 50) with a centred pivot gives
    // (60, 45).
    SetAnchoredPosition({r.x + pivot.x * r.width, r.y + pivot.y * r.height});
}

void RectTransform::Stretch(float left, float right, float bottom, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Shifts the pivot to make the insets come out on the right sides: left 10 and right 30 give a
    // sizeDelta of -40 and, with the pivot at 0.5, an x of -10.
    SetAnchoredPosition({left + sizeDelta.x * pivot.x, bottom + sizeDelta.y * pivot.y});
}

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

Rect RectTransform::WorldRectOf(const GameObject* go) { return PlacementOf(go).world; }

}  // namespace wbn::platform
