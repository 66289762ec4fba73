/*
 * Plays the level in which the party rides in on carts and the player stacks filter shards over
 * two reflections. The number of carts sent says who is at the machine, and _usedWumbelins is the
 * index of the one waiting behind. Submit layers each stack over its reflection and runs the pair;
 * SendCart then advances the count, and Reset clears the stacks, brings the next rider up and
 * makes new filters. The lever depends on leftImageShown_, which goes false when a rider sets off
 * and true once the beam has shown its picture.
 */
#include "puzzles/vivire_dirodiz/MirrorLevel2.h"

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartAnimationController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartGenerator.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"
#include "shell/DataManager.h"
#include "shell/DebugText.h"

namespace wbn {

using namespace platform;

// Gives null for an index outside the party, so callers can ask for "the next one" at the end of
// the line without a bounds check.
WumbelinController* MirrorLevel2::ViewAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_wumbelinControllers.size())) return nullptr;
    return _wumbelinControllers[static_cast<std::size_t>(index)].get();
}

// Each run sends one cart, so the count is also the index of the member whose turn it is: after
// two carts it is 2, the third member.
int MirrorLevel2::AtMachine() const {
    VivireDirodizController* puzzle = Puzzle();
    return puzzle ? static_cast<int>(puzzle->CartsSent().size()) : 0;
}

// Prepares a ride without starting it; the caller plays it through SyncAndPlay. Without a view no
// animation data is loaded.
std::shared_ptr<CustomWumbelinAnimationSync> MirrorLevel2::WBNCartSync(WumbelinController* view,
                                                                       const std::string& animation,
                                                                       const std::string& cartStart,
                                                                       const std::string& cartEnd,
                                                                       VivireDirodizCartAnimationController* cart) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(view);
    sync->SetAnimationController(cart);
    sync->SetAnimationBeginFrameName(cartStart, cartEnd);
    VivireDirodizController* puzzle = Puzzle();
    if (view) sync->LoadDataForAnimation(CartSetFor(*view), animation, true, puzzle ? puzzle->CustomMirrorAnimations() : nullptr);
    return sync;
}

// ---- Setting up ----

void MirrorLevel2::Init() {
    MirrorLevel::Init();
    // Emptied before ConfigureShards and InitFirstWumbelinsAndCarts, which both write keys into
    // it.
    _solutionAttributes.clear();
    ConfigureWumbelinStartLayout();
    ConfigureShards();
    InitFirstWumbelinsAndCarts();
}

void MirrorLevel2::ConfigureWumbelinStartLayout() {
    DestinationGroup* intro = _wbnIntroDestinationGroup.get();
    for (const auto& ref : _wumbelinControllers) {
        WumbelinController* view = ref.get();
        if (!view) continue;
        // Nobody is dragged in this level; the carts bring each Wumbelin to the machine.
        view->Draggable(false);
        if (intro) intro->SnapIntoPosition(view);
        view->PlayAnimation(WumbelinAnimations::FRONT34, false);
    }
}

// The picture, the flag and the callback all wait for the beam. The flag is set even if the view
// is gone by then, and it must be set before Validate, which reads it.
void MirrorLevel2::ShowAtMachine(WumbelinController* view, std::function<void()> then) {
    Ref<WumbelinController> ref = view;
    PlayFaceBeam([this, ref, then = std::move(then)] {
        if (WumbelinController* v = ref.get())
            if (MirrorShard* reflection = _leftReflectionShard.get()) reflection->InitWithDataPlatform(v->Data(), true);
        leftImageShown_ = true;
        // Filters stacked during the ride may now be tried (not while a pair's second run is due).
        if (!RunPending()) Validate();
        if (then) then();
    });
}

// Prepares both rides up front and chains them: the first member goes through to position2 at the
// machine, and the second sets off for position1 from the first ride's callback. A party of one
// simply has no second ride.
void MirrorLevel2::InitFirstWumbelinsAndCarts() {
    VivireDirodizController* puzzle = Puzzle();
    VivireDirodizCartGenerator* carts = puzzle ? puzzle->CartGenerator() : nullptr;
    WumbelinController* first = ViewAt(0);
    if (!first || !carts) return;
    auto firstRide = WBNCartSync(first, "enter_through_position2", "enter", "position2_end", carts->GetCartAtIndex(0));
    // From here on this is the index of the member waiting at position1, and WriteQueueKeys relies
    // on it to find who stands behind.
    _usedWumbelins = 1;
    WumbelinController* second = ViewAt(1);
    std::shared_ptr<CustomWumbelinAnimationSync> secondRide;
    if (second) secondRide = WBNCartSync(second, "enter_through_position1", "enter", "position1", carts->GetCartAtIndex(1));
    Ref<WumbelinController> ref = first;
    firstRide->SyncAndPlay([this, ref, secondRide] {
        ShowAtMachine(ref.get(), nullptr);
        if (secondRide) secondRide->SyncAndPlay([this] { Record(WBNLogEventType::ANIMATION_END).Send(); });
    });
    WriteQueueKeys(0);
}

