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
constexpr LayerName kLayers[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},
                                 {4, "Water"},   {5, "UI"},            {8, "DropTarget"}};

bool PointInPolygon(const std::vector<Vector2>& poly, Vector2 p) {
    if (poly.size() < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
            if (p.x <= x) inside = !inside;
        }
    }
    return inside;
}

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (d1 == 0 && OnSegment(c, d, a)) return true;
    if (d2 == 0 && OnSegment(c, d, b)) return true;
    if (d3 == 0 && OnSegment(a, b, c)) return true;
    if (d4 == 0 && OnSegment(a, b, d)) return true;
    return false;
}

float SegmentDistance(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    float t = len2 > 0 ? Vector2::Dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vector2::Distance(a + ab * t, p);
}

bool PolygonsOverlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (SegmentsIntersect(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    return PointInPolygon(b, a[0]) || PointInPolygon(a, b[0]);
}

bool PolygonCircleOverlap(const std::vector<Vector2>& poly, Vector2 c, float r) {
    if (poly.size() < 3) return false;
    if (PointInPolygon(poly, c)) return true;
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

const Renderer* RendererFor(const Collider2D& c) {
    if (auto* r = c.GetComponent<Renderer>(); r && r->IsLive()) return r;
    const Renderer* best = nullptr;
    for (auto* r : c.gameObject()->GetComponentsInChildren<Renderer>())
        if (r->IsLive() && (!best || Renderer::DrawsBefore(*best, *r))) best = r;
    return best;
}

bool Pickable(const Collider2D& c) {
    static const int kLeftOut = LayerMask::GetMask({"DropTarget", "Ignore Raycast"});
    const int layer = c.gameObject()->layer;
    return layer < 0 || layer > 31 || ((1 << layer) & kLeftOut) == 0;
}

bool InMask(const Collider2D& c, int mask) {
    const int layer = c.gameObject()->layer;
    return layer >= 0 && layer <= 31 && ((1 << layer) & mask) != 0;
}

// Live areas at a point, top-most first (later-made first among equals).
std::vector<Collider2D*> AreasAt(Vector2 p, int mask, bool pickingOnly) {
    std::vector<Collider2D*> out;
    auto* s = PlatformState::Peek();
    if (!s) return out;
    for (auto it = s->colliders.rbegin(); it != s->colliders.rend(); ++it) {
        Collider2D* c = *it;
        if (!c->IsLive() || !InMask(*c, mask) || (pickingOnly && !Pickable(*c))) continue;
        if (c->OverlapPoint(p)) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return AreaAbove(*a, *b); });
    return out;
}

template <typename Fn>
void Safely(Component* c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Exception in OnTriggerEnter2D of ") + c->gameObject()->name + ": " + ex.what());
    }
}

void TellHandlers(Collider2D* on, Collider2D* other) {
    std::vector<Ref<Component>> hs;
    for (auto& c : on->gameObject()->components())
        if (dynamic_cast<TriggerHandler2D*>(c.get())) hs.emplace_back(c.get());
    for (auto& r : hs) {
        Component* c = r.get();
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
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

// ---- Sorting of areas ----

bool AreaAbove(const Collider2D& a, const Collider2D& b) {
    const Renderer* ra = RendererFor(a);
    const Renderer* rb = RendererFor(b);
    const int la = ra ? ra->sortingLayerValue() : 0, lb = rb ? rb->sortingLayerValue() : 0;
    if (la != lb) return la > lb;
    const int oa = ra ? ra->sortingOrder : 0, ob = rb ? rb->sortingOrder : 0;
    if (oa != ob) return oa > ob;
    const float za = a.transform()->position().z, zb = b.transform()->position().z;
    return za < zb;  // nearer (smaller z) is above
}

Collider2D* PickArea(Vector2 world) {
    auto v = AreasAt(world, LayerMask::kAll, true);
    return v.empty() ? nullptr : v.front();
}

// ---- Colliders ----

Collider2D::Collider2D() {
    if (auto* s = PlatformState::Get()) s->colliders.push_back(this);
}

Collider2D::~Collider2D() {
    if (auto* s = PlatformState::Peek()) {
        auto& v = s->colliders;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        for (auto it = s->triggerPairs.begin(); it != s->triggerPairs.end();)
            it = (it->first == this || it->second == this) ? s->triggerPairs.erase(it) : std::next(it);
    }
}

bool Collider2D::IsLive() const {
    const GameObject* go = gameObject();
    return go && enabled() && !IsDestroying() && !go->IsDestroying() && go->activeInHierarchy();
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    const Bounds a = bounds(), b = other.bounds();
    if (a.max().x < b.min().x || b.max().x < a.min().x || a.max().y < b.min().y || b.max().y < a.min().y)
        return false;
    Vector2 ca, cb;
    float ra = 0, rb = 0;
    const bool circleA = WorldCircle(ca, ra), circleB = other.WorldCircle(cb, rb);
    if (circleA && circleB) return Vector2::Distance(ca, cb) <= ra + rb;
    if (circleA) return PolygonCircleOverlap(other.WorldPolygon(), ca, ra);
    if (circleB) return PolygonCircleOverlap(WorldPolygon(), cb, rb);
    return PolygonsOverlap(WorldPolygon(), other.WorldPolygon());
}

std::vector<Vector2> BoxCollider2D::WorldPolygon() const {
    const Vector2 h = size * 0.5f;
    const Vector2 local[4] = {{offset.x - h.x, offset.y - h.y},
                              {offset.x + h.x, offset.y - h.y},
                              {offset.x + h.x, offset.y + h.y},
                              {offset.x - h.x, offset.y + h.y}};
    std::vector<Vector2> out;
    out.reserve(4);
    for (auto& p : local) out.push_back(transform()->TransformPoint(p).xy());
    return out;
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const { return PointInPolygon(WorldPolygon(), p); }

Bounds BoxCollider2D::bounds() const { return BoundsOf(WorldPolygon(), transform()->position().xy()); }

bool CircleCollider2D::WorldCircle(Vector2& center, float& r) const {
    center = transform()->TransformPoint(offset).xy();
    const Vector3 s = transform()->lossyScale();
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

std::vector<Vector2> PolygonCollider2D::WorldPolygon() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (auto& p : points) out.push_back(transform()->TransformPoint(p + offset).xy());
    return out;
}

bool PolygonCollider2D::OverlapPoint(Vector2 p) const { return PointInPolygon(WorldPolygon(), p); }

Bounds PolygonCollider2D::bounds() const { return BoundsOf(WorldPolygon(), transform()->position().xy()); }

// ---- Queries ----

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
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
    std::vector<Collider2D*> live;
    for (auto* c : colliders)
        if (c->IsLive()) live.push_back(c);
    std::set<std::pair<Collider2D*, Collider2D*>> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    for (auto* t : live) {
        if (!t->isTrigger) continue;
        for (auto* c : live) {
            if (c == t || c->gameObject() == t->gameObject()) continue;
            if (!t->Overlaps(*c)) continue;
            now.insert({t, c});
            if (!triggerPairs.count({t, c})) entered.emplace_back(t, c);
        }
    }
    triggerPairs = std::move(now);
    for (auto& [tr, cr] : entered) {
        Collider2D* t = tr.get();
        Collider2D* c = cr.get();
        if (!t || !c || !t->IsLive() || !c->IsLive()) continue;
        t->triggerEntered.Raise(t, c);
        if (!tr || !cr) continue;
        TellHandlers(t, c);
        // Two regions that meet each report on their own (their own pair).
        if (cr && !c->isTrigger && tr) TellHandlers(c, t);
    }
}

}  // namespace wbn::platform
