#pragma once
// Dovav Ozav: up to three trolls (Rezu, Zudoz, Vuzove) block the way, each
// wanting one exact entree, a pizza with a set of toppings and, from level 1
// on, a sundae with a set of toppings. The player composes entrees on the
// machine; one creature at a time carries each to the trolls, who judge it in
// their order: the one whose wish it is accepts it, the others want more or
// dislike something. Deliveries nobody accepts are counted; past the level's
// limit the trolls punch the deliverer away and it is lost. Once every active
// troll is satisfied the trolls eat and the party may leave.
//
// The puzzle stands on the frame (PuzzleController.h) with its own post-start
// routine: views, level and input off in step 1; the intro dialog in step 3
// (skipped by a press); PUZZLE_START in step 4; the walk-in, the troll intros,
// the first deliverer and the ready report when the dialog ends. Everything of
// play runs as steps on the main event sequencer, one after another.
//
// Contracts beyond the frame:
// - One deliverer at a time: it delivers until it is ejected, then the last
//   creature of the waiting line takes over. A walk to the delivery start that
//   is not needed (already there) counts as arrived at once.
// - Judging happens once the entree has landed on the rock: in troll order,
//   satisfied trolls skipped, stopping at the first that accepts. Failed
//   deliveries are counted over the whole puzzle and never reset.
// - Input stays off from the start of every completion check that finds the
//   puzzle complete or failed. Failure (too few creatures left to deliver) turns
//   the leave arrow on, so the child can go on; the ejected count as lost.
// - The wishes are dealt from generators seeded from the game's own generator
//   (so a seeded game deals the same, and two deals never mirror each other),
//   and balancing ends after a bounded number of passes.
// - The wishes go to the developer text overlay only with developer content.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Random.h"
#include "puzzles/dovav_ozav/DovavOzavEntree.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

class CustomWumbelinAnimationSync;
class DovavOzavEntreeMachineController;
class DovavOzavEntreeViewSWF;
class DovavOzavTroll;
class EventSequenceItem;
class EventSequencer;
class SlotController;

class DovavOzavController : public PuzzleController {
public:
    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr float DELIVERY_START_WALK_TIME = 0.8f;
    static constexpr int FRAME_DATA_FPS = 15;
    static constexpr int TOSS_FPS = 20;
    static constexpr const char* INTRO_AUDIO_FOLDER = "audio/DovavOzavOpen/";
    static constexpr const char* STAND_2_PATH = "pathToStand2";
    // Balancing gives up after this many passes in a row that move nothing, or this many in all.
    static constexpr int kMaxIdleBalancePasses = 32;
    static constexpr int kMaxBalancePasses = 256;
    // Draws for the level 3 pit's second topping of the richest troll before it gives up.
    static constexpr int kMaxPitDraws = 1000;

    static DovavOzavController* Instance() { return instance_.get(); }

    // ---- Fields (editor-set ones are wired by the scene builder) ----
    bool _allowPuzzleInput = false;
    platform::Event<bool> OnInputToggle;
    int _triesBeforePenalty = 6;
    int _currentTries = 0;
    int _puzzleFailureWumbelinCount = 0;
    platform::Ref<DestinationGroup> _deliveryStartDestintionGroup;
    platform::Ref<DestinationGroup> _deliveryEndDestinationGroup;
    platform::Ref<DestinationGroup> _deliveryReturnDestintionGroup;
    platform::Ref<DestinationGroup> _exitDestinationGroup;
    platform::Ref<DestinationGroup> _exitDestinationGroupForDelivery;
    platform::Ref<SlotController> rejectGroup;
    std::vector<platform::Ref<DovavOzavTroll>> _trolls;
    int _activeTrolls = 0;
    platform::Ref<DovavOzavTroll> _otherTroll;
    platform::Ref<DovavOzavEntreeMachineController> _entreeMachineController;
    platform::Ref<platform::GameObject> _rockPizzaTossStartPosition;
    platform::Ref<platform::GameObject> deliverEntreeLocation;
    platform::Ref<DovavOzavEntreeViewSWF> _workingEntree;
    platform::Ref<EventSequencer> _mainEventSequencer;
    bool hasClickedArrow = false;
    platform::Ref<WumbelinController> _currentWumbelin;
    bool isPuzzleComplete = false;
    std::vector<int> _lostWumbelins;
    bool _isPlayingIntro = false;
    platform::Ref<EventSequencer> _introSequencer;
    int _minToppings = 0;
    int _maxPizzaToppings = 0;
    int _maxSundaeToppings = 0;
    int _puzzleStartWumbelinCount = 0;
    bool _isComplete = false;
    bool _isFailed = false;
    bool _animationEndLogged = false;

