#pragma once
// A pressable picture in the journey map's legend: a mode or a level button.
// A press shows its pressed look (the sprite renderer on its own object, hidden
// at wake-up), the release hides it, and a completed tap raises
// legendButtonEvent with the button's index; while the game is paused none of
// that happens (WorldButton). The polygon collider on its own object is its
// pressable flag.
#include "actors/WorldButton.h"
#include "platform/object/Event.h"

namespace wbn::platform {
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace wbn::platform

namespace wbn {

using LegendButtonEvent = platform::Event<int>;

class LegendButton : public WorldButton {
public:
    LegendButtonEvent legendButtonEvent;
    // The level for a level button; 0 for the journey and non-zero for the practice mode button.
    int _buttonIndex = 0;

    void Awake() override;
    bool IsActive() const;
    void IsActive(bool pressable);

protected:
    void ShowPressedLook(bool on) override;
    void OnTapped() override { legendButtonEvent.Raise(_buttonIndex); }

private:
    platform::Ref<platform::SpriteRenderer> _myRenderer;
    platform::Ref<platform::PolygonCollider2D> _myCollider;
};

}  // namespace wbn
