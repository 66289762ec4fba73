#pragma once
// Base of a scene component of which one instance is reached from everywhere,
// on the shared single-instance registration. The newest component to wake wins;
// a second one is reported, not refused; destroying either clears the registration.
#include <string>
#include <typeinfo>

#include "platform/object/Log.h"
#include "platform/object/Object.h"
#include "platform/object/TypeName.h"
#include "shell/SingleInstance.h"

namespace wbn {

template <typename T>
class SingletonBehavior : public SingleInstance<T> {
public:
    using SingleInstance<T>::Instance;
    // An instance is registered and has not been destroyed.
    static bool Exists() { return Instance() != nullptr; }

    // The registered instance; when there is none, a new object named after T holding a new T.
    static T* Create() {
        if (Exists()) return Instance();
        platform::GameObject* object = platform::GameObject::Create(TypeName());
        T* component = object->AddComponent<T>();
        SingleInstance<T>::SetInstance(component);
        return component;
    }

    void Awake() override {
        if (Exists()) platform::Log::Error("Creating another singleton!");
        SingleInstance<T>::SetInstance(this->template GetComponent<T>());
    }

    // A hook for derived components; the base never calls it.
    virtual void Init() {}

    // Clears the registration, whichever component holds it.
    void OnDestroy() override { SingleInstance<T>::SetInstance(nullptr); }

private:
    // The class name alone, without its namespaces.
    static std::string TypeName() { return platform::ShortTypeName(typeid(T)); }
};

}  // namespace wbn
