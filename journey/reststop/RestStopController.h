#pragma once
// The root controller of both rest stops, Zirovuz Arad and Zizad Adar: the
// camps in the middle of the journey. A party that reaches the end of a path
// arrives here and stands on the ground; those that should stay behind are
// dragged into the cubby wall (CubbyController), and once enough creatures
// stand on the ground the player presses one of two path arrows: the ground
// party walks off in single file and breaks camp on that path. Entered from
// the map, the scene shows the camp without arrivals or narration.
//
// Contracts:
// - The camp's party is always the ground's creatures in slot order; the
//   cubby grid holds the rest. Both change live with every accepted drop and
//   reach storage with the next save.
// - The path arrows work exactly when the ground holds the required party
//   (RestStopRules.h). Drop target i accepts drops exactly when ground slot i
//   is free, or holds the creature being dragged.
// - An exit begins at the first arrow press; from then on nothing can be
//   dragged or scrolled, a second press breaks camp at once, and camp is
//   broken once only, whichever of the cue's end, the wait or the press
//   comes first.
// - Every creature view comes from the pool and goes back to it unsubscribed.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/records/Module.h"
#include "core/records/WBNLogData.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "shell/ModuleControllerBase.h"

namespace wbn::platform {
class Button;
class SpriteRenderer;
}  // namespace wbn::platform

namespace wbn {

class CubbyController;
class DataManager;
class DestinationGroup;
class DropTargetController;
class EasterEggAnimation;
class EasterEggBase;
class RestAreaBoxController;
class RestStopState;
class SortedEntityAnimationController;
class WumbelinController;
class WumbelinPool;

class RestStopController : public ModuleControllerBase {
public:
    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr float kIntroTimeBetween = 1;
    static constexpr float kExitTimeBetween = 1;
    static constexpr float kExitWalkTime = 4;
    static constexpr float kExitWaitWithoutSound = 2;
    static constexpr const char* kExitCue = "audio/sfx/ExitEQ";
    static constexpr const char* kNarratorFolder = "audio/narrator/";
    static constexpr const char* kCubbyLayer = "Background";
    static constexpr const char* kGroundLayer = "Wumbelin";

    // Set in the scene builder.
    Module _thisRestStop = Module::ZirovuzArad;
    int _requiredPartySize = 16;
    platform::Ref<WumbelinPool> _wumbelinPool;
    platform::Ref<platform::GameObject> _wumbelinSpawnPoint;
    platform::Ref<DestinationGroup> _groundDestinationGroup;
    platform::Ref<CubbyController> _cubbyController;
    platform::Ref<platform::Button> _upperPath;
    int _upperPathId = 1;
    platform::Ref<platform::Button> _lowerPath;  // may be absent: a camp with one way on
    int _lowerPathId = 2;
    platform::Ref<DestinationGroup> _upperExitGroup;
    platform::Ref<DestinationGroup> _lowerExitGroup;
    std::vector<platform::Ref<EasterEggBase>> _easterEggs;
    platform::Ref<EasterEggAnimation> _cloudEasterEgg;
    platform::Ref<platform::SpriteRenderer> _cloudBackground;
    std::string _cloudBackgroundSortingLayer;
    int _cloudBackgroundSortingOrder = 0;
    platform::Ref<SortedEntityAnimationController> _backgroundAnimation;
    float wumbelinScale = 1;  // the creatures' size on the ground and while carried

    // The cubby wall may scroll (it asks before every scroll).
    bool scrollingAllowed = true;
    int newArrivalCount = 0;
    std::vector<std::shared_ptr<Wumbelin>> newWumbelins;
    std::vector<WBNLogData> eventsToLogAfterStart;

    // The running rest stop; none once it has gone.
    static inline platform::Ref<RestStopController> Instance;

    void Start() override;
    platform::Routine PostStart() override;
    void LogLocationQuit(bool appQuit) override;
    void OnDestroy() override;

    // ---- The scene's controls ----
    void OnUpperPath();
    void OnLowerPath();
    void IntroNarrationDone() {}

