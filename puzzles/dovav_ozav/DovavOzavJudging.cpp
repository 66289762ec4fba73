// Dovav Ozav's judging of a delivered entree, the penalties for deliveries
// nobody accepted, and the puzzle's completion and failure.
#include "actors/CelebrationController.h"
#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/EventSequence_PlayMovieClipRange.h"
#include "actors/EventSequencer.h"
#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Log.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "puzzles/dovav_ozav/DovavOzavSteps.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kMealDelivery = static_cast<int>(WBNLogLocation::MEAL_DELIVERY);
constexpr int kMealPit = static_cast<int>(WBNLogLocation::MEAL_PIT);

// A step that sends the record when it runs.
EventSequenceItem* LogStep(const std::string& name, PuzzleRecord record) {
    // The record is filled in while the queue is built but sent only when its step runs. The
    // shared pointer keeps it alive until then, and copies of the action share the one record.
    auto shared = std::make_shared<PuzzleRecord>(std::move(record));
    return NamedAction(name, [shared] { shared->Send(); });
}

}  // namespace

// Takes the first _activeTrolls entries of _trolls, in table order. Empty entries are skipped, so
// the result can be shorter than _activeTrolls, and callers index the returned list rather than
// _trolls.
std::vector<DovavOzavTroll*> DovavOzavController::ActiveTrolls() const {
    std::vector<DovavOzavTroll*> out;
    for (int i = 0; i < _activeTrolls && i < static_cast<int>(_trolls.size()); ++i)
        if (DovavOzavTroll* t = _trolls[static_cast<std::size_t>(i)].get()) out.push_back(t);
    return out;
}

// Availability is read from hasCorrectPizza, which Judge sets while it builds the queue, so a
// troll counts as taken before its accepting clip has played. Null when no troll is left; Punch
// handles that case.
DovavOzavTroll* DovavOzavController::GetFirstAvailableTroll() const {
    for (DovavOzavTroll* t : ActiveTrolls())
        if (t->Active() && !t->hasCorrectPizza) return t;
    return nullptr;
}

// The loop runs on to the end without stopping, so a later match replaces an earlier one. Judge
// uses the result for the toss into the pit.
DovavOzavTroll* DovavOzavController::GetLastAvailableTroll() const {
    DovavOzavTroll* last = nullptr;
    for (DovavOzavTroll* t : ActiveTrolls())
        if (t->Active() && !t->hasCorrectPizza) last = t;
    return last;
}

// A missing label gives a null step and an error in the log, which is why Judge's naming helper
// tests the step before it touches it.
EventSequenceItem* DovavOzavController::BuildMovieClipItem(DovavOzavTroll* troll, const std::optional<std::string>& label) {
    if (!label) {
        Log::Error("Got a null clipstart string~!");
        return nullptr;
    }
    return DovavOzavTroll::ClipStep(troll, *label);
}

// ---- Judging ----

EventSequencer* DovavOzavController::GenerateTrollReactions() {
    // The next wumbelin is queued behind all reactions and penalties of this delivery. The
    // sequencer is returned without being started.
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    seq->gameObject()->name = "Troll Reactions";
    Judge(seq);
    seq->AddSequenceToSequencer(QueueNextWumbelin());
    return seq;
}