// Key 7 names the member at the given index and key 8 the one at _usedWumbelins, each "." when
// there is nobody. _usedWumbelins therefore has to be advanced before this is called.
void MirrorLevel2::WriteQueueKeys(int atMachine) {
    const WumbelinController* first = ViewAt(atMachine);
    const WumbelinController* behind = ViewAt(_usedWumbelins);
    _solutionAttributes[7] = first && first->Data() ? "MATCH_WUMBELIN1_" + first->Data()->ToTraceHavenString() : ".";
    _solutionAttributes[8] = behind && behind->Data() ? "MATCH_WUMBELIN2_" + behind->Data()->ToTraceHavenString() : ".";
}

// Moves the waiting member up to the machine and brings the one after it to position1. With
// _usedWumbelins at 1, member 1 rides up, the index becomes 2 and member 2 enters. When nobody is
// waiting the callback runs at once, so a caller's chain is not left hanging.
void MirrorLevel2::QueueNextWumbelin(std::function<void()> callbackOnComplete) {
    VivireDirodizController* puzzle = Puzzle();
    VivireDirodizCartGenerator* carts = puzzle ? puzzle->CartGenerator() : nullptr;
    const int firstIndex = _usedWumbelins;
    WumbelinController* first = ViewAt(firstIndex);
    if (!first || !carts) {
        if (callbackOnComplete) callbackOnComplete();
        return;
    }
    auto firstRide = WBNCartSync(first, "position1_through_position2", "position1", "position2_end",
                                 carts->GetCartAtIndex(firstIndex));
    ++_usedWumbelins;
    std::shared_ptr<CustomWumbelinAnimationSync> nextRide;
    if (WumbelinController* next = ViewAt(_usedWumbelins))
        nextRide = WBNCartSync(next, "enter_through_position1", "enter", "position1", carts->GetCartAtIndex(_usedWumbelins));
    // Blocks the lever while the rider is under way, since Validate refuses until ShowAtMachine
    // sets the flag again.
    leftImageShown_ = false;
    // Has to be read before the callback is moved into the lambda below, as a moved-from function
    // can no longer be relied on for this test.
    const bool rewriteKeys = !callbackOnComplete;
    Ref<WumbelinController> ref = first;
    firstRide->SyncAndPlay([this, ref, nextRide, callback = std::move(callbackOnComplete)] {
        ShowAtMachine(ref.get(), callback);
        if (nextRide) nextRide->SyncAndPlay(nullptr);
    });
    if (rewriteKeys) WriteQueueKeys(firstIndex);
}

// ---- The filters ----

std::vector<MirrorShard*> MirrorLevel2::MakeFilterShards() {
    const std::vector<MirrorShard*> made = MakeShards(
        SHARD_COUNT, true, [this](MirrorShard* s) { OnShardPickedUp(s); },
        [this](MirrorShard* s, DropTargetController* t) { OnShardDropped(s, t); });
    // Kept in the order they were made, so that entry i is the shard that shows
    // generated_.filters[i]; DescribeFilters depends on that.
    filterShards_.assign(made.begin(), made.end());
    return made;
}

// Stops at the shorter of the two lists. Without a puzzle the data, keys and overlay are still
// set, but nothing is laid out or logged.
void MirrorLevel2::ApplyFilters(const std::vector<MirrorShard*>& shards) {
    for (std::size_t i = 0; i < shards.size() && i < generated_.filters.size(); ++i) {
        const mirror::Filter& f = generated_.filters[i];
        shards[i]->InitWithData(std::make_shared<Wumbelin>(f.picture), true);
        if (f.cycling != WumbelinAttributes::NONE) shards[i]->StartCyclingAttribute(f.cycling, -1);
    }
    const std::vector<std::string> keys = generated_.FilterKeys();
    // The attribute keys start at 1 while the list starts at 0, so the first filter key lands in
    // slot 1.
    for (std::size_t k = 0; k < keys.size(); ++k) _solutionAttributes[static_cast<int>(k) + 1] = keys[k];
    if (DebugText* text = DebugText::Instance()) text->SetText(generated_.DebugText());
    if (!Puzzle()) return;
    LayOutWall();
    DescribeFilters();
}

