#pragma once
// A light behind a button that glows exactly while the button may be pressed,
// so that a child sees which way is open (the rest stops' path arrows). It
// pulses without going out, so it is seen whenever the way is open.
#include "platform/object/Object.h"

namespace wbn::platform {
class Button;
}

namespace wbn {

class CanvasGroupFader;

class GlowWhileInteractable : public platform::Component {
public:
    static constexpr float kDimmest = 0.45f;  // the light's alpha at the low of its pulse

    platform::Ref<platform::Button> button;
    platform::Ref<CanvasGroupFader> glow;  // on the light's object

    // Follows the button each frame: the light shows and pulses while it is interactable.
    void Update() override;

private:
    bool shown_ = false;
    bool started_ = false;
};

}  // namespace wbn
