#pragma once
// Level 0 of Vivire Dirodiz, and the base of level 1. The player drags one
// waiting Wumbelin onto the machine's left platform and one of eight picture
// shards from the wall onto the right platform, then pulls the lever; the run
// succeeds when the shard shows the Wumbelin's own appearance. Two shards of
// every wall copy waiting Wumbelins (one when only one waits); the others show
// appearances nobody waiting has. Each run uses up its shard; once no shard
// left matches anyone waiting, pushing the lever back builds a new wall.
//
// The last three of the party walk in (the others start in their slots; a party
// of three or fewer is placed whole); the last walker can be taken only once it
// has arrived, and its arrival writes ANIMATION_END.
#include <string>
#include <vector>

#include "core/records/WBNLogData.h"
#include "puzzles/vivire_dirodiz/MirrorLevel.h"

namespace wbn {

class DropTargetController;

class MirrorLevel0 : public MirrorLevel {
public:
    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr int SHARD_COUNT = 8;
    static constexpr int WBN_SHARD_MATCHES = 2;
    static constexpr int START_DATA_COUNT = 9;
    static constexpr const char* REARRANGE_TARGET = "RearrangeTarget";

    void Init() override;
    std::vector<std::string> StartData() override;
    void Submit() override;
    void Reset() override;
    void Validate() override;
    virtual void DestroyShards(std::function<void()> callback);
    virtual void ConfigureShards();
    virtual int CountRemainingMatches();
    bool ShouldRebuildShards();
    void ConfigureWumbelinStartLayout();

    // ---- Drag listeners ----
    void OnWumbelinPickedUp(WumbelinController* view);
    void OnWumbelinDropped(WumbelinController* view, DropTargetController* target);
    void OnShardPickedUp(MirrorShard* shard);
    void OnShardDropped(MirrorShard* shard, DropTargetController* target);

    const std::vector<std::string>& MatchForms() const { return _wbnsWithMatches; }

protected:
    // The eight shards with random pictures (the same for level 1), listening, at their depths.
    std::vector<MirrorShard*> MakeWallShards();
    void LogWumbelinDropped(WumbelinController* view, int location);
    void LogShardRecord(WBNLogEventType type, MirrorShard* shard, int location, int previousLocation);
    // The developer's view of the wall: where each shard that some waiting Wumbelin could pass with
    // stands (for the overlay and, with developer content, the log).
    void DescribeWall(const std::string& overlay);

    std::vector<std::string> _wbnsWithMatches;
    int _traceHavenPickupLocation = 0;
    int _traceHavenShardPickupLocation = 0;

private:
    void DropOnLeftPlatform(WumbelinController* view, DropTargetController* target);
    void WalkIn();
};

}  // namespace wbn
