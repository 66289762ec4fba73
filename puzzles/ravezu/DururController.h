#pragma once
// The on-screen durur: a body of eight clip parts (head, two feet, nose, the
// shape behind the nose, eyes, hair and a shadow) on the multipart body base,
// the same base as the on-screen Wumbelin, so slot groups place and walk it as
// they do a Wumbelin. Its part symbols follow a Durur record (the symbols of
// "clips/Ravezu/DururSymbols", made by scripts/draw-ravezu); all parts share
// one frame layout and play the durur's eight named animations in lock step.
//
// Contracts:
// - A durur is never dragged; the body's generic creature record (Data())
//   stays empty, so group operations that read creature ids do not apply to
//   durur groups. Its own record is DururData().
// - PlayAnimation ignores the animation already current and plays without a
//   completion; a new durur stands at FRONT34.
// - Walking: one walk at a time (a second request is ignored, with no events);
//   each update faces the way it moves and picks WALK_34 when it goes down the
//   screen, WALK_PROFILE otherwise; it ends with wumbelinWalking(false), then
//   wumbelinTweenComplete (the walk-end handlers, in the order added), then
//   FRONT34 looping. StopTweening ends it silently.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/MultipartBodyController.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/object/Event.h"
#include "puzzles/ravezu/Durur.h"

namespace wbn::platform {
class TemplateRegistry;
}

namespace wbn {

enum class DururAnimations : int {
    FRONT34 = 0,
    IDLE_BLINK = 1,
    IDLE_BOP = 2,
    WALK_34 = 3,
    JUMP = 4,
    WALK_PROFILE = 5,
    WALK_34BACK = 6,
    BACK_JUMP = 7,
};

inline constexpr std::array<const char*, 8> kDururAnimationLabels = {
    "34front", "idle_blink", "idle_bop", "walk_34front", "jump", "walk_profile", "walk_34back", "back_jump"};

class DururController : public MultipartBodyController {
public:
    static constexpr const char* kTemplatePath = "Ravezu/DururController";
    static constexpr const char* kSymbolTable = "clips/Ravezu/DururSymbols";
    static constexpr const char* DRAG_LAYER_NAME = "Foreground";
    static constexpr const char* NORMAL_LAYER_NAME = "Wumbelin";
    static constexpr float WALK_34_THRESHOLD_SHALLOW = 0.1f;
    static constexpr float WALK_34_THRESHOLD_STEEP = 0.4f;

    platform::Event<bool> wumbelinWalking;
    platform::Event<> wumbelinTweenComplete;

    // The part objects' clip players, set by the template.
    platform::Ref<platform::ClipPlayer> _body;
    platform::Ref<platform::ClipPlayer> _foot_back;
    platform::Ref<platform::ClipPlayer> _foot_front;
    platform::Ref<platform::ClipPlayer> _nose;
    platform::Ref<platform::ClipPlayer> _noseBehind;
    platform::Ref<platform::ClipPlayer> _eyes;
    platform::Ref<platform::ClipPlayer> _hair;
    platform::Ref<platform::ClipPlayer> _shadow;

    std::array<std::string, 8> _dururAnimations;

    DururController();

    // A new durur from the template; none when it cannot be made.
    static DururController* InstantiateNewController(platform::Transform* parent);

    // ---- Looks ----
    void InitWithData(std::shared_ptr<Durur> initData);
    std::shared_ptr<Durur> DururData() const { return _dururData; }
    // The symbol a part shows for a record: "ravezu_feet_<f>" + the part's ending.
    static std::string PartSymbol(const Durur& d, const std::string& part);

    EntityAnimationController* BodyController() override;
    EntityAnimationController* HairController() override;
    EntityAnimationController* NoseController() override;
    EntityAnimationController* EyesController() override;
    EntityAnimationController* NoseBehindController() override;
    EntityAnimationController* FootBackController() override;
    EntityAnimationController* FootFrontController() override;
    EntityAnimationController* ShadowController() override;

    // ---- Animations ----
    void PlayAnimation(DururAnimations animation, bool looping);
    void SwapAnimation(DururAnimations animation, bool looping);
    // The argument is read as a DururAnimations value; the current animation stays.
    void ShowSingleFrame(WumbelinAnimations animation) override;
    DururAnimations CurrentAnimation() const { return _currentAnimation; }
    const std::string& Label(DururAnimations animation) const;

    // ---- Facing and sorting ----
    void SetOrientation(Orient orientation) override;
    void SetSortingLayer(const std::string& layerName, bool setAsDefault) override;
    void SetSortingOrder(int order, bool setAsDefault) override;
    void ReturnToDefaultSortLayer() override;
    void ReturnToDefaultSortOrder() override;
    void SetSortingLayerAndOrder(const std::string& layer, int order);
    const std::string& SortingLayer() const { return _currentSortingLayer; }
    int SortingOrder() const { return _currentSortingOrder; }

    // ---- Walking ----
    bool Walking() const override { return _isTweening; }
    void Walking(bool walking) override { _isTweening = walking; }
    float Speed() const override { return _speed; }
    void Speed(float speed) override { _speed = speed; }
    int LastSlot() const override { return _lastSlot; }
    void LastSlot(int slot) override { _lastSlot = slot; }
    void TweenAlongPath(const std::vector<platform::Vector3>& path, int targetSlot, float timeToComplete) override;
    void ClearOnTweenCompleteEvent() override { wumbelinTweenComplete.Clear(); }
    void StopTweening() override;
    void OnTweenUpdate();
    void OnTweenComplete();

    void Start() override;

private:
    EntityAnimationController* PartController(const platform::Ref<platform::ClipPlayer>& part,
                                              platform::Ref<EntityAnimationController>& cache);
    // Body, foot front, foot back, nose, eyes, hair, nose behind, shadow.
    std::vector<EntityAnimationController*> PartControllers();
    std::vector<platform::ClipPlayer*> PartPlayers() const;

    platform::Ref<EntityAnimationController> _bodyAnimationController;
    platform::Ref<EntityAnimationController> _footBackAnimationController;
    platform::Ref<EntityAnimationController> _footFrontAnimationController;
    platform::Ref<EntityAnimationController> _noseAnimationController;
    platform::Ref<EntityAnimationController> _noseBehindAnimationController;
    platform::Ref<EntityAnimationController> _eyesAnimationController;
    platform::Ref<EntityAnimationController> _hairAnimationController;
    platform::Ref<EntityAnimationController> _shadowAnimationController;

    int _tweenSlotTarget = -1;
    bool _isTweening = false;
    float _speed = 500;
    DururAnimations _currentAnimation = DururAnimations::FRONT34;
    platform::Vector3 _previousPosition{0, 0, 0};
    std::shared_ptr<Durur> _dururData;
    int _lastSlot = -1;
    int _defaultSortingOrder = 0;
    std::string _defaultSortingLayer = NORMAL_LAYER_NAME;
    std::string _currentSortingLayer = NORMAL_LAYER_NAME;
    int _currentSortingOrder = 0;
};

// The durur's template "Ravezu/DururController": the root with the durur component, and its eight
// part objects (clip player and clip controller each) on the layer "Wumbelin", made back to front:
// shadow, foot back, head, foot front, eyes, nose behind, nose, hair.
void RegisterRavezuTemplates(platform::TemplateRegistry& templates);

}  // namespace wbn
