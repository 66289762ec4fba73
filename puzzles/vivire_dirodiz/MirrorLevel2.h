#pragma once
// Level 2 of Vivire Dirodiz, and the base of level 3. Each creature rides its
// own cart along the track: the one at the machine (track position 2) is
// tested, the next waits in its cart at position 1. The machine shows the
// tested creature's picture on the left platform and a generated picture on
// the right one; six filter shards lie on the wall (MirrorFilters makes them).
// The player stacks filters on the left and right stacks, inserting a shard
// between or around those already there, and pulls the lever: the left picture
// through the left stack and the right picture through the right stack must
// show the same appearance. Pushing the lever back clears the stacks, destroys
// the filters, moves the next creature up and makes six new filters for it.
//
// The lever is offered once a stack holds a filter and the creature at the
// machine shows on the left platform (before that the left picture would be
// nobody's).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/records/WBNLogData.h"
#include "puzzles/vivire_dirodiz/MirrorFilters.h"
#include "puzzles/vivire_dirodiz/MirrorLevel.h"

namespace wbn {

class DropTargetController;

class MirrorLevel2 : public MirrorLevel {
public:
    static constexpr int SHARD_COUNT = mirror::FILTER_COUNT;
    // A filter setting cycles when a draw of [0, 100) is above this: 29 draws in 100, not 70.
    static constexpr int CYCLING_DRAW_ABOVE = mirror::CYCLING_DRAW_ABOVE;
    static constexpr int KEY_COUNT = 10;

    void Init() override;
    std::vector<std::string> StartData() override;
    void Submit() override;
    void PostSubmit() override;
    void SendCartAndWumbelin(WumbelinController* view, bool wasCorrect, bool canReset) override;
    void Reset() override;
    void Validate() override;
    virtual void QueueNextWumbelin(std::function<void()> callbackOnComplete);
    virtual void DestroyShards(std::function<void()> callbackOnComplete);
    virtual void ConfigureShards();

    void OnShardPickedUp(MirrorShard* shard);
    void OnShardDropped(MirrorShard* shard, DropTargetController* target);
    // The research location of a shard: on a stack, or the wall.
    int GetLocationOfShard(const MirrorShard* shard) const;
    static int CountFilterDuplicates(const MirrorShard* match, const std::vector<platform::Ref<MirrorShard>>& all);
    static std::string GetTraceHavenFilterDescription(const MirrorShard* shard);

    // The filters as they were made for the creature (or pair) at the machine.
    const mirror::FilterSet& Generated() const { return generated_; }
    // The six filter shards in the generated order (left, right nearest the centre first, decoys).
    const std::vector<platform::Ref<MirrorShard>>& FilterShards() const { return filterShards_; }
    int UsedWumbelins() const { return _usedWumbelins; }
    const std::map<int, std::string>& SolutionAttributes() const { return _solutionAttributes; }
    bool LeftImageShown() const { return leftImageShown_; }

protected:
    // The cart ride of a creature (its own cart) from where it stands.
    std::shared_ptr<CustomWumbelinAnimationSync> WBNCartSync(WumbelinController* view, const std::string& animation,
                                                             const std::string& cartStart, const std::string& cartEnd,
                                                             VivireDirodizCartAnimationController* cart);
    void ConfigureWumbelinStartLayout();
    void InitFirstWumbelinsAndCarts();
    // Keys 7 and 8: the creature at the machine and the one behind it.
    void WriteQueueKeys(int atMachine);
    void CartRideEnded(WumbelinController* view, bool wasCorrect) override;
    // The face beam, then the creature's picture on the left platform, then `then`.
    void ShowAtMachine(WumbelinController* view, std::function<void()> then);
    WumbelinController* ViewAt(int index) const;
    // The six new shards, listening, at their depths, in MirrorShards.
    std::vector<MirrorShard*> MakeFilterShards();
    // Puts the generated filters on the shards, and lays the wall out.
    void ApplyFilters(const std::vector<MirrorShard*>& shards);
    // With developer content, the log says where each filter lies and what part of the solution it is.
    void DescribeFilters() const;
    // The left and right pictures through the stacks, with `leftHead` and `rightHead` in front.
    Wumbelin LeftThroughStack(MirrorShard* leftHead) const;
    Wumbelin RightThroughStack(MirrorShard* rightHead) const;
    int AtMachine() const;
    // Counts the run and sends the creature off on the cart at the machine; `rideEnded` when it arrives.
    void SendCart(WumbelinController* view, bool wasCorrect, std::function<void()> rideEnded);

    int _usedWumbelins = 0;
    std::map<int, std::string> _solutionAttributes;
    int _traceHavenPickupLocation = 0;
    mirror::FilterSet generated_;
    std::vector<platform::Ref<MirrorShard>> filterShards_;
    bool leftImageShown_ = false;

private:
    std::map<std::string, int> LocationsOn(const MirrorDropTargetController* stack) const;
    void LogFilterMoved(const MirrorShard* shard, int location, int previousLocation);
};

}  // namespace wbn
