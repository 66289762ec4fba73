// Rizud Ezer Arira's play: the queue of waiting creatures, judging by the two
// trolls of a path, accept walks into the caves, counted rejections with their
// rock trickles, the cave-in and the celebrations.
#include <cmath>
#include <vector>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/rizud_ezer_arira/CaveProps.h"
#include "puzzles/rizud_ezer_arira/CaveTrollAnimationController.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

// A missing troll, or one without a CaveTrollController, yields null, so both callers test the
// result before using it.
const Gatekeeper* GateOf(const CaveTrollAnimationController* troll) {
    const CaveTrollController* c = troll ? troll->GetComponent<CaveTrollController>() : nullptr;
    return c ? &c->GateKeeper() : nullptr;
}

// With no gatekeeper to ask, the creature does not pass, so a path that lacks one of its trolls
// refuses everybody.
bool Passes(const CaveTrollAnimationController* troll, const Wumbelin& creature) {
    const Gatekeeper* gate = GateOf(troll);
    return gate && gate->CheckWumbelin(creature);
}

}  // namespace

// ---- The per-frame step ----

bool RizudEzerAriraController::PuzzleUpdate() {
    // After a cave-in each frame ends here, so nobody else is judged and no success is celebrated.
    if (_caveCollapsed) return false;
    // The count is tested before the queue: once the last allowed rejection is counted, creatures
    // still waiting go home through Collapse instead of being judged. LevelIndex() must stay
    // within the threshold array.
    if (_attempts >= failureThreshold[static_cast<std::size_t>(LevelIndex())]) {
        Collapse();
        return false;
    }
    // One creature is on the way at a time. Judge fills _wumbelinMoving, so the loop ends after a
    // judged creature unless that reference has been cleared again by then. CountRejection and
    // OnAcceptWalkEnded clear it and let the next one be judged.
    while (!_wumbelinMoving && !_wumbelinsWaiting.empty()) {
        Ref<CavesDropTargetController> target = _wumbelinsWaiting.front();
        _wumbelinsWaiting.pop_front();
        if (!target || !target->_wumbelin) continue;  // gone meanwhile: the next one is judged
        // An accepted creature sets off this frame; the success check and the base step wait.
        if (Judge(target.get())) return false;
    }
    // The test for a positive count keeps an empty party from celebrating, as 0 passed would equal
    // 0 present. The flag makes it happen once, though the condition stays true on later frames.
    if (!_wumbelinSuccessPlayed && _wumbelinCount > 0 && _wumbelinsPassed == _wumbelinCount) {
        Celebrate(false, 0.15f, 0.4f);
        if (MainController* shell = MainController::Instance()) shell->PlayNarratorSucceed();
        _wumbelinSuccessPlayed = true;
    }
    return true;
}

void RizudEzerAriraController::Collapse() {
    // Set before anything moves. The handler that CountRejection adds reads this flag, so a
    // rejected creature whose walk ends after the cave-in is not made draggable again.
    _caveCollapsed = true;
    if (CaveInAnimationController* caveIn = _caveInAnimationController.get()) caveIn->PlayCaveIn();
    DestinationGroup* intro = _introDestinationGroup.get();
    for (const auto& target : _wumbelinsWaiting) {
        if (!target) continue;
        // The path stays closed; its creature goes home.
        WumbelinController* wc = target->_wumbelin.get();
        // The pointer is taken first because the reset empties the only reference read here; the
        // creature is then walked home from the copy.
        target->_wumbelin.reset();
        if (wc && intro) intro->OneWumbelinMoveIntoPosition(wc, -1);
    }
    _wumbelinsWaiting.clear();
    if (intro) {
        intro->SetAllDraggable(false);
        for (MultipartBodyController* body : intro->GetControllersForAll()) {
            body->SetSortingLayer(WumbelinController::DRAG_LAYER_NAME, false);
            body->SetSortingOrder(COLLAPSE_SORTING_ORDER, false);
        }
    }
    for (CavesDropTargetController* target : Targets()) target->DropEnabled(false);
}

// ---- Judging ----

