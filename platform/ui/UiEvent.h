#pragma once
// The notice of a UI widget (a button's click, a toggle's value change, an
// input field's end of edit).
//
// It keeps two kinds of listeners apart: those the scene builder wires
// ("persistent", the scene's own connections) and those added by code at run
// time. Code that clears its listeners (RemoveAllListeners) removes only its
// own, so the scene's wiring survives. Invoke calls the scene's listeners
// first, then the code's, each in the order they were added.
#include <cstddef>
#include <functional>
#include <utility>

#include "platform/object/Event.h"

namespace wbn::platform {

template <typename... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    // ---- Listeners added by code ----
    EventToken AddListener(Handler h) { return runtime_.Add(std::move(h)); }
    bool RemoveListener(EventToken token) { return runtime_.Remove(token); }
    void RemoveAllListeners() { runtime_.Clear(); }
    std::size_t ListenerCount() const { return runtime_.Count(); }

    // ---- Listeners wired by the scene builder ----
    EventToken AddPersistentListener(Handler h) { return persistent_.Add(std::move(h)); }
    std::size_t GetPersistentEventCount() const { return persistent_.Count(); }

    void Invoke(Args... args) const {
        persistent_.Raise(args...);
        runtime_.Raise(args...);
    }

private:
    Event<Args...> persistent_;
    Event<Args...> runtime_;
};

}  // namespace wbn::platform
