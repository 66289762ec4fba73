#pragma once
// Ravezu: every Wumbelin of the party has a durur, a forest creature whose four
// traits come from the Wumbelin's through a mapping drawn afresh each visit
// (RavezuMapping.h). The dururs sit about the scene: three on the bee branch
// by the beehive, up to five on platforms, the rest on the cliffs. The player
// drops a Wumbelin on the path; its own durur notices it, jumps down and chases
// it to the tree, and both join the branch queue (the Wumbelins on the branch,
// their dururs slot for slot beside them). Each new chase pushes the queue on
// by one slot, and the pair that reaches its last slot is kicked off the
// branch: that Wumbelin is lost. Each bee-branch durur that comes down stirs
// the hive; the last one lets the bees out, who chase every durur off the
// screen. Then the leave arrow lights: the queued Wumbelins leave one a second,
// then those who never ran, and only the kicked-off ones are reported lost.
//
// Contracts beyond the frame (PuzzleController.h):
// - One chase at a time: at most one Wumbelin is chased and one waits; a drop
//   on the path during the notice sound, or while one waits, goes back to its
//   slot. A drop on the waiting area (the rearranging target) stays where it
//   landed.
// - The two branch queues are checked when the scene is built (RavezuQueues.h):
//   equal slot counts and at least two slots at every level. Each chase shifts
//   both queues once, after the chased Wumbelin arrives before the tree and
//   before its durur takes its queue slot, and every pair that the shift
//   pushes to (or past) the Wumbelins' last slot is kicked off exactly once.
// - A level outside 0 to 3 abandons the visit at start (the party goes back to
//   its camp); an empty party gets the leave arrow once ready.
// - Every draw of the mapping comes from the puzzle's own generator, seeded
//   from the engine's, so a seed repeats a visit.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Random.h"
#include "platform/object/Routine.h"
#include "puzzles/frame/PuzzleController.h"
#include "puzzles/ravezu/Durur.h"
#include "puzzles/ravezu/RavezuMapping.h"

namespace wbn {

class CustomAnimationSync;
class CustomWumbelinAnimations;
class DururController;
class EventSequenceItem;
class EventSequencer;
class RavezuBeehiveController;
class RavezuChaseBlurController;
class SecondaryAudioSource;

class RavezuController : public PuzzleController {
public:
    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr float kRunSpeed = 1100;
    static constexpr float kWalkSpeed = 600;
    static constexpr const char* kBaseAudioPath = "audio/Ravezu/";
    static constexpr const char* kTreeSpin = "FLETreespin";
    static constexpr const char* kLastChase = "FLElastChase";
    static constexpr const char* kBranchJump = "FLEbranchjump";
    static constexpr const char* kPlatformJump = "FLEledgeJump";
    static constexpr const char* kDururLandHive = "FLEland_hive1";
    static constexpr const char* kSwarmExplosion = "FLEswarm_explosion";
    static constexpr const char* kDururNotice = "FLEnotice";  // + two digits, 01 to 25
    static constexpr int kNoticeCount = 25;
    static constexpr int BEE_BRANCH_SEATS = 3;
    static constexpr int PLATFORM_SEATS = 5;
    static constexpr float kFallbackSeconds = 10;
    static constexpr const char* KICKED_OFF_BRANCH = "Kicked_off_branch";

    std::vector<std::string> kDururHeadHits;
    std::vector<std::pair<std::string, std::string>> _ravezuWalkingSFX;

