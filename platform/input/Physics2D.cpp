/*
 * Finds the hit areas at a world point and reports areas that newly overlap a trigger region.
 * Colliders enter PlatformState's list when constructed and leave it when destroyed, and both jobs
 * walk that list. A point query filters it by liveness, layer and shape, then ranks the hits by
 * how their renderers are drawn. RunTriggers builds world shapes for the live areas, tests regions
 * against them and compares the pairs with those of the step before. Both reuse buffers kept in
 * PlatformState, so a query's hits last only until the next query.
 */
#include "platform/input/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/draw/Drawing.h"
#include "platform/object/Log.h"
#include "platform/object/PlatformState.h"

namespace wbn::platform {

namespace {

struct LayerName {
    int index;
    const char* name;
};
// Indices 3, 6 and 7 have no name, so LayerToName gives an empty string for them.
constexpr LayerName kLayers[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},
                                 {4, "Water"},   {5, "UI"},            {8, "DropTarget"}};

// `offset` is added to every point (a polygon collider's points are offset in its own space).
bool PointInPolygon(const std::vector<Vector2>& poly, Vector2 p, Vector2 offset = {0, 0}) {
    // Fewer than three points enclose nothing, and with none the size() - 1 below would wrap
    // round.
    if (poly.size() < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i] + offset, b = poly[j] + offset;
        // Only an edge with exactly one end strictly above p.y counts. A corner level with the
        // point is therefore not counted twice, and a level edge is skipped, which keeps the
        // division below from being by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
            // Each edge at or to the right of the point flips the answer. In a square from (0,0)
            // to (2,2), the point (1,1) meets only the edge at x = 2 and is inside; (-1,1) meets
            // both upright edges and is outside.
            if (p.x <= x) inside = !inside;
        }
    }
    return inside;
}

// Positive when b lies to the left of the line from o to a, negative to the right, zero on the
// line: o (0,0), a (1,0), b (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// This is only a box test. It means "on the segment" because SegmentsIntersect asks it after a
// zero Cross has shown that p is on the line.
bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A true crossing: each segment has its ends strictly on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // A zero puts an end on the other segment's line, so the cases from here on make touching ends
    // and overlapping parallel segments count as meeting.
    if (d1 == 0 && OnSegment(c, d, a)) return true;
    if (d2 == 0 && OnSegment(c, d, b)) return true;
    if (d3 == 0 && OnSegment(a, b, c)) return true;
    if (d4 == 0 && OnSegment(a, b, d)) return true;
    return false;
}

float SegmentDistance(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // A segment of no length keeps t at 0 and gives the distance to a. For a (0,0), b (4,0), p
    // (6,0), t is 24 / 16 = 1.5, clamped to 1, so the distance is measured from b and is 2.
    float t = len2 > 0 ? Vector2::Dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vector2::Distance(a + ab * t, p);
}

