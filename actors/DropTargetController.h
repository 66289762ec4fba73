#pragma once
// A drop zone of a scene onto which the player drops a dragged body. Its 2D hit
// area lies on the physics layer "DropTarget", where draggers find it with a
// point test; it holds no occupant and does no hit testing itself. It carries
// the drop-enabled flag that draggers respect, and two looks set through the
// animator flags of its own object: "blinking" while something hovers over it
// (Show / Hide) and "solid" for the look a collection turns on for all its
// targets (SolidOn / SolidOff). The look operations act only while the animator
// is there and its object is active in the scene; otherwise they do nothing,
// so the animator keeps the flags it had.
#include "platform/draw/Animator.h"
#include "platform/object/Object.h"

namespace wbn {

class DropTargetController : public platform::Component {
public:
    static constexpr const char* kBlinking = "blinking";
    static constexpr const char* kSolid = "solid";

    virtual bool DropEnabled() const { return _enabled; }
    // Changes no look: a blinking target blinks until Hide.
    virtual void DropEnabled(bool enabled) { _enabled = enabled; }
    // Fetches the animator of its own object, then Hide.
    void Start() override;
    virtual void SolidOn();
    virtual void SolidOff();
    virtual void Show();
    virtual void Hide();

protected:
    void SetLook(const char* flag, bool on);

    platform::Ref<platform::Animator> _animator;
    bool _enabled = true;
};

}  // namespace wbn
