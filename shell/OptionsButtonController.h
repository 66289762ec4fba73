#pragma once
// The map's options button: a picture with a hit area in the world. A press
// lights it, the release puts the light out, and a click (press and release on
// it) raises optionsButtonClicked. While the game is paused (a dialog or the
// player screens hold time at 0) it neither lights nor opens anything
// (WorldButton).
#include "actors/WorldButton.h"
#include "platform/object/Event.h"

namespace wbn {

class OptionsButtonController : public WorldButton {
public:
    platform::Event<> optionsButtonClicked;
    // Set in the scene builder: the pressed highlight.
    platform::Ref<platform::GameObject> _activeState;

    void Start() override;

protected:
    // The pressed highlight.
    void ShowPressedLook(bool on) override;
    void OnTapped() override;
};

}  // namespace wbn