bool PolygonsOverlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    // One inside the other first: an area that stays in a region is the common case, and these
    // two tests cost less than every pair of edges.
    if (PointInPolygon(b, a[0]) || PointInPolygon(a, b[0])) return true;
    // With neither first point inside the other outline, simple polygons can overlap only where
    // their edges meet.
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (SegmentsIntersect(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    return false;
}

bool PolygonCircleOverlap(const std::vector<Vector2>& poly, Vector2 c, float r) {
    if (poly.size() < 3) return false;
    if (PointInPolygon(poly, c)) return true;
    // The centre is outside here, so the circle reaches the polygon only if some edge is within r
    // of it.
    for (size_t i = 0; i < poly.size(); ++i)
        if (SegmentDistance(poly[i], poly[(i + 1) % poly.size()], c) <= r) return true;
    return false;
}

Bounds BoundsOf(const std::vector<Vector2>& pts, Vector2 fallback) {
    if (pts.empty()) return {fallback, {0, 0}};
    Vector2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Bounds::FromMinMax(lo, hi);
}

// The world corners of a box in its object's space, counter-clockwise.
void BoxCorners(const Matrix2D& m, Vector2 offset, Vector2 size, Vector2 out[4]) {
    const Vector2 h = size * 0.5f;
    out[0] = m.Apply({offset.x - h.x, offset.y - h.y});
    out[1] = m.Apply({offset.x + h.x, offset.y - h.y});
    out[2] = m.Apply({offset.x + h.x, offset.y + h.y});
    out[3] = m.Apply({offset.x - h.x, offset.y + h.y});
}

// A world point in an area's own space; false when the area is flattened to nothing.
bool ToLocal(const Transform* t, Vector2 world, Vector2& local) {
    const Matrix2D& m = t->localToWorldMatrix();
    // The sign is dropped because a mirrored object has a negative determinant and can still be
    // inverted.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().Apply(world);
    return true;
}

// The top-most live renderer under an object (itself excluded), by the drawing order.
void TopRendererUnder(const GameObject* go, const Renderer*& best) {
    for (auto* child : go->transform()->children()) {
        const GameObject* g = child->gameObject();
        // Skipping an inactive child skips everything below it as well.
        if (!g->activeInHierarchy()) continue;
        // `best` is carried through the whole recursion, so renderers at different depths compete
        // with each other directly.
        for (auto& comp : g->components())
            if (auto* r = dynamic_cast<const Renderer*>(comp.get()); r && !r->IsDestroying() && r->IsLive())
                if (!best || Renderer::DrawsBefore(*best, *r)) best = r;
        TopRendererUnder(g, best);
    }
}

// The renderer an area sorts by: its object's own, else the top-most one under it.
const Renderer* RendererFor(const Collider2D& c) {
    // The object's own live renderer wins even when a child is drawn above it.
    if (auto* r = c.GetComponent<Renderer>(); r && r->IsLive()) return r;
    const Renderer* best = nullptr;
    TopRendererUnder(c.gameObject(), best);
    return best;
}

// An area without a renderer ranks as layer 0, order 0. The index is its place in the collider
// list, which is creation order.
PlatformState::AreaHit HitOf(Collider2D* c, size_t index) {
    const Renderer* r = RendererFor(*c);
    return {c, r ? r->sortingLayerValue() : 0, r ? r->sortingOrder : 0, c->transform()->position().z, index};
}

// Top-most first: layer, then order, then nearer z (smaller), then made later.
bool HitAbove(const PlatformState::AreaHit& a, const PlatformState::AreaHit& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    // Indices differ within one query, so two hits never tie here and the order does not depend on
    // the sort.
    return a.index > b.index;
}

bool Pickable(const Collider2D& c) {
    // Built once: bit 8 and bit 2 make 256 + 4 = 260.
    static const int kLeftOut = LayerMask::GetMask({"DropTarget", "Ignore Raycast"});
    const int layer = c.gameObject()->layer;
    return layer < 0 || layer > 31 || ((1 << layer) & kLeftOut) == 0;
}

bool InMask(const Collider2D& c, int mask) {
    const int layer = c.gameObject()->layer;
    // The range test comes first because shifting by a negative or too large count is undefined. A
    // layer outside 0 to 31 matches no mask, not even kAll.
    return layer >= 0 && layer <= 31 && ((1 << layer) & mask) != 0;
}

// Live areas at a point, each with its sorting key looked up once, into the state's storage.
std::vector<PlatformState::AreaHit>& HitsAt(PlatformState& s, Vector2 p, int mask, bool pickingOnly) {
    auto& hits = s.hits;
    hits.clear();
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        Collider2D* c = s.colliders[i];
        // IsLive must come first: it checks that there is a game object, which the two layer tests
        // read without asking.
        if (!c->IsLive() || !InMask(*c, mask) || (pickingOnly && !Pickable(*c))) continue;
        if (c->OverlapPoint(p)) hits.push_back(HitOf(c, i));
    }
    return hits;
}

// The top-most live area at a point, or none.
Collider2D* TopAreaAt(Vector2 p, int mask, bool pickingOnly) {
    auto* s = PlatformState::Peek();
    if (!s) return nullptr;
    auto& hits = HitsAt(*s, p, mask, pickingOnly);
    // HitAbove serves as "less than", so the smallest hit is the top-most, found in one pass
    // without sorting.
    auto top = std::min_element(hits.begin(), hits.end(), HitAbove);
    return top == hits.end() ? nullptr : top->area;
}

// Live areas at a point, top-most first (later-made first among equals).
std::vector<Collider2D*> AreasAt(Vector2 p, int mask, bool pickingOnly) {
    // The result is a list of its own, so a caller can go on to other queries while walking it.
    std::vector<Collider2D*> out;
    auto* s = PlatformState::Peek();
    if (!s) return out;
    auto& hits = HitsAt(*s, p, mask, pickingOnly);
    std::sort(hits.begin(), hits.end(), HitAbove);
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.area);
    return out;
}

// A standard exception from one handler is logged here, so the handlers after it still get their
// call.
template <typename Fn>
void Safely(Component* c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Exception in OnTriggerEnter2D of ") + c->gameObject()->name + ": " + ex.what());
    }
}

void TellHandlers(Collider2D* on, Collider2D* other) {
    // The handlers are gathered before any is called, since a handler may change the object's
    // component list while it would be walked.
    std::vector<Ref<Component>> hs;
    for (auto& c : on->gameObject()->components())
        if (dynamic_cast<TriggerHandler2D*>(c.get())) hs.emplace_back(c.get());
    for (auto& r : hs) {
        Component* c = r.get();
        // An earlier handler may have destroyed or disabled this one in the meantime.
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        Safely(c, [&] { dynamic_cast<TriggerHandler2D*>(c)->OnTriggerEnter2D(other); });
    }
}

}  // namespace