bool RizudEzerAriraController::Judge(CavesDropTargetController* target) {
    // The target must hold a creature with data, which PuzzleUpdate checks in part by skipping
    // empty targets. The local reference keeps hold of it when the target's own is reset below.
    Ref<WumbelinController> wc = target->_wumbelin;
    _wumbelinMoving = wc;
    // The path takes drops again while this creature is still walking. Whatever joins the queue
    // meanwhile waits, because _wumbelinMoving is already set.
    target->DropEnabled(true);
    target->_wumbelin.reset();
    const Wumbelin& creature = *wc->Data();
    CaveTrollAnimationController* first = target->_firstTroll.get();
    CaveTrollAnimationController* second = target->_secondTroll.get();
    const bool a = Passes(first, creature);
    const bool b = Passes(second, creature);
    const WBNLogLocation path = PathLocation(target);
    if (a && b) {
        Accept(target, wc.get(), path);
        return true;
    }
    // The first troll refuses whenever it does not pass the creature, whatever the second would
    // say. With a true and b false the second refuses, and the first is armed to let the creature
    // by; with a false the second troll is not armed at all.
    CaveTrollAnimationController* refusing = a ? second : first;
    if (a) Arm(first, wc.get(), path, false, "");
    Arm(refusing, wc.get(), path, true, a ? target->_secondRejectPath : target->_firstRejectPath);
    // Off along the path to the cave, without joining it: the refusing troll stops it on the way.
    DestinationGroup* cave = target->_destinationGroup.get();
    const auto points = cave ? cave->GetPathToNextAvailableSpot() : std::nullopt;
    // Without a path the creature cannot walk into the troll's trigger region, so the troll's
    // trigger handler is called directly with the creature's collider.
    if (!points || points->empty() || !refusing) {
        Log::Error("The path of " + target->gameObject()->name + " has no way past its trolls; refused at once");
        if (refusing) refusing->OnTriggerEnter2D(wc->GetComponent<Collider2D>());
        return false;
    }
    std::vector<Vector3> walk;
    const float z = wc->transform()->position().z;
    // Only x and y come from the path; the creature keeps its own depth along the whole walk.
    for (const Vector3& p : *points) walk.emplace_back(p.x, p.y, z);
    wc->TweenAlongPath(walk, -1, -1);
    return false;
}

