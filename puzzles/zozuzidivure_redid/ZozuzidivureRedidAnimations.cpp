/*
 * Turns puzzle states into clip playback for the bubble, launch pad, hoops and machine by mapping
 * enum values to frame labels. During a launch, events on the pad's clip first set the waiting
 * bubble to its pre-form pose and then start its forming clip, which leads into the idle loop. The
 * flight ends in a pop, swirl or collide, where creature and bubble play in step and one shared
 * completion step destroys the bubble and reports back. Enum order and name-table order must stay
 * equal, because labels are looked up by index. Listeners capture their controller, so each
 * controller that adds them removes them in OnDestroy.
 */
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidAnimations.h"

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/CustomWumbelinAnimations.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/object/Log.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"

namespace wbn {

using namespace platform;
using Dir = ZozuzidivureRedidDirection;

namespace {

// Indexed by the feet trait, so the order is data: 2 gives the spring set. Moving an entry would
// play another creature's recording without any error.
const char* const kFootSets[5] = {"wbn_bubble_wheels", "wbn_bubble_propeller", "wbn_bubble_spring",
                                  "wbn_bubble_shoes", "wbn_bubble_skates"};

std::string End(const std::string& label) { return label + "_end"; }

}  // namespace

const char* BubbleAnimationSetFromFoot(int footValue) {
    return footValue >= 0 && footValue < 5 ? kFootSets[footValue] : kFootSets[0];
}

// ---- The bubble ----

const char* const ZozuzidivureRedidBubbleAnimationController::_animationClipNames[9] = {
    "pre_form_right", "form_right", "pre_form_up", "form_up", "idle", "pop", "swirl", "collide", "hidden"};
// Indexed by WumbelinAnimations. The names differ from the bubble's own labels: Vortex plays
// "vortex" on the creature while the bubble plays "swirl", and Pop_Fall goes with "pop".
const char* const ZozuzidivureRedidBubbleAnimationController::_wumbelinAnimationClipNames[3] = {"vortex", "pop_fall",
                                                                                                "collide"};

// The player stays off until Start has placed the clip on its hidden label, so the bubble does not
// begin by running through its frames.
void ZozuzidivureRedidBubbleAnimationController::Awake() {
    if (auto* player = gameObject()->GetComponent<ClipPlayer>()) player->SetEnabled(false);
}

void ZozuzidivureRedidBubbleAnimationController::Start() {
    UpdateLayerSorting();
    GoToAndStop(Label(BubbleAnimations::Hidden));
    if (auto* player = gameObject()->GetComponent<ClipPlayer>()) player->SetEnabled(true);
    if (MovieClip* clip = Clip()) {
        // The clip decides when the creature disappears by raising this event, which is separate
        // from the end of the animation that destroys the bubble. The lambda holds a bare this, so
        // the token is kept for removal in OnDestroy.
        destroyToken_ = clip->AddEventListener(DESTROY_EVENT, [this](const ClipEvent&) { DestroyWumbelin(); });
        listening_ = true;
    }
    SortedEntityAnimationController::Start();
}

void ZozuzidivureRedidBubbleAnimationController::OnDestroy() {
    // The flag records that a listener was really added; without a clip in Start there is nothing
    // to remove. Clearing it afterwards makes a second call harmless to the listener list.
    if (listening_)
        if (MovieClip* clip = _clip.get()) clip->RemoveEventListener(DESTROY_EVENT, destroyToken_);
    listening_ = false;
    SortedEntityAnimationController::OnDestroy();
}

void ZozuzidivureRedidBubbleAnimationController::AssignWumbelin(WumbelinController* wc) { _zc = wc; }

WumbelinController* ZozuzidivureRedidBubbleAnimationController::Wumbelin() const { return _zc.get(); }

void ZozuzidivureRedidBubbleAnimationController::DestroyWumbelin() {
    // The creature may not be assigned or may already be gone, so the reference is resolved at the
    // moment of the event.
    if (WumbelinController* wc = _zc.get()) Destroy(wc->gameObject());
}

void ZozuzidivureRedidBubbleAnimationController::DestroyBubble() { Destroy(gameObject()); }

// For example, FormUp is index 3, so the clip runs from "form_up" to "form_up_end".
void ZozuzidivureRedidBubbleAnimationController::Play(BubbleAnimations a, bool looping, std::function<void()> done) {
    GoToAndPlay(Label(a), End(Label(a)), looping, std::move(done));
}

// Only a still pose is shown here; the forming clip waits for its own call. Down and Left have no
// artwork, so they log an error and leave the current frame alone.
void ZozuzidivureRedidBubbleAnimationController::PlayPreFormingAnimation(Dir direction) {
    if (direction == Dir::Right)
        GoToAndStop(Label(BubbleAnimations::PreFormRight));
    else if (direction == Dir::Up)
        GoToAndStop(Label(BubbleAnimations::PreFormUp));
    else
        Log::Error("Attempting to play a forming direction, " + zozuzidivure::Name(direction) +
                   " that does not have an animation.");
}

void ZozuzidivureRedidBubbleAnimationController::PlayFormingAnimation(Dir direction) {
    if (direction != Dir::Right && direction != Dir::Up) {
        Log::Error("Attempting to play a forming direction, " + zozuzidivure::Name(direction) +
                   " that does not have an animation.");
        // Returning here matters because the choice below treats everything except Right as Up.
        return;
    }
    // The idle loop is chained to the end of the forming clip, so callers need not start it
    // themselves.
    Play(direction == Dir::Right ? BubbleAnimations::FormRight : BubbleAnimations::FormUp, false,
         [this] { PlayIdleAnimation(); });
}

void ZozuzidivureRedidBubbleAnimationController::PlayIdleAnimation() { Play(BubbleAnimations::Idle, true); }

void ZozuzidivureRedidBubbleAnimationController::PlayPopAnimation(WumbelinCallback callback) {
    // The callback is stored rather than passed along, because completion must destroy the bubble
    // before running it. A later pop or collide replaces a callback that is still waiting.
    _callback = std::move(callback);
    PlaySyncedAnimation(WumbelinAnimations::Pop_Fall, BubbleAnimations::Pop, [this] { SyncedAnimationComplete(); });
}

// Takes no callback of its own; the end of the swirl still goes through the shared completion
// step, which removes the bubble.
void ZozuzidivureRedidBubbleAnimationController::PlayVortexAnimation() {
    PlaySyncedAnimation(WumbelinAnimations::Vortex, BubbleAnimations::Swirl, [this] { SyncedAnimationComplete(); });
    // The shift is relative to the present position, so each call moves the bubble by another
    // (-60, -30).
    transform()->Translate(kVortexShift);
}

void ZozuzidivureRedidBubbleAnimationController::PlayCollideAnimation(WumbelinCallback callback) {
    _callback = std::move(callback);
    PlaySyncedAnimation(WumbelinAnimations::Collide, BubbleAnimations::Collide,
                        [this] { SyncedAnimationComplete(); });
}

void ZozuzidivureRedidBubbleAnimationController::SyncedAnimationComplete() {
    // If two ending animations overlap, the first to finish wins and later completions do nothing,
    // so the bubble is destroyed and the callback run at most once.
    if (ending_) return;
    ending_ = true;
    DestroyBubble();
    // Moved into a local so that the member is already empty when outside code runs, and the
    // function being called does not depend on a field of the bubble just handed to Destroy.
    WumbelinCallback callback = std::move(_callback);
    _callback = nullptr;
    // The creature is looked up only now, and the callback gets null when there is none, so
    // callbacks must check their argument.
    if (callback) callback(_zc.get());
}

// Pairs a creature recording with a bubble clip. A pop for feet trait 2, for example, loads
// "pop_fall" from "wbn_bubble_spring" while the bubble starts at "pop".
void ZozuzidivureRedidBubbleAnimationController::PlaySyncedAnimation(WumbelinAnimations creature,
                                                                     BubbleAnimations bubble,
                                                                     std::function<void()> callback) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetAutoOrientWumbelin(false);
    // The creature must be set before the foot value is read below, since that value selects the
    // recording set.
    sync->SetSyncedWumbelinController(_zc.get());
    sync->SetAnimationController(this);
    sync->SetAnimationBeginFrameName(Label(bubble), "");
    const char* set = GetAnimationSetFromFoot(sync->GetSyncedWumbelinFootValue());
    ZozuzidivureRedidController* puzzle = ZozuzidivureRedidController::Instance();
    sync->LoadDataForAnimation(set, _wumbelinAnimationClipNames[static_cast<int>(creature)], true,
                               puzzle ? puzzle->GetCustomWumbelinAnimationSet() : nullptr);
    sync->SyncAndPlay(std::move(callback));
}