void MirrorLevel2::DescribeFilters() const {
    // Where each filter of the solution lies, for a developer (and a scenario script) to find it.
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->ShowDebugContent) return;
    for (std::size_t i = 0; i < filterShards_.size(); ++i) {
        const MirrorShard* shard = filterShards_[i].get();
        if (!shard) continue;
        const int a = generated_.a, b = generated_.b;
        const int k = static_cast<int>(i);
        // The filters lie in blocks: the first a belong to the left, the next b to the right and
        // the rest are decoys. With a = 2 and b = 1, index 1 is "left 2 of 2", index 2 is "right 1
        // of 1" and index 3 a decoy.
        const std::string role = k < a ? "left " + std::to_string(k + 1) + " of " + std::to_string(a)
                                 : k < a + b ? "right " + std::to_string(k - a + 1) + " of " + std::to_string(b)
                                             : std::string("decoy");
        const Vector3 at = shard->transform()->position();
        Log::Info("Vivire Dirodiz filter " + GetTraceHavenFilterDescription(shard) + " (" + role + ") at (" +
                  std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")");
    }
}

void MirrorLevel2::ConfigureShards() {
    const std::vector<MirrorShard*> shards = MakeFilterShards();
    // Chosen by the carts sent, not by who has arrived, so during a reset the filters can be made
    // while their Wumbelin is still riding up.
    const WumbelinController* view = ViewAt(AtMachine());
    // With nobody at the machine the filters are made for a default Wumbelin.
    const Wumbelin creature = view && view->Data() ? *view->Data() : Wumbelin();
    generated_ = mirror::MakeLevel2Filters(creature, Own());
    if (MirrorShard* right = _rightReflectionShard.get())
        right->InitWithDataPlatform(std::make_shared<Wumbelin>(generated_.rightImage), true);
    _solutionAttributes[9] = "MATCH_IMAGE2_" + generated_.rightImage.ToTraceHavenString();
    _solutionAttributes[10] = ".";
    ApplyFilters(shards);
    LogRefreshWall();
}

// Returns the values without their keys, in the order the container walks them.
std::vector<std::string> MirrorLevel2::StartData() {
    std::vector<std::string> data;
    for (const auto& [key, value] : _solutionAttributes) data.push_back(value);
    return data;
}

// ---- The lever ----

void MirrorLevel2::Validate() {
    // One filter on either side is enough; the other stack may stay empty.
    const bool stacked = (_leftDropTargets && _leftDropTargets->Count() > 0) ||
                         (_rightDropTargets && _rightDropTargets->Count() > 0);
    OfferLever(stacked && leftImageShown_);
}

// Starts from the reflection and adds the stacked shards in the order Shards gives them. If
// filtering yields no picture, a default Wumbelin stands in.
Wumbelin MirrorLevel2::LeftThroughStack(MirrorShard* leftHead) const {
    std::vector<MultipartBodyController*> bodies{leftHead};
    if (_leftDropTargets)
        for (MirrorShard* s : _leftDropTargets->Shards()) bodies.push_back(s);
    return FilterWumbelinList(bodies).value_or(Wumbelin());
}

// Works as on the left, with the stack taken forwards; the reversal of level 1's right filters
// does not apply here.
Wumbelin MirrorLevel2::RightThroughStack(MirrorShard* rightHead) const {
    std::vector<MultipartBodyController*> bodies{rightHead};
    if (_rightDropTargets)
        for (MirrorShard* s : _rightDropTargets->Shards()) bodies.push_back(s);
    return FilterWumbelinList(bodies).value_or(Wumbelin());
}

void MirrorLevel2::Submit() {
    WumbelinController* view = ViewAt(AtMachine());
    if (!view || RunsStopped()) {
        Log::Warning("Vivire Dirodiz: the lever was pulled with nobody at the machine; nothing runs");
        return;
    }
    // The picture comes from the reflection, not from the view, so the reflection must have been
    // filled first. Validate sees to that by waiting for leftImageShown_.
    const Wumbelin left = LeftThroughStack(_leftReflectionShard.get());
    const Wumbelin right = RightThroughStack(_rightReflectionShard.get());
    LogPullLever(left, right);
    RunMachine(view, left, right);
}

