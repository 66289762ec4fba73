#pragma once
// The base of the four rule sets of Vivire Dirodiz: what every level has (the
// waiting Wumbelins, the machine's two sides with their drop targets and
// reflection pictures), how a side's picture is composed from a creature or
// shard and the filters stacked with it (MirrorRules), and one run of the
// machine: the big beam, the crystal rising for a match or sinking for a
// mismatch, the verdict records, and the creature's cart ride across or into
// the gem. A level object is a scene component; the controller activates one
// and calls its virtual steps.
//
// One run, as the levels drive it: the level's Validate enables the lever and
// prompts when both sides are set; the pull calls Submit (both pictures, the
// PULL_LEVER record, DoMirrorAnimation, the creature leaves the untested list,
// PostSubmit makes the puzzle busy); at the beam's halfway frame the crystal
// moves, at its end the cart rides; the cart's "MoveToForeground" brings the
// creature to the front and prompts the lever back while creatures remain; the
// ride's end makes the puzzle idle; the push back calls Reset.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/WBNLogData.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Object.h"
#include "platform/object/Random.h"
#include "puzzles/frame/PuzzleRecord.h"

namespace wbn {

class CustomWumbelinAnimationSync;
class DestinationGroup;
class DropTargetController;
class MirrorDropTargetController;
class MirrorShard;
class MultipartBodyController;
class VivireDirodizCartAnimationController;
class VivireDirodizController;
class WumbelinController;

class MirrorLevel : public platform::Component {
public:
    static constexpr int FOREGROUND_ORDER = 103;
    static constexpr int FOREGROUND_FURTHER_ORDER = 120;
    static constexpr const char* FOREGROUND_LAYER = "Foreground";
    static constexpr const char* CART_SET_PREFIX = "wbn_VivireDirodiz_";

    // Editor-set.
    platform::Ref<DestinationGroup> _wbnIntroDestinationGroup;
    platform::Ref<DestinationGroup> _leftDroppedGroup;
    platform::Ref<DestinationGroup> _shardIntroDestinationGroup;
    platform::Ref<DestinationGroup> _rightDroppedGroup;
    platform::Ref<platform::GameObject> _wumbelinSpawnPoint;
    platform::Ref<MirrorDropTargetController> _leftDropTargets;
    platform::Ref<MirrorDropTargetController> _rightDropTargets;
    platform::Ref<MirrorShard> _leftReflectionShard;
    platform::Ref<MirrorShard> _rightReflectionShard;
    float _wumbelinScale = 1;  // the scene's creature size
    // Builds the shards on the level's own stands (its reflections, filters and holders) and wires
    // them to the fields above; the scene sets it and the level's Init runs it once, so that of the
    // four levels only the one played builds its shards.
    std::function<void()> buildOwnShards;

    // The reflection shards of the level in play (the stacks read them).
    static MirrorShard* LeftReflectionShard() { return leftReflection_.get(); }
    static MirrorShard* RightReflectionShard() { return rightReflection_.get(); }
    static void RightReflectionShard(MirrorShard* shard);

    // ---- The virtual steps ----
    virtual void Init();
    // "Data1", "Data2", ... of the PUZZLE_START and REFRESH_WALL records.
    virtual std::vector<std::string> StartData() { return {}; }
    // Called once the PUZZLE_START record is written.
    void PuzzleStartLogged() { _puzzleStartLogged = true; }
    virtual void LogRefreshWall();
    virtual void Submit() {}
    virtual void PostSubmit();
    virtual void PromptToResetSwitch();
    virtual void PlayFaceBeam(std::function<void()> callback);
    virtual void DoMirrorAnimation(WumbelinController* view, const Wumbelin& left, const Wumbelin& right);
    virtual void SendCartAndWumbelin(WumbelinController* view, bool wasCorrect, bool canReset);
    virtual void Reset();
    virtual void Validate() {}
    virtual void LoadWumbelins();
    virtual void SparkleAllTheCrystals();
    // The player is leaving: no further run may start.
    virtual void StopRuns() { _runsStopped = true; }
    // A run is due that the player did not start (level 3's second of a pair).
    virtual bool RunPending() const { return false; }

