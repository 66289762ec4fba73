// Dezuvur Azer's catapult: the refill (the walk to the pre-jump step, the hop, the walk onto a
// seat) and the launches (boulder, hatch, the flight onto the wall, the walk to a place there).
#include <algorithm>
#include <cmath>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/dezuvur_azer/MudballLaunchProps.h"
#include "puzzles/dezuvur_azer/MudballMachineController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {

// The seat (catapult slot) whose marker is nearest to where the body stands.
int NearestSeat(const DestinationGroup& seats, const MultipartBodyController& body) {
    const Vector3 at = body.transform()->position();
    int best = 0;
    float bestDistance = -1;
    for (int i = 0; i < seats.CountAllSlots(); ++i) {
        const Vector3 p = seats.GetSlotPosition(i);
        const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
        if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

}  // namespace

// ---- The refill ----

void DezuvurAzerController::MoveWumbelinsOntoCatapultOnInstance() {
    if (_instance) _instance->MoveWumbelinsOntoCatapult();
}

void DezuvurAzerController::MoveWumbelinsOntoCatapult() {
    DestinationGroup* catapult = _catapultGroup.get();
    DestinationGroup* preJump = _preJumpGroup.get();
    DestinationGroup* intro = _introDestinationGroup.get();
    if (!catapult || !preJump || !intro) return;
    // Those already on their way to the step hold a seat too: a refill while another runs must not
    // overfill the catapult (the hopping and seating ones are in the catapult group already).
    const int n = catapult->CountFilledSlots() +
                  static_cast<int>(std::count_if(refill_.begin(), refill_.end(), [](const RefillWalk& w) {
                      return w.stage == RefillWalk::Stage::ToPreJump;
                  }));
    if (n > MAX_CATAPULT_WUMBELINS - 1) return;
    int moved = 0;
    for (int i = 0; i < MAX_CATAPULT_WUMBELINS - n; ++i) {
        auto* view = dynamic_cast<WumbelinController*>(intro->GetFirstWumbelinController());
        if (!view) continue;
        // Still walking in: that walk would keep it from setting off to the step.
        if (view->Walking()) view->StopTweening();
        ++_wumbelinsMoving;
        ++moved;
        intro->Remove(view);
        preJump->AddToNextAvailable(view);
        RefillWalk walk{view, 0, RefillWalk::Stage::ToPreJump};
        walk.token = view->wumbelinTweenComplete.Add([this, ref = Ref<WumbelinController>(view)] {
            for (std::size_t k = 0; k < refill_.size(); ++k)
                if (refill_[k].view.get() == ref.get() && refill_[k].stage == RefillWalk::Stage::ToPreJump) {
                    AtPreJump(k);
                    return;
                }
        });
        refill_.push_back(walk);
    }
    if (moved > 0) preJump->AllWumbelinMoveIntoPositionSingleFile(1, -1, nullptr, nullptr);
}

bool DezuvurAzerController::StandsOnItsStep(const WumbelinController& view) const {
    const DestinationGroup* preJump = _preJumpGroup.get();
    const int slot = preJump ? preJump->GetIndexOfController(&view) : -1;
    if (slot < 0) return false;
    const Vector3 at = view.transform()->position(), step = preJump->GetSlotPosition(slot);
    const float near = DestinationGroup::MOVE_THRESHOLD_SHALLOW;
    return std::fabs(at.x - step.x) <= near && std::fabs(at.y - step.y) <= near;
}

void DezuvurAzerController::AtPreJump(std::size_t walk) {
    RefillWalk& w = refill_[walk];
    WumbelinController* view = w.view.get();
    w.stage = RefillWalk::Stage::Hopping;
    if (!view) return;
    if (DestinationGroup* preJump = _preJumpGroup.get()) preJump->Remove(view);
    if (DestinationGroup* catapult = _catapultGroup.get()) catapult->AddToNextAvailable(view);
    view->ClearOnTweenCompleteEvent();
    Ref<WumbelinController> ref(view);
    if (MudballCatapultController* c = _catapultController.get())
        c->PlayCrossAnimation(view, [this, ref] { HopEnded(ref); });
    else
        HopEnded(ref);
}

void DezuvurAzerController::HopEnded(Ref<WumbelinController> ref) {
    RefillWalk* w = FindWalk(ref.get());
    WumbelinController* view = ref.get();
    if (!w || !view) return;
    w->stage = RefillWalk::Stage::ToSeat;
    AtSeat(ref);
}

void DezuvurAzerController::AtSeat(Ref<WumbelinController> ref) {
    RefillWalk* w = FindWalk(ref.get());
    WumbelinController* view = ref.get();
    DestinationGroup* catapult = _catapultGroup.get();
    if (!w || !view) return;
    if (w->token) view->wumbelinTweenComplete.Remove(w->token);
    w->token = 0;
    // Walks (again) while its seat is not where it stands: a launch ahead of it may have moved its
    // slot on; a walk that needs no step ends at once.
    if (catapult && catapult->Contains(view)) {
        w->token = view->wumbelinTweenComplete.Add([this, ref] { AtSeat(ref); });
        if (catapult->OneWumbelinMoveIntoPosition(view, -1)) return;
        view->wumbelinTweenComplete.Remove(w->token);
        w->token = 0;
    }
    Seat(static_cast<std::size_t>(w - refill_.data()));
}

void DezuvurAzerController::Seat(std::size_t walk) {
    Ref<WumbelinController> ref = refill_[walk].view;
    refill_.erase(refill_.begin() + static_cast<std::ptrdiff_t>(walk));
    if (WumbelinController* view = ref.get()) {
        view->ClearOnTweenCompleteEvent();
        view->SetOrientation(Orient::RIGHT);
        seated_.emplace_back(view);
    }
    WumbelinMovedOntoCatapult();
}

DezuvurAzerController::RefillWalk* DezuvurAzerController::FindWalk(const WumbelinController* view) {
    for (auto& w : refill_)
        if (view && w.view.get() == view) return &w;
    return nullptr;
}

void DezuvurAzerController::TrackRefill() {
    for (std::size_t k = 0; k < refill_.size();) {
        RefillWalk& w = refill_[k];
        WumbelinController* view = w.view.get();
        if (!view) {
            Seat(k);  // gone: it arrives nowhere, but the refill must still end
            continue;
        }
        // A walk called off drops its listener without its end: it ends where it is. One that
        // needs no step (it stands on the step already) never starts.
        const bool listening = view->wumbelinTweenComplete.Has(w.token);
        const bool still = !view->Walking();
        if (w.stage == RefillWalk::Stage::ToPreJump && still && (!listening || StandsOnItsStep(*view))) {
            AtPreJump(k);
        } else if (w.stage == RefillWalk::Stage::ToSeat && still && !listening) {
            Seat(k);
            continue;
        }
        ++k;
    }
}

void DezuvurAzerController::WumbelinMovedOntoCatapult() {
    ++_wumbelinsMoved;
    if (_wumbelinsMoved < _wumbelinsMoving) return;
    EnableLaunchArrowIfAllowed(true);
    SendCatapultRecord();
    _wumbelinsMoving = 0;
    _wumbelinsMoved = 0;
}

bool DezuvurAzerController::Seated(const MultipartBodyController* body) const {
    if (!body || body->Walking()) return false;
    return std::any_of(seated_.begin(), seated_.end(), [body](const auto& s) { return s.get() == body; });
}

// ---- Launches ----

void DezuvurAzerController::LaunchWumbelins(int launchAmount, int hatch) {
    _hatch = hatch;
    _wumbelinsToLaunch = launchAmount;
}

WumbelinController* DezuvurAzerController::FirstOnCatapult() const {
    DestinationGroup* catapult = _catapultGroup.get();
    return catapult ? dynamic_cast<WumbelinController*>(catapult->GetFirstWumbelinController()) : nullptr;
}

bool DezuvurAzerController::AnyoneLeftToLaunch() const {
    for (const auto* group : {&_catapultGroup, &_preJumpGroup, &_introDestinationGroup})
        if (*group && (*group)->CountFilledSlots() > 0) return true;
    return !refill_.empty();
}

void DezuvurAzerController::StartLaunchIfReady() {
    if (_wumbelinsToLaunch < 1 || _wumbelinsLaunching || _wumbelinsLeaving) return;
    WumbelinController* first = FirstOnCatapult();
    if (!first) {
        if (!AnyoneLeftToLaunch()) _wumbelinsToLaunch = 0;  // launches nobody is left to take
        return;
    }
    if (!Seated(first)) return;  // still on its way: the launch waits for it
    _boulderType = Random::Range(0, 3);
    _wumbelinsLaunching = true;
    if (MudballMachineController* machine = _mudballMachineController.get()) machine->DisableArrowButton();
    const int platform = _catapultGroup ? NearestSeat(*_catapultGroup, *first) : _wumbelinsLaunched;
    launchPlatform_ = platform;
    if (DezuvurAzerBoulderController* boulder = _boulderController.get())
        boulder->LaunchBoulder(_hatch, platform, _boulderType, [this] { BoulderLanded(); });
    if (MudballHatchController* hatch = _hatchController.get()) hatch->PlayHatchAnimation(_hatch);
    if (!_boulderController) BoulderLanded();
}

void DezuvurAzerController::BoulderLanded() {
    WumbelinController* view = FirstOnCatapult();
    if (!view) {
        Log::Error("A Dezuvur Azer boulder landed on an empty catapult");
        WumbelinLanded();
        return;
    }
    launched_ = view;
    seated_.erase(std::remove_if(seated_.begin(), seated_.end(), [view](const auto& s) { return s.get() == view; }),
                  seated_.end());
    if (MudballCatapultController* c = _catapultController.get())
        c->PlayLaunchAnimation(view, _boulderType, launchPlatform_, [this] { WumbelinLanded(); });
    SecondaryAudioController::PlayResource(LAUNCH_SFX, nullptr, "", this);
    if (!_catapultController) WumbelinLanded();
}

void DezuvurAzerController::WumbelinLanded() {
    WumbelinController* view = launched_.get();
    launched_ = nullptr;
    DestinationGroup* catapult = _catapultGroup.get();
    DestinationGroup* wall = _wallGroup.get();
    if (view && catapult && wall) {
        view->SetSortingLayer(WALL_SORTING_LAYER, false);
        Ref<WumbelinController> ref(view);
        view->wumbelinTweenComplete.Add([this, ref] { OnLanded(ref); });
        catapult->RemoveAndCloseGap(view);
        wall->AddToNextAvailable(view);
        if (!wall->OneWumbelinMoveIntoPosition(view, -1)) OnLanded(ref);
    }
    _wumbelinsToLaunch = std::max(0, _wumbelinsToLaunch - 1);
    _wumbelinsLaunching = false;  // before the series' end, which may give the launch arrow back
    const bool more = _wumbelinsToLaunch >= 1 && catapult && catapult->CountFilledSlots() > 0;
    if (more)
        ++_wumbelinsLaunched;
    else
        EndLaunchSeries();
}

void DezuvurAzerController::EndLaunchSeries() {
    // Launches earned beyond those who stood on the catapult wait for the next refill.
    if (!AnyoneLeftToLaunch()) _wumbelinsToLaunch = 0;
    _wumbelinsLaunched = 0;
    EnableLeaveArrow(true);
    if (DestinationGroup* catapult = _catapultGroup.get()) catapult->AllWumbelinsMoveIntoPosition();
    MoveWumbelinsOntoCatapult();
    if (_wumbelinsMoving == 0) EnableLaunchArrowIfAllowed();
}

void DezuvurAzerController::OnLanded(Ref<WumbelinController> ref) {
    WumbelinController* view = ref.get();
    if (!view) return;
    view->SetOrientation(Orient::RIGHT);
    view->ClearOnTweenCompleteEvent();
    _successfulWumbelins.emplace_back(view);
    WumbelinSucceeded();
}

void DezuvurAzerController::WumbelinSucceeded() {
    if (_finished) return;
    if (Random::value() >= CELEBRATE_CHANCE || _successfulWumbelins.size() >= Views().size()) return;
    std::vector<MultipartBodyController*> bodies;
    for (const auto& b : _successfulWumbelins)
        if (b) bodies.push_back(b.get());
    if (CelebrationController* party = CelebrationController::Instance())
        party->DoCelebration(bodies, true, 0.15f, 0.15f);
}

}  // namespace wbn
