/*
 * Carries the four-path cave puzzle through setup, troll intros, drops and the walk-out. The
 * hidden rule is drawn before the walk-in and applied to the gatekeepers of the four trolls. Up to
 * two troll intros then run one after the other through callbacks, and their end sets
 * introsPlayed_, which unlocks dragging. A drop on a path start parks the creature there and
 * appends the path to _wumbelinsWaiting, which keeps the drop order. On leaving, the cave groups
 * walk to their exit groups while a troll's outro, or a fixed pause, decides when the puzzle
 * exits.
 */
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"

#include <algorithm>
#include <cmath>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/rizud_ezer_arira/CaveProps.h"
#include "puzzles/rizud_ezer_arira/CaveTrollAnimationController.h"
#include "shell/DataManager.h"
#include "shell/DebugText.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

Ref<RizudEzerAriraController> RizudEzerAriraController::instance_;

namespace {

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::RizudEzerArira;
    t.introWalkingWumbelins = RizudEzerAriraController::INTRO_WALKING_WUMBELINS;
    // The intro ends with the trolls' intros, not with the walk-in.
    t.logIntroEnd = false;
    return t;
}

constexpr float kNoOutroWait = 2.0f;  // the walk-out's time when no troll can say goodbye

// Does nothing but take time, so that a plain delay can be handed to StartExitRoutine.
Routine Pause(float seconds) { co_await Seconds(seconds); }

}  // namespace

RizudEzerAriraController::RizudEzerAriraController() : PuzzleController(Table()) {}

void RizudEzerAriraController::Awake() {
    // Set before the base Awake, so that code running inside it can already reach the puzzle
    // through Instance().
    instance_ = this;
    PuzzleController::Awake();
}

void RizudEzerAriraController::OnDestroy() {
    // Cleared only while it still points here: if another instance has registered in the meantime,
    // its entry must survive this one's destruction.
    if (instance_.get() == this) instance_.reset();
    PuzzleController::OnDestroy();
}

// ---- The scene's pieces ----

CaveTrollAnimationController* RizudEzerAriraController::TrollOf(const Ref<CaveTrollController>& troll) const {
    return troll ? troll->GetComponent<CaveTrollAnimationController>() : nullptr;
}

std::vector<CaveTrollAnimationController*> RizudEzerAriraController::CaveTrolls() const {
    // Unassigned trolls are left out, so the list may hold fewer than four or be empty. Callers
    // that pick a random index check for empty first.
    std::vector<CaveTrollAnimationController*> trolls;
    for (const auto* t : {&_upperTrollController, &_lowerTrollController, &_rightTrollController, &_leftTrollController})
        if (CaveTrollAnimationController* troll = TrollOf(*t)) trolls.push_back(troll);
    return trolls;
}

std::vector<CavesDropTargetController*> RizudEzerAriraController::Targets() const {
    std::vector<CavesDropTargetController*> targets;
    for (const auto* t : {&_leftUpperPathDropTarget, &_leftLowerPathDropTarget, &_rightUpperPathDropTarget,
                          &_rightLowerPathDropTarget})
        if (*t) targets.push_back(t->get());
    return targets;
}

std::vector<CavesDropTargetController*> RizudEzerAriraController::Waiting() const {
    std::vector<CavesDropTargetController*> waiting;
    for (const auto& t : _wumbelinsWaiting)
        if (t) waiting.push_back(t.get());
    return waiting;
}

std::string RizudEzerAriraController::GetTrollID(const CaveTrollAnimationController* troll) const {
    // Must come before the comparisons: TrollOf gives null for an unassigned troll, so a null
    // argument would match it and be reported as, say, TROLL1.
    if (!troll) return "";
    if (troll == TrollOf(_leftTrollController)) return "TROLL1";
    if (troll == TrollOf(_upperTrollController)) return "TROLL2";
    if (troll == TrollOf(_lowerTrollController)) return "TROLL3";
    if (troll == TrollOf(_rightTrollController)) return "TROLL4";
    return "";
}

WBNLogLocation RizudEzerAriraController::PathLocation(const CavesDropTargetController* target) const {
    if (target == _leftLowerPathDropTarget.get()) return WBNLogLocation::PATH2;
    if (target == _rightLowerPathDropTarget.get()) return WBNLogLocation::PATH3;
    if (target == _rightUpperPathDropTarget.get()) return WBNLogLocation::PATH4;
    return WBNLogLocation::PATH1;
}

// Keeps the index inside the four-entry threshold arrays: level 6 reads entry 3, level -1 reads
// entry 0.
int RizudEzerAriraController::LevelIndex() const { return std::clamp(CurrentLevel(), 0, 3); }

// ---- Setting up ----

void RizudEzerAriraController::MakePuzzleObjects() {
    _wumbelinsWaiting.clear();
    _successfulWumbelins.clear();
}

// Creatures start out locked. OnIntroComplete unlocks those already standing, OnWalkerArrived
// those that arrive later.
void RizudEzerAriraController::SetUpView(WumbelinController& view) { view.Draggable(false); }

