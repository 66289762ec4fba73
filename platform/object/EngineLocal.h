#pragma once
// State that lives exactly as long as one engine (input, hit areas, cameras,
// drawing), without the engine knowing about it.
//
// The state is created on first use while an engine runs and is owned by that
// engine (T::Install hooks in the frame work it needs, if any): when the engine
// goes, after its objects, the state goes with it. A later engine gets a fresh
// state, so tests that build engine after engine never see a stale one.
#include <memory>

#include "platform/object/Engine.h"

namespace wbn::platform {

template <typename T>
class EngineLocal {
public:
    // The state of the running engine, made (and its systems installed) when missing;
    // none when no engine runs.
    static T* Get() {
        if (auto s = slot().lock())
            if (s->engine == Engine::Current()) return s.get();
        Engine* e = Engine::Current();
        if (!e) return nullptr;
        auto s = std::make_shared<T>();
        s->engine = e;
        slot() = s;
        e->KeepLocal(s);
        s->Install(*e, s);
        return s.get();
    }
    // The state when it exists; never makes one (destructors and queries use this).
    static T* Peek() {
        auto s = slot().lock();
        return s ? s.get() : nullptr;
    }

private:
    static std::weak_ptr<T>& slot() {
        static std::weak_ptr<T> w;
        return w;
    }
};

}  // namespace wbn::platform
