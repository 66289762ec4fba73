// Dezuvur Azer's shots (firing, the landing and how it is judged), the machine's notices, win and
// loss, and the way out.
#include <algorithm>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Log.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGrid.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGridController.h"
#include "puzzles/dezuvur_azer/MudballClip.h"
#include "puzzles/dezuvur_azer/MudballMachineController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

// ---- The machine's notices ----

void DezuvurAzerController::ArrowButtonPressed(DezuvurAzerColors color, DezuvurAzerShapes shape,
                                               DezuvurAzerColors fillColor) {
    // The notices are static and reach the puzzle through _instance; with no puzzle present they
    // do nothing.
    if (_instance) _instance->Fire(color, shape, fillColor);
}

void DezuvurAzerController::MudballFormed() {
    if (!_instance) return;
    // Must be set before the call below, which refuses the arrow while no ball is ready.
    _instance->ballReady_ = true;
    _instance->EnableLaunchArrowIfAllowed();
}

void DezuvurAzerController::MudEmpty() {
    if (!_instance) return;
    // From here on the arrow stays off, and CheckLose may end the puzzle once the last ball and
    // its launches are done.
    _instance->_mudEmpty = true;
    if (MudballMachineController* machine = _instance->_mudballMachineController.get()) machine->DisableAllButtons();
}

void DezuvurAzerController::FormMudball() {
    if (!_instance) return;
    if (MudballMachineController* machine = _instance->_mudballMachineController.get()) machine->CreateMudball();
}

void DezuvurAzerController::EnableLaunchArrowIfAllowed(bool highlight) {
    MudballMachineController* machine = _mudballMachineController.get();
    // The arrow needs a formed ball, mud left, a puzzle still running and no launches owed or
    // under way. Any of these can be the last to come true, so callers may simply ask again after
    // each change.
    if (!machine || !ballReady_ || _mudEmpty || _finished || _wumbelinsLeaving) return;
    if (_wumbelinsToLaunch > 0 || _wumbelinsLaunching) return;
    machine->EnableArrowButton();
    if (highlight) machine->HighlightArrowButton();
}

// ---- Firing ----

void DezuvurAzerController::Fire(DezuvurAzerColors color, DezuvurAzerShapes shape, DezuvurAzerColors fillColor) {
    MudballMachineController* machine = _mudballMachineController.get();
    DezuvurAzerGridController* grid = _gridController.get();
    if (!machine || !grid) return;
    // The tile is looked up before anything changes, so a failed lookup leaves the ball ready and
    // the buttons as they were.
    DezuvurAzerTile* tile =
        grid->GetTileToShootAt(static_cast<int>(color), static_cast<int>(shape), static_cast<int>(fillColor));
    if (!tile) {
        Log::Error("No Dezuvur Azer tile takes the ball " + machine->BallToTraceHavenID());
        return;
    }
    // Kept until HitWall takes it. While it is set, CheckLose knows that a ball is still in the
    // air.
    _mudballTile = tile;
    machine->DisableAllButtons();
    if (MudballClipController* ball = _mudballClipController.get()) ball->Hide();
    // Holds the arrow off until MudballFormed reports the next ball.
    ballReady_ = false;
    machine->FireMudball(tile, color, shape, fillColor);
    const std::string id = machine->BallToTraceHavenID();
    Record(WBNLogEventType::LAUNCH_MUDBALL)
        .Set("objectID", id)
        .Set("instanceID", CountMatchingMudballs(id) + 1)
        .Location(MACHINE_LOCATION)
        .Send();
    _firedMudballIDs.push_back(id);
}

// ---- The landing ----

void DezuvurAzerController::MudballHitWall() {
    if (_instance) _instance->HitWall();
}

