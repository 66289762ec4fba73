#pragma once
// Easter eggs: hidden props that react to a tap (a press and release over the
// egg's own hit area) and tell their listeners that egg number `id` was found
// (`easterEggBegun`) and that its reaction has ended (`easterEggCompleted`).
// Remembering which eggs were found is the listener's business.
//
// EasterEggGroup cycles which of its objects is shown, one more each tap and
// then none; the animated kinds are in EasterEggAnimation.h.
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

class EasterEggBase : public platform::Component, public platform::PointerHandler {
public:
    platform::Event<int> easterEggBegun;
    platform::Event<int> easterEggCompleted;
    int id = 0;

    void OnEasterEggStarted() { easterEggBegun.Raise(id); }
    void OnEasterEggEnded() { easterEggCompleted.Raise(id); }

    void OnPointerClick(const platform::PointerEventData&) override { OnTap(); }
    // A completed tap on the egg.
    virtual void OnTap() = 0;
};

class EasterEggGroup : public EasterEggBase {
public:
    std::vector<platform::Ref<platform::GameObject>> _elements;
    // The shown element; the element count means none is shown.
    int _currentIndex = 0;
    // A one-shot sound for every tap; empty for none.
    std::string _sfx;

    void Start() override;
    // Ignored while the game is paused; otherwise shows the next element (or none), plays the
    // sound and raises both events.
    void OnTap() override;
    // Shows exactly the element at _currentIndex.
    void UpdateDisplay();
};

}  // namespace wbn