// ---- Layers ----

int LayerMask::NameToLayer(std::string_view name) {
    for (auto& l : kLayers)
        if (name == l.name) return l.index;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (auto& l : kLayers)
        if (layer == l.index) return l.name;
    return "";
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        const int l = NameToLayer(n);
        // An unknown name gives -1, which must not reach the shift. "Water" and "UI" together give
        // 16 + 32 = 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

// ---- Sorting of areas ----

Collider2D* PickArea(Vector2 world) { return TopAreaAt(world, LayerMask::kAll, true); }

// ---- Colliders ----

Collider2D::Collider2D() {
    if (auto* s = PlatformState::Get()) s->colliders.push_back(this);
}

Collider2D::~Collider2D() {
    if (auto* s = PlatformState::Peek()) {
        auto& v = s->colliders;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        // The remembered pairs are raw pointers too. If one stayed, a new collider at the same
        // address could pass for one already inside and not be reported. Erasing keeps the rest
        // sorted, as the lookup in RunTriggers needs.
        std::erase_if(s->triggerPairs, [this](const auto& p) { return p.first == this || p.second == this; });
    }
}

bool Collider2D::IsLive() const {
    const GameObject* go = gameObject();
    return go && enabled() && !IsDestroying() && !go->IsDestroying() && go->activeInHierarchy();
}

bool Collider2D::ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    const Bounds& ba = a.bounds;
    const Bounds& bb = b.bounds;
    // The comparisons are strict, so boxes that just touch go on to the exact test.
    if (ba.max().x < bb.min().x || bb.max().x < ba.min().x || ba.max().y < bb.min().y || bb.max().y < ba.min().y)
        return false;
    if (a.circle && b.circle) return Vector2::Distance(a.center, b.center) <= a.radius + b.radius;
    if (a.circle) return PolygonCircleOverlap(b.polygon, a.center, a.radius);
    if (b.circle) return PolygonCircleOverlap(a.polygon, b.center, b.radius);
    return PolygonsOverlap(a.polygon, b.polygon);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    WorldShape a, b;
    GetWorldShape(a);
    other.GetWorldShape(b);
    return ShapesOverlap(a, b);
}

std::vector<Vector2> BoxCollider2D::WorldPolygon() const {
    Vector2 c[4];
    BoxCorners(transform()->localToWorldMatrix(), offset, size, c);
    return {c[0], c[1], c[2], c[3]};
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    Vector2 l;
    if (!ToLocal(transform(), p, l)) return false;
    // A negative size covers the same area as a positive one: (-2, 4) gives half sizes 1 and 2.
    const Vector2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    return std::fabs(l.x - offset.x) <= h.x && std::fabs(l.y - offset.y) <= h.y;
}

Bounds BoxCollider2D::bounds() const {
    Vector2 c[4];
    BoxCorners(transform()->localToWorldMatrix(), offset, size, c);
    const Vector2 lo{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
    const Vector2 hi{std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
    return Bounds::FromMinMax(lo, hi);
}

void BoxCollider2D::GetWorldShape(WorldShape& out) const {
    out.circle = false;
    out.polygon.resize(4);
    Vector2* c = out.polygon.data();
    BoxCorners(transform()->localToWorldMatrix(), offset, size, c);
    // BoundsOf's, without its loop and fall-back: every trigger step takes every box's.
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
        hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
    }
    out.bounds = Bounds::FromMinMax(lo, hi);
}

bool CircleCollider2D::WorldCircle(Vector2& center, float& r) const {
    center = transform()->TransformPoint(offset).xy();
    const Vector3 s = transform()->lossyScale();
    // An uneven scale still gives a circle: radius 0.5 at scale (2, -3) becomes 1.5.
    r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return true;
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
    Vector2 c;
    float r;
    WorldCircle(c, r);
    return Vector2::Distance(c, p) <= r;
}

Bounds CircleCollider2D::bounds() const {
    Vector2 c;
    float r;
    WorldCircle(c, r);
    return {c, {r, r}};
}

void CircleCollider2D::GetWorldShape(WorldShape& out) const {
    out.circle = true;
    // The same shape object may have held a polygon in an earlier step; clearing drops its points
    // but keeps the room.
    out.polygon.clear();
    WorldCircle(out.center, out.radius);
    out.bounds = {out.center, {out.radius, out.radius}};
}

std::vector<Vector2> PolygonCollider2D::WorldPolygon() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    const Matrix2D& m = transform()->localToWorldMatrix();
    for (auto& p : points) out.push_back(m.Apply(p + offset));
    return out;
}

