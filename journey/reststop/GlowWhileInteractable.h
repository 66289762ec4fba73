#pragma once
// A light behind a button that glows exactly while the button may be pressed,
// so that a child sees which way is open (the rest stops' path arrows); a
// picture on the button is tinted with it while it may not.
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn::platform {
class Button;
class Graphic;
}

namespace wbn {

class CanvasGroupFader;

class GlowWhileInteractable : public platform::Component {
public:
    platform::Ref<platform::Button> button;
    platform::Ref<CanvasGroupFader> glow;  // on the light's object
    platform::Ref<platform::Graphic> greyed;  // tinted closedTint while the button may not be pressed
    platform::Color closedTint = platform::Color::white();

    // Follows the button each frame: the light shows and pulses while it is interactable.
    void Update() override;

private:
    bool shown_ = false;
    bool started_ = false;
};

}  // namespace wbn
