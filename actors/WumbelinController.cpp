// The on-screen creature's looks, animations, idles, facing and sorting.
// Dragging and walking are in WumbelinDragAndWalk.cpp.
#include "actors/WumbelinController.h"

#include <cmath>

#include "actors/EntityAnimationController.h"
#include "actors/WumbelinSoundController.h"
#include "actors/WumbelinSymbolTable.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"

namespace wbn {

using namespace platform;

// Each creature gets its own copy of the label table, and Label looks names up in this copy by
// animation value, so the order must stay that of the enum.
WumbelinController::WumbelinController()
    : _wumbelinAnimations(kWumbelinAnimationLabels.begin(), kWumbelinAnimationLabels.end()) {}

WumbelinController* WumbelinController::InstantiateNewController() {
    GameObject* go = Instantiate(kTemplatePath);
    if (!go) {
        Log::Error(std::string("The creature template ") + kTemplatePath + " gave no creature");
        return nullptr;
    }
    return go->GetComponent<WumbelinController>();
}

// ---- Looks ----

void WumbelinController::InitWithData(std::shared_ptr<Wumbelin> initData, bool isAvailable) {
    // The base call comes first because everything below reads the record from _data; initData is
    // empty once it has been moved on.
    MultipartBodyController::InitWithData(std::move(initData), isAvailable);
    if (!_data) {
        Log::Warning("A creature " + gameObject()->name + " was given no record; its looks stay");
        return;
    }
    // Every symbol name starts with the feet trait, so one change of feet changes all six parts.
    // With feet 2 and eyes 3 the names are "wbn_feet_2", "wbn_feet_2_head" and
    // "wbn_feet_2_eyes_3". The body has no trait of its own, and the nose trait names two parts
    // that must match.
    const std::string feet = "wbn_feet_" + std::to_string(_data->feet());
    const struct {
        const Ref<ClipPlayer>& part;
        std::string symbol;
    } parts[] = {{_feet, feet},
                 {_body, feet + "_head"},
                 {_eyes, feet + "_eyes_" + std::to_string(_data->eyes())},
                 {_hair, feet + "_hair_" + std::to_string(_data->hair())},
                 {_nose, feet + "_nose_" + std::to_string(_data->nose())},
                 {_noseBehind, feet + "_nose_behind_" + std::to_string(_data->nose())}};
    for (auto& p : parts)
        if (ClipPlayer* player = p.part.get()) WumbelinSymbolTable::Apply(*player, p.symbol);
}

EntityAnimationController* WumbelinController::PartController(const Ref<ClipPlayer>& part,
                                                              Ref<EntityAnimationController>& cache) {
    // The controller is looked up on first use and then kept. A failed lookup leaves the cache
    // empty, so a part that gets its player later is still found by a later call.
    if (!cache)
        if (ClipPlayer* player = part.get()) cache = player->GetComponent<EntityAnimationController>();
    return cache.get();
}

EntityAnimationController* WumbelinController::BodyController() {
    return PartController(_body, _bodyAnimationController);
}
EntityAnimationController* WumbelinController::HairController() {
    return PartController(_hair, _hairAnimationController);
}
EntityAnimationController* WumbelinController::NoseController() {
    return PartController(_nose, _noseAnimationController);
}
EntityAnimationController* WumbelinController::EyesController() {
    return PartController(_eyes, _eyesAnimationController);
}
EntityAnimationController* WumbelinController::FeetController() {
    return PartController(_feet, _feetAnimationController);
}
EntityAnimationController* WumbelinController::NoseBehindController() {
    return PartController(_noseBehind, _noseBehindAnimationController);
}

// Body, feet, nose, eyes, hair, nose behind: the order of every operation on all parts.
std::vector<EntityAnimationController*> WumbelinController::PartControllers() {
    // Missing parts stay in the list as null rather than being left out, so the first place is the
    // body's even when there is no body. ForEachPartRange relies on that, and callers test each
    // entry.
    return {BodyController(), FeetController(), NoseController(), EyesController(), HairController(),
            NoseBehindController()};
}

std::vector<ClipPlayer*> WumbelinController::PartPlayers() const {
    return {_body.get(), _feet.get(), _nose.get(), _eyes.get(), _hair.get(), _noseBehind.get()};
}

// ---- Animations ----

std::string WumbelinController::Label(WumbelinAnimations animation) const {
    const int i = static_cast<int>(animation);
    // NONE (-1) fails the lower bound and SYNCED (13) the upper one, as the table holds 13 labels,
    // 0 to 12.
    return i >= 0 && i < static_cast<int>(_wumbelinAnimations.size()) ? _wumbelinAnimations[static_cast<size_t>(i)]
                                                                       : std::string();
}

// Hands each part its range of the label (body first, with the completion), in part order.
void WumbelinController::ForEachPartRange(
    WumbelinAnimations animation,
    const std::function<void(EntityAnimationController&, int start, int end, ClipCallback done)>& play) {
    const std::string label = Label(animation);
    bool body = true;
    for (EntityAnimationController* part : PartControllers()) {
        if (part) {
            // The completion goes to one part only; with six, AnimationComplete would run again
            // for parts ending later and could wipe out an animation started in between.
            ClipCallback done = body ? ClipCallback([this] { AnimationComplete(); }) : nullptr;
            play(*part, part->GetIndexOfFrameName(label), part->GetIndexOfFrameName(label + "_end"), std::move(done));
        }
        // Cleared after the first place even if it was empty, so the completion never passes to
        // another part.
        body = false;
    }
}

void WumbelinController::PlayAnimation(WumbelinAnimations animation, bool looping) {
    if (animation == _currentAnimation) return;
    // Set before the parts start: a completion that came during the start would set NONE, and a
    // later assignment here would overwrite it.
    _currentAnimation = animation;
    ForEachPartRange(animation, [looping](EntityAnimationController& part, int start, int end, ClipCallback done) {
        part.GoToAndPlay(start, end, looping, std::move(done));
    });
}

// Changes the animation while keeping the phase, so that a walk can change its cycle in mid-step.
// If the body is at frame 112 of a range starting at 100, the offset is 12, and a part whose new
// range starts at 200 continues at 212.
void WumbelinController::SwapAnimation(WumbelinAnimations animation, bool looping) {
    if (animation == _currentAnimation) return;
    int offset = 0;
    // With NONE there is no phase to carry over, so the new range begins at its first frame. The
    // body's offset serves all parts, which keeps them in step.
    if (_currentAnimation != WumbelinAnimations::NONE)
        if (EntityAnimationController* body = BodyController(); body && body->Clip())
            offset = body->Clip()->currentFrame() - body->GetIndexOfFrameName(Label(_currentAnimation));
    // Must follow the offset, which is measured from the start of the outgoing animation.
    _currentAnimation = animation;
    // The offset is not held to the new range: past its end, the range completes or wraps at once.
    ForEachPartRange(animation, [looping, offset](EntityAnimationController& part, int start, int end,
                                                  ClipCallback done) {
        part.JumpToFrameAndPlay(start + offset, start, end, looping, std::move(done));
    });
}

// Leaves _currentAnimation as it was, so PlayAnimation and SwapAnimation still compare with the
// animation named before the still frame.
void WumbelinController::ShowSingleFrame(WumbelinAnimations animation) {
    const std::string label = Label(animation);
    for (EntityAnimationController* part : PartControllers())
        if (part) part->GoToAndStop(label);
}

// Besides letting idles run again, NONE allows the animation that has just ended to be played once
// more; otherwise the guard in PlayAnimation would ignore it.
void WumbelinController::AnimationComplete() { _currentAnimation = WumbelinAnimations::NONE; }

// ---- Facing and sorting ----

void WumbelinController::SetOrientation(Orient orientation) {
    auto& scale = transform()->localScale;
    // Takes the absolute value first, so repeated calls do not flip the creature back and its size
    // is kept: -0.5 becomes 0.5 for RIGHT and stays -0.5 for LEFT.
    scale.x = orientation == Orient::RIGHT ? std::fabs(scale.x) : -std::fabs(scale.x);
    _currentOrientation = orientation;
}

void WumbelinController::SetSortingLayer(const std::string& layerName, bool setAsDefault) {
    // A temporary change passes false and leaves the default alone, which is what
    // ReturnToDefaultSortLayer later goes back to.
    if (setAsDefault) _defaultSortingLayer = layerName;
    for (ClipPlayer* p : PartPlayers())
        if (p) p->sortingLayerName = layerName;
}

void WumbelinController::SetSortingOrder(int i, bool setAsDefault) {
    if (setAsDefault) _defaultSortingOrder = i;
    for (ClipPlayer* p : PartPlayers())
        if (p) p->sortingOrder = i;
}

void WumbelinController::ReturnToDefaultSortLayer() { SetSortingLayer(_defaultSortingLayer, false); }
void WumbelinController::ReturnToDefaultSortOrder() { SetSortingOrder(_defaultSortingOrder, false); }

// ---- Idles ----

void WumbelinController::IdleAllowed(bool allowed) {
    _idleAllowed = allowed;
    // Time spent with idles off must not count; without a new start, an idle could fall due at the
    // very next update.
    if (allowed) RestartIdleClock();
}

void WumbelinController::RestartIdleClock() {
    _lastIdleTime = static_cast<float>(Time::time);
    _nextIdleTime = Random::Range(MIN_IDLE_TIME, MAX_IDLE_TIME);
}

void WumbelinController::Start() {
    ReturnToDefaultSortLayer();
    RestartIdleClock();
    _additionalDragHeightOffset = kGameDragHeightOffset;
    // The sum is -87.5 - 137.5 = -225. OnPointerDrag uses both values: the sum places the creature
    // and the additional part alone shifts the limits of the pointer.
    _dragHeightOffset = _baseDragHeightOffset + _additionalDragHeightOffset;
}

void WumbelinController::Update() {
    if (!_idleAllowed) return;
    if (!(static_cast<float>(Time::time) - _lastIdleTime > _nextIdleTime)) return;
    if (_currentAnimation == WumbelinAnimations::NONE && !_dragging && !_isTweening) PlayIdle();
    // The clock restarts even when the creature was busy and no idle was played. A missed idle is
    // therefore not made up the moment a walk or drag ends; a whole new wait is drawn.
    RestartIdleClock();
}

// Walks through the chances as adjoining intervals. With 0.5, 0.25 and 0.25, a draw of 0.5 gives
// the blink, 0.6 the bop (above 0.5, up to 0.75) and 0.8 the turn. If the lists differ in length
// the shorter one counts, and a draw above the sum of the chances gives NONE.
WumbelinAnimations WumbelinController::ChooseIdle(float v) const {
    float sum = 0;
    for (size_t i = 0; i < _idleAnimations.size() && i < _idleProbability.size(); ++i) {
        const float next = sum + _idleProbability[i];
        if (sum < v && v <= next) return _idleAnimations[i];
        sum = next;
    }
    return WumbelinAnimations::NONE;
}

void WumbelinController::PlayIdle() {
    const WumbelinAnimations idle = ChooseIdle(Random::value());
    if (idle == WumbelinAnimations::NONE) return;
    PlayAnimation(idle, false);
    // Named by exclusion: an animation added to _idleAnimations would mutter too. The empty list
    // is ruled out before the draw, which needs at least one sound to index.
    if (idle != WumbelinAnimations::IDLE_BLINK && idle != WumbelinAnimations::IDLE_BOP && !_idleSounds.empty())
        WumbelinSoundController::PlaySound(
            this, _idleSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(_idleSounds.size())))]);
}

}  // namespace wbn
