#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors.
//
// UI lives in frame units (0..2048 x 0..1536, origin lower-left, y up). A root
// canvas covers the whole frame. Every element below it has a rectangle:
//   - anchorMin / anchorMax: corners in the parent's rectangle (0..1 each way);
//     equal anchors pin the element to a point, different ones stretch it;
//   - sizeDelta: the size added to the anchors' span (the plain size when the
//     anchors are equal);
//   - pivot: the point of the element (0..1) that the position places;
//   - the anchored position, which is the object's Transform::localPosition
//     (x, y): the pivot's offset from the anchors' reference point. Tweens that
//     move a UI object's local position therefore move the element.
// The object's local scale scales the element about its pivot, and its local
// rotation (degrees, counter-clockwise) turns it about its pivot, with its
// children: a spinning icon is an image whose localRotation a routine or a
// tween turns. Layout works on the unturned rectangles (WorldRect, sizes,
// anchors ignore every turn); drawing and presses honour the turns of the
// element and of those above it. An object under a canvas without a
// RectTransform fills its parent's rectangle (offset by its local position):
// plain grouping objects need none.
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn::platform {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // The size in the element's own units (before its scale), given its parent as it stands.
    Vector2 size() const;
    // The rectangle relative to the pivot, in the element's own units.
    Rect rect() const;
    // The rectangle in frame units.
    Rect WorldRect() const;
    // The pivot in frame units.
    Vector2 WorldPivot() const;

    // Makes the size along an axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the element to its parent's lower-left corner and gives it the rectangle `r`
    // (parent units, origin at the parent's lower-left corner), pivot kept.
    void Place(const Rect& r);
    // Stretches the element over its parent's whole rectangle, with insets.
    void Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);

    // The element's RectTransform, added when missing.
    static RectTransform* Ensure(GameObject* go);
    // Frame rectangle of any object: a UI element's, a grouping object's, or the frame's.
    static Rect WorldRectOf(const GameObject* go);
};

// How an element and those above it are turned: a point of its unturned rectangle goes to
// frame units by a turn of `rotation` degrees (counter-clockwise) about `from`, which lands
// on `to`.
struct UiTurn {
    float rotation = 0;
    Vector2 from, to;

    bool IsIdentity() const { return rotation == 0 && from == to; }
    Vector2 Apply(Vector2 p) const;
    Vector2 Inverse(Vector2 framePoint) const;
    // The same turn, then a further turn of `degrees` about `pivot` (unturned frame units) first.
    UiTurn Then(Vector2 pivot, float degrees) const;
    // The frame rectangle that holds `r` once turned.
    Rect Bounds(const Rect& r) const;
};

// How an element sits in frame units: its unturned rectangle, the scale it is drawn at, and
// its turn.
struct UiPlacement {
    Rect world{0, 0, 2048, 1536};
    Vector2 scale{1, 1};
    UiTurn turn;
    // A frame point lies on the element as it is drawn.
    bool Contains(Vector2 framePoint) const { return world.Contains(turn.Inverse(framePoint)); }
};

// The placement of an object, from the root canvas down.
UiPlacement PlacementOf(const GameObject* go);
// The placement of `go` inside a parent placed at `parent`.
UiPlacement PlaceIn(const GameObject* go, const UiPlacement& parent);

}  // namespace wbn::platform