// ---- The launch pad ----

const char* const ZozuzidivureRedidButtonAnimationController::_buttonAnimationClipNames[4] = {"idle_right", "blow_right",
                                                                                              "idle_up", "blow_up"};
// Indexed by WumbelinButtonAnimations, which is a different enum from the one for the pad's own
// clip names. Both put BlowRight at 1 and BlowUp at 3, but each table must follow its own enum.
const char* const ZozuzidivureRedidButtonAnimationController::_wumbelinAnimationClipNames[4] = {
    "travel_right", "blow_right", "travel_up", "blow_up"};

void ZozuzidivureRedidButtonAnimationController::Start() {
    SortedEntityAnimationController::Start();
    // The drop target is looked for on the parent first and then on the pad itself. When neither
    // has one, enabling and disabling drops do nothing.
    if (Transform* parent = transform()->parent())
        _dropTargetController = parent->gameObject()->GetComponent<DropTargetController>();
    if (!_dropTargetController) _dropTargetController = gameObject()->GetComponent<DropTargetController>();
    // The direction is read once here for the idle pose, so SetDirection has to come before Start
    // for a pad facing right to show the matching idle.
    PlayAnimation(_direction == Dir::Right ? ButtonAnimations::IdleRight : ButtonAnimations::IdleUp, false);
    Listen("DisplayBubble", [this] { DisplayBubble(); }, displayToken_);
    Listen("LaunchWumbelin", [this] { PlayBubbleFormationAnimation(); }, launchToken_);
}

