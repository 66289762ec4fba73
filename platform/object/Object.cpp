/*
 * Carries out the scene object model: routines, the transform tree, component lookup, and finding,
 * building or destroying objects. Local transform fields are the source of truth; the world
 * matrix, z and scale are a cache, marked stale downwards when something changes and remade from
 * the nearest fresh ancestor when read. Component lookups are cached too, and a version number
 * that changes with the component list retires old answers. Changes to activity, scene or lifetime
 * are handed to the engine, which most such calls require to exist.
 */
#include "platform/object/Object.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Engine.h"
#include "platform/object/Log.h"

namespace wbn::platform {

// ---- Component ----

Component::~Component() {
    // Normally stopped by the engine before; this keeps frames from outliving their owner.
    for (auto& s : routines_) {
        // The flags are set even on a routine that is executing right now; its frame can't be
        // freed under its own feet, so the root is dropped only when it isn't running.
        s->done = true;
        s->stopped = true;
        if (!s->running) s->root.reset();
    }
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// The flag changes even with no engine; the engine is told only on a real change, after the new
// value is in place.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (auto* e = Engine::Current()) e->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroying();
}

RoutineHandle Component::StartCoroutine(Routine routine) { return StartCoroutine(std::string(), std::move(routine)); }

RoutineHandle Component::StartCoroutine(const std::string& name, Routine routine) {
    return Engine::Require().StartRoutine(this, name, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    // A handle to another component's routine, or one with no state, is ignored.
    if (auto s = handle.state(); s && s->owner == this) Engine::Require().StopRoutine(s);
}

void Component::StopCoroutine(const std::string& name) {
    // Walks a copy, so the loop stays valid if stopping a routine alters routines_; the shared
    // pointers also keep each state alive meanwhile.
    auto copy = routines_;
    for (auto& s : copy)
        if (s->name == name) Engine::Require().StopRoutine(s);
}

void Component::StopAllCoroutines() {
    auto copy = routines_;
    for (auto& s : copy) Engine::Require().StopRoutine(s);
}

// Finished routines may still be in the list, so its size would count too many.
int Component::RunningRoutineCount() const {
    int n = 0;
    for (auto& s : routines_)
        if (!s->done) ++n;
    return n;
}

// ---- Transform ----

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes the path one name at a time: "a/b" finds child "a", then "b" under it. An empty path gives
// this transform. The first match at each level is final: if two children are called "a" and only
// the second has a "b", the answer is none.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (auto* c : cur->children_) {
            if (!c->gameObject()->IsDestroying() && c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots: order among the scene's roots.
        int i = 0;
        for (auto* r : gameObject()->scene()->GetRootGameObjects()) {
            if (r == gameObject()) return i;
            ++i;
        }
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Taken out first, so the index counts among the remaining siblings. Moving A to 2 in [A, B,
    // C] leaves [B, C], and inserting at 2 gives [B, C, A]; the clamp lets the index equal the
    // size, meaning the end.
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// Any index past the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which is how SetParent also refuses to put one under
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent " + gameObject()->name + " under its own child " + newParent->gameObject()->name);
        return;
    }
    // Where it stands now, when it is to stay there (a new object placed by its builder is not).
    Matrix2D world;
    float worldZ = 0, worldScaleZ = 1;
    if (worldPositionStays) {
        // Must be read before parent_ changes, because a stale matrix is remade through the
        // current parent.
        world = localToWorldMatrix();
        worldZ = position().z;
        worldScaleZ = lossyScale().z;
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = newParent;
    // A new parent changes the world values even when no local field is assigned below.
    MarkWorldStale();
    if (newParent) {
        newParent->children_.push_back(this);
        if (newParent->gameObject()->scene() != gameObject()->scene())
            Engine::Require().MoveToScene(gameObject(), newParent->gameObject()->scene());
    }
    // Since world = parent * local, the local map is the parent's inverse times world. Depth is
    // only added: world z 5 under a parent at z 2 gives local z 3. A parent z scale of 0 can't be
    // divided by, so the world scale is then kept as the local one.
    if (worldPositionStays) {
        // The same world map under the new parent (turn, mirror and all).
        const Matrix2D local = newParent ? newParent->localToWorldMatrix().Inverse() * world : world;
        const Matrix2D::Parts parts = local.Decompose();
        const float parentZ = newParent ? newParent->position().z : 0.0f;
        const float parentScaleZ = newParent ? newParent->lossyScale().z : 1.0f;
        localPosition = {parts.position.x, parts.position.y, worldZ - parentZ};
        localRotation = parts.rotation;
        localScale = {parts.scale.x, parts.scale.y, parentScaleZ != 0 ? worldScaleZ / parentScaleZ : worldScaleZ};
    }
    // activeSelf_ is untouched, but the object's activity in the hierarchy depends on its parents,
    // so the engine is told of the move.
    Engine::Require().OnActiveChanged(gameObject());
}

// Stops at children already stale, as everything below them is stale too. Remake keeps that rule
// by refreshing the parent first, so a fresh transform never sits under a stale one.
void Transform::MarkWorldStale() {
    worldStale_ = true;
    for (Transform* c : children_)
        if (!c->worldStale_) c->MarkWorldStale();
}

void Transform::Remake() const {
    const Vector3 pos = localPosition, scale = localScale;
    const Matrix2D local = Matrix2D::TRS(pos.xy(), localRotation, scale.xy());
    if (parent_) {
        // Climbs until it meets a fresh ancestor or the root, so parent_->world_ is current when
        // it is read below.
        parent_->Refresh();
        const World& p = parent_->world_;
        world_.matrix = p.matrix * local;
        world_.z = pos.z + p.z;
        world_.lossyScale = {p.lossyScale.x * scale.x, p.lossyScale.y * scale.y, p.lossyScale.z * scale.z};
    } else {
        world_.matrix = local;
        world_.z = pos.z;
        world_.lossyScale = scale;
    }
    worldStale_ = false;
}

// Scale and turn apply to x and y only; z is just shifted, so point z 1 on a transform at world z
// 5 gives 6.
Vector3 Transform::TransformPoint(Vector3 v) const {
    Refresh();
    const Vector2 p = world_.matrix.Apply(v.xy());
    return {p.x, p.y, v.z + world_.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Refresh();
    const Vector2 p = world_.matrix.Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - world_.z};
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const { return localToWorldMatrix().rotation(); }

void Transform::SetRotation(float worldDegrees) {
    if (!parent_) {
        localRotation = worldDegrees;
        return;
    }
    // Under a mirroring parent a local turn shows the other way round.
    const float parentTurn = parent_->rotation();
    // A plain parent adds its turn: with the parent at 30, world 90 needs local 60. A mirroring
    // one (negative determinant) gives world = parent - local, so the same request needs 30 - 90 =
    // -60.
    localRotation = parent_->localToWorldMatrix().Determinant() < 0 ? parentTurn - worldDegrees
                                                                     : worldDegrees - parentTurn;
}

// ---- GameObject ----

namespace {
std::uint64_t NextComponentsVersion() {
    // The first version given out is 1, so a new object's lookupVersion_ of 0 never matches and
    // its empty cache isn't read as an answer.
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

GameObject::GameObject() : componentsVersion_(NextComponentsVersion()) {}

void GameObject::ComponentsChanged() { componentsVersion_ = NextComponentsVersion(); }

// Stores an answer, "none" included. Entries from an older component list are wiped first, as
// their pointers may be dead.
void GameObject::Remember(const std::type_info* type, Component* owner, void* found) const {
    if (lookupVersion_ != componentsVersion_) {
        lookups_.fill(Lookup{});
        lookupVersion_ = componentsVersion_;
    }
    // Keeps one entry per type: when the remembered component is being destroyed, GetComponent
    // searches again and the new answer must replace the old one.
    for (Lookup& l : lookups_)
        if (l.type == type) {
            l = {type, owner, found};
            return;
        }
    // The slots are filled in a ring, so a new type overwrites the oldest slot written once all
    // are used.
    lookups_[nextLookup_] = {type, owner, found};
    nextLookup_ = (nextLookup_ + 1) % lookups_.size();
}

GameObject::~GameObject() {
    // Components go first, last added first, while the object is still whole.
    while (!components_.empty()) {
        ComponentsChanged();  // what a destructor asks for is looked up afresh
        components_.pop_back();
    }
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Engine::Require().NewObject(name, parent);
}

// A plain name matches an active object at any depth. For "root/a/b" only parentless objects named
// "root" are tried, each searched for "a/b"; if one fails, the next root of that name gets its
// turn.
GameObject* GameObject::Find(std::string_view name) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    for (auto& go : e->objects()) {
        if (go->IsDestroying() || !go->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (go->name == name) return go.get();
        } else if (!go->transform()->parent() && go->name == first) {
            Transform* t = go->transform()->Find(name.substr(slash + 1));
            // The path search also returns inactive objects, so activity is checked again here.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Require().OnActiveChanged(this);
}

// The component is owned, linked to its object and visible to lookups before the engine hears of
// it. Without the version change, a remembered "none" for its type would persist.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    // Room for the transform and the few components most objects have, in one allocation.
    if (components_.empty()) components_.reserve(4);
    components_.push_back(std::move(c));
    ComponentsChanged();
    Engine::Require().OnComponentAdded(raw);
}

void Destroy(GameObject* object) {
    if (object) Engine::Require().DestroyObject(object);
}

void Destroy(Component* component) {
    if (component) Engine::Require().DestroyComponent(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Engine& e = Engine::Require();
    if (object->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of " + object->name);
        // Moves the whole tree by its root, so parent and child don't end up in different scenes.
        object = object->transform()->root()->gameObject();
    }
    e.MoveToScene(object, e.DontDestroyOnLoadScene());
}

GameObject* Instantiate(const std::string& path, Transform* parent) {
    Engine& e = Engine::Require();
    const auto* builder = e.templates().Find(path);
    if (!builder) {
        Log::Warning("No object template at \"" + path + "\"");
        return nullptr;
    }
    // The build scope stays open while the builder runs and is closed after a caught exception
    // too. A builder that throws leaves go null, so the caller gets none.
    e.BeginBuild();
    GameObject* go = nullptr;
    try {
        go = (*builder)(parent);
        // For builders that ignored the parent they were given; false keeps the local placement
        // they set instead of preserving the world position.
        if (go && parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
    } catch (const std::exception& ex) {
        Log::Exception("Exception building template \"" + path + "\": " + ex.what());
    }
    e.EndBuild();
    return go;
}

}  // namespace wbn::platform