    // Editor-set (besides the frame's intro group, spawn point and drag bounds).
    std::string _ravezuPrefab = "Ravezu/DururController";
    platform::Ref<DestinationGroup> _wbnIntroSequenceGroup;
    platform::Ref<DestinationGroup> _wbnChaseEndDestination;
    platform::Ref<DestinationGroup> _wbnMoveToTreeGroup;
    platform::Ref<DestinationGroup> _wbnMoveBehindTreeGroup;
    platform::Ref<DestinationGroup> _wbnMoveForwardTreeGroup;
    platform::Ref<DestinationGroup> _wbnMoveBeforeTreeGroup;
    platform::Ref<DestinationGroup> _wbnExitGroupFromTree;
    platform::Ref<DestinationGroup> _wbnExitGroupFromIntro;
    platform::Ref<DropTargetController> _wbnPathDropTarget;
    platform::Ref<DropTargetController> _rearrangeDropTargetController;
    platform::Ref<DestinationGroup> _ravezuBeeBranchPositions;
    platform::Ref<DestinationGroup> _ravezuPlatformPositions;
    platform::Ref<DestinationGroup> _ravezuCliffPositions;
    platform::Ref<DestinationGroup> _ravezuChaseEndPosition;
    platform::Ref<DestinationGroup> _ravezuMoveToTreeGroup;
    platform::Ref<DestinationGroup> _ravezuMoveBehindTreeGroup;
    platform::Ref<DestinationGroup> _ravezuMoveForwardTreeGroup;
    platform::Ref<DestinationGroup> _ravezuMoveBeforeTreeGroup;
    platform::Ref<DestinationGroup> _ravezuRunFromBeesGroup1;
    platform::Ref<DestinationGroup> _ravezuRunFromBeesGroup2;
    platform::Ref<DestinationGroup> _ravezuRunOffScreenGroup;
    platform::Ref<RavezuBeehiveController> _beeHiveBranch;
    platform::Ref<RavezuChaseBlurController> _blurController;
    std::shared_ptr<const CustomWumbelinAnimations> _ravezuCustomAnimations;
    platform::Ref<platform::GameObject> _dururDropStart;
    int _levelTwoSlotsToRemove = 2;
    float creatureScale = 1;  // the Wumbelins' and dururs' size in this scene

    RavezuController();

    // ---- The mapping and its ravezu ----
    void PreparePuzzle();
    void StartLevel0();
    void StartLevel1();
    void StartLevel2();
    void StartLevel3();
    void BuildRavezu(int traitsToSwap, const PartyRecords& wbns);
    std::vector<int> GetUniqueRandomIntArray(std::vector<int>& array);
    const RavezuMapping& Mapping() const { return mapping_; }
    const std::vector<std::shared_ptr<Durur>>& Ravezu() const { return _ravezu; }
    const std::vector<std::string>& MappingStrings() const { return mapping_.mappingStrings; }
    const std::string& AttributeMap() const { return mapping_.attributeMap; }
    // A Wumbelin's durur (by the very record); none when it has none.
    DururController* DururOf(const Wumbelin* record) const;
    const std::vector<platform::Ref<DururController>>& DururViews() const { return dururViews_; }

    // ---- Play state, for the scene and its tests ----
    WumbelinController* CurrentWumbelin() const { return _currentWumbelin.get(); }
    DururController* CurrentDurur() const { return _currentDurur.get(); }
    WumbelinController* WaitingWumbelin() const { return _waitingWumbelin.get(); }
    bool IsPlayingRavezuSound() const { return isPlayingRavezUound; }
    const std::vector<int>& LostWumbelins() const { return _lostWumbelins; }
    bool CanProceed() const { return canProceed; }
    bool ForceArrowActive() const { return _forceArrowActive; }
    bool DoneForTraceHaven() const { return _doneForTraceHaven; }
    bool RavezuExitingScreen() const { return _ravezuExitingScreen; }
    bool HasClickedArrow() const { return hasClickedArrow; }
    // The intro has ended: the waiting party may be dragged.
    bool IntroDone() const { return introDone_; }
    int CheckForBranchDurur(DururController* durur) const;

    // ---- Operations the scene may bind ----
    void PuzzleComplete();
    void StopWumbelinCheer();
    static EventSequenceItem* GetDelay(float delay);
    static std::string BuildAudioPath(const std::string& clipName) { return kBaseAudioPath + clipName; }
    SecondaryAudioSource* PlaySound(const std::string& clipName, std::function<void()> callback = nullptr);

protected:
    void OnPartyTaken() override;
    void SetUpView(WumbelinController& view) override;
    void OnViewPlaced(WumbelinController& view) override;
    void OnWalkerArrived(WumbelinController& view) override;
    void OnIntroWalkEnded() override;
    void BeforeReady() override;
    std::vector<std::string> PuzzleStartData() override;
    void OnPuzzleStarted() override;
    bool PuzzleUpdate() override;
    bool DraggingAllowed() const override { return introDone_ && !_ravezuExitingScreen; }
    void OnWumbelinPickedUp(WumbelinController* wc) override;
    void OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) override;