void ZozuzidivureRedidButtonAnimationController::Listen(const char* event, std::function<void()> action,
                                                        EventToken& token) {
    // Without a clip the token keeps its old value and no clip is remembered, so there is nothing
    // for OnDestroy to undo.
    MovieClip* clip = Clip();
    if (!clip) return;
    listenedClip_ = clip;
    token = clip->AddEventListener(event, [action = std::move(action)](const ClipEvent&) { action(); });
}

void ZozuzidivureRedidButtonAnimationController::OnDestroy() {
    // Removal goes through the clip remembered when listening, not through a fresh lookup.
    if (MovieClip* clip = listenedClip_.get()) {
        clip->RemoveEventListener("DisplayBubble", displayToken_);
        clip->RemoveEventListener("LaunchWumbelin", launchToken_);
        if (hoopToken_) clip->RemoveEventListener("WumbelinPassedIntoHoop", hoopToken_);
    }
    SortedEntityAnimationController::OnDestroy();
}

void ZozuzidivureRedidButtonAnimationController::PlayAnimation(ButtonAnimations animation, bool looping) {
    const std::string label = _buttonAnimationClipNames[static_cast<int>(animation)];
    GoToAndPlay(label, End(label), looping);
}

// Holds one listener at a time: a new one takes the place of the previous, so relaunching does not
// pile up calls. Token 0 means none has been added yet. An empty listener is accepted and simply
// does nothing when the event fires.
void ZozuzidivureRedidButtonAnimationController::SetWumbelinPassedThroughHoopCallback(std::function<void()> listener) {
    MovieClip* clip = Clip();
    if (!clip) return;
    if (hoopToken_) clip->RemoveEventListener("WumbelinPassedIntoHoop", hoopToken_);
    listenedClip_ = clip;
    hoopToken_ = clip->AddEventListener("WumbelinPassedIntoHoop",
                                        [listener = std::move(listener)](const ClipEvent&) {
                                            if (listener) listener();
                                        });
}

