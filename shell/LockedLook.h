#pragma once
// A widget that cannot be used looks it: while its selectable is not
// interactable, every picture of it (its own and its children's) is drawn
// greyed, and every word in grey, none more see-through than before, so that
// a child sees at once that pressing it does nothing; when it can be used
// again, each graphic gets back the colour it had.
//
// Contracts:
// - It follows the selectable in every frame, from its first update on; the
//   selectable's own tint for the disabled state becomes white, so nothing of
//   the widget turns see-through.
// - Graphics with no colour of their own (fully transparent hit areas) and
//   those listed in `exempt` are left as they are.
#include <vector>

#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn::platform {
class Graphic;
class Selectable;
}  // namespace wbn::platform

namespace wbn {

class LockedLook : public platform::Component {
public:
    static constexpr platform::Color kPictureTint{0.62f, 0.62f, 0.66f, 1};  // a grey veil over pictures
    static constexpr platform::Color kWordColour{0.541f, 0.522f, 0.627f, 1};  // stone grey, #8a85a0

    platform::Ref<platform::Selectable> widget;
    std::vector<platform::Ref<platform::Graphic>> exempt;

    // Shows the widget as it is now at once (a builder calls it after setting the widget up).
    void Follow();
    void LateUpdate() override { Follow(); }
    bool ShowsLocked() const { return locked_; }

private:
    void Lock();
    void Unlock();

    struct Kept {
        platform::Ref<platform::Graphic> graphic;
        platform::Color colour;
    };
    std::vector<Kept> kept_;
    bool locked_ = false;
    bool started_ = false;
};

}  // namespace wbn
