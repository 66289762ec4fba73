#pragma once
// Vivire Dirodiz: a machine compares the picture of a Wumbelin with a picture
// the player chooses (a crystal shard; at the higher levels both seen through
// filters). The player sets up both sides and pulls the lever: when the two
// pictures show the same appearance the Wumbelin rides a cart across, else it
// smacks into the gem and is lost. Every Wumbelin gets one run. The rules of
// setting up the sides live in four level objects (MirrorLevel0 to 3); this
// root controller chooses and starts one (a party of one plays level 1), holds
// what the whole puzzle shares, forwards the lever to the level, offers the
// leave arrow and ends the puzzle.
//
// Contracts beyond the frame (PuzzleController.h):
// - The party still to be tested is the frame's party list: a Wumbelin leaves
//   it when its run starts, so "instanceID" values count among the untested.
// - The leave arrow shows exactly while no run is under way (and no second run
//   of a level-3 pair is pending) and either someone has crossed or no run is
//   left, so a puzzle in which everyone failed still lets the player go on. A
//   press while a run is under way is refused; leaving stops whatever run the
//   level still had to start, and the lever stays off.
// - The exit: the first three carts ride away (with their creatures, where they
//   crossed), those who crossed cheer, the exit cue plays (or 2 s pass with
//   sound effects off), then the exit record and the report; the lost are the
//   failed runs and everyone never tested.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

class CustomWumbelinAnimations;
class MirrorBeamsController;
class MirrorCrystalController;
class MirrorLevel;
class MirrorShard;
class MirrorSwitchController;
class VivireDirodizCartAnimationController;
class VivireDirodizCartGenerator;
class WumbelinController;

class VivireDirodizController : public PuzzleController {
public:
    static constexpr int LEVEL_COUNT = 4;
    static constexpr int EXIT_CARTS = 3;
    static constexpr float CHEER_MIN = 0.15f;
    static constexpr float CHEER_MAX = 0.4f;
    // {0}: the path level + 1.
    static constexpr const char* MUSIC_FORMAT = "audio/music/VivireDirodizL{0}a";

    using ShardTemplate = std::function<platform::GameObject*(platform::Transform*)>;

    // Editor-set.
    ShardTemplate _smallShardPrefab;
    ShardTemplate _largeShardPrefab;
    platform::Ref<MirrorSwitchController> _mirrorSwitchController;
    platform::Ref<VivireDirodizCartGenerator> _mirrorCartGenerator;
    platform::Ref<platform::GameObject> _mirrorLevelTypeA;
    platform::Ref<platform::GameObject> _mirrorLevelTypeB;
    std::vector<platform::Ref<MirrorLevel>> _mirrorLevels;  // by level, 0 to 3
    std::shared_ptr<const CustomWumbelinAnimations> _customMirrorAnimations;
    platform::Ref<MirrorCrystalController> _crystalController;
    platform::Ref<MirrorBeamsController> _beamsController;

    VivireDirodizController();
    static VivireDirodizController* Instance() { return _singleton.get(); }

    // ---- What the levels and props share ----
    PartyRecords& PuzzleWumbelins() { return _wumbelins; }
    std::vector<platform::Ref<MirrorShard>>& MirrorShards() { return _shards; }
    bool IsPuzzleBusy() const { return isPuzzleBusy; }
    void IsPuzzleBusy(bool busy) { isPuzzleBusy = busy; }
    bool IsPuzzleFinished() const { return _wumbelins.empty(); }
    bool CanExitPuzzle() const;
    int SuccessfulWumbelins() const { return _successfulWumbelins; }
    void SuccessfulWumbelins(int count) { _successfulWumbelins = count; }
    std::vector<platform::Ref<WumbelinController>>& SentWumbelinControllers() { return _successfulWumbelinControllers; }
    std::vector<platform::Ref<VivireDirodizCartAnimationController>>& CartsSent() { return _cartsSent; }
    MirrorSwitchController* Switch() const { return _mirrorSwitchController.get(); }
    VivireDirodizCartGenerator* CartGenerator() const { return _mirrorCartGenerator.get(); }
    MirrorCrystalController* CrystalController() const { return _crystalController.get(); }
    MirrorBeamsController* BeamsController() const { return _beamsController.get(); }
    std::shared_ptr<const CustomWumbelinAnimations> CustomMirrorAnimations() const;
    // A new shard from the template, under this controller's object; none without a template.
    MirrorShard* GetSmallShard();
    MirrorShard* GetLargeShard();
    void ReportLostWumbelin(const Wumbelin& record) { _lostWumbelins.push_back(record.id()); }
    const std::vector<int>& LostWumbelins() const { return _lostWumbelins; }
    void PlayWumbelinCheer(bool playSFX);
    void StopWumbelinCheer();
    bool HasClickedArrow() const { return hasClickedArrow; }

    // ---- Instance operations ----
    MirrorLevel* CurrentLevelObject() const { return _currentLevel.get(); }
    int PlayedLevel() const { return _playedLevel; }
    void PreparePuzzle();
    void InitLevel(MirrorLevel* level);
    void OnSwitchClicked(bool isSwitchOn);
    void PuzzleComplete();

    void Awake() override;
    void OnDestroy() override;
    platform::Routine PostStart() override;

protected:
    void MakePuzzleObjects() override;
    std::vector<std::string> PuzzleStartData() override;
    bool PuzzleUpdate() override;
    void BeginExitSequence() override;
    std::vector<int> CollectLostIds() override;
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override { return IsPuzzleFinished(); }
    PuzzleExitValues PracticeEndValues(bool) override { return ExitValues({}); }
    int QuitEjectedCount() const override { return static_cast<int>(_lostWumbelins.size()); }

private:
    MirrorShard* MakeShard(const ShardTemplate& shardTemplate);
    void StopMusic();

    static inline platform::Ref<VivireDirodizController> _singleton;
    platform::Ref<MirrorLevel> _currentLevel;
    int _playedLevel = 0;
    std::vector<platform::Ref<MirrorShard>> _shards;
    std::vector<int> _lostWumbelins;
    bool hasClickedArrow = false;
    bool isPuzzleBusy = false;
    int _successfulWumbelins = 0;
    std::vector<platform::Ref<WumbelinController>> _successfulWumbelinControllers;
    std::vector<platform::Ref<VivireDirodizCartAnimationController>> _cartsSent;
    platform::EventToken switchToken_ = 0;
    platform::Ref<MirrorSwitchController> listenedSwitch_;
};

}  // namespace wbn