Routine RizudEzerAriraController::SetUpBeforeWalkIn() {
    DrawRule();
    co_return;
}

void RizudEzerAriraController::DrawRule() {
    rule_ = RizudEzerAriraRule::Draw(_wumbelins, LevelIndex());
    // A throwaway gatekeeper for unassigned trolls: Apply needs four of them, and what lands in
    // this one is gone when the method returns. The lambda's explicit reference return type
    // matters, since a deduced type would hand Apply a copy instead of the troll's own gatekeeper.
    Gatekeeper none;
    auto gate = [&none](const Ref<CaveTrollController>& t) -> Gatekeeper& { return t ? t->GateKeeper() : none; };
    // The order here is left, right, upper, lower, the horizontal pair first; it differs from the
    // order of CaveTrolls().
    rule_.Apply(gate(_leftTrollController), gate(_rightTrollController), gate(_upperTrollController),
                gate(_lowerTrollController));
    // The answer, for the developer only: on the overlay and in the log (for scenario scripts).
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->ShowDebugContent) return;
    if (DebugText* overlay = DebugText::Instance()) overlay->SetText(rule_.Describe());
    Log::Info(rule_.Describe());
}

void RizudEzerAriraController::OnPuzzleStarted() {
    const auto trolls = CaveTrolls();
    // Without trolls no callback would ever come, so the intro is completed directly; otherwise
    // dragging would stay locked.
    if (trolls.empty()) {
        OnIntroComplete();
        return;
    }
    CaveTrollAnimationController* troll = trolls[static_cast<std::size_t>(Random::Range(0, static_cast<int>(trolls.size())))];
    troll->PlayRandomIntroAnimation([this] { OnFirstIntroComplete(); });
}

// Plays the second and last intro: its callback goes to OnIntroComplete and not back here, so of
// four trolls two speak. With a single troll nobody is left and the intro completes after one.
void RizudEzerAriraController::OnFirstIntroComplete() {
    const auto trolls = CaveTrolls();
    const bool anyLeft = std::any_of(trolls.begin(), trolls.end(), [](auto* t) { return !t->HasPlayedIntro(); });
    if (!anyLeft) {
        OnIntroComplete();
        return;
    }
    CaveTrollAnimationController* troll = nullptr;
    // Draws again until it hits a troll that has not spoken. The loop ends only because anyLeft
    // has shown that there is one; without that check it could spin forever.
    while (!troll || troll->HasPlayedIntro())
        troll = trolls[static_cast<std::size_t>(Random::Range(0, static_cast<int>(trolls.size())))];
    troll->PlayRandomIntroAnimation([this] { OnIntroComplete(); });
}

void RizudEzerAriraController::OnIntroComplete() {
    // A second call does nothing, so the end record goes out once.
    if (introsPlayed_) return;
    introsPlayed_ = true;
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll())
            // A walker still on its way is let go when it arrives (OnWalkerArrived).
            if (!body->Walking()) body->Draggable(DraggingAllowed());
    // Stands in for the frame's own intro-end record, which Table() switches off through
    // logIntroEnd.
    AnimationEndRecord().Send();
}

void RizudEzerAriraController::OnWalkerArrived(WumbelinController& view) {
    // A walker that arrives before the intros end stays locked here and is unlocked by
    // OnIntroComplete, so the later of the two events frees it. After a collapse DraggingAllowed()
    // is false and it stays locked.
    if (introsPlayed_) view.Draggable(DraggingAllowed());
}

// ---- Dragging ----

void RizudEzerAriraController::OnWumbelinPickedUp(WumbelinController* wc) {
    wc->ReturnToDefaultSortLayer();
    LiftView(*wc, PICKUP_SORTING_ORDER);
    LiftRecord(*wc, static_cast<int>(WBNLogLocation::PUZZLE_START_AREA)).Send();
}

void RizudEzerAriraController::OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) {
    constexpr int start = static_cast<int>(WBNLogLocation::PUZZLE_START_AREA);
    // Starts as a move from the start area to the start area; only a drop on a path replaces the
    // location. It is sent at the very end so that it carries the path.
    PuzzleRecord record = DropRecord(*wc, start, start);
    if (auto* path = dynamic_cast<CavesDropTargetController*>(target)) {
        Vector3 at = path->transform()->position();
        // Only x and y come from the path start. LateUpdate derives the depth from them anyway.
        at.z = wc->transform()->position().z;
        wc->transform()->SetPosition(at);
        wc->Draggable(false);
        path->_wumbelin = wc;
        path->DropEnabled(false);
        // The queue holds the path, not the creature, which is found through path->_wumbelin. With
        // the path's drops switched off above, the same path cannot be queued twice by further
        // drops.
        _wumbelinsWaiting.emplace_back(path);
        record.Location(PathLocation(path));
    } else if (DestinationGroup* intro = _introDestinationGroup.get(); intro && intro->Contains(wc)) {
        // Also a creature that stood at a holding area: it goes back to its own place.
        intro->SnapIntoPosition(wc);
    }
    SettleView(*wc);
    record.Send();
}