// Locks the filters and marks the puzzle busy for the length of the run; CartRideEnded lifts the
// busy mark again.
void MirrorLevel2::PostSubmit() {
    VivireDirodizController* puzzle = Puzzle();
    if (!puzzle) return;
    for (const Ref<MirrorShard>& shard : puzzle->MirrorShards())
        if (shard) shard->Draggable(false);
    puzzle->IsPuzzleBusy(true);
    if (MirrorCrystalController* crystal = puzzle->CrystalController()) crystal->PlayCrystalSparkle();
}

void MirrorLevel2::SendCartAndWumbelin(WumbelinController* view, bool wasCorrect, bool /*canReset*/) {
    Ref<WumbelinController> ref = view;
    // The prompt and the end record wait for the ride to finish. The view is held by reference and
    // looked up again at that point.
    SendCart(view, wasCorrect, [this, ref] {
        PromptToResetSwitch();
        WriteAnimationEnd(ref.get());
    });
}

void MirrorLevel2::SendCart(WumbelinController* view, bool wasCorrect, std::function<void()> rideEnded) {
    VivireDirodizController* puzzle = Puzzle();
    if (!puzzle) return;
    CountRun(view, wasCorrect);
    VivireDirodizCartGenerator* carts = puzzle->CartGenerator();
    // Read before the push below, while AtMachine still names the current rider. Swapping the two
    // steps would pick the next member's cart.
    VivireDirodizCartAnimationController* cart = carts ? carts->GetCartAtIndex(AtMachine()) : nullptr;
    // Pushed even when no cart was found, because the length of this list is what moves the turn
    // on.
    puzzle->CartsSent().push_back(cart);
    RideCart(view, wasCorrect, cart, std::move(rideEnded));
}

// Frees the puzzle for input whatever the result, and sends the Wumbelin aside only after a wrong
// run.
void MirrorLevel2::CartRideEnded(WumbelinController* view, bool wasCorrect) {
    if (view) view->PlayAnimation(WumbelinAnimations::IDLE_BOP, false);
    if (VivireDirodizController* puzzle = Puzzle()) puzzle->IsPuzzleBusy(false);
    if (!wasCorrect) StepAside(view);
}

// ---- The reset ----

void MirrorLevel2::Reset() {
    // Rebuilding the filters does not depend on the crystal, so it is started before the check
    // that may return early. The sparkle waits until the crystal is back.
    Record(WBNLogEventType::RELEASE_LEVER).Send();
    DestroyShards([this] { ConfigureShards(); });
    VivireDirodizController* puzzle = Puzzle();
    MirrorCrystalController* crystal = puzzle ? puzzle->CrystalController() : nullptr;
    if (!crystal) return;
    crystal->ResetCrystalReflection();
    crystal->ReturnCrystal([this] { SparkleAllTheCrystals(); });
}

void MirrorLevel2::DestroyShards(std::function<void()> callbackOnComplete) {
    // Cleared at once rather than in the deferred step, because QueueNextWumbelin and
    // ConfigureShards write the new keys there.
    _solutionAttributes.clear();
    // The stacks let go of their shards before the deferred step destroys them.
    for (MirrorDropTargetController* stack : {_leftDropTargets.get(), _rightDropTargets.get()})
        if (stack) {
            stack->Clear();
            stack->UseCollectionForCount(0);
        }
    if (MirrorShard* left = _leftReflectionShard.get()) left->ClearDataPlatform(nullptr, true);
    auto destroy = [this, callback = std::move(callbackOnComplete)] {
        DestroyWallShards();
        filterShards_.clear();
        // Without a callback this is a plain teardown: the shards go, but nobody is brought
        // forward.
        if (!callback) return;
        // The null callback makes QueueNextWumbelin write keys 7 and 8 itself; the callback after
        // it adds the filter keys in Reset's case.
        QueueNextWumbelin(nullptr);
        callback();
    };
    // The old filters stay until the right reflection has cleared; with no such shard the teardown
    // runs immediately.
    if (MirrorShard* right = RightReflectionShard())
        right->ClearDataPlatform(destroy, true);
    else
        destroy();
}

}  // namespace wbn
