/*
 * Plays a troll's answer to the creature it judges, from the trigger entry to the hand-back.
 * EnableTriggerRegions arms the troll with a verdict and a creature; that creature's entry starts
 * the accept or the stomp, sends the response record and disarms the troll. A stomp leads to the
 * path roll and the ride, then perhaps a reject line, and at last SendWumbelinBackToGroup, where
 * each troll picks the place by the ride's name. Two references are kept apart: the judged
 * creature sets the trigger off, while the one set through Wumbelin takes the ride, so it must be
 * set before a reject.
 */
#include "puzzles/rizud_ezer_arira/CaveTrollAnimationController.h"

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

// Labels count from 1: "intro" with 3 gives intro1, intro2 and intro3. A count of 0 or less gives
// an empty list.
TrollLabels Numbered(const std::string& stem, int count) {
    TrollLabels labels;
    for (int i = 1; i <= count; ++i) labels.push_back(stem + std::to_string(i));
    return labels;
}

// ---- Arming ----

WumbelinController* CaveTrollAnimationController::Wumbelin() const { return _wumbelin.get(); }

void CaveTrollAnimationController::Wumbelin(WumbelinController* wc) { _wumbelin = wc; }

WumbelinController* CaveTrollAnimationController::Judged() const { return _judged.get(); }

void CaveTrollAnimationController::EnableTriggerRegions(bool rejectWumbelin, WumbelinController* judged) {
    // Verdict and creature are stored before the regions go live, so an entry cannot meet the
    // values of the round before.
    _rejecting = rejectWumbelin;
    _judged = judged;
    for (auto& t : _triggers)
        if (t) t->SetEnabled(true);
}

void CaveTrollAnimationController::DisableTriggerRegions() {
    for (auto& t : _triggers)
        if (t) t->SetEnabled(false);
}

// One live region is enough, and DisableTriggerRegions turns all of them off, so a creature
// crossing several regions is answered once.
bool CaveTrollAnimationController::Armed() const {
    for (auto& t : _triggers)
        if (t && t->enabled()) return true;
    return false;
}

// The game objects are compared because the trigger hands over a collider, not the creature's
// controller. With no judged creature or no collider the answer is no.
bool CaveTrollAnimationController::IsJudged(const Collider2D* other) const {
    const WumbelinController* judged = _judged.get();
    return judged && other && other->gameObject() == judged->gameObject();
}

// ---- The trigger entry ----

void CaveTrollAnimationController::OnTriggerEnter2D(Collider2D* other) {
    // Only the creature this troll judges: a creature walking back past it, one carried over it
    // or the scene's drag bounds would otherwise set it off early, with a record out of turn.
    if (!Armed() || !IsJudged(other)) return;
    // The ride waits for the end of the stomp. An accept has nothing waiting on it, so it may also
    // stay silent.
    if (_rejecting)
        PlayAnimation(Stomp(), "", [this] { TriggerRejectAnimations(); });
    else
        PlayRandomAcceptAnimation();
    // The record goes out at the entry itself, whether or not an accept animation was drawn.
    LogResponseEvent();
    DisableTriggerRegions();
}

void CaveTrollAnimationController::LogResponseEvent() {
    if (!_hasResponse) return;
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(_responseEvent);
}

// ---- Plays ----

void CaveTrollAnimationController::PlayAnimation(const std::string& startLabel, const std::string& endLabel,
                                                 ClipCallback callback) {
    // Clip ranges follow a naming rule: with no end label, "accept2" plays up to "accept2_end".
    const std::string end = endLabel.empty() ? startLabel + "_end" : endLabel;
    // The attached sync gets the same range before the clip starts, so that both run over the same
    // frames.
    if (_customWumbelinAnimationSync) _customWumbelinAnimationSync->SetAnimationBeginFrameName(startLabel, end);
    GoToAndPlay(startLabel, end, false, std::move(callback));
}

void CaveTrollAnimationController::PlayRandomLabel(const TrollLabels* labels, ClipCallback callback) {
    // With no labels the callback runs at once; otherwise a sequence waiting on it would stop here
    // for good.
    if (!labels || labels->empty()) {
        if (callback) callback();
        return;
    }
    // The upper bound is left out of the draw, so 3 labels give an index from 0 to 2.
    const std::string& label = (*labels)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(labels->size())))];
    PlayAnimation(label, "", std::move(callback));
}