// Late in every frame: nearer the right and further from the middle line is nearer the viewer.
void RizudEzerAriraController::LateUpdate() {
    const auto& views = Views();
    // The max matters for a negative count: -1 cast to size_t would be huge, and min would then
    // select every view instead of none.
    const std::size_t count = std::min(views.size(), static_cast<std::size_t>(std::max(0, _wumbelinCount)));
    for (std::size_t i = 0; i < count; ++i) {
        WumbelinController* view = views[i].get();
        if (!view) continue;
        Vector3 at = view->transform()->position();
        // Computed afresh from x and y, so nothing builds up over the frames. At x = 50, y = -20
        // it gives -5 - 4 = -9, the same as at y = 20; at x = -50, y = 0 it gives 5, further from
        // the viewer.
        at.z = at.x / -10 + std::fabs(at.y) / -5;
        view->transform()->SetPosition(at);
    }
}

// ---- Leaving ----

void RizudEzerAriraController::BeginExitSequence() {
    if (CelebrationController* celebration = CelebrationController::Instance()) celebration->HaltCelebration();
    // The walk starts before the outro, whose callback exits the puzzle: if it came at once, a
    // walk started afterwards would be too late.
    WumbelinLeaveScene();
    PlayOutroDialog();
}

void RizudEzerAriraController::OnArrowWhileLeaving() {
    if (CelebrationController* celebration = CelebrationController::Instance()) celebration->HaltCelebration();
}

void RizudEzerAriraController::WumbelinLeaveScene() {
    const std::pair<DestinationGroup*, DestinationGroup*> caves[] = {
        {_upperLeftCaveDestinationGroup.get(), _upperLeftExitDestinationGroup.get()},
        {_upperRightCaveDestinationGroup.get(), _upperRightExitDestinationGroup.get()},
        {_lowerLeftCaveDestinationGroup.get(), _lowerLeftExitDestinationGroup.get()},
        {_lowerRightCaveDestinationGroup.get(), _lowerRightExitDestinationGroup.get()},
    };
    for (auto [cave, exit] : caves) {
        // A cave without its exit group, or the reverse, is skipped and its creatures stay where
        // they are.
        if (!cave || !exit) continue;
        // The transfer has to come first, because the sorting layer and the walk below are applied
        // to whoever is in the exit group.
        exit->TransferInEntireGroup(cave, false);
        for (MultipartBodyController* body : exit->GetControllersForAll()) body->SetSortingLayer("Background", false);
        // No callbacks are passed: nothing waits for the walkers to arrive.
        exit->AllWumbelinMoveIntoPositionSingleFile(INTRO_WALK_SPACING, -1, nullptr, nullptr);
    }
}

void RizudEzerAriraController::PlayOutroDialog() {
    if (MainController* shell = MainController::Instance()) shell->StopNarration();
    std::vector<CaveTrollAnimationController*> speakers;
    for (CaveTrollAnimationController* troll : CaveTrolls())
        if (troll->HasOutroAnimation()) speakers.push_back(troll);
    if (speakers.empty()) {
        // Nobody to say goodbye: the party still gets a moment to walk into the caves.
        StartExitRoutine(Pause(kNoOutroWait), false);
        return;
    }
    CaveTrollAnimationController* troll =
        speakers[static_cast<std::size_t>(Random::Range(0, static_cast<int>(speakers.size())))];
    troll->PlayRandomOutroAnimation([this] { ExitPuzzle(); });
}

// Lost means still in the intro group. The drop code does not take a creature out of that group,
// so one waiting on a path counts as well.
std::vector<int> RizudEzerAriraController::CollectLostIds() {
    std::vector<int> lost;
    std::vector<MultipartBodyController*> seen;
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll()) {
            // A body listed twice must count once, because ExitValues uses the size of this list
            // as the number lost.
            if (std::find(seen.begin(), seen.end(), body) != seen.end()) continue;
            seen.push_back(body);
            if (body->Data()) lost.push_back(body->Data()->id());
        }
    return lost;
}

PuzzleExitValues RizudEzerAriraController::ExitValues(const std::vector<int>& lostIds) {
    return PuzzleExitValues::AfterMoving(_wumbelinCount, static_cast<int>(lostIds.size()), _caveCollapsed);
}

// Also true for an empty party, since 0 - 0 is 0. With six creatures it turns true at the sixth
// one passed, or earlier on a collapse.
bool RizudEzerAriraController::PuzzleOver() const { return _caveCollapsed || _wumbelinCount - _wumbelinsPassed <= 0; }

// The app-quit flag is ignored, so both ways of ending practice report the same values, based on
// the creatures passed and not on the lost ids.
PuzzleExitValues RizudEzerAriraController::PracticeEndValues(bool) {
    return PuzzleExitValues::PracticeEnd(_wumbelinCount, _wumbelinsPassed, _caveCollapsed);
}

}  // namespace wbn