// Readies a troll before the creature reaches it: the log record of its answer, for a refusal also
// the ride and the creature to carry, and last the trigger regions. An accepting troll ignores the
// ride, which is why its callers pass an empty one.
void RizudEzerAriraController::Arm(CaveTrollAnimationController* troll, WumbelinController* wc, WBNLogLocation path,
                                   bool reject, const std::string& ride) {
    if (!troll) return;
    PuzzleRecord record = Record(reject ? WBNLogEventType::OBJECT_MOVE_REJECTED : WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    if (reject) {
        const Gatekeeper* gate = GateOf(troll);
        record.Reason(gate ? gate->GetMismatchString(*wc->Data()) : "Mismatch");
    }
    record.Creature(*wc).PreviousLocation(path).Location(WBNLogLocation::PUZZLE_START_AREA).Cohort(*wc);
    record.Set("objectID2", GetTrollID(troll));
    troll->ResponseEvent(record.data());
    if (reject) {
        troll->PathAnimationName(ride);
        troll->Wumbelin(wc);
    }
    troll->EnableTriggerRegions(reject, wc);
}

void RizudEzerAriraController::Accept(CavesDropTargetController* target, WumbelinController* wc, WBNLogLocation path) {
    Ref<WumbelinController> ref = wc;
    Ref<DestinationGroup> cave = target->_destinationGroup;
    wc->LastSlot(-1);
    // Added before the walk starts, so that the end of the walk finds it. It captures references
    // rather than raw pointers, since either object may be gone by then.
    wc->wumbelinTweenComplete.Add([this, ref, cave] { OnAcceptWalkEnded(ref, cave); });
    Arm(target->_firstTroll.get(), wc, path, false, "");
    Arm(target->_secondTroll.get(), wc, path, false, "");
    // Without a cave, or when the walk below cannot start, no tween would end. The ending is
    // therefore called directly; otherwise _wumbelinMoving would stay set and the queue would
    // stand still.
    if (!cave) {
        Log::Error("The path of " + target->gameObject()->name + " leads into no cave");
        OnAcceptWalkEnded(ref, cave);
        return;
    }
    // An accepted creature joins the cave before it walks, unlike a refused one, which only
    // borrows the path to the free spot.
    cave->AddToNextAvailable(wc);
    if (!cave->OneWumbelinMoveIntoPosition(wc, -1)) OnAcceptWalkEnded(ref, cave);
}

void RizudEzerAriraController::OnAcceptWalkEnded(Ref<WumbelinController> ref, Ref<DestinationGroup> cave) {
    // Counting and releasing come before the null check, so a creature that vanished on its walk
    // still counts as passed and the next one can be judged.
    ++_wumbelinsPassed;
    _wumbelinMoving.reset();
    WumbelinController* wc = ref.get();
    if (!wc) return;
    // In the cave, behind its rocky arch; a later arrival stands in front of the earlier ones.
    const int occupants = cave ? static_cast<int>(cave->Occupants().size()) : 0;
    wc->SetSortingLayer("Midground", true);
    // The order grows with the number of occupants: with three in the cave it is 3 plus the
    // offset, in front of the 2 plus the offset given before.
    wc->SetSortingOrder(occupants + CAVE_SORTING_OFFSET, true);
    wc->SetOrientation(Orient::RIGHT);
    // Drops the handler that Accept added, so a later walk of this creature does not count it a
    // second time.
    wc->ClearOnTweenCompleteEvent();
    // It can be picked up, but not carried out of its cave.
    wc->DraggingPositionLocked(true);
    wc->Draggable(true);
    if (DestinationGroup* intro = _introDestinationGroup.get()) intro->Remove(wc);
    // Listed before WumbelinSucceeded, so the newcomer takes part in the celebration it may set
    // off.
    _successfulWumbelins.push_back(ref);
    WumbelinSucceeded();
    EnableLeaveArrow(true);
    AnimationEndRecord(*wc, static_cast<int>(WBNLogLocation::PUZZLE_EXIT_AREA)).Send();
}

void RizudEzerAriraController::WumbelinSucceeded() {
    // The last creature to pass sets off no small celebration, as PuzzleUpdate plays the final
    // one: in a party of five, only arrivals one to four can. The random number is drawn in either
    // case, because it stands first in the condition.
    if (Random::value() < CELEBRATE_CHANCE && _wumbelinsPassed < _wumbelinCount) Celebrate(true, 0.15f, 0.15f);
}

void RizudEzerAriraController::Celebrate(bool playSFX, float minPause, float maxPause) {
    CelebrationController* celebration = CelebrationController::Instance();
    if (!celebration) return;
    std::vector<MultipartBodyController*> bodies;
    for (const auto& w : _successfulWumbelins)
        if (w) bodies.push_back(w.get());
    celebration->DoCelebration(bodies, playSFX, minPause, maxPause);
}

// ---- Counting a rejection ----

void RizudEzerAriraController::CountRejection(WumbelinController* wc) {
    // The attempt counts even without a creature. Callers start the walk after this call, so that
    // the handler added below is in place when the walk ends.
    ++_attempts;
    _wumbelinMoving.reset();
    if (!wc) return;
    Ref<WumbelinController> ref = wc;
    wc->wumbelinTweenComplete.Add([this, ref] {
        WumbelinController* w = ref.get();
        if (!w) return;
        // The handler removes itself along with the others, so later walks do not run it again.
        w->ClearOnTweenCompleteEvent();
        if (!_caveCollapsed) w->Draggable(true);
        w->SetOrientation(Orient::RIGHT);
    });
}

// The order matters: the rejection is counted first, so WarningCheck sees the new total, and the
// handler is added before the walk starts.
void RizudEzerAriraController::SendToRejectPoint(WumbelinController* wc, const Vector3& point,
                                                 const std::vector<Vector3>& places, WBNLogLocation holding) {
    CountRejection(wc);
    const float dx = static_cast<float>(Random::Range(-HOLDING_SCATTER, HOLDING_SCATTER));
    const float dy = static_cast<float>(Random::Range(-HOLDING_SCATTER, HOLDING_SCATTER));
    if (wc) {
        const Vector3 here = wc->transform()->position();
        // At a place of its own the scatter only keeps the crowd from looking drilled.
        const Vector3* place = TakeHoldingPlace(wc, places);
        // A creature with a place of its own is moved by a quarter of the drawn scatter, one
        // without by all of it around the shared point. Its depth stays the same in both cases.
        const Vector3 to = place ? Vector3(place->x + dx / 4, place->y + dy / 4, here.z)
                                 : Vector3(point.x + dx, point.y + dy, here.z);
        wc->TweenAlongPath({here, to}, -1, -1);
    }
    WarningCheck();
    if (wc) AnimationEndRecord(*wc, static_cast<int>(holding)).Send();
}

// Returns the first free place in list order, or null when all are taken. The pointer leads into
// the caller's list and is valid only as long as that list is unchanged.
const Vector3* RizudEzerAriraController::TakeHoldingPlace(WumbelinController* wc, const std::vector<Vector3>& places) {
    constexpr float kReach = HOLDING_SCATTER;  // a creature this near its place still stands there
    auto taken = [&](const Vector3& place) {
        for (const auto& [other, at] : holdingPlaces_) {
            WumbelinController* o = other.get();
            // Claims are matched by exact coordinates, which works because they are copies of the
            // listed places. The creature's own claim does not block it, so it can get the same
            // place again.
            if (!o || o == wc || at.x != place.x || at.y != place.y) continue;
            const Vector3 p = o->transform()->position();
            // A walking creature keeps its claim, as it may still be on its way there. A standing
            // one keeps it only while within reach on both axes; once it has been carried off, the
            // place is free.
            if (o->Walking() || (std::fabs(p.x - place.x) <= kReach && std::fabs(p.y - place.y) <= kReach)) return true;
        }
        return false;
    };
    for (const Vector3& place : places) {
        if (taken(place)) continue;
        // The old claim goes before the new one is added, so a creature holds one place at a time.
        std::erase_if(holdingPlaces_, [wc](const auto& claim) { return claim.first.get() == wc; });
        holdingPlaces_.emplace_back(wc, place);
        return &place;
    }
    return nullptr;
}

void RizudEzerAriraController::MoveWumbelinToUpperLeftRejectPoint(WumbelinController* wc) {
    SendToRejectPoint(wc, _upperLeftRejectPoint, _upperLeftHoldingPlaces, WBNLogLocation::PATH1_HOLDING_AREA);
}

void RizudEzerAriraController::MoveWumbelinToLowerLeftRejectPoint(WumbelinController* wc) {
    SendToRejectPoint(wc, _lowerLeftRejectPoint, _lowerLeftHoldingPlaces, WBNLogLocation::PATH2_HOLDING_AREA);
}

void RizudEzerAriraController::MoveWumbelinToLowerRightRejectPoint(WumbelinController* wc) {
    SendToRejectPoint(wc, _lowerRightRejectPoint, _lowerRightHoldingPlaces, WBNLogLocation::PATH3_HOLDING_AREA);
}

void RizudEzerAriraController::MoveWumbelinToUpperRightRejectPoint(WumbelinController* wc) {
    SendToRejectPoint(wc, _upperRightRejectPoint, _upperRightHoldingPlaces, WBNLogLocation::PATH4_HOLDING_AREA);
}

void RizudEzerAriraController::MoveWumbelinBackToStart(WumbelinController* wc) {
    CountRejection(wc);
    DestinationGroup* intro = _introDestinationGroup.get();
    // If the group cannot walk it home, the event is raised by hand. That runs the handler
    // CountRejection has just added, which makes the creature draggable again.
    if (wc && (!intro || !intro->OneWumbelinMoveIntoPosition(wc, -1))) wc->wumbelinTweenComplete.Raise();
    WarningCheck();
}

void RizudEzerAriraController::WarningCheck() {
    // From the threshold on, each further rejection warns again: with a threshold of 3, the third
    // and the fourth both do.
    if (_attempts < warningThreshold[static_cast<std::size_t>(LevelIndex())]) return;
    if (CaveInAnimationController* caveIn = _caveInAnimationController.get()) caveIn->PlayWarning();
}

}  // namespace wbn