// Asks the trolls in table order and queues a reaction for each. The first exact match ends the
// walk, so later trolls do not react and no try is counted. If nobody accepts, one troll tosses
// the entree and JudgeTries counts the delivery. Flags and counters change at once, while clips,
// records and tosses wait in the queue.
void DovavOzavController::Judge(EventSequencer* seq) {
    DovavOzavEntreeViewSWF* view = _workingEntree.get();
    // Works on a copy of the entree's toppings; without a view an empty entree is judged.
    const DovavOzavEntree entree = view ? view->Entree : DovavOzavEntree();
    const std::string code = entree.ToTraceHavenString();
    const int instance = _entreeMachineController ? _entreeMachineController->GetInstanceIDOfEntree(code) : 0;
    auto named = [](EventSequenceItem* step, const std::string& name) {
        if (step) step->gameObject()->name = name;
        return step;
    };
    DovavOzavTroll* firstMore = nullptr;
    for (DovavOzavTroll* troll : ActiveTrolls()) {
        // Trolls that are already satisfied, or that have no wish, neither react nor influence the
        // toss.
        if (troll->hasCorrectPizza || !troll->PreferedEntree()) continue;
        const DovavOzavEntree wish = *troll->PreferedEntree();
        const std::string name = TrollName(troll);
        auto record = [&](WBNLogEventType type) {
            PuzzleRecord r = Record(type);
            r.Set("troll", name).Set("objectID", code).Set("instanceID", instance).Location(kMealDelivery);
            return r;
        };
        if (DovavOzavEntree::IsExactlyCorrect(wish, entree)) {
            seq->AddDataToQueue(LogStep("LogAcceptance", record(WBNLogEventType::TROLL_ACCEPTS)));
            seq->AddDataToQueue(named(BuildMovieClipItem(troll, troll->GetRandomAccept()), "Exact Entree for " + name));
            // Set now rather than in a step, so that the troll stops being available straight
            // away. willHaveCorrectPizza follows only when the queue reaches the step below.
            troll->hasCorrectPizza = true;
            seq->AddSequenceToSequencer(troll->GetReturnToRockSequence(view));
            // The step runs later, so it holds a Ref that it can test instead of a bare pointer.
            Ref<DovavOzavTroll> satisfied(troll);
            seq->AddDataToQueue(NamedAction("Set Troll Satisfied", [satisfied] {
                if (satisfied) satisfied->willHaveCorrectPizza = true;
            }));
            seq->AddDataToQueue(NamedAction("PlayWumbelinCheer", [this] { PlayWumbelinCheer(false); }));
            return;
        }
        if (DovavOzavEntree::IsAlmostCorrect(wish, entree)) {
            PuzzleRecord r = record(WBNLogEventType::TROLL_WANTS_MORE);
            r.Reason(DovavOzavEntree::GetMissingToppingsString(wish, entree));
            seq->AddDataToQueue(LogStep("LogMore", std::move(r)));
            // Only the first troll that wants more is kept; it decides both who tosses the entree
            // and that it lands on a rock instead of in the pit.
            if (!firstMore) firstMore = troll;
            // Asked before GiveEntree hands this entree to the troll further down. Keep that
            // order, since giving it first could change the answer.
            if (troll->IsThisEntreeRepeat(entree))
                seq->AddDataToQueue(named(BuildMovieClipItem(troll, troll->GetRandomRepeat()), "Repeat Entree for " + name));
            else
                seq->AddDataToQueue(
                    named(BuildMovieClipItem(troll, troll->GetRandomMoreTopping()), "Almost Correct Entree for " + name));
        } else {
            PuzzleRecord r = record(WBNLogEventType::TROLL_DISLIKES_SOMETHING);
            r.Reason(DovavOzavEntree::GetOffendingToppingsString(wish, entree));
            seq->AddDataToQueue(LogStep("LogDislike", std::move(r)));
            seq->AddDataToQueue(named(BuildMovieClipItem(troll, troll->GetRandomReject()), "Wrong Entree for " + name));
        }
        troll->GiveEntree(entree);
    }
    // Nobody accepted: the entree is tossed, onto a rock when someone wanted more, else into the pit.
    DovavOzavTroll* tosser = firstMore ? firstMore : GetLastAvailableTroll();
    // With no available troll there is no toss, but the try below still counts.
    if (tosser) {
        PuzzleRecord toss = Record(WBNLogEventType::TROLL_REJECTS_DELIVERY);
        toss.Set("troll", TrollName(tosser)).Set("objectID", code).Set("instanceID", instance);
        toss.Location(firstMore ? TrollRockLocation(tosser) : kMealPit);
        seq->AddDataToQueue(LogStep("LogToss", std::move(toss)));
        auto [pause, release] = PauseWithRelease("Pause Until Entree Tossed");
        // The toss sequence receives the release, and the pause stands behind it in the queue, so
        // the penalty steps that follow wait until the release is called.
        seq->AddSequenceToSequencer(firstMore ? tosser->GetTossEntreeToRockSequence(view, release)
                                              : tosser->GetTossEntreeToPitSequence(view, release));
        seq->AddDataToQueue(pause);
    }
    JudgeTries(seq);
}

