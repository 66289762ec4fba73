#pragma once
// Vivur Izudivur: a squirrel's hotel whose doors each admit one kind of
// creature. Each column of doors admits one value of a hidden attribute, each
// row (from level 1) one value of a second and, at level 3, each hallway of a
// spot one value of a third; the first creature through a door fixes those
// values (DoorRules.h). The player drags creatures from the staging area onto
// doors. An admitted creature walks inside; a refused one falls from the
// door's platform to the ground below and costs one unit of the day, shown on
// the clock and by dusk falling. When the day is used up no more drops are
// possible; when everyone is inside the level is won. The leave arrow takes
// the guests on and leaves the others behind.
//
// Contracts beyond the frame (PuzzleController.h):
// - A level outside 0 to 3 has no hotel: the start step refuses it with
//   "Exception starting VivurIzudivur: " and the party goes back to its camp
//   (AbandonSetUp). A set-up that fails (no door grid, a spot resource that
//   cannot be made) logs "Exception in LateStart for VivurIzudivur: " and does
//   the same; either way nothing builds on the grid, no PUZZLE_START is written,
//   nobody can be dragged and the intro never plays. The module still reports
//   ready, so the camp question shows over the scene.
// - Drops are one at a time: a drop on an unbarred door switches dragging and
//   door inspection off until its sequence has ended (inside, or fallen and the
//   platform back while the day lasts). A drop on a barred door is no refusal.
// - The leave arrow comes on with the first admission and stays on; when the
//   day runs out before any admission it comes on then, so the player is never
//   stuck. Its first press plays the exit cue (always, even with sound effects
//   off, at volume 0) and exits at its end; a second press exits at once.
// - At the hardest level the creatures play at the scale of that level's play
//   area (smaller, to fit 125 doors); elsewhere at full size.
#include <map>
#include <string>
#include <vector>

#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "puzzles/frame/PuzzleController.h"
#include "puzzles/vivur_izudivur/DoorGridController.h"

namespace wbn {

class ClockController;
class DoorController;
class SquirrelController;

class VivurIzudivurController : public PuzzleController {
public:
    enum class INTRO_STATE { PART_1 = 0, PART_2 = 1, DONE = 2 };
    using GAME_MODE = VivurIzudivurGameMode;

    // The creatures lying below one door column (one hallway index at level 3): the last one
    // to fall, and two earlier ones moved aside.
    struct UnderDoorSpots {
        platform::Ref<WumbelinController> under, near, far;
        bool ContainsZC(const WumbelinController* view) const;
    };

    // Where the party waits in play at one level: its slot group and drop area (with whatever
    // else belongs to that side of the scene), the squirrel's place and the creatures' scale.
    struct PlayArea {
        platform::Ref<DestinationGroup> group;
        platform::Ref<platform::GameObject> root;
        platform::Vector2 squirrelPosition{0, 0};
        float wumbelinScale = 1;
    };

    static constexpr int PICKUP_SORTING_ORDER = 100;
    static constexpr float INTRO_WUMBELIN_SCALE = 0.62f;
    static constexpr int HARDEST_LEVEL = 3;
    static constexpr const char* STAGING_AREA_NAME = "StagingArea";
    static constexpr const char* INSIDE_SORTING_LAYER = "Default";
    static constexpr const char* MUSIC = "audio/music/HotelDL4";
    static constexpr const char* DOOR_SOUND = "audio/VivurIzudivur/HOTDoor";
    static constexpr const char* CLOCK_TICK = "audio/VivurIzudivur/HOT-Clock2";
    static constexpr const char* CLOCK_END = "audio/VivurIzudivur/HOT-Clock3";
    static constexpr const char* NARRATION_FOLDER = "audio/VivurIzudivur/";
    static constexpr const char* INTRO_BACKGROUND = "VivurIzudivur/WBN_VivurIzudivur_bg_intro";
    static constexpr const char* EASY_BACKGROUND_1 = "VivurIzudivur/WBN_VivurIzudivur_easy_bg_level1";
    static constexpr const char* EASY_BACKGROUND_2 = "VivurIzudivur/WBN_VivurIzudivur_easy_bg_level2";
    static constexpr const char* HARD_BACKGROUND = "VivurIzudivur/WBN_VivurIzudivur_bg_hard";
    static constexpr const char* START_FAILURE = "Exception starting VivurIzudivur: ";
    static constexpr const char* SETUP_FAILURE = "Exception in LateStart for VivurIzudivur: ";
    static constexpr int UNDER_DOOR_GROUPS = 5;
    static constexpr int NARRATION_AT_TIME_LEFT = 3;
    static constexpr float DECISION_DELAY = 1.0f;
    static constexpr float WALK_IN_TIME = 1.0f;
    static constexpr float WALK_IN_LAYER_DELAY = 0.3f;
    static constexpr float WALK_IN_SETTLE_DELAY = 0.8f;

