#pragma once
// The map's options button: a picture with a hit area in the world. A press
// lights it, the release puts the light out, and a click (press and release on
// it) raises optionsButtonClicked. While the game is paused (a dialog or the
// player screens hold time at 0) it neither lights nor opens anything.
#include "platform/input/Input.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

class OptionsButtonController : public platform::Component, public platform::PointerHandler {
public:
    platform::Event<> optionsButtonClicked;
    // Set in the scene builder: the pressed highlight.
    platform::Ref<platform::GameObject> _activeState;

    void Start() override;
    void OnPointerDown(const platform::PointerEventData& e) override;
    void OnPointerUp(const platform::PointerEventData& e) override;
    void OnPointerClick(const platform::PointerEventData& e) override;

private:
    void Light(bool on);
};

}  // namespace wbn