// ---- Tries and penalties ----

void DovavOzavController::JudgeTries(EventSequencer* seq) {
    // Counts first and compares afterwards. With a limit of 6, tries 1 to 5 bring no penalty, the
    // 6th warns, and the 7th and later ones eject.
    ++_currentTries;
    if (_currentTries >= _triesBeforePenalty + 1)
        Eject(seq);
    else if (_currentTries == _triesBeforePenalty)
        Warn(seq);
}

// The action must run even when no troll can punch, because Eject's pause is released only through
// it. Without an available troll it therefore becomes a plain step.
void DovavOzavController::Punch(EventSequencer* seq, SequenceAction onTheDeliverer) {
    if (DovavOzavTroll* troll = GetFirstAvailableTroll())
        seq->AddSequenceToSequencer(troll->GetPunchSequence(std::move(onTheDeliverer)));
    else
        seq->AddDataToQueue(NamedAction("Punch", std::move(onTheDeliverer)));
}

void DovavOzavController::Eject(EventSequencer* seq) {
    // Remembered here because _currentWumbelin may have changed by the time the queued steps run.
    Ref<WumbelinController> deliverer = _currentWumbelin;
    WumbelinController* wc = deliverer.get();
    if (!wc) return;
    // Recorded while the queue is built, before the punch is seen. PuzzleEnd picks the narrator's
    // line by whether this list is empty.
    if (wc->Data()) _lostWumbelins.push_back(wc->Data()->id());
    auto [pause, release] = PauseWithRelease("Pause Until Wumbelin Ejected");
    // Runs when the punch animation is over. The release comes last and outside the test, so the
    // queue goes on even if the deliverer no longer exists.
    auto punched = [this, deliverer, release = release] {
        if (WumbelinController* w = deliverer.get()) {
            w->gameObject()->SetActive(false);
            if (DestinationGroup* end = _deliveryEndDestinationGroup.get()) end->Remove(w);
        }
        Log::Info("SetWumbelinNull");
        _currentWumbelin.reset();
        release();
    };
    auto punch = [this, deliverer, punched] {
        // BuildWumbelinSync is given only a label, so the deliverer is made the current wumbelin
        // again before the call.
        _currentWumbelin = deliverer;
        CustomAnimationUpdate::StartCustomAnimationUpdateObject(BuildWumbelinSync("punch2"), FRAME_DATA_FPS, punched);
    };
    Punch(seq, punch);
    seq->AddDataToQueue(pause);
    // Copied so that the record names the count of this delivery, whatever _currentTries is when
    // the step runs. With a limit of 6 the first ejection reads "Incorrect_7".
    const int tries = _currentTries;
    seq->AddDataToQueue(NamedAction("LogEject", [this, deliverer, tries] {
        WumbelinController* w = deliverer.get();
        const auto data = w ? w->Data() : nullptr;
        if (!data) return;
        std::vector<std::shared_ptr<Wumbelin>> inPlay;
        // The ejected wumbelin is added to those of the intro group, so that the list given to
        // CountDuplicates holds it as well.
        if (DestinationGroup* intro = _introDestinationGroup.get()) inPlay = intro->GetDataForAll();
        inPlay.push_back(data);
        PuzzleRecord r = Record(WBNLogEventType::WUMBELIN_EJECTED);
        r.Set("objectID", data->ToTraceHavenString())
            .Set("instanceID", Wumbelin::CountDuplicates(*data, inPlay))
            .Location(kMealDelivery)
            .Reason("Incorrect_" + std::to_string(tries))
            .Set("cohortID", data->GetCohortID());
        r.Send();
    }));
}

// The mild penalty: the deliverer is punched softly but stays in play and is not added to the lost
// ones. No callback reports the end of the animation, so a fixed delay of 2 holds the queue
// instead of a pause with a release.
void DovavOzavController::Warn(EventSequencer* seq) {
    Ref<WumbelinController> deliverer = _currentWumbelin;
    auto punch = [this, deliverer] {
        if (!deliverer) return;
        _currentWumbelin = deliverer;
        CustomAnimationUpdate::StartCustomAnimationUpdateObject(BuildWumbelinSync("punchSoft"), FRAME_DATA_FPS, nullptr);
    };
    Punch(seq, punch);
    auto* wait = EventSequence_TimeDelay::GetNewTimeDelay();
    wait->delay = 2;
    seq->AddDataToQueue(wait);
}

