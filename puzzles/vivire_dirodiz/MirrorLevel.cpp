/*
 * Gives the mirror machine's levels their common steps: it turns untested records into creature
 * views in a waiting line, makes and lays out shards, composes a side's picture, writes the
 * verdict records and works the lever. The singleton puzzle controller owns the machine's parts,
 * so these steps look them up at each call and pass over a part that is absent. The wall lives in
 * the puzzle's shard list: MakeShards fills it, LayOutWall shuffles and places it,
 * DestroyWallShards empties it. Reset clears both sides before the crystal returns, and the
 * sparkle follows through a callback.
 */
#include "puzzles/vivire_dirodiz/MirrorLevel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/util/ListEx.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorBeamsController.h"
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSwitchController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"

namespace wbn {

using namespace platform;

void MirrorLevel::RightReflectionShard(MirrorShard* shard) { rightReflection_ = shard; }

VivireDirodizController* MirrorLevel::Puzzle() const { return VivireDirodizController::Instance(); }

PartyRecords& MirrorLevel::Untested() const {
    // With no puzzle, callers get this shared empty list, so they can loop over or count the
    // creatures without a null test.
    static PartyRecords none;
    VivireDirodizController* puzzle = Puzzle();
    return puzzle ? puzzle->PuzzleWumbelins() : none;
}

PuzzleRecord MirrorLevel::Record(WBNLogEventType type) const { return PuzzleRecord(type, Untested()); }

std::string MirrorLevel::CartSetFor(const WumbelinController& view) {
    const auto data = view.Data();
    const int feet = data ? data->feet() : 0;
    // Feet index row 3 of the trait names. Values outside 0 to 4, like a view without data, take
    // entry 0, so a feet value of 7 yields the same set name as 0.
    const char* name = feet >= 0 && feet < 5 ? Wumbelin::TRAIT_NAMES[3][feet] : Wumbelin::TRAIT_NAMES[3][0];
    return std::string(CART_SET_PREFIX) + name;
}

RandomGenerator& MirrorLevel::Own() {
    // Each call reseeds the one generator, including for a caller still holding the reference from
    // an earlier call. Keep the reference for a batch of draws instead of calling again for each.
    own_.Seed(Random::Shared().Next());
    return own_;
}

// ---- Setting up ----

void MirrorLevel::Init() {
    // Woken together once built and wired, as when the scene built them.
    if (buildOwnShards) Engine::Require().BuildTogether(std::exchange(buildOwnShards, nullptr));
    // Must come after the build above, which wires these fields. The two statics are shared by all
    // levels, so they point at the shards of the level initialised last.
    leftReflection_ = _leftReflectionShard;
    rightReflection_ = _rightReflectionShard;
    LoadWumbelins();
    for (MirrorDropTargetController* side : {_leftDropTargets.get(), _rightDropTargets.get()})
        if (side) side->PlayCrystalVisual();
    if (VivireDirodizController* puzzle = Puzzle())
        if (MirrorCrystalController* crystal = puzzle->CrystalController()) crystal->PlayFirstDrop();
}

void MirrorLevel::LoadWumbelins() {
    _wumbelinControllers.clear();
    const Vector3 spawn = _wumbelinSpawnPoint ? _wumbelinSpawnPoint->transform()->position() : transform()->position();
    for (const auto& record : Untested()) {
        WumbelinController* view = WumbelinController::InstantiateNewController();
        if (!view) {
            Log::Error("A Wumbelin view could not be made for Vivire Dirodiz");
            // The record stays in the untested list without a view, so an index into the views
            // need not match one into the records.
            continue;
        }
        view->transform()->SetParent(transform());
        view->transform()->SetPosition(spawn);
        view->transform()->localScale = {_wumbelinScale, _wumbelinScale, 1};
        view->InitWithData(record, true);
        if (DestinationGroup* intro = _wbnIntroDestinationGroup.get()) intro->AddToNextAvailable(view);
        _wumbelinControllers.push_back(view);
    }
    DepthSortIntroGroup();
}

void MirrorLevel::DepthSortIntroGroup() {
    DestinationGroup* intro = _wbnIntroDestinationGroup.get();
    if (!intro) return;
    // Every occupant, gaps or not: a walk over the first (filled count) slots would miss the last ones.
    for (MultipartBodyController* body : intro->GetControllersForAll()) {
        Transform* t = body->transform();
        // Truncates toward zero: x 3.27 gives order 32, x -1.58 gives -15. Creatures further right
        // therefore draw with a higher order.
        const int order = static_cast<int>(std::trunc(t->position().x * 10));
        body->SetSortingOrder(order, true);
        // Whole-number division, so depth moves in steps of one per 100 orders: order 250 gives z
        // -2, while orders -99 to 99 share z 0.
        t->localPosition.z = static_cast<float>(-order / 100);
    }
}

// ---- Records ----

void MirrorLevel::LogRefreshWall() {
    // A wall refreshed before the start record is written leaves no record, as the start record
    // will carry the wall's data itself.
    if (!_puzzleStartLogged) return;
    PuzzleRecord record = Record(WBNLogEventType::REFRESH_WALL);
    const std::vector<std::string> data = StartData();
    // Keys count from 1: data[0] goes under "Data1".
    for (std::size_t i = 0; i < data.size(); ++i) record.Set("Data" + std::to_string(i + 1), data[i]);
    record.Send();
}

void MirrorLevel::LogMirrorAcceptReject(WumbelinController* view, const Wumbelin& left, const Wumbelin& right) {
    if (!view) return;
    const int lever = static_cast<int>(WBNLogLocation::LEVER);
    if (mirror::PicturesMatch(left, right)) {
        Record(WBNLogEventType::MIRROR_IMAGE_ACCEPTED).Creature(*view).Location(lever).Send();
        return;
    }
    // Worked out once because the rejection and the ejection below must carry the same reason.
    const std::string reason = Wumbelin::GetMismatchString(left, right, false);
    Record(WBNLogEventType::MIRROR_IMAGE_REJECTED).Creature(*view).Location(lever).Reason(reason).Send();
    Record(WBNLogEventType::WUMBELIN_EJECTED).Creature(*view).Location(lever).Reason(reason).Cohort(*view).Send();
}

void MirrorLevel::WriteAnimationEnd(WumbelinController* view) {
    if (!view || !view->Data()) return;
    PuzzleRecord record = Record(WBNLogEventType::ANIMATION_END);
    // The count is taken over the untested list as it stands at this call, so whether the creature
    // has already left that list matters. A count of 2 gives instance 3.
    record.ObjectID(*view)
        .Set("instanceID", Wumbelin::CountDuplicates(*view->Data(), Untested()) + 1)
        .Location(WBNLogLocation::LEVER);
    record.Send();
}

// ---- Composition ----

std::optional<Wumbelin> MirrorLevel::FilterWumbelinList(const std::vector<MultipartBodyController*>& bodies) {
    // The layers hold raw pointers, so this list keeps the records alive until the picture is
    // composed. Growing it moves the shared pointers but not the records they point to.
    std::vector<std::shared_ptr<Wumbelin>> keep;
    std::vector<mirror::PictureLayer> layers;
    for (MultipartBodyController* body : bodies) {
        if (!body) continue;
        keep.push_back(body->Data());
        auto* shard = dynamic_cast<MirrorShard*>(body);
        // The last flag is true for a shard anywhere and for a creature only at the bottom:
        // creature, shard, creature gives true, true, false. It tests the layers, not the bodies,
        // so a skipped empty entry does not use up the bottom place.
        layers.push_back({keep.back().get(), shard ? shard->CyclingAttribute() : WumbelinAttributes::NONE,
                          shard != nullptr || layers.empty()});
    }
    return mirror::ComposePicture(layers);
}

std::optional<Wumbelin> MirrorLevel::FilterDestinationGroup(const DestinationGroup* group) {
    if (!group) return std::nullopt;
    return FilterWumbelinList(group->GetControllersForAll());
}

// ---- The wall ----

std::vector<MirrorShard*> MirrorLevel::MakeShards(int count, bool large, std::function<void(MirrorShard*)> pickedUp,
                                                  std::function<void(MirrorShard*, DropTargetController*)> dropped) {
    VivireDirodizController* puzzle = Puzzle();
    std::vector<MirrorShard*> made;
    if (!puzzle) return made;
    // DestroyWallShards finds its shards through this list, so an old wall has to be taken down
    // before this line empties it.
    puzzle->MirrorShards().clear();
    for (int i = 0; i < count; ++i) {
        MirrorShard* shard = large ? puzzle->GetLargeShard() : puzzle->GetSmallShard();
        // Running out ends the loop early: the result can be shorter than `count`, so callers
        // should go by its size.
        if (!shard) break;
        shard->transform()->SetParent(transform(), false);
        shard->shardPickedUp.Add(pickedUp);
        shard->shardDropped.Add(dropped);
        // Spreads the shards one unit apart in depth: from a local z of 5 the first three get 5, 6
        // and 7. The result is kept in original_z for ReturnDroppedShard, since dragging and
        // slotting may change it.
        shard->transform()->localPosition.z += static_cast<float>(i);
        shard->original_z = shard->transform()->localPosition.z;
        puzzle->MirrorShards().push_back(shard);
        made.push_back(shard);
    }
    return made;
}

void MirrorLevel::LayOutWall() {
    VivireDirodizController* puzzle = Puzzle();
    DestinationGroup* wall = _shardIntroDestinationGroup.get();
    if (!puzzle) return;
    // Reorders the puzzle's own list. The vector MakeShards returned keeps the order of making, so
    // indexes into the two no longer agree.
    ListEx::Randomize(puzzle->MirrorShards());
    for (const Ref<MirrorShard>& ref : puzzle->MirrorShards()) {
        MirrorShard* shard = ref.get();
        if (!shard) continue;
        shard->FlattenImage();
        if (!wall) continue;
        wall->AddToRandomAvailable(shard);
        wall->SnapIntoPosition(shard);
    }
}

void MirrorLevel::DestroyWallShards() {
    VivireDirodizController* puzzle = Puzzle();
    if (!puzzle) return;
    auto& shards = puzzle->MirrorShards();
    while (!shards.empty()) {
        MirrorShard* shard = shards.back().get();
        // Popped before the null test, so that an empty entry still shortens the list and the loop
        // ends.
        shards.pop_back();
        if (!shard) continue;
        // The slot is given up before the object is destroyed, so the wall does not go on holding
        // a destroyed shard.
        if (DestinationGroup* wall = _shardIntroDestinationGroup.get()) wall->Remove(shard);
        Destroy(shard->gameObject());
    }
}

// ---- Returning bodies ----

void MirrorLevel::ReturnDroppedWumbelin(WumbelinController* view) {
    DestinationGroup* intro = _wbnIntroDestinationGroup.get();
    if (!view || !intro) return;
    view->MoveToDragLayer(false);
    // The old slot counts only if it exists in this group: with 5 slots, 0 to 4 are used again,
    // while -1 or 5 falls to the next free one.
    if (view->LastSlot() >= 0 && view->LastSlot() < intro->CountAllSlots())
        intro->AddToSlot(view, view->LastSlot());
    else
        intro->AddToNextAvailable(view);
    intro->SnapIntoPosition(view);
    view->PlayAnimation(WumbelinAnimations::IDLE_BOP, false);
    intro->SetAllDraggable(true);
}

void MirrorLevel::ReturnDroppedShard(MirrorShard* shard) {
    DestinationGroup* wall = _shardIntroDestinationGroup.get();
    if (!shard || !wall) return;
    shard->MoveToDragLayer(false);
    // Same slot test as for creatures, but the fallback is a random free slot, in keeping with the
    // shuffled wall.
    if (shard->LastSlot() >= 0 && shard->LastSlot() < wall->CountAllSlots())
        wall->AddToSlot(shard, shard->LastSlot());
    else
        wall->AddToRandomAvailable(shard);
    wall->SnapIntoPosition(shard);
    wall->SetAllDraggable(true);
    // Set last, after the shard has been slotted and snapped, so that it ends at the depth
    // MakeShards gave it.
    shard->transform()->localPosition.z = shard->original_z;
}

// ---- The lever ----

void MirrorLevel::OfferLever(bool ready) {
    if (ready) {
        SwitchEnable();
        SwitchPromptToStart();
        return;
    }
    SwitchDisable();
    SwitchRemoveHighlight();
}

void MirrorLevel::SwitchEnable() {
    VivireDirodizController* puzzle = Puzzle();
    // Once the player has asked to leave, no run may start.
    if (_runsStopped || (puzzle && puzzle->HasClickedArrow())) return;
    if (MirrorSwitchController* lever = puzzle ? puzzle->Switch() : nullptr) lever->IsEnabled(true);
}

// Unlike enabling, this has no test for a leaving player: the lever can be taken away at any time.
void MirrorLevel::SwitchDisable() {
    if (VivireDirodizController* puzzle = Puzzle())
        if (MirrorSwitchController* lever = puzzle->Switch()) lever->IsEnabled(false);
}

void MirrorLevel::SwitchPromptToStart() {
    if (_runsStopped) return;
    if (VivireDirodizController* puzzle = Puzzle())
        if (MirrorSwitchController* lever = puzzle->Switch()) lever->PromptToSwitch();
}

void MirrorLevel::SwitchPromptToReset() {
    if (_runsStopped) return;
    if (VivireDirodizController* puzzle = Puzzle())
        if (MirrorSwitchController* lever = puzzle->Switch()) lever->PromptToReset();
}

void MirrorLevel::SwitchRemoveHighlight() {
    if (VivireDirodizController* puzzle = Puzzle())
        if (MirrorSwitchController* lever = puzzle->Switch()) lever->RemoveHighlight();
}

void MirrorLevel::PromptToResetSwitch() {
    // After the last creature there is no next run to prepare, so the lever is not offered for a
    // reset.
    if (Untested().empty()) return;
    SwitchEnable();
    SwitchPromptToReset();
}

// ---- The reset ----

void MirrorLevel::Reset() {
    for (DestinationGroup* g : {_wbnIntroDestinationGroup.get(), _shardIntroDestinationGroup.get()})
        if (g) g->SetAllDraggable(true);
    // The sides are emptied even when there is no crystal; the return and the sparkle below are
    // then skipped.
    for (DestinationGroup* g : {_rightDroppedGroup.get(), _leftDroppedGroup.get()})
        if (g) g->RemoveAll();
    Log::Info("Reset");
    VivireDirodizController* puzzle = Puzzle();
    MirrorCrystalController* crystal = puzzle ? puzzle->CrystalController() : nullptr;
    if (!crystal) return;
    crystal->ResetCrystalReflection();
    // The callback holds this level by plain pointer, so the level must still exist when the
    // crystal calls it.
    crystal->ReturnCrystal([this] { SparkleAllTheCrystals(); });
}

void MirrorLevel::SparkleAllTheCrystals() {
    if (VivireDirodizController* puzzle = Puzzle())
        if (MirrorCrystalController* crystal = puzzle->CrystalController()) crystal->PlayCrystalSparkle();
    for (MirrorDropTargetController* side : {_leftDropTargets.get(), _rightDropTargets.get()})
        if (side) side->PlayCrystalVisual();
}

void MirrorLevel::PlayFaceBeam(std::function<void()> callback) {
    VivireDirodizController* puzzle = Puzzle();
    if (MirrorBeamsController* beams = puzzle ? puzzle->BeamsController() : nullptr) {
        beams->PlayFaceBeamAnimation(std::move(callback));
        return;
    }
    // Without beams the callback runs at once, so that the steps waiting on the animation still
    // happen.
    if (callback) callback();
}

}  // namespace wbn