    // Editor-set (besides the frame's intro group).
    platform::Ref<DestinationGroup> _mainDestinationGroup;
    platform::Ref<SquirrelController> _squirrel;
    platform::Ref<DoorGridController> _doors;
    platform::Ref<ClockController> _clock;
    std::vector<int> _dayLengthPerLevel{8, 10, 10, 12};
    std::vector<PlayArea> _playAreas;  // by level

    VivurIzudivurController();
    static VivurIzudivurController* Instance();

    // ---- State, for the scene and its tests ----
    int PuzzleLevel() const { return _puzzleLevel; }
    int TimeOfDay() const { return _timeOfDay; }
    INTRO_STATE IntroState() const { return _introState; }
    bool IntroStarted() const { return introStarted_; }
    bool DraggingOn() const { return draggingOn_; }
    bool DropInProgress() const { return static_cast<bool>(_animatingDoor); }
    bool ExitMusicInProgress() const { return _exitMusicInProgress; }
    platform::GameObject* CurrentBackground() const { return _currentBackground.get(); }
    DestinationGroup* MainGroup() const { return _mainDestinationGroup.get(); }
    DoorGridController* Doors() const { return _doors.get(); }
    const std::vector<UnderDoorSpots>& UnderDoors() const { return _underDoorsSpots; }
    const std::vector<int>& BarredDoorNumbers() const { return _barredDoorNumbers; }
    const std::map<std::string, std::string>& SolutionAttributes() const { return _solutionAttributes; }
    const std::map<WumbelinAttributes, int>& TraitRepresentation() const { return _traitCounts; }
    // Creatures inside doors.
    int GuestCount() const;

    // ---- The puzzle's operations ----
    void EnableDragging(bool enabled);
    void EnableIdling();
    void RemoveFromUnderDoorsData(const WumbelinController* view);
    void OnWumbelinWalking(WumbelinController* view, bool isWalking);
    void OnWbnTweenDone();
    void StartMusic();
    void LogIntroComplete();
    void CancelIntro();
    void OnDestroy() override;

protected:
    void MakePuzzleObjects() override;
    void SetUpView(WumbelinController& view) override;
    void OnStarted() override;
    platform::Routine PostStart() override;
    std::vector<std::string> PuzzleStartData() override;
    bool PuzzleUpdate() override;
    bool DraggingAllowed() const override { return draggingOn_; }
    void OnWumbelinPickedUp(WumbelinController* view) override;
    void OnWumbelinDropped(WumbelinController* view, DropTargetController* target) override;

    void BeginExitSequence() override;
    std::vector<int> CollectLostIds() override;
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override;
    PuzzleExitValues PracticeEndValues(bool appQuit) override;

private:
    // ---- Set-up (VivurIzudivurController.cpp) ----
    bool ChooseLevel();
    void ChoosePlayArea();
    void SetUpPuzzle();
    bool InitDoors(std::string& error);
    void SetPuzzleRules();
    void CountTraitRepresentation();
    void ShowBackground(const std::string& resource);
    const char* PlayBackground() const;
    void PreparePlayBackground();
    std::map<std::string, std::string> BuildSolutionSet() const;

    // ---- Intro ----
    void PlayIntroSequence();
    void OnIntro1Done();
    void OnIntro2Done();
    void SetupPuzzleView();
    void ShowPlayBackground();
    void BeginPlay();

    // ---- Drops (VivurIzudivurDrops.cpp) ----
    void AddLocationKeys(PuzzleRecord& record, int location, const char* key, const char* barredKey) const;
    void DropOnDoor(WumbelinController* view, DoorController& door, PuzzleRecord& drop);
    PuzzleRecord DecisionRecord(WBNLogEventType type, const WumbelinController& view, const PuzzleRecord& drop,
                                int location) const;
    platform::Routine AcceptSequence(PuzzleRecord record);
    void OnDoorOpenComplete();
    platform::Routine WalkInsideDoor();
    platform::Routine RejectSequence(PuzzleRecord record);
    void MoveAsideUnderDoor(DoorController& door, WumbelinController* fallen);
    void OnRejectSequenceComplete();
    void PlayNarrationPair();
    void LogRefreshSolution();
    void PlayOneShot(const std::string& path);

    int _puzzleLevel = 0;
    int _num_rows = 5;
    int _num_cols = 5;
    bool _useHallways = false;
    int _timeOfDay = 0;
    bool _exitMusicInProgress = false;
    INTRO_STATE _introState = INTRO_STATE::PART_1;
    std::map<WumbelinAttributes, int> _traitCounts;
    platform::Ref<platform::GameObject> _currentBackground;
    // Play's background, made (hidden) with the set-up so that the switch from the intro reads no file.
    platform::Ref<platform::GameObject> _playBackground;
    platform::Ref<WumbelinController> _animatingWumbelin;
    platform::Ref<DoorController> _animatingDoor;
    std::vector<UnderDoorSpots> _underDoorsSpots;
    std::map<std::string, std::string> _solutionAttributes;
    std::vector<int> _barredDoorNumbers;

    float gameWumbelinScale_ = 1;
    bool introStarted_ = false;
    bool introLogged_ = false;
    bool draggingOn_ = false;
};

}  // namespace wbn