bool PolygonCollider2D::OverlapPoint(Vector2 p) const {
    Vector2 l;
    return ToLocal(transform(), p, l) && PointInPolygon(points, l, offset);
}

Bounds PolygonCollider2D::bounds() const {
    if (points.empty()) return {transform()->position().xy(), {0, 0}};
    const Matrix2D& m = transform()->localToWorldMatrix();
    Vector2 lo = m.Apply(points[0] + offset), hi = lo;
    for (auto& p : points) {
        const Vector2 w = m.Apply(p + offset);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return Bounds::FromMinMax(lo, hi);
}

void PolygonCollider2D::GetWorldShape(WorldShape& out) const {
    out.circle = false;
    out.polygon.resize(points.size());
    const Matrix2D& m = transform()->localToWorldMatrix();
    for (size_t i = 0; i < points.size(); ++i) out.polygon[i] = m.Apply(points[i] + offset);
    out.bounds = BoundsOf(out.polygon, transform()->position().xy());
}

// ---- Queries ----

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    // Passing false lets areas on "DropTarget" and "Ignore Raycast" be found here, while PickArea
    // leaves them out.
    auto v = AreasAt(point, layerMask, false);
    return v.empty() ? nullptr : v.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return AreasAt(point, layerMask, false);
}

std::vector<Collider2D*> Physics2D::AllColliders() {
    std::vector<Collider2D*> out;
    if (auto* s = PlatformState::Peek())
        for (auto* c : s->colliders)
            if (c->IsLive()) out.push_back(c);
    return out;
}

// ---- Trigger regions (fixed step) ----

void PlatformState::RunTriggers() {
    // Every live area's world shape, made once for the whole step.
    auto& t = triggerScratch;
    t.live.clear();
    bool anyTrigger = false;
    for (auto* c : colliders)
        if (c->IsLive()) {
            t.live.push_back(c);
            anyTrigger = anyTrigger || c->isTrigger;
        }
    // Cleared even when no region is live. The swap below then forgets all pairs, so a region
    // switched on again reports what it overlaps afresh.
    t.now.clear();
    t.entered.clear();
    if (anyTrigger) {
        // This list only grows, so shapes beyond the live count keep their polygon room for later
        // steps.
        if (t.shapes.size() < t.live.size()) t.shapes.resize(t.live.size());
        t.boxes.resize(t.live.size());
        for (size_t i = 0; i < t.live.size(); ++i) {
            t.live[i]->GetWorldShape(t.shapes[i]);
            const Bounds& b = t.shapes[i].bounds;
            t.boxes[i] = {b.min(), b.max()};
        }
    }
    for (size_t i = 0; anyTrigger && i < t.live.size(); ++i) {
        Collider2D* region = t.live[i];
        if (!region->isTrigger) continue;
        const TriggerScratch::Box r = t.boxes[i];
        for (size_t j = 0; j < t.live.size(); ++j) {
            // Most areas are nowhere near the region: their bounds, the first test of
            // ShapesOverlap, are tested here, before anything costs a call.
            const TriggerScratch::Box& b = t.boxes[j];
            if (r.hi.x < b.lo.x || b.hi.x < r.lo.x || r.hi.y < b.lo.y || b.hi.y < r.lo.y) continue;
            Collider2D* c = t.live[j];
            // Areas on one object do not trigger each other.
            if (c == region || c->gameObject() == region->gameObject()) continue;
            if (!Collider2D::ShapesOverlap(t.shapes[i], t.shapes[j])) continue;
            const std::pair<Collider2D*, Collider2D*> pair{region, c};
            t.now.push_back(pair);
            // triggerPairs still holds the previous step's pairs, sorted. A pair overlapping in
            // steps 1 and 2, apart in 3 and together in 4 is reported in steps 1 and 4.
            if (!std::binary_search(triggerPairs.begin(), triggerPairs.end(), pair)) t.entered.emplace_back(region, c);
        }
    }
    std::sort(t.now.begin(), t.now.end());
    // The swap comes before any handler runs, so a collider destroyed by a handler is taken out of
    // the new list by its destructor.
    triggerPairs.swap(t.now);
    for (auto& [tr, cr] : t.entered) {
        Collider2D* region = tr.get();
        Collider2D* c = cr.get();
        // Handlers of an earlier pair may have destroyed or disabled either side.
        if (!region || !c || !region->IsLive() || !c->IsLive()) continue;
        region->triggerEntered.Raise(region, c);
        // A subscriber of the event may have destroyed either one, so both references are asked
        // again.
        if (!tr || !cr) continue;
        TellHandlers(region, c);
        // Two regions that meet each report on their own (their own pair).
        if (cr && !c->isTrigger && tr) TellHandlers(c, region);
    }
    t.entered.clear();
}

}  // namespace wbn::platform
