// Ravezu's set-up: the visit's mapping and one durur per Wumbelin, their seats,
// and the intro in which the first Wumbelin warns the party.
#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/EventSequenceItem.h"
#include "actors/EventSequencer.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinSoundController.h"
#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "shell/DataManager.h"
#include "shell/DebugText.h"

namespace wbn {

using namespace platform;

namespace {

// No DataManager counts as no developer content.
bool DeveloperContent() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->ShowDebugContent;
}

EventSequence_Action* Action(std::function<void()> action) {
    auto* step = EventSequence_Action::GetNewAction();
    step->actionToExecute = std::move(action);
    return step;
}

}  // namespace

// ---- The mapping ----

void RavezuController::PreparePuzzle() {
    // The level picks how far the mapping is scrambled. An unknown level is only logged, and then
    // neither mapping nor dururs are made.
    const int level = CurrentLevel();
    Log::Info("Ravezu Level: " + std::to_string(level));
    // The puzzle's own generator, seeded from the engine's, so that a seeded start repeats the visit.
    rand.Seed(Random::Shared().Next());
    switch (level) {
        case 0: StartLevel0(); break;
        case 1: StartLevel1(); break;
        case 2: StartLevel2(); break;
        case 3: StartLevel3(); break;
        default: Log::Error("Invalid Difficulty: " + std::to_string(level)); break;
    }
}

void RavezuController::StartLevel0() { BuildRavezu(0, _wumbelins); }

void RavezuController::StartLevel1() {
    // Level 1 keeps the mapping rules of level 0 and shortens the branch instead. With queues of 6
    // slots and 2 to remove, 4 remain, and a pair is kicked off at index 3 in place of 5. Both
    // queues lose the same number, since they shift slot for slot.
    BuildRavezu(0, _wumbelins);
    for (int i = 0; i < _levelTwoSlotsToRemove; ++i) {
        if (DestinationGroup* q = _wbnChaseEndDestination.get()) q->RemoveSlot(q->CountAllSlots() - 1);
        if (DestinationGroup* q = _ravezuChaseEndPosition.get()) q->RemoveSlot(q->CountAllSlots() - 1);
    }
}

// With 4, each trait drives another attribute but none is noise.
void RavezuController::StartLevel2() { BuildRavezu(4, _wumbelins); }
// With 5, the routing is scrambled as with 4, and one durur attribute becomes noise besides.
void RavezuController::StartLevel3() { BuildRavezu(5, _wumbelins); }

std::vector<int> RavezuController::GetUniqueRandomIntArray(std::vector<int>& array) {
    return wbn::GetUniqueRandomIntArray(array, rand);
}

// Makes the whole visit: mapping, durur records, their views, the pairing and the seats. The
// mapping and the records draw from the same generator, so swapping those two steps would change
// what a seed gives.
void RavezuController::BuildRavezu(int traitsToSwap, const PartyRecords& wbns) {
    mapping_ = DrawRavezuMapping(traitsToSwap, rand);
    _ravezu = MakeRavezu(mapping_, wbns, rand);
    dururViews_.clear();
    for (std::size_t i = 0; i < _ravezu.size(); ++i) {
        DururController* view = DururController::InstantiateNewController(transform());
        if (!view) continue;
        // MakeDurur leaves the id at -1; the durur gets its place in the list as id before the
        // view and the object's name are made from the record.
        _ravezu[i]->id(static_cast<int>(i));
        view->InitWithData(_ravezu[i]);
        view->transform()->localScale = {creatureScale, creatureScale, 1};
        view->SetOrientation(Orient::LEFT);
        view->gameObject()->name = _ravezu[i]->encode();
        dururViews_.push_back(view);
    }
    // The pairs are keyed by the address of the Wumbelin's record, so a lookup needs that very
    // record and not an equal copy.
    _wbnDururMatch.clear();
    for (std::size_t i = 0; i < wbns.size() && i < dururViews_.size(); ++i)
        _wbnDururMatch[wbns[i].get()] = dururViews_[i];
    PlaceRavezu();
    // The texts list the whole mapping, including the noise attribute, so they are written only
    // after MakeRavezu has drawn it.
    WriteMappingTexts(mapping_);
    if (DebugText* overlay = DebugText::Instance()) overlay->SetText(mapping_.attributeMap);
}

