#include "journey/reststop/GlowWhileInteractable.h"

#include "actors/CanvasGroupFader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wbn {

void GlowWhileInteractable::Update() {
    if (!button || !glow) return;
    const bool on = button->IsInteractable();
    if (started_ && on == shown_) return;
    started_ = true;
    shown_ = on;
    glow->gameObject()->SetActive(on);
    if (platform::Graphic* g = greyed.get()) g->CrossFadeColor(on ? platform::Color::white() : closedTint);
    if (on)
        glow->StartFadeLoop(false);
    else
        glow->StopFadeLoop();
}

}  // namespace wbn