DezuvurAzerHit DezuvurAzerController::JudgeHit(const DezuvurAzerTile& tile, const std::string& ballID,
                                               const DezuvurAzerGridController& grid) {
    // Judges in order: dots that can still launch, then a tile already hit, then an empty tile
    // with its reason. It changes nothing, so the caller must mark the tile afterwards.
    DezuvurAzerHit hit;
    if (tile._value > 0 && !tile._hit) {
        // Its first launching hit, even when a ball landed there before the dots appeared.
        hit.code = WBNLogEventType::HIT_DOTS_TILE;
        hit.dots = tile._value;
        hit.launches = true;
        return hit;
    }
    // Reached by plain tiles and by dotted ones that have launched; a second ball on either is a
    // repeat.
    if (tile._hasBeenTargeted) {
        hit.code = WBNLogEventType::HIT_REPEAT_TILE;
        return hit;
    }
    std::vector<std::string> near;
    for (MudballAttributes a : {MudballAttributes::Color, MudballAttributes::Shape, MudballAttributes::FillColor}) {
        // A ball without a fill colour ends in '0', and asking about its fill would make no sense
        // on a wall that has none.
        if (a == MudballAttributes::FillColor && (ballID.size() < 3 || ballID[2] == '0')) continue;
        if (grid.AxisContainsValidTargets(a, ballID)) near.push_back(dezuvur::AttributeName(a));
    }
    if (near.empty()) {
        hit.reason = "Mismatch_ALL";
    } else if (near.size() == 1) {
        hit.reason = "Mismatch_" + near[0] + "_ONLY";
    } else {
        // Two or three near attributes are joined in the order colour, shape, fill, as in
        // "Mismatch_" + first + "_OR_" + second.
        hit.reason = "Mismatch_" + near[0];
        for (std::size_t i = 1; i < near.size(); ++i) hit.reason += "_OR_" + near[i];
    }
    return hit;
}

void DezuvurAzerController::HitWall() {
    DezuvurAzerTile* tile = _mudballTile.get();
    DezuvurAzerGridController* grid = _gridController.get();
    // Cleared before the checks, so even a landing that is dropped no longer counts as a ball in
    // the air.
    _mudballTile = nullptr;
    if (!tile || !grid || _firedMudballIDs.empty()) return;
    // The newest id is taken as the landing ball's, which holds as long as one ball flies at a
    // time.
    const std::string& id = _firedMudballIDs.back();
    const DezuvurAzerHit hit = JudgeHit(*tile, id, *grid);
    PuzzleRecord record = Record(hit.code);
    record.Set("objectID", id).Set("instanceID", CountMatchingMudballs(id)).Location(tile->TraceHavenLocation);
    if (hit.code == WBNLogEventType::HIT_EMPTY_TILE) record.Reason(hit.reason);
    if (hit.code == WBNLogEventType::HIT_DOTS_TILE) record.Set("dots", hit.dots);
    record.Send();
    if (hit.launches) {
        _hatch = tile->_hatch;
        // Added to what is still owed: a tile of 3 dots asks for three launches, and the arrow
        // stays off until the count is back at 0.
        _wumbelinsToLaunch += tile->_value;
        tile->_hit = true;
        grid->MarkLaunched(*tile);
    }
    // Set after judging, because JudgeHit reads it; set earlier, every plain tile would be
    // reported as a repeat on its first hit.
    tile->_hasBeenTargeted = true;
}

// ---- Win and loss ----

int DezuvurAzerController::OnTheWall() const {
    const DestinationGroup* wall = _wallGroup.get();
    return wall ? wall->CountFilledSlots() : 0;
}

void DezuvurAzerController::CheckWin() {
    // The zero check keeps an empty group from winning at once, since 0 on the wall would equal 0
    // views.
    if (_finished || _wumbelinCount == 0 || OnTheWall() != static_cast<int>(Views().size())) return;
    // Shared with CheckLose, so a puzzle ends one way and its narrator line is played once.
    _finished = true;
    if (MainController* shell = MainController::Instance()) shell->PlayNarratorSucceed();
    if (MudballMachineController* machine = _mudballMachineController.get()) machine->DisableAllButtons();
    std::vector<MultipartBodyController*> bodies;
    for (const auto& b : _successfulWumbelins)
        if (b) bodies.push_back(b.get());
    if (CelebrationController* party = CelebrationController::Instance())
        party->DoCelebration(bodies, false, 0.15f, 0.4f);
}

