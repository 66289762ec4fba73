#pragma once
// The big crystal of the mirror machine: it shows the two pictures being
// compared (sharpening in from a blur), sparkles, and moves: it rises out of
// the cart's way for a match, sinks into it for a mismatch, and returns to the
// centre from either. The moves are recorded frame-data animations of the set
// "bigGem_ani", stepped at 15 frames a second on the crystal clip's object.
//
// ReturnCrystal from the centre (before any verdict) does nothing and never
// calls back; the state stays Up or Down after a return, so each later return
// replays the matching move.
#include <functional>
#include <memory>

#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn {

class CustomWumbelinAnimations;
class CustomWumbelinAnimationSync;
class EntityAnimationController;
class MirrorSpriteController;
class Wumbelin;

class MirrorCrystalController : public platform::Component {
public:
    enum class CrystalState { Center = 0, Up = 1, Down = 2 };
    static constexpr const char* kCenterToUp = "ascend";
    static constexpr const char* kUpToCenter = "ascend_return";
    static constexpr const char* kCenterToDown = "descend";
    static constexpr const char* kDownToCenter = "descend_return";
    static constexpr const char* kAnimationSetName = "bigGem_ani";
    static constexpr const char* kGemSparkle = "sparkle";
    static constexpr int kMoveFps = 15;

    // Editor-set.
    platform::Ref<EntityAnimationController> _crystalAnimation;
    platform::Ref<MirrorSpriteController> _leftWumbelin;
    platform::Ref<MirrorSpriteController> _rightWumbelin;
    std::shared_ptr<const CustomWumbelinAnimations> _animations;  // none: the puzzle's

    CrystalState State() const { return _crystalState; }
    void UpdateCrystalReflection(const Wumbelin& left, const Wumbelin& right);
    void ResetCrystalReflection();
    void SetReflectionsVisible(bool visible);
    void PlayFirstDrop();
    void RaiseCrystal();
    void LowerCrystal();
    void ReturnCrystal(std::function<void()> onComplete);
    std::shared_ptr<CustomWumbelinAnimationSync> BuildCrystalSync(const std::string& name);
    void PlayCrystalSparkle();
    // A move is under way.
    bool Moving() const { return moves_ > 0; }

private:
    platform::Routine BlurIn();
    platform::Routine BlurOut(std::function<void()> onComplete);
    void Move(const char* name, std::function<void()> onComplete);
    void DrawBoth(float blur);

    CrystalState _crystalState = CrystalState::Center;
    int moves_ = 0;
};

}  // namespace wbn
