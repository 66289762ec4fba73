#pragma once
// The animated props of Zozuzidivure Redid, each a clip controller whose
// animation named L plays the clip's frames from L to L + "_end":
// - the bubble around a flying Wumbelin (pre-form, form, idle, pop, swirl,
//   collide, hidden); its pop, swirl and collide move the creature with the
//   recorded "wbn_bubble_<feet>" animations in step with its own clip, and its
//   end destroys the bubble before the caller hears of it;
// - the launch pad, which blows the creature into its waiting bubble with the
//   recordings "blow_right" / "blow_up" (they raise DisplayBubble,
//   LaunchWumbelin and WumbelinPassedIntoHoop on the pad's clip);
// - the hoop that rises round a pad, in groups of clips (the first clip's end
//   calls back), and the bubble machine.
#include <functional>
#include <memory>
#include <vector>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Event.h"
#include "platform/object/Math.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTypes.h"

namespace wbn {

class CustomWumbelinAnimations;
class DropTargetController;
class WumbelinController;

using WumbelinCallback = std::function<void(WumbelinController*)>;

// The frame-data set for a feet trait 0..4 ("wbn_bubble_wheels" ...); the wheels' set for any other value.
const char* BubbleAnimationSetFromFoot(int footValue);

class ZozuzidivureRedidBubbleAnimationController : public SortedEntityAnimationController {
public:
    enum class BubbleAnimations { PreFormRight, FormRight, PreFormUp, FormUp, Idle, Pop, Swirl, Collide, Hidden };
    enum class WumbelinAnimations { Vortex, Pop_Fall, Collide };
    static const char* const _animationClipNames[9];
    static const char* const _wumbelinAnimationClipNames[3];
    static constexpr const char* DESTROY_EVENT = "DestroyWumbelin";
    // Right after the swirl begins the bubble drops towards the void's centre.
    static constexpr platform::Vector3 kVortexShift{-60, -30, 0};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AssignWumbelin(WumbelinController* wc);
    WumbelinController* Wumbelin() const;
    void DestroyWumbelin();
    void DestroyBubble();
    void PlayPreFormingAnimation(ZozuzidivureRedidDirection direction);
    void PlayFormingAnimation(ZozuzidivureRedidDirection direction);
    void PlayIdleAnimation();
    void PlayPopAnimation(WumbelinCallback callback);
    void PlayVortexAnimation();
    void PlayCollideAnimation(WumbelinCallback callback);
    void SyncedAnimationComplete();
    void PlaySyncedAnimation(WumbelinAnimations creature, BubbleAnimations bubble, std::function<void()> callback);
    static const char* GetAnimationSetFromFoot(int footValue) { return BubbleAnimationSetFromFoot(footValue); }

private:
    static std::string Label(BubbleAnimations a) { return _animationClipNames[static_cast<int>(a)]; }
    void Play(BubbleAnimations a, bool looping, std::function<void()> done = nullptr);

    platform::Ref<WumbelinController> _zc;
    WumbelinCallback _callback;
    platform::EventToken destroyToken_ = 0;
    bool listening_ = false;
    bool ending_ = false;
};

class ZozuzidivureRedidButtonAnimationController : public SortedEntityAnimationController {
public:
    enum class ButtonAnimations { IdleRight, BlowRight, IdleUp, BlowUp };
    enum class WumbelinButtonAnimations { TravelRight, BlowRight, TravelUp, BlowUp };
    static const char* const _buttonAnimationClipNames[4];
    static const char* const _wumbelinAnimationClipNames[4];

    // Editor-set: the recorded animations the pad plays (none: the module's shared asset).
    std::shared_ptr<const CustomWumbelinAnimations> _customWumbelinAnimations;

    void Start() override;
    void OnDestroy() override;
    void PlayAnimation(ButtonAnimations animation, bool looping);
    void SetWumbelinPassedThroughHoopCallback(std::function<void()> listener);
    // False (with the error "Direction not supported") for Down or Left.
    bool SetDirection(ZozuzidivureRedidDirection direction);
    ZozuzidivureRedidDirection Direction() const { return _direction; }
    void SetBubble(ZozuzidivureRedidBubbleAnimationController* bubble) { _bubble = bubble; }
    ZozuzidivureRedidBubbleAnimationController* Bubble() const { return _bubble.get(); }
    void EnableDropTarget();
    void DisableDropTarget();
    void PlayFormAnimation(WumbelinController* wc, std::function<void()> callback);
    void PlayLaunchAnimation(WumbelinController* wc, ZozuzidivureRedidDirection direction,
                             std::function<void()> callback);
    static const char* GetAnimationSetFromFoot(int footValue) { return BubbleAnimationSetFromFoot(footValue); }

private:
    void Listen(const char* event, std::function<void()> action, platform::EventToken& token);
    void DisplayBubble();
    void PlayBubbleFormationAnimation();

    ZozuzidivureRedidDirection _direction = ZozuzidivureRedidDirection::Up;
    platform::Ref<DropTargetController> _dropTargetController;
    platform::Ref<ZozuzidivureRedidBubbleAnimationController> _bubble;
    std::function<void()> passedThroughHoop_;
    platform::EventToken displayToken_ = 0, launchToken_ = 0, hoopToken_ = 0;
    platform::Ref<platform::MovieClip> listenedClip_;
};

class ZozuzidivureRedidHoopAnimationController : public SortedEntityAnimationController {
public:
    enum class HoopDirection { Up = 0, Right = 1 };
    enum class HoopOpacity { Full = 0, Faded = 1 };
    enum class HoopAnimations {
        Show_Right, Hide_Right, Show_Right_Mask, Show_Up, Hide_Up, Show_Right_Underneath, Hide_Right_Underneath
    };
    static const char* const _animationClipNames[7];

    HoopDirection _direction = HoopDirection::Up;
    HoopOpacity _opacity = HoopOpacity::Full;

    void Start() override;
    void ShowHoop(std::function<void()> callback);
    void ShowHoopMask();
    void HideHoop(std::function<void()> callback);
    void SetStartAnimation() {}

private:
    HoopAnimations ShowAnimation() const;
    HoopAnimations HideAnimation() const;
    void Play(HoopAnimations a, std::function<void()> callback);
};

class ZozuzidivureRedidMachineAnimationController : public SortedEntityAnimationController {
public:
    enum class MachineAnimations { GridOn, Bubbles, Idle };
    static const char* const _animationNames[3];

    void PlayPowerUp();
    void PlayBubbleAnimation();
};

// A pad's hoop: its clips (the first calls back) and the clip that masks the creature's way in.
class ZozuzidivureRedidHoopController : public platform::Component {
public:
    platform::Vector2 _bubbleOffset{0, 0};
    std::vector<platform::Ref<ZozuzidivureRedidHoopAnimationController>> _animationControllers;
    platform::Ref<ZozuzidivureRedidHoopAnimationController> _maskAnimationController;

    void Show(std::function<void()> callback);
    void Hide(std::function<void()> callback);
    void ShowMask();
    void SetSortingLayerIndex(int index);
};

// A marker on a bubble for its collisions; it does nothing itself (the physics step decides them).
class ZozuzidivureRedidBubbleCollisionController : public platform::Component {};

}  // namespace wbn