void DezuvurAzerController::CheckLose() {
    // Losing needs the mud gone, no launches owed and someone still off the wall.
    if (_finished || _wumbelinsToLaunch != 0 || !_mudEmpty || OnTheWall() == _wumbelinCount) return;
    if (_mudballTile || _wumbelinsLaunching) return;  // the last ball, or a launch, is still on its way
    _finished = true;
    if (MainController* shell = MainController::Instance()) shell->PlayNarratorLose(Module::DezuvurAzer);
    // Out of mud before any launch series ended, the arrow never came on: the way on must not be shut.
    EnableLeaveArrow(true);
}

// ---- Leaving ----

void DezuvurAzerController::BeginExitSequence() {
    if (CelebrationController* party = CelebrationController::Instance()) party->HaltCelebration();
    if (DestinationGroup* exit = _exitGroup.get()) {
        // The group changes hands before it walks off. CollectLostIds accepts members of the wall
        // or the exit group, so nobody is counted as lost on the way out.
        exit->TransferInEntireGroup(_wallGroup.get(), true);
        exit->AllWumbelinMoveIntoPositionSingleFile(1, -1, nullptr, nullptr);
    }
    if (MudballMachineController* machine = _mudballMachineController.get()) machine->DisableAllButtons();
    StartExitRoutine({}, true);
}

void DezuvurAzerController::OnArrowWhileLeaving() {
    if (CelebrationController* party = CelebrationController::Instance()) party->HaltCelebration();
}

std::vector<int> DezuvurAzerController::CollectLostIds() {
    std::vector<int> lost;
    const auto& views = Views();
    for (std::size_t i = 0; i < _wumbelins.size(); ++i) {
        // Views and records are matched by index, so both lists must keep the same order. A record
        // without a view counts as lost.
        WumbelinController* view = i < views.size() ? views[i].get() : nullptr;
        const bool away =
            view && ((_wallGroup && _wallGroup->Contains(view)) || (_exitGroup && _exitGroup->Contains(view)));
        if (!away) lost.push_back(_wumbelins[i]->id());
    }
    return lost;
}

PuzzleExitValues DezuvurAzerController::ExitValues(const std::vector<int>& lostIds) {
    PuzzleExitValues v;
    const int lost = static_cast<int>(lostIds.size());
    // Nobody lost is tested first, so moving everyone with the last of the mud still counts as
    // full success. With 10 in the group and 3 lost, 7 depart and the mud decides the reason.
    v.reason = lost == 0   ? WBNLogExitReason::SUCCESSFULLY_MOVED_ALL
               : _mudEmpty ? WBNLogExitReason::RAN_OUT_OF_TURNS_MOVED_SOME
                           : WBNLogExitReason::SUCCESSFULLY_MOVED_SOME;
    v.numWumbelinsDeparting = _wumbelinCount - lost;
    v.leftBehindCount = lost;
    return v;
}

int DezuvurAzerController::Departing() const {
    int departing = OnTheWall() + (_exitGroup ? _exitGroup->CountFilledSlots() : 0);
    // Launches still owed count for those standing on the catapult, who will fly.
    const int aboard = _catapultGroup ? _catapultGroup->CountFilledSlots() : 0;
    // A launch needs someone aboard: with 3 owed and 2 on the catapult, 2 are added.
    return departing + std::min(_wumbelinsToLaunch, aboard);
}

// Counts those about to fly as gone, so the puzzle can be over before the last of them lands.
bool DezuvurAzerController::PuzzleOver() const { return Departing() >= _wumbelinCount || _mudEmpty; }

PuzzleExitValues DezuvurAzerController::PracticeEndValues(bool) {
    return PuzzleExitValues::PracticeEnd(_wumbelinCount, Departing(), _mudEmpty);
}

}  // namespace wbn
