/*
 * Compares pictures as seen through the platform filters instead of the bare appearances.
 * LeftPictureOf and RightPictureOf stack the filters over a member or a shard, and the match
 * count, the match list and the debug text all build on them. Submit layers the real bodies in the
 * same order, so a filter order changed in one place must change in the other. The reset comes
 * from level 0 and reaches the overrides here, with the new wall waiting until the filters have
 * cleared.
 */
#include "puzzles/vivire_dirodiz/MirrorLevel1.h"

#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"
#include "puzzles/vivire_dirodiz/MirrorWalls.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"

namespace wbn {

using namespace platform;

namespace {

// Empty references come through as null entries, so the result has the same length and order as
// the filter list.
std::vector<MultipartBodyController*> Bodies(const std::vector<Ref<MirrorShard>>& shards) {
    std::vector<MultipartBodyController*> out;
    for (const auto& s : shards) out.push_back(s.get());
    return out;
}

}  // namespace

Wumbelin MirrorLevel1::LeftPictureOf(const Wumbelin& member) const {
    std::vector<mirror::PictureLayer> layers{{&member, WumbelinAttributes::NONE, false}};
    // The layers hold bare pointers, so this list keeps the filters' data alive until the picture
    // is composed. Growing the list moves the shared pointers, not the Wumbelins they point to.
    std::vector<std::shared_ptr<Wumbelin>> keep;
    for (const auto& f : _leftFilters)
        if (f) {
            keep.push_back(f->Data());
            layers.push_back({keep.back().get(), f->CyclingAttribute(), true});
        }
    return *mirror::ComposePicture(layers);
}

// Walks the filters backwards: with two of them the layers are the shard, filter 1, then filter 0,
// which puts filter 0 on top.
Wumbelin MirrorLevel1::RightPictureOf(const Wumbelin& shard) const {
    std::vector<mirror::PictureLayer> layers{{&shard}};
    std::vector<std::shared_ptr<Wumbelin>> keep;
    for (auto it = _rightFilters.rbegin(); it != _rightFilters.rend(); ++it)
        if (*it) {
            keep.push_back((*it)->Data());
            layers.push_back({keep.back().get(), (*it)->CyclingAttribute(), true});
        }
    return *mirror::ComposePicture(layers);
}

// ---- A wall with its filters ----

void MirrorLevel1::ConfigureShards() {
    // The order matters: the wall gets random pictures, then the filters get their data, then one
    // shard is overwritten with the made match. The overlay text reads the filters and the final
    // shards, so it is put together after all three.
    const std::vector<MirrorShard*> shards = MakeWallShards();
    const std::vector<Wumbelin> pictures = mirror::RandomWallPictures(Untested(), static_cast<int>(shards.size()));
    for (std::size_t i = 0; i < shards.size(); ++i) shards[i]->InitWithData(std::make_shared<Wumbelin>(pictures[i]), true);
    std::vector<const Wumbelin*> members;
    // A missing view or missing data leaves a null in its place, so that filters.target can be
    // used as an index into this list.
    for (const auto& view : _wumbelinControllers) members.push_back(view && view->Data() ? view->Data().get() : nullptr);
    const mirror::PlatformFilters filters = mirror::MakePlatformFilters(members, Own());
    for (std::size_t i = 0; i < _leftFilters.size() && i < 2; ++i)
        if (MirrorShard* f = _leftFilters[i].get()) {
            f->InitWithData(std::make_shared<Wumbelin>(filters.leftFilters[i]), true);
            f->InitWithDataPlatform(nullptr, true);
        }
    for (std::size_t i = 0; i < _rightFilters.size() && i < 2; ++i)
        if (MirrorShard* f = _rightFilters[i].get()) {
            f->InitWithData(std::make_shared<Wumbelin>(filters.rightFilters[i]), true);
            f->InitWithDataPlatform(nullptr, true);
        }
    std::string debug;
    // A negative target means there is no member to build a match for; the wall then stays random
    // and the overlay text empty.
    if (!shards.empty() && filters.target >= 0) {
        MirrorShard* copy = ListEx::GetRandomElement(shards);
        copy->InitWithData(std::make_shared<Wumbelin>(filters.image), true);
        debug = "Left: \n" + Wumbelin::GetWumbelinDescription(*members[static_cast<std::size_t>(filters.target)]) +
                "\nRight: \n";
        // Checks every shard, not just the one made to match, so random pictures that happen to
        // agree through the filters are listed too.
        for (MirrorShard* s : shards)
            if (mirror::PicturesMatch(RightPictureOf(*s->Data()), filters.targetPicture))
                debug += Wumbelin::GetWumbelinDescription(*s->Data()) + "\n";
    }
    LayOutWall();
    DescribeWall(debug);
    LogRefreshWall();
}

int MirrorLevel1::CountRemainingMatches() {
    VivireDirodizController* puzzle = Puzzle();
    if (!puzzle) return 0;
    int count = 0;
    // Both lists bound the walk, and the member is read from the views because a left picture
    // needs its data. This holds only while view i stands for untested entry i, which is why
    // Submit drops the view it has used.
    for (std::size_t i = 0; i < Untested().size() && i < _wumbelinControllers.size(); ++i) {
        const WumbelinController* view = _wumbelinControllers[i].get();
        if (!view || !view->Data()) continue;
        // Worked out once per member, as it does not depend on the shard.
        const Wumbelin left = LeftPictureOf(*view->Data());
        for (const Ref<MirrorShard>& shard : puzzle->MirrorShards())
            if (shard && mirror::PicturesMatch(left, RightPictureOf(*shard->Data()))) ++count;
    }
    return count;
}

// Walks the same pairs as CountRemainingMatches and joins them with commas, each as "w", the
// member's form, "_i" and the shard's form. The string is empty when nothing matches.
std::string MirrorLevel1::GenerateMatchList() {
    VivireDirodizController* puzzle = Puzzle();
    if (!puzzle) return "";
    std::string list;
    for (std::size_t i = 0; i < Untested().size() && i < _wumbelinControllers.size(); ++i) {
        const WumbelinController* view = _wumbelinControllers[i].get();
        if (!view || !view->Data()) continue;
        const Wumbelin left = LeftPictureOf(*view->Data());
        for (const Ref<MirrorShard>& shard : puzzle->MirrorShards()) {
            if (!shard || !mirror::PicturesMatch(left, RightPictureOf(*shard->Data()))) continue;
            if (!list.empty()) list += ",";
            list += "w" + view->Data()->ToTraceHavenString() + "_i" + shard->Data()->ToTraceHavenString();
        }
    }
    return list;
}

// A missing filter is written as "0000", so each key still has a value after its prefix.
std::string MirrorLevel1::FilterForm(const std::vector<Ref<MirrorShard>>& filters, std::size_t index) const {
    return index < filters.size() && filters[index] ? filters[index]->Data()->ToTraceHavenString() : "0000";
}

std::vector<std::string> MirrorLevel1::StartData() {
    // The numbers run against the list order: FILTER1 is left filter 1 and FILTER2 left filter 0,
    // and likewise FILTER4 and FILTER5 on the right. Number 3 is not used.
    return {GenerateMatchList(), "FILTER1_" + FilterForm(_leftFilters, 1), "FILTER2_" + FilterForm(_leftFilters, 0),
            "FILTER4_" + FilterForm(_rightFilters, 1), "FILTER5_" + FilterForm(_rightFilters, 0)};
}

// ---- The lever ----

void MirrorLevel1::Submit() {
    DestinationGroup* leftGroup = _leftDroppedGroup.get();
    DestinationGroup* rightGroup = _rightDroppedGroup.get();
    auto* view = leftGroup ? dynamic_cast<WumbelinController*>(leftGroup->GetFirstWumbelinController()) : nullptr;
    if (!view || !rightGroup || rightGroup->CountFilledSlots() == 0 || RunsStopped()) {
        Log::Warning("Vivire Dirodiz: the lever was pulled without both sides set; nothing runs");
        return;
    }
    std::vector<MultipartBodyController*> leftBodies = leftGroup->GetControllersForAll();
    for (MultipartBodyController* f : Bodies(_leftFilters)) leftBodies.push_back(f);
    std::vector<MultipartBodyController*> rightBodies = rightGroup->GetControllersForAll();
    const auto right = Bodies(_rightFilters);
    // The shard comes first, followed by the right filters in reverse, the order RightPictureOf
    // uses. Appending them forwards would let filter 1 cover filter 0 and judge the run
    // differently from the match count.
    rightBodies.insert(rightBodies.end(), right.rbegin(), right.rend());
    const Wumbelin leftPicture = *FilterWumbelinList(leftBodies);
    const Wumbelin rightPicture = *FilterWumbelinList(rightBodies);
    LogPullLever(leftPicture, rightPicture);
    RunMachine(view, leftPicture, rightPicture);
    // The views stay in step with the untested list: the wall's match counts walk the two side by side.
    _wumbelinControllers.erase(std::remove(_wumbelinControllers.begin(), _wumbelinControllers.end(), Ref<WumbelinController>(view)),
                               _wumbelinControllers.end());
}

// ---- Rebuilding ----

void MirrorLevel1::DestroyShards(std::function<void()> callback) {
    // Names level 0's version explicitly inside the callback; a plain virtual call would come back
    // to this override. The wall shards and the rebuild thus wait for the filters.
    ClearPlatformShards([this, callback = std::move(callback)] { MirrorLevel0::DestroyShards(callback); });
}

void MirrorLevel1::ClearPlatformShards(std::function<void()> callback) {
    for (const auto& f : _leftFilters)
        if (f) f->ClearDataPlatform(nullptr, true);
    for (std::size_t i = 0; i < _rightFilters.size(); ++i)
        if (MirrorShard* f = _rightFilters[i].get())
            f->ClearDataPlatform(i + 1 == _rightFilters.size() ? callback : nullptr, true);
    // With no right filters there is nothing to hang the callback on, so it runs straight away.
    if (_rightFilters.empty() && callback) callback();
}

// Sets off the effect on the puzzle's crystal, on the filters of both sides and on both drop
// target sides, skipping whatever is absent.
void MirrorLevel1::SparkleAllTheCrystals() {
    if (VivireDirodizController* puzzle = Puzzle())
        if (MirrorCrystalController* crystal = puzzle->CrystalController()) crystal->PlayCrystalSparkle();
    for (const auto* filters : {&_leftFilters, &_rightFilters})
        for (const auto& f : *filters)
            if (f) f->PlayCrystalVisual();
    for (MirrorDropTargetController* side : {_leftDropTargets.get(), _rightDropTargets.get()})
        if (side) side->PlayCrystalVisual();
}

}  // namespace wbn