    DovavOzavController();

    int RemainingWumbelins() const { return _puzzleStartWumbelinCount - static_cast<int>(_lostWumbelins.size()); }
    bool AllowPuzzleInput() const { return _allowPuzzleInput; }
    void SetAllowPuzzleInput(bool b);
    EventSequenceItem* GetESASetAllowPuzzleInput(bool b);

    // ---- Play ----
    void TriggerEntreeDelivery(DovavOzavEntreeViewSWF* view);
    EventSequencer* QueueNextWumbelin();
    EventSequencer* CheckForPuzzleComplete();
    EventSequencer* PuzzleComplete();
    EventSequencer* PuzzleFail();
    void PuzzleEnd();
    EventSequencer* GenerateTrollReactions();
    void PizzaLanded();
    void SendDeliveryWumbelin(platform::GameObject* entree);
    void ThrowToStone(platform::GameObject* entree);
    void UpdateAllPizzas(const DovavOzavEntree& entree);
    DovavOzavTroll* GetFirstAvailableTroll() const;
    DovavOzavTroll* GetLastAvailableTroll() const;
    std::shared_ptr<CustomWumbelinAnimationSync> BuildWumbelinSync(const std::string& animationName);
    std::shared_ptr<CustomWumbelinAnimationSync> BuildPizzaSync(const std::string& animationName);
    EventSequenceItem* BuildMovieClipItem(DovavOzavTroll* troll, const std::optional<std::string>& label);
    void PlayWumbelinCheer(bool playSFX);
    void StopWumbelinCheer();
    void GenerateDebugText();
    EventSequencer* BuildIntroDialogSequence(int level);
    void LerpToPosition(platform::GameObject* go, platform::Vector3 target, float speed);
    void AddToRejectPile(platform::GameObject* view, bool lerp);

    // ---- The level ----
    void PreparePuzzle();
    void StartLevel0();
    void StartLevel1();
    void StartLevel2();
    void StartLevel3();
    void ActivateTrolls(int count);
    void DeactivateTrolls();
    void AddPizzaToppings(int numberOfToppings);
    void AddSundaeToppings(int numberOfToppings);
    void BalanceToppings();
    void GenerateInitialRejectEntrees();

    // The first `_activeTrolls` trolls (those that play).
    std::vector<DovavOzavTroll*> ActiveTrolls() const;
    // "Rezu", "Zudoz" or "Vuzove", by the troll's kind; its rock's log location.
    static std::string TrollName(const DovavOzavTroll* troll);
    static int TrollRockLocation(const DovavOzavTroll* troll);

protected:
    void MakePuzzleObjects() override;
    void OnPartyTaken() override;
    void SetUpView(WumbelinController& view) override;
    platform::Routine PostStart() override;
    bool PuzzleUpdate() override;
    std::vector<std::string> PuzzleStartData() override;
    void BeginExitSequence() override;
    void OnArrowWhileLeaving() override;
    std::vector<int> CollectLostIds() override { return _lostWumbelins; }
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override { return _isComplete || _isFailed; }
    PuzzleExitValues PracticeEndValues(bool) override { return ExitValues(_lostWumbelins); }
    int QuitEjectedCount() const override { return static_cast<int>(_lostWumbelins.size()); }
    void OnDestroy() override;

private:
    void EndIntro();
    void SkipIntro();
    void OnDelivererAtStart(platform::Ref<EventSequenceItem> step);
    void OnEntreeTossed();
    void Judge(EventSequencer* reactions);
    void JudgeTries(EventSequencer* reactions);
    // The first available troll's punch, with this action on the deliverer.
    void Punch(EventSequencer* reactions, std::function<void()> onTheDeliverer);
    void Eject(EventSequencer* reactions);
    void Warn(EventSequencer* reactions);
    void PuzzleCompleteActions();
    void StartLevel(int level);
    std::vector<DovavOzavTroll*> Holders() const;
    // One deal of `n` topping bits of a kind among the holders.
    void Deal(int n, bool pizza);
    // One balancing move, if any pair allows one; false when the pass moved nothing.
    bool BalancePass(std::vector<DovavOzavTroll*>& holders, platform::RandomGenerator& rng);
    int CountWished(const std::vector<DovavOzavTroll*>& trolls) const;
    // A generator of its own for a deal, seeded from the game's generator.
    static platform::RandomGenerator DealGenerator();

    static inline platform::Ref<DovavOzavController> instance_;
    int setUpLevel_ = 0;  // the level being (or last) set up
};

}  // namespace wbn
