/*
 * Runs the wall-and-lever round: it seats the party, fills the wall with pictures, offers the
 * lever and takes the used shard away afterwards. The drag listeners attached during setup end in
 * Validate, which offers the lever; Submit then hands both sides' pictures to RunMachine. Reset
 * removes the used shard from the puzzle's list, counts the matches that are left and, at zero,
 * goes through DestroyShards to ConfigureShards. Those steps are virtual, so level 1 changes what
 * counts as a match and how a wall is made while keeping this Reset.
 */
#include "puzzles/vivire_dirodiz/MirrorLevel0.h"

#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorWalls.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartGenerator.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"
#include "shell/DataManager.h"
#include "shell/DebugText.h"

namespace wbn {

using namespace platform;

// ---- Setting up ----

void MirrorLevel0::Init() {
    MirrorLevel::Init();
    ConfigureWumbelinStartLayout();
    ConfigureShards();
    if (VivireDirodizController* puzzle = Puzzle())
        if (VivireDirodizCartGenerator* carts = puzzle->CartGenerator()) carts->AllocateInitialCarts();
}

// Splits the party by index. With five members, 0 and 1 snap into their slots and 2 to 4 walk;
// with three or fewer the second half of the condition seats everyone.
void MirrorLevel0::ConfigureWumbelinStartLayout() {
    DestinationGroup* intro = _wbnIntroDestinationGroup.get();
    const int n = static_cast<int>(_wumbelinControllers.size());
    for (int i = 0; i < n; ++i) {
        WumbelinController* view = _wumbelinControllers[static_cast<std::size_t>(i)].get();
        if (!view) continue;
        view->Draggable(true);
        view->wumbelinPickedUp.Add([this](WumbelinController* w) { OnWumbelinPickedUp(w); });
        view->wumbelinDropped.Add([this](WumbelinController* w, DropTargetController* t) { OnWumbelinDropped(w, t); });
        if (i < n - INTRO_WALKING_WUMBELINS || n <= INTRO_WALKING_WUMBELINS) {
            if (intro) intro->SnapIntoPosition(view);
            view->PlayAnimation(WumbelinAnimations::FRONT34, false);
            continue;
        }
        // A walker taken on its way would be torn between its walk and the finger: each can be
        // taken once it has arrived, and the last one's arrival ends the walk-in.
        view->Draggable(false);
        Ref<WumbelinController> ref = view;
        const bool last = i == n - 1;
        view->wumbelinTweenComplete.Add([this, ref, last] {
            WumbelinController* w = ref.get();
            if (!w) return;
            // A walker that arrives once the arrow has been clicked stays out of reach; without a
            // puzzle there is nothing to wait for and it becomes draggable.
            w->Draggable(!Puzzle() || !Puzzle()->HasClickedArrow());
            w->ClearOnTweenCompleteEvent();
            if (last) Record(WBNLogEventType::ANIMATION_END).Send();
        });
    }
    // Starts after the loop, so that every walker already has its arrival listener. The test is
    // the opposite of the "seat everyone" case above, so a small party does not walk.
    if (intro && n > INTRO_WALKING_WUMBELINS) intro->AllWumbelinMoveIntoPositionSingleFile(1, -1, nullptr, nullptr);
}

std::vector<MirrorShard*> MirrorLevel0::MakeWallShards() {
    return MakeShards(
        SHARD_COUNT, false, [this](MirrorShard* s) { OnShardPickedUp(s); },
        [this](MirrorShard* s, DropTargetController* t) { OnShardDropped(s, t); });
}

// Builds the wall both at Init and again from Reset. The picture count requested is the shard
// count, which is why the loop can index both by i.
void MirrorLevel0::ConfigureShards() {
    const std::vector<MirrorShard*> shards = MakeWallShards();
    mirror::PictureWall pictures =
        mirror::MakePictureWall(Untested(), static_cast<int>(shards.size()), WBN_SHARD_MATCHES, Own());
    for (std::size_t i = 0; i < shards.size(); ++i)
        shards[i]->InitWithData(std::make_shared<Wumbelin>(pictures.pictures[i]), true);
    // StartData reads these forms, so it describes the wall built last.
    _wbnsWithMatches = pictures.matches;
    LayOutWall();
    DescribeWall(pictures.debugText);
    LogRefreshWall();
}

// Must follow LayOutWall, because it logs the positions the shards have by then, cut to whole
// numbers (12.9 becomes 12). The overlay is set whenever a DebugText exists; the log lines also
// need ShowDebugContent.
void MirrorLevel0::DescribeWall(const std::string& overlay) {
    if (DebugText* text = DebugText::Instance()) text->SetText(overlay);
    DataManager* dm = DataManager::Instance();
    VivireDirodizController* puzzle = Puzzle();
    if (!dm || !dm->ShowDebugContent || !puzzle) return;
    for (const Ref<MirrorShard>& ref : puzzle->MirrorShards()) {
        const MirrorShard* shard = ref.get();
        if (!shard) continue;
        const Vector3 at = shard->transform()->position();
        Log::Info("Vivire Dirodiz wall: shard " + shard->Data()->ToTraceHavenString() + " at (" +
                  std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")");
    }
}

std::vector<std::string> MirrorLevel0::StartData() {
    std::vector<std::string> data;
    // The list has nine entries however many matches the wall holds: with two, entries 1 and 2
    // name them and the other seven are ".". k starts at 1 for the key's number, hence the k - 1
    // index.
    for (int k = 1; k <= START_DATA_COUNT; ++k)
        data.push_back(k <= static_cast<int>(_wbnsWithMatches.size())
                           ? "MATCH_WUMBELIN" + std::to_string(k) + "_" + _wbnsWithMatches[static_cast<std::size_t>(k - 1)]
                           : ".");
    return data;
}

// ---- The lever ----

void MirrorLevel0::Validate() {
    const DestinationGroup* left = _leftDroppedGroup.get();
    const DestinationGroup* right = _rightDroppedGroup.get();
    OfferLever(left && right && left->CountFilledSlots() == 1 && right->CountFilledSlots() == 1);
}

// Needs a picture from each side and the Wumbelin itself, since RunMachine takes the view as well
// as the pictures. The cast gives null if the first body on the left is not a Wumbelin, and the
// pull is then ignored.
void MirrorLevel0::Submit() {
    const std::optional<Wumbelin> left = FilterDestinationGroup(_leftDroppedGroup.get());
    const std::optional<Wumbelin> right = FilterDestinationGroup(_rightDroppedGroup.get());
    auto* view = _leftDroppedGroup ? dynamic_cast<WumbelinController*>(_leftDroppedGroup->GetFirstWumbelinController())
                                   : nullptr;
    if (!left || !right || !view || RunsStopped()) {
        Log::Warning("Vivire Dirodiz: the lever was pulled without both sides set; nothing runs");
        return;
    }
    LogPullLever(*left, *right);
    RunMachine(view, *left, *right);
}

// Counts pairs, not shards: one shard that looks like two untested members adds 2. The callers
// here compare the result with zero.
int MirrorLevel0::CountRemainingMatches() {
    VivireDirodizController* puzzle = Puzzle();
    if (!puzzle) return 0;
    int count = 0;
    for (const Ref<MirrorShard>& shard : puzzle->MirrorShards())
        if (shard)
            for (const auto& record : Untested())
                if (record && Wumbelin::CheckAppearanceEquality(*shard->Data(), *record)) ++count;
    return count;
}

bool MirrorLevel0::ShouldRebuildShards() {
    VivireDirodizController* puzzle = Puzzle();
    // The count is also 0 when there is no puzzle, so the null test is what turns that case into
    // false.
    return CountRemainingMatches() == 0 && puzzle && !puzzle->IsPuzzleFinished();
}

void MirrorLevel0::Reset() {
    if (MirrorShard* reflection = _leftReflectionShard.get()) reflection->ClearDataPlatform(nullptr, true);
    VivireDirodizController* puzzle = Puzzle();
    if (DestinationGroup* right = _rightDroppedGroup.get())
        for (MultipartBodyController* body : right->GetControllersForAll()) {
            auto* shard = dynamic_cast<MirrorShard*>(body);
            if (!shard) continue;
            if (puzzle) {
                // The shard leaves the list now, although its object lives on until the clearing
                // callback destroys it. Otherwise the match count further down would still include
                // the used shard and could hold back a new wall.
                auto& shards = puzzle->MirrorShards();
                shards.erase(std::remove(shards.begin(), shards.end(), Ref<MirrorShard>(shard)), shards.end());
            }
            Ref<MirrorShard> used = shard;
            shard->ClearDataPlatform([used] {
                if (MirrorShard* s = used.get()) Destroy(s->gameObject());
            }, true);
        }
    Record(WBNLogEventType::RELEASE_LEVER).Send();
    // With nobody left untested the count is zero too, so the second test keeps a finished party
    // from getting another wall.
    if (CountRemainingMatches() == 0 && !Untested().empty()) DestroyShards([this] { ConfigureShards(); });
    MirrorLevel::Reset();
}

// Calls back at once here. Level 1's override calls back later, so work that needs the old wall
// gone belongs in the callback, not after the call.
void MirrorLevel0::DestroyShards(std::function<void()> callback) {
    DestroyWallShards();
    if (callback) callback();
}

}  // namespace wbn