void CaveTrollAnimationController::PlayRandomIntroAnimation(ClipCallback callback) {
    // The mark is set even if the troll has no intro to play.
    _introPlayed = true;
    PlayRandomLabel(Intros(), std::move(callback));
}

void CaveTrollAnimationController::PlayRandomOutroAnimation(ClipCallback callback) {
    _introPlayed = true;
    PlayRandomLabel(Outros(), std::move(callback));
}

void CaveTrollAnimationController::PlayRandomAcceptAnimation() {
    const TrollLabels* accepts = Accepts();
    if (!accepts || accepts->empty()) return;
    // A draw above the chance plays nothing, and no caller is told, as this method takes no
    // callback.
    if (Random::value() <= k_acceptPlayChance) PlayRandomLabel(accepts, nullptr);
}

// The reject line is left to chance, but the callback runs either way: after the line if one is
// played, at once if not. The creature's hand-back hangs on it.
void CaveTrollAnimationController::PlayRandomRejectAnimation(ClipCallback callback) {
    if (WumbelinController* wc = _wumbelin.get()) wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    const TrollLabels* rejects = Rejects();
    if (rejects && !rejects->empty() && Random::value() <= k_rejectPlayChance) {
        PlayRandomLabel(rejects, std::move(callback));
        return;
    }
    if (callback) callback();
}

// ---- The reject ride ----

void CaveTrollAnimationController::TriggerRejectAnimations() {
    // The troll's roll plays beside the ride and nothing waits for it; the end of the ride is what
    // carries the sequence on.
    PlayAnimation(PathRoll(), "", nullptr);
    WumbelinController* wc = _wumbelin.get();
    if (!wc) {
        Log::Error("Troll " + gameObject()->name + " has no creature to roll back");
        return;
    }
    // A walk still running would pull the creature along its old way while the ride clip moves it.
    wc->StopTweening();
    if (!_pathAnimationController) {
        Log::Error("Troll " + gameObject()->name + " has no path clip; the creature is handed back at once");
        // Skipping only the ride keeps the rest of the sequence, so the creature still gets back.
        RejectAnimationFinished();
        return;
    }
    _ride = CustomWumbelinAnimationSync::Create();
    _ride->SetSyncedWumbelinController(wc);
    _ride->SetAnimationController(_pathAnimationController.get());
    // The foot value is read through the ride, so the creature has to be attached first. It picks
    // the animation set by position: 2 takes the third name, and a value outside the list gives an
    // empty name.
    const int feet = _ride->GetSyncedWumbelinFootValue();
    _rideSet = feet >= 0 && feet < static_cast<int>(_animationSetNames.size())
                   ? _animationSetNames[static_cast<std::size_t>(feet)]
                   : std::string();
    _ride->SetAnimationBeginFrameName(_pathAnimationName, "");
    _ride->LoadDataForAnimation(_rideSet, _pathAnimationName, true, nullptr);
    _ride->SyncAndPlay([this] { RejectAnimationFinished(); });
}

void CaveTrollAnimationController::RejectAnimationFinished() {
    // The creature is let go before anything else moves it. There is no ride when the path clip
    // was missing, hence the check.
    if (_ride) _ride->ClearSyncedWumbelinController();
    _ride.reset();
    _rideSet.clear();
    PlayRandomRejectAnimation([this] { SendWumbelinBackToGroup(); });
}

void CaveTrollAnimationController::SendWumbelinBackToGroup() {
    WumbelinController* wc = _wumbelin.get();
    // The troll gives up its creature before the puzzle moves it, so it no longer holds one when
    // the puzzle takes over.
    _wumbelin.reset();
    if (RizudEzerAriraController* puzzle = RizudEzerAriraController::Instance()) puzzle->MoveWumbelinBackToStart(wc);
}

