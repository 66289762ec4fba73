#pragma once
// Scene objects: GameObject, Component, Transform and Ref<T> weak handles.
// Objects are owned by the engine and belong to a scene; everyone else holds
// a Ref<T>, which reads as none once the object has been destroyed (at the end
// of the frame in which Destroy was called).
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/object/Math.h"
#include "platform/object/Routine.h"
#include "platform/object/TransformFields.h"

namespace wbn::platform {

class Engine;
class GameObject;
class Transform;
struct Scene;

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Made on the first question: most objects and components never have a Ref to them.
    std::weak_ptr<char> LifeToken() const {
        if (!life_) life_ = std::make_shared<char>(0);
        return life_;
    }
    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

private:
    friend class Engine;
    friend class GameObject;
    mutable std::shared_ptr<char> life_;  // freed with the object: every weak copy then reads as gone
    bool destroying_ = false;
    bool dead_ = false;  // its destroy callbacks have run; freed at the end of the frame
};

// A weak handle to an object or component.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = p->LifeToken();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <typename U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

// What a component does each frame. Update, LateUpdate and FixedUpdate are called only on
// components whose class overrides them (AddComponent tells from the class; the engine keeps a
// list per phase), so a component with no per-frame work costs the frame nothing.
enum FrameWork : unsigned { kNoFrameWork = 0, kUpdates = 1, kLateUpdates = 2, kFixedUpdates = 4 };

class Component;

// The per-frame callbacks class T overrides (one that cannot be told, an overloaded name, counts
// as overridden).
template <typename T>
constexpr unsigned FrameWorkOf();

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // The behaviour flag: a disabled component gets no Start, Update or callbacks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines belong to this component: they end with it, and when its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    RoutineHandle StartCoroutine(const std::string& name, Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    int RunningRoutineCount() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool isTransform_ = false;
    unsigned frameWork_ = kNoFrameWork;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Where an object is. The local fields may be set directly (see TransformFields.h); everything in
// the world (drawing, hit areas, picking, reparenting) goes through one 2D affine world matrix,
// kept until this transform or one above it changes, so asking again costs nothing. z does not
// turn or scale: the world z of a point is its own z plus the local z of the transform and of
// every one above it.
class Transform : public Component {
public:
    LocalVector3 localPosition{this, {0, 0, 0}};
    LocalFloat localRotation{this, 0};  // degrees about z
    LocalVector3 localScale{this, {1, 1, 1}};

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child (or "a/b" path) by name, active or not.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    // Local x, y to world x, y.
    const Matrix2D& localToWorldMatrix() const {
        Refresh();
        return world_.matrix;
    }
    Vector3 position() const {
        Refresh();
        return {world_.matrix.tx, world_.matrix.ty, world_.z};
    }
    void SetPosition(Vector3 world);
    // World degrees about z, as the object is drawn: under a mirroring parent (or a negative
    // x scale) the turn of the flipped picture (see Matrix2D::Decompose).
    float rotation() const;
    void SetRotation(float worldDegrees);
    // The local scales multiplied up the chain (turns left out).
    Vector3 lossyScale() const {
        Refresh();
        return world_.lossyScale;
    }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

private:
    friend class GameObject;
    friend class Engine;
    friend class LocalFloat;
    // What the world matrix was made from is out of date.
    void LocalsChanged() {
        if (!worldStale_) MarkWorldStale();
    }
    // Marks this one and every one below it (a stale transform's children are all stale already).
    void MarkWorldStale();
    void Refresh() const {
        if (worldStale_) Remake();
    }
    void Remake() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    struct World {
        Matrix2D matrix;
        float z = 0;
        Vector3 lossyScale{1, 1, 1};
    };
    mutable World world_;
    mutable bool worldStale_ = true;
};

LocalFloat& LocalFloat::operator=(float v) {
    // The same value (bit for bit) changes nothing: the world matrix stays.
    if (std::bit_cast<std::uint32_t>(v_) == std::bit_cast<std::uint32_t>(v)) return *this;
    v_ = v;
    if (owner_) owner_->LocalsChanged();
    return *this;
}

class GameObject : public Object {
public:
    std::string name;
    int layer = 0;
    std::string tag;

    ~GameObject() override;

    // A new object in the scene being built, else the active scene; under `parent` when given.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // First active object with this name (or "root/child" path) in any loaded scene.
    static GameObject* Find(std::string_view name);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->frameWork_ = FrameWorkOf<T>();
        if constexpr (std::is_same_v<T, Transform>) raw->isTransform_ = true;
        Attach(std::move(c));
        return raw;
    }

    // The first component of type T not being destroyed, or none. Answers are remembered until
    // the object's components change (a per-frame walk asks the same questions every frame).
    template <typename T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        if (lookupVersion_ == componentsVersion_)
            for (const Lookup& l : lookups_)
                if (l.type == type) {
                    if (!l.owner || !l.owner->IsDestroying()) return static_cast<T*>(l.found);
                    break;
                }
        for (auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    Remember(type, c.get(), t);
                    return t;
                }
        Remember(type, nullptr, nullptr);
        return nullptr;
    }
    // Calls fn(T*) on every component of type T not being destroyed, in order, without making a
    // list; an object without one costs a remembered lookup. fn may add components.
    template <typename T, typename Fn>
    void ForEachComponent(Fn&& fn) const {
        T* first = GetComponent<T>();
        if (!first) return;
        // Those before the first are known not to be one; most objects hold a single one.
        size_t i = 0;
        while (i < components_.size() && !SameComponent(components_[i].get(), first)) ++i;
        fn(first);
        for (++i; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->IsDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c)) fn(t);
        }
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    GameObject();
    void Attach(std::unique_ptr<Component> c);
    // The components were added to or removed from.
    void ComponentsChanged();
    void Remember(const std::type_info* type, Component* owner, void* found) const;
    // `c` is the component `found` was cast from (found may be a mixin base of it).
    template <typename T>
    bool SameComponent(const Component* c, T* found) const {
        if constexpr (std::is_base_of_v<Component, T>)
            return c == found;
        else
            return dynamic_cast<const T*>(c) == found;
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (auto* child : transform_->children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::vector<std::unique_ptr<Component>> components_;

    // Recent GetComponent answers (none included), good while the versions match.
    struct Lookup {
        const std::type_info* type = nullptr;
        Component* owner = nullptr;  // the component found, or none
        void* found = nullptr;       // it as the type asked for
    };
    std::uint64_t componentsVersion_;  // unique over the run, so no reused address reads an old answer
    mutable std::uint64_t lookupVersion_ = 0;
    mutable std::array<Lookup, 12> lookups_{};  // room for every type a frame's walks ask about
    mutable unsigned nextLookup_ = 0;
};

// &T::Update names Component's own unless a class between them overrides it.
template <typename T>
constexpr unsigned FrameWorkOf() {
    unsigned w = kNoFrameWork;
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) w |= kUpdates;
    } else {
        w |= kUpdates;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) w |= kLateUpdates;
    } else {
        w |= kLateUpdates;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) w |= kFixedUpdates;
    } else {
        w |= kFixedUpdates;
    }
    return w;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (and its children) across single scene loads.
void DontDestroyOnLoad(GameObject* object);
// Builds an object from the template registered under `path`; none when unknown.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

}  // namespace wbn::platform
