// One run of the mirror machine: the big beam and the verdict, the crystal's move, and the
// creature's cart ride across (a match) or into the gem (a mismatch).
#include <algorithm>

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinSoundController.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorBeamsController.h"
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"
#include "puzzles/vivire_dirodiz/MirrorSoundController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartAnimationController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartGenerator.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"

namespace wbn {

using namespace platform;

void MirrorLevel::LogPullLever(const Wumbelin& left, const Wumbelin& right) {
    Record(WBNLogEventType::PULL_LEVER)
        .Set("reflection1Left", left.ToTraceHavenString())
        .Set("reflection1Right", right.ToTraceHavenString())
        .Send();
}

// `view` must not be null, as its record is read here. The creature is still among the untested
// while DoMirrorAnimation writes the accept or reject record, and is taken out afterwards. Removal
// compares record pointers, so another creature that looks the same stays in the list.
void MirrorLevel::RunMachine(WumbelinController* view, const Wumbelin& left, const Wumbelin& right) {
    DoMirrorAnimation(view, left, right);
    PartyRecords& untested = Untested();
    untested.erase(std::remove(untested.begin(), untested.end(), view->Data()), untested.end());
    PostSubmit();
}

// Locks the filters on both stacks so that the arrangement can't change during the run. The puzzle
// stays busy until CartRideEnded clears it.
void MirrorLevel::PostSubmit() {
    for (DestinationGroup* g : {_rightDroppedGroup.get(), _leftDroppedGroup.get()})
        if (g) g->SetAllDraggable(false);
    VivireDirodizController* puzzle = Puzzle();
    if (!puzzle) return;
    puzzle->IsPuzzleBusy(true);
    if (MirrorCrystalController* crystal = puzzle->CrystalController()) crystal->PlayCrystalSparkle();
}

// The verdict is settled before the beam starts; the beam only times its effects. Halfway through,
// the crystal rises for a match or sinks for a mismatch, and at the end BeamEnded sends the
// creature off. BeamEnded is virtual, so level 3 can add its second run there.
void MirrorLevel::DoMirrorAnimation(WumbelinController* view, const Wumbelin& left, const Wumbelin& right) {
    VivireDirodizController* puzzle = Puzzle();
    MirrorCrystalController* crystal = puzzle ? puzzle->CrystalController() : nullptr;
    if (crystal) crystal->UpdateCrystalReflection(left, right);
    const bool correct = mirror::PicturesMatch(left, right);
    MirrorSoundController::PlayRadiation();
    // The callbacks run later, so they hold references that are looked up again at that moment
    // instead of plain pointers.
    Ref<WumbelinController> ref = view;
    Ref<MirrorCrystalController> gem = crystal;
    auto halfway = [gem, correct] {
        if (MirrorCrystalController* c = gem.get()) {
            if (correct)
                c->RaiseCrystal();
            else
                c->LowerCrystal();
        }
    };
    auto complete = [this, ref, correct] { BeamEnded(ref.get(), correct); };
    if (MirrorBeamsController* beams = puzzle ? puzzle->BeamsController() : nullptr)
        beams->PlayBigBeamAnimation(halfway, complete);
    else {
        // Without a beam controller both steps run at once, so the creature still leaves the
        // machine.
        halfway();
        complete();
    }
    LogMirrorAcceptReject(view, left, right);
}

// One pull tests one creature here, so the reset may follow each run. Level 3 overrides this to
// hold it back after the first of a pair.
void MirrorLevel::BeamEnded(WumbelinController* view, bool correct) { SendCartAndWumbelin(view, correct, true); }

// Both outcomes add one entry to the sent list, so its positions keep step with the runs. A match,
// a mismatch and a match give a creature, an empty reference and a creature, and raise the success
// count by 2.
void MirrorLevel::CountRun(WumbelinController* view, bool wasCorrect) {
    VivireDirodizController* puzzle = Puzzle();
    if (!puzzle) return;
    if (wasCorrect) {
        MirrorSoundController::PlaySuccess();
        puzzle->SuccessfulWumbelins(puzzle->SuccessfulWumbelins() + 1);
        puzzle->PlayWumbelinCheer(false);
        puzzle->SentWumbelinControllers().push_back(view);
        return;
    }
    MirrorSoundController::PlayFail();
    if (view && view->Data()) puzzle->ReportLostWumbelin(*view->Data());
    puzzle->SentWumbelinControllers().push_back(Ref<WumbelinController>());
}

void MirrorLevel::SendCartAndWumbelin(WumbelinController* view, bool wasCorrect, bool /*canReset*/) {
    VivireDirodizController* puzzle = Puzzle();
    if (!puzzle) return;
    CountRun(view, wasCorrect);
    VivireDirodizCartGenerator* carts = puzzle->CartGenerator();
    VivireDirodizCartAnimationController* cart = carts ? carts->GetReadyCart() : nullptr;
    // Must come before RideCart, which takes the run number from the size of this list. A missing
    // cart is added as null, so later runs keep their numbers.
    puzzle->CartsSent().push_back(cart);
    Ref<WumbelinController> ref = view;
    // Called at the cart's layer switch, not at the end of the ride, so the prompt can come while
    // the puzzle is still busy.
    RideCart(view, wasCorrect, cart, [this, ref] {
        PromptToResetSwitch();
        WriteAnimationEnd(ref.get());
    });
    if (carts) carts->AdvanceWaitingCarts();
}

// Hangs the layer and sound changes on the cart's events, then plays creature and cart together.
// The run number picks the end label: the third cart sent stops at "position3_3". The listeners
// are added before playback starts so that an early event isn't missed.
void MirrorLevel::RideCart(WumbelinController* view, bool wasCorrect, VivireDirodizCartAnimationController* cart,
                           std::function<void()> onLayerSwitch) {
    VivireDirodizController* puzzle = Puzzle();
    const int n = puzzle ? static_cast<int>(puzzle->CartsSent().size()) : 1;
    Ref<WumbelinController> ref = view;
    if (!view || !cart) {
        // Without a cart there is no ride to wait for; the machine must not stay busy.
        Log::Error("Vivire Dirodiz has no cart for run " + std::to_string(n));
        // Both callbacks still run, in the order a ride would use, so the prompt appears and the
        // busy state ends.
        if (onLayerSwitch) onLayerSwitch();
        CartRideEnded(view, wasCorrect);
        return;
    }
    cart->OnLayerSwitch.Add([ref, layerSwitch = std::move(onLayerSwitch)] {
        if (WumbelinController* v = ref.get()) {
            v->SetSortingLayer(FOREGROUND_LAYER, false);
            v->SetSortingOrder(FOREGROUND_ORDER, false);
        }
        if (layerSwitch) layerSwitch();
    });
    // A second switch later in the ride changes only the order within the same foreground layer.
    cart->OnLayerSwitchFurther.Add([ref] {
        if (WumbelinController* v = ref.get()) {
            v->SetSortingLayer(FOREGROUND_LAYER, false);
            v->SetSortingOrder(FOREGROUND_FURTHER_ORDER, false);
        }
    });
    // Only a mismatch plays the cry, so a matched creature's cart gets no such listener.
    if (!wasCorrect)
        cart->OnWBNSmackGem.Add([ref] {
            if (WumbelinController* v = ref.get()) WumbelinSoundController::PlaySound(v, WumbelinSound::Ouch);
        });
    auto sync = BuildWumbelinSync(view, wasCorrect, n, "start", "position3_" + std::to_string(n), cart);
    sync->SyncAndPlay([this, ref, wasCorrect] { CartRideEnded(ref.get(), wasCorrect); });
}

// The busy state is cleared even if the creature no longer exists, since otherwise the puzzle
// would stay locked.
void MirrorLevel::CartRideEnded(WumbelinController* view, bool wasCorrect) {
    VivireDirodizController* puzzle = Puzzle();
    if (view) view->PlayAnimation(WumbelinAnimations::IDLE_BOP, false);
    if (puzzle) puzzle->IsPuzzleBusy(false);
    Log::Info("AnimationComplete");
    // RunMachine has already taken this creature out of the untested list, so each later one gets
    // a greater depth: 12 left gives 4, and 11 left gives 5.
    if (view) view->transform()->localPosition.z = static_cast<float>(16 - static_cast<int>(Untested().size()));
    if (!wasCorrect) StepAside(view);
}

// Only the creature's animation depends on the verdict: a match at position 2 plays
// "start_through_position3_2", while a mismatch uses one name for all positions. The cart's labels
// are used as passed in either case. Without a creature, no animation data is loaded.
std::shared_ptr<CustomWumbelinAnimationSync> MirrorLevel::BuildWumbelinSync(
    WumbelinController* view, bool wasCorrect, int position, const std::string& cartStartLabel,
    const std::string& cartEndLabel, VivireDirodizCartAnimationController* cart) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(view);
    sync->SetAnimationController(cart);
    sync->SetAnimationBeginFrameName(cartStartLabel, cartEndLabel);
    const std::string name =
        wasCorrect ? "start_through_position3_" + std::to_string(position) : "start_failure_through_start_failure";
    VivireDirodizController* puzzle = Puzzle();
    if (view)
        sync->LoadDataForAnimation(CartSetFor(*view), name, true, puzzle ? puzzle->CustomMirrorAnimations() : nullptr);
    return sync;
}

// Moves a mismatched creature to the next free place in the lost group and stops it from being
// dragged. The default sorting layer is restored first, because the ride put the creature in the
// foreground.
void MirrorLevel::StepAside(WumbelinController* view) {
    DestinationGroup* lost = _lostGroup.get();
    if (!view || !lost) return;
    view->ReturnToDefaultSortLayer();
    lost->AddToNextAvailable(view);
    view->Draggable(false);
    // If the group can't start the walk, the creature is put in its place at once.
    if (!lost->OneWumbelinMoveIntoPosition(view, -1)) lost->SnapIntoPosition(view);
}

}  // namespace wbn