// Sends the creature to the holding area that belongs to the ride it was on. The name must match
// exactly; a ride not in the list leads back to the start.
void CaveTrollAnimationController::SendBackByRide(const std::vector<RideRoute>& rides) {
    RizudEzerAriraController* puzzle = RizudEzerAriraController::Instance();
    for (const RideRoute& ride : rides) {
        if (_pathAnimationName != ride.name) continue;
        WumbelinController* wc = _wumbelin.get();
        _wumbelin.reset();
        // Without a puzzle the troll has still let go of its creature, but nobody moves it.
        if (!puzzle) return;
        switch (ride.area) {
            case HoldingArea::UpperLeft: puzzle->MoveWumbelinToUpperLeftRejectPoint(wc); break;
            case HoldingArea::LowerLeft: puzzle->MoveWumbelinToLowerLeftRejectPoint(wc); break;
            case HoldingArea::UpperRight: puzzle->MoveWumbelinToUpperRightRejectPoint(wc); break;
            case HoldingArea::LowerRight: puzzle->MoveWumbelinToLowerRightRejectPoint(wc); break;
        }
        return;
    }
    // The class name is needed here: a plain call would reach the troll's own override, which
    // calls this method again without end.
    CaveTrollAnimationController::SendWumbelinBackToGroup();
}

// The outro count says two things: -1 means the troll has no outros at all, while 0 gives an empty
// list but still counts as having them.
CaveTrollCharacter::CaveTrollCharacter(const TrollCharacter& c)
    : _intros(Numbered("intro", c.intros)),
      _accepts(Numbered("accept", c.accepts)),
      _rejects(Numbered("reject", c.rejects)),
      _outros(Numbered("end", c.outros)),
      hasOutros_(c.outros >= 0),
      bites_(c.bites) {}

// The digit after "path" decides the area for all four trolls: 1 is upper right, 2 upper left, 3
// lower left and 4 lower right. The two here and in the next class end in _1, those of the other
// two trolls in _2.
void CavesOnyxAnimationController::SendWumbelinBackToGroup() {
    SendBackByRide({{"path1_1", HoldingArea::UpperRight}, {"path2_1", HoldingArea::UpperLeft}});
}

void CavesFerrousAnimationController::SendWumbelinBackToGroup() {
    SendBackByRide({{"path3_1", HoldingArea::LowerLeft}, {"path4_1", HoldingArea::LowerRight}});
}

void CavesRerezavedodAnimationController::SendWumbelinBackToGroup() {
    SendBackByRide({{"path1_2", HoldingArea::UpperRight}, {"path4_2", HoldingArea::LowerRight}});
}

void CavesCrystalAnimationController::SendWumbelinBackToGroup() {
    SendBackByRide({{"path3_2", HoldingArea::LowerLeft}, {"path2_2", HoldingArea::UpperLeft}});
}

// ---- Lifecycle and captions ----

void CaveTrollAnimationController::Start() {
    // The regions start switched off, so the troll reacts to nobody until EnableTriggerRegions is
    // called.
    _triggers.clear();
    for (BoxCollider2D* box : gameObject()->GetComponents<BoxCollider2D>()) {
        box->SetEnabled(false);
        _triggers.emplace_back(box);
    }
    // The handlers hold this troll, so their tokens are kept for OnDestroy, which must remove them
    // before the troll is gone.
    showToken_ = onSpokenTextStart.Add([this](const std::string& label) { OnShowCaption(label); });
    hideToken_ = onSpokenTextStop.Add([this](const std::string& name) { OnHideCaption(name); });
    SortedEntityAnimationController::Start();
}

void CaveTrollAnimationController::OnDestroy() {
    onSpokenTextStart.Remove(showToken_);
    onSpokenTextStop.Remove(hideToken_);
    // A ride cut short only lets its creature go; the hand-back does not run from here.
    if (_ride) _ride->ClearSyncedWumbelinController();
    SortedEntityAnimationController::OnDestroy();
}

void CaveTrollAnimationController::OnShowCaption(const std::string& filename) {
    if (MainController* shell = MainController::Instance()) shell->CheckForClosedCaptioning(filename);
}

void CaveTrollAnimationController::OnHideCaption(const std::string& filename) {
    if (MainController* shell = MainController::Instance()) shell->HideClosedCaptioning(filename);
}

}  // namespace wbn
