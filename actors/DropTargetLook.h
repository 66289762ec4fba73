#pragma once
// The usual look of a drop zone drawn by a clip: the zone rests on its clip's
// looping range "idle" and glows on "blink" while something that may land on
// it hangs over it (DropTargetController's flag "blinking"). For scene builders.
namespace wbn::platform {
class GameObject;
class Animator;
}  // namespace wbn::platform

namespace wbn {

// Gives the zone's object (which carries the clip player) an animator with the two looks.
platform::Animator* AddBlinkLook(platform::GameObject* zone);

}  // namespace wbn
