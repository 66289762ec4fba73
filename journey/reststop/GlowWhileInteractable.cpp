#include "journey/reststop/GlowWhileInteractable.h"

#include "actors/CanvasGroupFader.h"
#include "platform/ui/Button.h"

namespace wbn {

void GlowWhileInteractable::Update() {
    if (!button || !glow) return;
    const bool on = button->IsInteractable();
    if (started_ && on == shown_) return;
    started_ = true;
    shown_ = on;
    glow->gameObject()->SetActive(on);
    glow->lowestAlpha = kDimmest;  // a pulse, never out: out would look like a way that is closed
    if (on)
        glow->StartFadeLoop(false);
    else
        glow->StopFadeLoop();
}

}  // namespace wbn