    // ---- Helpers ----
    // The picture of a side, from its bodies in order (empty entries skipped).
    static std::optional<Wumbelin> FilterWumbelinList(const std::vector<MultipartBodyController*>& bodies);
    static std::optional<Wumbelin> FilterDestinationGroup(const DestinationGroup* group);
    std::shared_ptr<CustomWumbelinAnimationSync> BuildWumbelinSync(WumbelinController* view, bool wasCorrect,
                                                                   int position, const std::string& cartStartLabel,
                                                                   const std::string& cartEndLabel,
                                                                   VivireDirodizCartAnimationController* cart);
    void LogMirrorAcceptReject(WumbelinController* view, const Wumbelin& left, const Wumbelin& right);
    // Every occupant of the waiting line gets the order and depth of its x.
    void DepthSortIntroGroup();
    void ReturnDroppedWumbelin(WumbelinController* view);
    void ReturnDroppedShard(MirrorShard* shard);
    void SwitchEnable();
    void SwitchDisable();
    void SwitchPromptToStart();
    void SwitchPromptToReset();
    void SwitchRemoveHighlight();

    const std::vector<platform::Ref<WumbelinController>>& WumbelinControllers() const { return _wumbelinControllers; }
    bool StartLogged() const { return _puzzleStartLogged; }
    bool RunsStopped() const { return _runsStopped; }

protected:
    VivireDirodizController* Puzzle() const;
    PartyRecords& Untested() const;
    PuzzleRecord Record(WBNLogEventType type) const;
    // The frame-data animation set of a creature's feet ("wbn_VivireDirodiz_skates").
    static std::string CartSetFor(const WumbelinController& view);
    // The end of a cart ride (the base's: IDLE_BOP, not busy, the log line, depth, the queue on).
    virtual void CartRideEnded(WumbelinController* view, bool wasCorrect);
    // The cart's listeners and the ride; `onLayerSwitch` runs at the first layer switch.
    void RideCart(WumbelinController* view, bool wasCorrect, VivireDirodizCartAnimationController* cart,
                  std::function<void()> onLayerSwitch);
    // The verdict's bookkeeping: sounds, the count, the cheer, the sent entry.
    void CountRun(WumbelinController* view, bool wasCorrect);
    void WriteAnimationEnd(WumbelinController* view);
    // A lost creature steps off the track beside the gem, so the machine is clear for the next.
    void StepAside(WumbelinController* view);
    // The run after a pull: the beam and the verdict for `view`, who leaves the untested list; then
    // PostSubmit.
    void RunMachine(WumbelinController* view, const Wumbelin& left, const Wumbelin& right);
    // The PULL_LEVER record of a run with one picture a side.
    void LogPullLever(const Wumbelin& left, const Wumbelin& right);
    // The big beam has ended on its verdict (the base's: the cart ride, which may offer the reset).
    virtual void BeamEnded(WumbelinController* view, bool correct);
    // The lever offered and prompted when `ready`, else taken away.
    void OfferLever(bool ready);

    // The level's own generator, drawn from the engine's at every call, so that a seeded start makes the
    // same walls and filters.
    platform::RandomGenerator& Own();
    // `count` new shards (the large ones of filters, or small picture shards) under the level, listening,
    // at their depths, in MirrorShards.
    std::vector<MirrorShard*> MakeShards(int count, bool large, std::function<void(MirrorShard*)> pickedUp,
                                         std::function<void(MirrorShard*, DropTargetController*)> dropped);
    // Shuffles the shards onto the wall in their flat look.
    void LayOutWall();
    // Takes every shard of MirrorShards off the wall and destroys it.
    void DestroyWallShards();

    std::vector<platform::Ref<WumbelinController>> _wumbelinControllers;
    bool _puzzleStartLogged = false;
    bool _runsStopped = false;

public:
    // Editor-set: where lost creatures stand after their ride (none: they stay where it ended).
    platform::Ref<DestinationGroup> _lostGroup;

private:
    platform::RandomGenerator own_{0};
    static inline platform::Ref<MirrorShard> leftReflection_;
    static inline platform::Ref<MirrorShard> rightReflection_;
};

}  // namespace wbn
