#pragma once
// 2D hit areas: box, circle and polygon colliders on scene objects, named
// physics layers, point queries, and trigger regions that report an entering
// area in the fixed step.
//
// A collider sits in its object's local space (offset, size, radius, points are
// local units) and follows the object's world position, rotation and scale.
// The component's enabled flag is the area's enable flag: a disabled area, or
// one on an inactive object, is found by no query and takes no pointer event.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn::platform {

// Axis-aligned box by centre and half size.
struct Bounds {
    Vector2 center;
    Vector2 extents;
    constexpr Bounds() = default;
    constexpr Bounds(Vector2 c, Vector2 e) : center(c), extents(e) {}
    constexpr Vector2 size() const { return {extents.x * 2, extents.y * 2}; }
    constexpr Vector2 min() const { return {center.x - extents.x, center.y - extents.y}; }
    constexpr Vector2 max() const { return {center.x + extents.x, center.y + extents.y}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
    }
    // The rectangle with the lower-left corner at min(), as drag rectangles use it.
    constexpr Rect ToRect() const { return {min().x, min().y, size().x, size().y}; }
    static Bounds FromMinMax(Vector2 lo, Vector2 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

// Named layers (GameObject::layer holds the index, 0 to 31).
class LayerMask {
public:
    // The fixed layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
    // 8 "DropTarget". -1 for a name that is not defined.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // A mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int kAll = ~0;
};

// A hit area in world space, as the trigger step tests it: its bounds, and either a circle or
// a polygon (whose room is kept when the shape is made again).
struct WorldShape {
    Bounds bounds;
    bool circle = false;
    Vector2 center;
    float radius = 0;
    std::vector<Vector2> polygon;
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset{0, 0};
    // A trigger region reports areas that come to overlap it (see triggerEntered).
    bool isTrigger = false;
    // OnPointerOver reaches this area also while the primary pointer is held down (painting with
    // a held button: every area the pointer passes over hears it); see Input.h.
    bool hoverWhileHeld = false;

    // Enabled, on an active object, not being destroyed.
    bool IsLive() const;
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    // World-space axis-aligned bounds.
    virtual Bounds bounds() const = 0;
    // The area as a world-space polygon (circles give none; see WorldCircle).
    virtual std::vector<Vector2> WorldPolygon() const { return {}; }
    virtual bool WorldCircle(Vector2& /*center*/, float& /*radius*/) const { return false; }
    // The area in world space, into `out` (no allocation once its polygon has room).
    virtual void GetWorldShape(WorldShape& out) const = 0;
    bool Overlaps(const Collider2D& other) const;
    static bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

    // Raised in the fixed step when another live area starts to overlap this trigger region
    // (self, the other area). Components of either object that derive from TriggerHandler2D
    // get OnTriggerEnter2D as well.
    Event<Collider2D*, Collider2D*> triggerEntered;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
    std::vector<Vector2> WorldPolygon() const override;
    void GetWorldShape(WorldShape& out) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // scaled by the larger of the object's |x| and |y| scale
    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
    bool WorldCircle(Vector2& center, float& radius) const override;
    void GetWorldShape(WorldShape& out) const override;
};

// A closed outline, any simple polygon (convex or not), points in local units.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;
    bool OverlapPoint(Vector2 worldPoint) const override;
    Bounds bounds() const override;
    std::vector<Vector2> WorldPolygon() const override;
    void GetWorldShape(WorldShape& out) const override;
};

// Mixed into a Component to hear about areas entering the trigger regions of its object
// (or entering a trigger region with the component's own area).
class TriggerHandler2D {
public:
    virtual ~TriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) = 0;
};

class Physics2D {
public:
    // The top-most live area at the point among the layers of the mask (sorted as pointer
    // picking sorts), or none. This is the draggers' zero-length ray test.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::kAll);
    // Every live area at the point among the layers of the mask, top-most first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = LayerMask::kAll);
    // Every live collider, in creation order (tests, debug drawing).
    static std::vector<Collider2D*> AllColliders();
};

}  // namespace wbn::platform