// ---- Completion and failure ----

EventSequencer* DovavOzavController::CheckForPuzzleComplete() {
    isPuzzleComplete = true;
    // Failure is tested before the trolls are looked at, so too few remaining wumbelins end the
    // puzzle as failed whatever the trolls have received.
    if (RemainingWumbelins() <= _puzzleFailureWumbelinCount) {
        _isFailed = true;
        return PuzzleFail();
    }
    for (auto& troll : _trolls)
        if (troll && troll->gameObject()->activeInHierarchy())
            isPuzzleComplete = isPuzzleComplete && troll->hasCorrectPizza;
    // Null tells the caller that the puzzle has neither failed nor been completed.
    if (!isPuzzleComplete) return nullptr;
    _isComplete = true;
    return PuzzleComplete();
}

EventSequencer* DovavOzavController::PuzzleFail() {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    // No troll can be satisfied any more: the child may leave, the ejected stay lost.
    seq->AddDataToQueue(NamedAction("PuzzleFailActions", [this] {
        Log::Info("PP Fail");
        SetAllowPuzzleInput(false);
        EnableLeaveArrow(true);
    }));
    return seq;
}

EventSequencer* DovavOzavController::PuzzleComplete() {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    seq->AddDataToQueue(NamedAction("PuzzleCompleteActions", [this] { PuzzleCompleteActions(); }));
    return seq;
}

void DovavOzavController::PuzzleCompleteActions() {
    // Must come before the transfers: the cheer takes its wumbelins from the intro group, which is
    // moved into the exit group below.
    PlayWumbelinCheer(true);
    if (DestinationGroup* out = _exitDestinationGroupForDelivery.get())
        for (const auto& from : {_deliveryStartDestintionGroup, _deliveryReturnDestintionGroup, _deliveryEndDestinationGroup})
            out->TransferInEntireGroup(from.get(), true);
    if (DestinationGroup* out = _exitDestinationGroup.get()) {
        out->TransferInEntireGroup(_introDestinationGroup.get(), true);
        out->SetSortingType(DestinationGroup::SortingType::NONE);
        out->SetAllLastSlots(-1);
    }
    EnableLeaveArrow(true);
    Log::Info("PP Success");
    const std::vector<DovavOzavTroll*> trolls = ActiveTrolls();
    for (std::size_t i = 0; i < trolls.size(); ++i) {
        EventSequencer* eat = trolls[i]->GetEatSequence();
        // Each troll eats in a sequencer of its own, all started here one after the other without
        // waiting. Only the last troll's sequence carries the step that ends the puzzle.
        if (i + 1 == trolls.size()) eat->AddDataToQueue(NamedAction("EndPuzzle", [this] { PuzzleEnd(); }));
        eat->StartQueue();
    }
}

void DovavOzavController::PuzzleEnd() {
    Log::Info("PP End");
    if (MainController* shell = MainController::Instance()) {
        // A single ejected wumbelin is enough for the other narrator line, even though every troll
        // was served.
        if (_lostWumbelins.empty())
            shell->PlayNarratorSucceed();
        else
            shell->PlayNarratorLose(Module::DovavOzav);
    }
    SetAllowPuzzleInput(false);
}

void DovavOzavController::PlayWumbelinCheer(bool playSFX) {
    CelebrationController* celebration = CelebrationController::Instance();
    DestinationGroup* intro = _introDestinationGroup.get();
    // Without a celebration controller or an intro group the cheer is simply left out.
    if (celebration && intro) celebration->DoCelebration(intro->GetControllersForAll(), playSFX, 0.15f, 0.4f);
}

void DovavOzavController::StopWumbelinCheer() {
    if (CelebrationController* celebration = CelebrationController::Instance()) celebration->HaltCelebration();
}

}  // namespace wbn
