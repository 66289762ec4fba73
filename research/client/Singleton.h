#pragma once
// A research component of which there is one, reached from everywhere.
// Instance() is the cached instance; else the first active and enabled
// component of type T in the loaded scenes; else a new object, kept across
// scene loads, named after T's full type name + " (Singleton)", carrying a
// new T. Without an engine there is none.
#include <string>
#include <typeinfo>

#include "platform/object/Engine.h"
#include "platform/object/Object.h"
#include "platform/object/TypeName.h"
#include "research/client/Base.h"

namespace wbn::TraceHavenSDK {

template <typename T>
class Singleton : public Base {
public:
    static T* Instance() {
        if (T* cached = m_instance.get()) return cached;
        platform::Engine* engine = platform::Engine::Current();
        if (!engine) return nullptr;
        for (auto& object : engine->objects()) {
            if (object->IsDestroying() || !object->activeInHierarchy()) continue;
            if (T* found = object->GetComponent<T>(); found && found->enabled()) {
                m_instance = found;
                return found;
            }
        }
        platform::GameObject* object = platform::GameObject::Create(platform::TypeName(typeid(T)) + " (Singleton)");
        platform::DontDestroyOnLoad(object);
        T* made = object->AddComponent<T>();
        m_instance = made;
        return made;
    }

    // An instance is cached and has not been destroyed.
    static bool HasInstance() { return m_instance.get() != nullptr; }

protected:
    // Lets a component claim the cache when it wakes (the client does, so that a scene's own client wins).
    static void SetInstance(T* instance) { m_instance = instance; }

private:
    static inline platform::Ref<T> m_instance;
};

}  // namespace wbn::TraceHavenSDK
