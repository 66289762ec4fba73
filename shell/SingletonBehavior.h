#pragma once
// Base of a scene component of which one instance is reached from everywhere.
// The newest component to wake wins; a second one is reported, not refused.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "platform/object/Log.h"
#include "platform/object/Object.h"

namespace wbn {

template <typename T>
class SingletonBehavior : public platform::Component {
public:
    // The registered instance, or none.
    static T* Instance() { return _instance.get(); }
    // An instance is registered and has not been destroyed.
    static bool Exists() { return _instance.get() != nullptr; }

    // The registered instance; when there is none, a new object named after T holding a new T.
    static T* Create() {
        if (Exists()) return Instance();
        platform::GameObject* object = platform::GameObject::Create(TypeName());
        T* component = object->AddComponent<T>();
        _instance = component;
        return component;
    }

    void Awake() override {
        if (_instance.get()) platform::Log::Error("Creating another singleton!");
        _instance = GetComponent<T>();
    }

    // A hook for derived components; the base never calls it.
    virtual void Init() {}

    // Clears the registration, whichever component holds it.
    void OnDestroy() override { _instance.reset(); }

private:
    static std::string TypeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = (status == 0 && demangled) ? demangled : typeid(T).name();
        std::free(demangled);
        // The class name alone, without its namespaces.
        const auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    static inline platform::Ref<T> _instance;
};

}  // namespace wbn
