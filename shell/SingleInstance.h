#pragma once
// The one way to reach a service of which the game has a single instance
// (`MainController::Instance()`, `HUDController::Instance()`, ...). A component
// derives from SingleInstance<Itself>: it registers when it wakes, and going
// away clears the registration only while it still holds it, so an older
// instance leaving never unregisters a newer one (a scene built again). A later
// instance replaces an earlier one. Overrides of Awake and OnDestroy call these.
// Instance() is none before the first wake-up and after the holder is destroyed.
#include "platform/object/Object.h"

namespace wbn {

template <typename T>
class SingleInstance : public platform::Component {
public:
    static T* Instance() { return instance_.get(); }

    void Awake() override { instance_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (IsTheInstance()) instance_.reset();
    }

protected:
    bool IsTheInstance() const { return instance_.get() != nullptr && instance_.get() == static_cast<const T*>(this); }
    // For bases with a rule of their own (SingletonBehavior's Create and its clear-on-any-destroy).
    static void SetInstance(T* instance) { instance_ = instance; }

private:
    // A weak handle, so that an engine torn down without destroy steps leaves none behind.
    static inline platform::Ref<T> instance_;
};

}  // namespace wbn