// Rejecting Down and Left here keeps the stored direction to Right or Up, which the bubble's
// forming clips and the launch rely on. A refused call leaves the earlier direction in place, and
// an accepted one does not replay the idle clip.
bool ZozuzidivureRedidButtonAnimationController::SetDirection(Dir direction) {
    if (direction != Dir::Right && direction != Dir::Up) {
        Log::Error("Direction not supported");
        return false;
    }
    _direction = direction;
    return true;
}

void ZozuzidivureRedidButtonAnimationController::EnableDropTarget() {
    if (DropTargetController* t = _dropTargetController.get()) t->DropEnabled(true);
}

void ZozuzidivureRedidButtonAnimationController::DisableDropTarget() {
    if (DropTargetController* t = _dropTargetController.get()) t->DropEnabled(false);
}

// Runs from the pad's clip event, so SetBubble must have supplied the bubble before the launch
// reaches that frame; otherwise the event passes without effect.
void ZozuzidivureRedidButtonAnimationController::DisplayBubble() {
    if (auto* bubble = _bubble.get()) bubble->PlayPreFormingAnimation(_direction);
}

void ZozuzidivureRedidButtonAnimationController::PlayBubbleFormationAnimation() {
    if (auto* bubble = _bubble.get()) bubble->PlayFormingAnimation(_direction);
}

void ZozuzidivureRedidButtonAnimationController::PlayFormAnimation(WumbelinController* wc,
                                                                   std::function<void()> callback) {
    if (_direction == Dir::Right || _direction == Dir::Up) PlayLaunchAnimation(wc, _direction, std::move(callback));
}

void ZozuzidivureRedidButtonAnimationController::PlayLaunchAnimation(WumbelinController* wc, Dir direction,
                                                                     std::function<void()> callback) {
    // Everything except Right launches upwards, so direct callers should pass only Right or Up.
    const bool right = direction == Dir::Right;
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetAutoOrientWumbelin(false);
    sync->SetSyncedWumbelinController(wc);
    sync->SetAnimationController(this);
    // The pad's own label and the creature's recording are chosen from the same flag, which keeps
    // the two facing the same way.
    sync->SetAnimationBeginFrameName(_buttonAnimationClipNames[static_cast<int>(right ? ButtonAnimations::BlowRight
                                                                                      : ButtonAnimations::BlowUp)],
                                     "");
    const auto animation = right ? WumbelinButtonAnimations::BlowRight : WumbelinButtonAnimations::BlowUp;
    sync->LoadDataForAnimation(GetAnimationSetFromFoot(sync->GetSyncedWumbelinFootValue()),
                               _wumbelinAnimationClipNames[static_cast<int>(animation)], true,
                               _customWumbelinAnimations);
    sync->SyncAndPlay(std::move(callback));
}

// ---- Hoops ----

const char* const ZozuzidivureRedidHoopAnimationController::_animationClipNames[7] = {
    "show_right", "hide_right", "show_right_mask", "show", "hide", "show_right_underneath", "hide_right_underneath"};

void ZozuzidivureRedidHoopAnimationController::Start() {
    SortedEntityAnimationController::Start();
    // Starts on the last frame of the hide clip, which is the hidden state, without playing the
    // hide. A faded hoop facing right rests at "hide_right_underneath_end", so direction and
    // opacity must be set before Start.
    GoToAndStop(End(_animationClipNames[static_cast<int>(HideAnimation())]));
}