void RavezuController::PlaceRavezu() {
    std::vector<DururController*> views;
    for (auto& v : dururViews_)
        if (v) views.push_back(v.get());
    // Without the shuffle the dururs would sit in party order, and the seats would give the pairs
    // away.
    ListEx::Randomize(views);
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The index runs on across the three groups: the bee branch fills first, then the
        // platforms, and all the rest go to the cliffs.
        DestinationGroup* seats = i < BEE_BRANCH_SEATS                    ? _ravezuBeeBranchPositions.get()
                                  : i < BEE_BRANCH_SEATS + PLATFORM_SEATS ? _ravezuPlatformPositions.get()
                                                                          : _ravezuCliffPositions.get();
        if (!seats) continue;
        seats->AddToNextAvailable(views[i]);
        seats->SnapIntoPosition(views[i]);
    }
    if (!DeveloperContent()) return;
    // The answer, for developers and scenario scripts only: whose durur sits on the bee branch.
    for (std::size_t i = 0; i < _wumbelins.size(); ++i) {
        // A negative seat means the durur sits elsewhere, and nothing is logged for it.
        const int seat = CheckForBranchDurur(DururOf(_wumbelins[i].get()));
        if (seat >= 0)
            Log::Info("Ravezu: the durur of Wumbelin " + std::to_string(i) + " (" +
                      _wumbelins[i]->ToTraceHavenString() + ") sits on bee branch seat " + std::to_string(seat));
    }
}

// ---- The intro ----

void RavezuController::DoIntroSequence() {
    // Queues the warning: the first Wumbelin walks out, jumps twice, runs home, jumps again and
    // turns to the right, and then dragging opens. The steps are only lined up here; they run from
    // StartQueue on.
    DestinationGroup* intro = _introDestinationGroup.get();
    auto* first = intro ? dynamic_cast<WumbelinController*>(intro->GetFirstWumbelinController()) : nullptr;
    if (!first) return;  // nobody came: the frame lights the arrow
    first->IdleAllowed(false);
    // The home slot is noted now, because the Wumbelin is put into another group before it has to
    // return to this one.
    const int home = intro->GetIndexOfController(first);
    // The steps run later, when the Wumbelin may be gone, so they hold a reference and check it
    // each time.
    Ref<WumbelinController> w = first;
    auto* sequence = EventSequencer::GetNewSequencer();
    // A speed of 0 leaves the speed alone. The second jump passes the running speed, which makes
    // the way home a run.
    auto jump = [w](float speed) {
        if (!w) return;
        w->PlayAnimation(WumbelinAnimations::JUMP, false);
        WumbelinSoundController::PlaySound(w.get(), WumbelinSound::Warning);
        if (speed > 0) w->Speed(speed);
    };
    sequence->AddDataToQueue(Action([this, w] {
        if (!w || !_wbnIntroSequenceGroup) return;
        _wbnIntroSequenceGroup->AddToSlot(w.get(), 0);
        _wbnIntroSequenceGroup->OneWumbelinMoveIntoPosition(w.get(), -1);
    }));
    // The waits are fixed times and do not listen for an arrival. A slot farther away or a slower
    // walk needs a longer wait here, or the Wumbelin would jump while still on its way.
    sequence->AddDataToQueue(GetDelay(3.2f));
    sequence->AddDataToQueue(Action([jump] { jump(0); }));
    sequence->AddDataToQueue(GetDelay(1));
    sequence->AddDataToQueue(Action([jump] { jump(kRunSpeed); }));
    sequence->AddDataToQueue(GetDelay(1));
    sequence->AddDataToQueue(Action([this, w, home] {
        if (!w || !_introDestinationGroup) return;
        _introDestinationGroup->AddToSlot(w.get(), home);
        _introDestinationGroup->OneWumbelinMoveIntoPosition(w.get(), -1);
    }));
    sequence->AddDataToQueue(GetDelay(1.4f));
    sequence->AddDataToQueue(Action([jump] { jump(0); }));
    sequence->AddDataToQueue(GetDelay(0.5f));
    // The walking speed comes back here, or the warner would keep running in later walks.
    sequence->AddDataToQueue(Action([w] {
        if (!w) return;
        w->PlayAnimation(WumbelinAnimations::FRONT34, false);
        w->SetOrientation(Orient::RIGHT);
        w->Speed(kWalkSpeed);
    }));
    sequence->AddDataToQueue(GetDelay(0.5f));
    // The delays before this step add up to 7.6; a change to any of them also moves the moment
    // when play begins.
    sequence->AddDataToQueue(Action([this] { AllowDragging(); }));
    sequence->StartQueue();
}

void RavezuController::AllowDragging() {
    introDone_ = true;
    // A body that is still walking is passed over here, so it cannot be picked up in the middle of
    // its walk through this step.
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll())
            if (!body->Walking() && DraggingAllowed()) body->Draggable(true);
    AnimationEndRecord().Send();
}

}  // namespace wbn