    // ---- Creatures ----
    void OnWumbelinPickedUp(WumbelinController* wumbelin);
    void OnWumbelinDropped(WumbelinController* wumbelin, DropTargetController* target);
    void GroundStragglerArrived(WumbelinController* wumbelin, bool isWalking);
    // A view from the pool showing the creature of that id, on the cubby layer; none when the id
    // has no creature or the pool has no view.
    WumbelinController* CreateWumbelinForCubby(int id);
    void ReleaseCubbyWumbelin(WumbelinController* wumbelin);

    // ---- Easter eggs and the rest-area box ----
    void OnEasterEggBegun(int id);
    void OnEasterEggCompleted(int id);
    void OnCloudEasterEggPlaying(bool playing);
    void OnRestAreaBoxButton(int index);

    // ---- What the scene shows (for tests and the developer) ----
    int RequiredPartySize() const { return _requiredPartySize; }
    bool ExitInProcess() const { return _exitInProcess; }
    int CurrentExitPath() const { return _currentExitPath; }
    int Stragglers() const { return _stragglers; }
    int StragglersArrived() const { return _stragglersArrived; }
    const std::vector<std::shared_ptr<Wumbelin>>& AllWumbelins() const { return _allWumbelins; }
    WumbelinController* DragWumbelin() const;
    // The narration the intro plays: "audio/narrator/" and a clip name, or "" for none.
    std::string GetNarrationPath() const;
    // The rest stop's research location: 175 at Zirovuz Arad, 176 at Zizad Adar.
    WBNLogLocation Location() const;

private:
    struct Subscriptions {
        platform::EventToken pickedUp = 0;
        platform::EventToken dropped = 0;
        platform::EventToken walking = 0;
    };

    // Set-up (RestStopController.cpp).
    void GroundArrival();
    void CubbySetUp();
    void EasterEggSetUp();
    void CalculateRequiredPartySize();
    void UpdatePathArrows();
    void SetPathArrowsInteractable(bool on);
    void UpdateDropTargetStates();
    void UpdateCampParty();
    WumbelinController* TakeView(const std::shared_ptr<Wumbelin>& record);
    void Subscribe(WumbelinController* wumbelin);
    void Unsubscribe(WumbelinController* wumbelin);

    // Drags (RestStopDrag.cpp).
    void SendBack(WumbelinController* wumbelin, WBNLogData& record);
    bool DropIntoCubby(WumbelinController* wumbelin, int col, int row);
    bool DropOnGround(WumbelinController* wumbelin, int slot);
    void TakeOffCurrentPlace(WumbelinController* wumbelin);

    // The intro and its records (RestStopIntro.cpp).
    void LogStartRecords();

    // The exit (RestStopExit.cpp).
    void BeginExit(int pathId);
    platform::Routine ExitRoutine();
    void BreakCampOnce();
    void HideRestAreaBox();

    // Research records (RestStopRecords.cpp).
    void Log(const WBNLogData& record) const;
    // "objectID", "instanceID", then the given keys, then "cohortID", "Wumbelin_X", "Wumbelin_Y".
    WBNLogData CreatureRecord(WBNLogEventType type, const WumbelinController& wumbelin,
                              const std::vector<std::pair<std::string, std::string>>& middle) const;
    std::string LocationText() const;
    std::string EggNumber(int id) const;

    platform::Ref<DataManager> _dm;
    RestStopState* _state = nullptr;
    std::vector<std::shared_ptr<Wumbelin>> _groundOverflow;
    std::vector<std::shared_ptr<Wumbelin>> _allWumbelins;
    platform::Ref<WumbelinController> _dragWumbelin;
    WBNLogLocation _traceHavenPickupLocation = static_cast<WBNLogLocation>(0);
    bool _exitInProcess = false;
    bool campBroken_ = false;
    bool setUp_ = false;  // the start step found the shell, a saved game and the scene's ground
    int _currentExitPath = 0;
    int _stragglers = 0;
    int _stragglersArrived = 0;
    platform::Ref<RestAreaBoxController> _restAreaBox;
    platform::EventToken restAreaBoxToken_ = 0;
    platform::EventToken cloudToken_ = 0;
    std::map<const WumbelinController*, Subscriptions> subscriptions_;
};

}  // namespace wbn
