/*
 * Checks a widget's usable state each frame and recolours its graphics only when that state
 * changes, keeping their earlier colours for the way back.
 */
#include "shell/LockedLook.h"

#include <algorithm>

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace wbn {

using namespace platform;

void LockedLook::Follow() {
    Selectable* w = widget.get();
    if (!w) return;
    if (!started_) w->colors.disabledColor = Color::white();
    const bool locked = !w->IsInteractable();
    if (started_ && locked == locked_) return;
    started_ = true;
    locked ? Lock() : Unlock();
}

void LockedLook::Lock() {
    Unlock();  // from the colours it has of its own
    locked_ = true;
    for (Graphic* g : widget->gameObject()->GetComponentsInChildren<Graphic>(true)) {
        if (g->color.a <= 0) continue;
        if (std::any_of(exempt.begin(), exempt.end(), [g](const Ref<Graphic>& e) { return e.get() == g; })) continue;
        // Kept before the change, since Unlock can restore only what is listed here.
        kept_.push_back({g, g->color});
        const Color c = g->color;
        // Pictures are multiplied by the tint, so red 0.5 becomes 0.31; words take the grey
        // outright. Both keep their alpha.
        g->color = dynamic_cast<Text*>(g) ? kWordColour.WithAlpha(c.a)
                                          : Color(c.r * kPictureTint.r, c.g * kPictureTint.g, c.b * kPictureTint.b, c.a);
    }
}

void LockedLook::Unlock() {
    locked_ = false;
    for (const Kept& k : kept_)
        if (Graphic* g = k.graphic.get()) g->color = k.colour;
    kept_.clear();
}

}  // namespace wbn