    void BeginExitSequence() override;
    void OnArrowWhileLeaving() override;
    std::vector<int> CollectLostIds() override { return _lostWumbelins; }
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override { return _doneForTraceHaven; }
    PuzzleExitValues PracticeEndValues(bool appQuit) override;
    int QuitEjectedCount() const override { return static_cast<int>(_lostWumbelins.size()); }

private:
    // ---- Set-up (RavezuSetUp.cpp) ----
    void PlaceRavezu();
    void DoIntroSequence();
    void AllowDragging();
    static void SortByHeight(WumbelinController& view);

    // ---- Drops and chases (RavezuChase.cpp) ----
    void ReturnDroppedWumbelin(WumbelinController* wc);
    void InitChaseScene(WumbelinController* wc);
    void OnNoticeEnded(platform::Ref<WumbelinController> wc);
    // The frame-data animations: the scene's, else the module's shared asset.
    std::shared_ptr<const CustomWumbelinAnimations> AnimationData() const;
    void RunDururAnimation(DururController* durur, const std::string& animation, std::function<void()> then);
    void RunWumbelinAnimation(WumbelinController* wc, const std::string& animation, std::function<void()> then);
    void GetDururJumpSync(int positionOnBranch, DururController* currentDurur, std::function<void()> then);
    void PlayLanding();
    void PlayLandingFinal();
    void DoGroundChase();
    void TreeRouteWumbelin();
    void TreeRouteDurur();
    void SpinBehindTree();
    void FinishChaseWumbelin();
    void FinishChaseDurur();
    void ChaseComplete();
    void PrepareNextChase();
    void ShiftEndGroups();
    void KickOff(WumbelinController* w, DururController* f);
    void PlayWalkingSound(const std::string& clipName);
    void PlayWumbelinCheer(bool playSFX);

    // ---- The bees and the end (RavezuBees.cpp) ----
    void MoveRavezuOffScreen();
    void JumpAllOff(const platform::Ref<DestinationGroup>& seats);
    void DoGroundChaseFinal();
    void RavezuAllRunOffScreen();
    void LevelSucceed();
    platform::Routine ArrowFallback();
    platform::Routine RemoveWumbelinsFromTree();
    void SendRemainingIntroGroupToExit();

    // The body takes the group's next free slot and walks there; a body already there arrives at once.
    static void WalkToNextSlot(DestinationGroup* group, MultipartBodyController* body);
    static void Arrive(MultipartBodyController* body);
    PuzzleRecord DururRecord(WBNLogEventType type, const DururController& durur) const;
    void RemoveRecord(const Wumbelin* w, const Durur* d);

    platform::RandomGenerator rand;
    RavezuMapping mapping_;
    std::vector<std::shared_ptr<Durur>> _ravezu;
    std::vector<platform::Ref<DururController>> dururViews_;  // in party order
    std::map<const Wumbelin*, platform::Ref<DururController>> _wbnDururMatch;

    platform::Ref<WumbelinController> _currentWumbelin;
    platform::Ref<DururController> _currentDurur;
    platform::Ref<WumbelinController> _waitingWumbelin;
    bool isPlayingRavezUound = false;
    std::vector<int> _lostWumbelins;
    platform::Ref<SecondaryAudioSource> _lastWalkingSrc;
    platform::Ref<EventSequencer> _mainEventSequencer;
    bool hasClickedArrow = false;
    bool canProceed = false;
    bool _forceArrowActive = false;
    bool _doneForTraceHaven = false;
    bool _ravezuExitingScreen = false;

    bool introDone_ = false;
    bool levelValid_ = true;
    bool arrowShown_ = false;
    // The chase into a queue that holds someone: the queue shifts when the Wumbelin arrives before
    // the tree; a durur that arrives first waits for it before it takes its slot.
    bool shiftPending_ = false;
    bool dururWaitsForShift_ = false;
};

}  // namespace wbn
