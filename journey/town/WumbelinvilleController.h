#pragma once
// The home town (module Wumbelinville), where parties end their journey. On entry
// the travelling party arrives through the game-state service (a new town party,
// and the path's award after a perfect run); the town then shows one of four
// directional views with its award buildings, its houses and a share of the
// newest party. Arrows turn the views, a tapped building opens its plaque,
// creatures can be dragged about and jump for joy, fireworks go off, a narration
// loops, and a full town shows its end banner once.
//
// Contracts:
// - The start step does the arrival and saves only when creatures arrived; award
//   seen flags set later reach storage with the next save of the player's record.
// - Only the shown view's background exists; at most one fireworks cycle runs,
//   and turning the view cancels the pending one.
// - The narration loop never waits: a line's end starts the next on the next frame.
#include <iterator>
#include <string>
#include <vector>

#include "core/progress/WumbelinvilleState.h"
#include "core/records/WBNLogData.h"
#include "journey/town/FireworksAnimationController.h"
#include "journey/town/WumbelinvilleDirectionalView.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "shell/ModuleControllerBase.h"

namespace wbn::platform {
class Button;
}

namespace wbn {

class DataManager;
class EndGameBanner;
class PlaqueController;
class WumbelinController;
class WumbelinPool;

class WumbelinvilleController : public ModuleControllerBase {
public:
    static constexpr float CELEBRATION_MIN_TIME = 1.0f;
    static constexpr float CELEBRATION_MAX_TIME = 2.5f;
    // Seconds before the fireworks when the view shown has just revealed a building.
    static constexpr float kRevealFireworksDelay = 10;
    static constexpr int kHouseOrder[] = {2, 3, 0, 2, 0, 1, 3, 1, 1, 1, 3, 1, 3, 2, 0, 1, 2, 0, 3, 0, 3, 2, 2};

    DataManager* _dm = nullptr;
    WumbelinvilleState* _state = nullptr;

    // Set in the scene.
    platform::Ref<platform::Button> _leftButton;
    platform::Ref<platform::Button> _rightButton;
    std::vector<platform::Ref<WumbelinvilleDirectionalView>> _views;
    platform::Ref<PlaqueController> _plaque;
    std::vector<std::string> _plaqueIntros;  // game-string keys, by building id - 1
    platform::Ref<WumbelinPool> _pool;
    float _wumbelinScale = 1;
    std::vector<std::string> _incompleteNarrations;
    std::string _completeNarration;
    std::vector<std::string> _incompleteTimeouts;
    std::string _completeTimeout;
    platform::Ref<platform::GameObject> _endGameBannerContainer;
    platform::Ref<FireworksAnimationController> _fireworks;

    platform::Ref<WumbelinvilleDirectionalView> _currentView;
    std::vector<Wumbelinville_Direction> _directions{Wumbelinville_Direction::NORTH, Wumbelinville_Direction::EAST,
                                                     Wumbelinville_Direction::SOUTH, Wumbelinville_Direction::WEST};
    int _currentDirectionIndex = 0;
    int _narrationState = 0;  // 0: a narration next; 1: a time-out line next
    bool _narrationIsPlaying = true;
    double _nextCelebrationTime = 0;
    platform::Ref<EndGameBanner> _banner;
    std::vector<int> _houseAwardOrder{std::begin(kHouseOrder), std::end(kHouseOrder)};
    int NUM_HOUSES = static_cast<int>(std::size(kHouseOrder));
    FireworksSize _fireworksSize = FireworksSize::NONE;
    int newArrivalCount = 0;
    std::vector<WBNLogData> eventsToLogAfterStart;

    static WumbelinvilleController* Instance() { return _instance.get(); }
    // The creatures of the newest party on screen; empty without a town.
    static const std::vector<platform::Ref<WumbelinController>>& WumbelinControllers();

    // ---- The engine's and the shell's calls ----
    void Start() override;
    platform::Routine PostStart() override;
    void Update() override;
    void LogLocationQuit(bool appQuit) override;
    void OnDestroy() override;

    // ---- Controls ----
    void OnRightArrow();
    void OnLeftArrow();
    void BuildingSelected(WumbelinvilleBuildingController* building);

    // ---- Plaque and banner ----
    void PlaqueHasAppeared() { SetAllDraggable(false); }
    void PlaqueHasDisappeared() { SetAllDraggable(true); }
    void BannerDidAppear() { SetAllDraggable(false); }
    void BannerDidDisappear();

    // ---- Rules ----
    // The ids of the houses the population earns, in showing order.
    std::vector<int> CalculateHousesToShow();
    int ConvertDirectionIndexToLocation(int directionIndex) const;
    void DisplayDirectionalView();
    void PlayNextNarration();
    void NarrationIsDone() { _narrationIsPlaying = false; }
    void ProcessCelebration();
    void ShowEndGame();

    FireworksSize fireworksSize() const { return _fireworksSize; }
    bool FireworksPending() const { return _fireworksRoutine.IsRunning(); }

private:
    void Init();
    void MakeCreatures();
    void SplitCreaturesOverViews(const std::vector<int>& houses);
    void StartFireworks(float delay);
    platform::Routine FireworksRoutine(float delay);
    float FireworksDelay() const;
    void Turn(int step, WBNLogEventType type);
    void SetAllDraggable(bool draggable);
    WBNLogData StartRecord() const;
    std::string GameString(const std::string& key) const;

    static inline platform::Ref<WumbelinvilleController> _instance;
    std::vector<platform::Ref<WumbelinController>> _wumbelinControllers;
    platform::RoutineHandle _fireworksRoutine;
    std::vector<platform::EventToken> bannerTokens_;
    // What the town shows when it opened without a player.
    WumbelinvilleState emptyTown_;
    bool unseenBuilding_ = false;
};

}  // namespace wbn