// Opacity matters only for hoops facing right; the upward hoop has a single pair of clips.
// HideAnimation must branch in the same way, or a hoop would be shown with one variant and hidden
// with the other.
ZozuzidivureRedidHoopAnimationController::HoopAnimations ZozuzidivureRedidHoopAnimationController::ShowAnimation() const {
    if (_direction == HoopDirection::Up) return HoopAnimations::Show_Up;
    return _opacity == HoopOpacity::Full ? HoopAnimations::Show_Right : HoopAnimations::Show_Right_Underneath;
}

ZozuzidivureRedidHoopAnimationController::HoopAnimations ZozuzidivureRedidHoopAnimationController::HideAnimation() const {
    if (_direction == HoopDirection::Up) return HoopAnimations::Hide_Up;
    return _opacity == HoopOpacity::Full ? HoopAnimations::Hide_Right : HoopAnimations::Hide_Right_Underneath;
}

void ZozuzidivureRedidHoopAnimationController::Play(HoopAnimations a, std::function<void()> callback) {
    const std::string label = _animationClipNames[static_cast<int>(a)];
    GoToAndPlay(label, End(label), false, std::move(callback));
}

void ZozuzidivureRedidHoopAnimationController::ShowHoop(std::function<void()> callback) {
    Play(ShowAnimation(), std::move(callback));
}

void ZozuzidivureRedidHoopAnimationController::ShowHoopMask() {
    // Only the right-facing hoop has a mask clip, so the call is ignored for an upward one.
    if (_direction == HoopDirection::Right) Play(HoopAnimations::Show_Right_Mask, nullptr);
}

void ZozuzidivureRedidHoopAnimationController::HideHoop(std::function<void()> callback) {
    Play(HideAnimation(), std::move(callback));
}

void ZozuzidivureRedidHoopController::Show(std::function<void()> callback) {
    bool first = true;
    for (const auto& ref : _animationControllers)
        if (auto* hoop = ref.get()) {
            // The callback is moved into the first live hoop and the others get none, so a group
            // of several clips reports once. Missing references are skipped and do not count as
            // first.
            hoop->ShowHoop(first ? std::move(callback) : nullptr);
            first = false;
        }
    // A pad without hoop clips still launches.
    if (first && callback) callback();
}

void ZozuzidivureRedidHoopController::Hide(std::function<void()> callback) {
    bool first = true;
    for (const auto& ref : _animationControllers)
        if (auto* hoop = ref.get()) {
            hoop->HideHoop(first ? std::move(callback) : nullptr);
            first = false;
        }
    // With no live hoop to report the end, the callback runs at once, before Hide returns, so a
    // caller waiting on it is not left hanging.
    if (first && callback) callback();
}

void ZozuzidivureRedidHoopController::ShowMask() {
    if (auto* mask = _maskAnimationController.get()) mask->ShowHoopMask();
}

// Places the listed hoops two below the given order: 10 puts them at 8. The mask keeps its own
// order unless it is also in the list.
void ZozuzidivureRedidHoopController::SetSortingLayerIndex(int index) {
    for (const auto& ref : _animationControllers)
        if (auto* hoop = ref.get()) {
            hoop->_orderInLayer = index - 2;
            // The new order is a plain field, so the sorting has to be refreshed after each
            // change.
            hoop->UpdateLayerSorting();
        }
}

// ---- The bubble machine ----

const char* const ZozuzidivureRedidMachineAnimationController::_animationNames[3] = {"gridOn", "bubbles", "idle"};

void ZozuzidivureRedidMachineAnimationController::PlayPowerUp() {
    const std::string label = _animationNames[static_cast<int>(MachineAnimations::GridOn)];
    GoToAndPlay(label, End(label), false);
}

// Plays a single pass, so each burst of bubbles needs its own call.
void ZozuzidivureRedidMachineAnimationController::PlayBubbleAnimation() {
    const std::string label = _animationNames[static_cast<int>(MachineAnimations::Bubbles)];
    GoToAndPlay(label, End(label), false);
}

}  // namespace wbn
