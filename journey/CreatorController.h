#pragma once
// The home isle's module controller, the creator: the player designs new
// Wumbelins one attribute at a time on the design panel, rolls dice for one or
// for a whole party, lines the party up on the grid, can drop one back into the
// cave, and sends the party off: the first of the grid walks to the boat, the
// party is registered and saved as the creator party, and the journey breaks
// camp onto path 0. Without a current player it hosts the player screens until
// one is created or chosen. Every player action hands a research record to the
// shell's log hook.
//
// Contracts:
// - The creation (the Wumbelin being designed) is never registered; the grid's
//   Wumbelins hold the very records the registry keeps once they are saved.
// - The party is the grid, the Wumbelin a make has sent out of the cave that
//   has not reached the grid yet, and the dice Wumbelins still to come. No input
//   puts more than MAX_GROUP_SIZE into it, and only one dice roll spawns at a time.
// - The departure happens once: a second go (a double tap, the exit cue ending
//   after a second press) does nothing.
// - Waiting Wumbelins of the creator party that do not fit on the grid stay in
//   the creator party; they stay on the isle when the grid departs.
// - A party still travelling when the creator opens (a journey ended during the
//   departure) goes back to its camp first, so it stands on the grid again.
#include <memory>
#include <string>
#include <vector>

#include "core/records/WBNLogData.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "shell/ModuleControllerBase.h"
#include "shell/UserManagementController.h"

namespace wbn {

class AttributeGroup;
class DataManager;
class DestinationGroup;
class DialogBoxController;
class DropTargetController;
class WumbelinController;
class WumbelinPool;

class CreatorController : public ModuleControllerBase {
public:
    // ---- Set in the scene ----
    platform::Ref<AttributeGroup> _hairGroup, _eyesGroup, _noseGroup, _feetGroup;
    // The preview: the four part images, and (ours) the body they stand on and the nose's outline.
    platform::Ref<platform::Image> _hair, _eyes, _nose, _feet;
    platform::Ref<platform::Image> _body, _noseBehind;
    platform::Ref<platform::Text> _name;
    platform::Ref<platform::Button> _arrowButton;
    platform::Ref<platform::Button> _cannotCreateButton;
    platform::Ref<platform::Button> _nameButton;
    platform::Ref<platform::Button> _randomAllButton;
    platform::Ref<platform::Image> _randomAllActiveIcon, _randomAllInactiveIcon;
    platform::Ref<WumbelinPool> _wumbelinPool;
    platform::Ref<platform::GameObject> _spawnPoint;
    platform::Ref<DestinationGroup> _destinationGroup;
    platform::Ref<DestinationGroup> _boatDestination;

    int MAX_GROUP_SIZE = 16;
    static constexpr int kFullGroup = 16;
    static constexpr double kSpawnWait = 0.1;
    static constexpr double kSpawnPause = 1.45;
    static constexpr const char* kMusic = "audio/music/WumbelinIsle";
    static constexpr const char* kExitCue = "audio/sfx/ExitEQ";

    // ---- The engine's and the module base's calls ----
    void Start() override;
    platform::Routine PostStart() override;
    void OnDestroy() override;
    void LogLocationQuit(bool appQuit) override;

    // ---- Controls of the scene ----
    void OnHairChanged(int newValue);
    void OnEyesChanged(int newValue);
    void OnNoseChanged(int newValue);
    void OnFeetChanged(int newValue);
    void OnArrowClick();
    void OnCannotCreateArrowClick();
    void OnNameClick();
    void OnRandomClick();
    void OnRandomAllClick();

    // ---- Grid Wumbelins' events ----
    void OnWumbelinPickedUp(WumbelinController* wc);
    void OnWumbelinDropped(WumbelinController* wc, DropTargetController* dt);
    void OnWumbelinWalking(WumbelinController* wc, bool isWalking);

    // ---- The HUD, the dialog and the player screens ----
    void OnHUDArrow();
    void OnMapButton();
    void OnDialogDismiss(int buttonIndex);
    void OnNewUserCreated();
    void OnUserSelected();
    void OnUserDeleted(const std::string& deletedName);
    void OnViewIntro();
    void OnPracticeUserSelected();

    // Builds a GAME_SESSION_START record; nothing in the game calls it.
    void LogSessionStart();
    void DoTHLogin() {}
    void OnTraceHavenLogin() {}
    void OnFetchSuccess(const std::string& /*userdata*/) {}
    void OnFetchFailure(const std::string& /*reason*/) {}

    // ---- What tests and the scene read ----
    const Wumbelin& creation() const { return _currentWumbelinData; }
    // The party's size: the grid, a made Wumbelin on its way to it, and the dice Wumbelins to come.
    int PartyCount() const;
    bool arrowPressed() const { return _arrowPressed; }
    // The module is being left (by go or by the map button): no second departure.
    bool leaving() const { return leaving_; }
    int walkingCount() const { return _walkingCount; }
    bool isLoggedIn() const { return _isLoggedIn; }
    const std::vector<std::shared_ptr<Wumbelin>>& pendingRandomWumbelins() const { return _pendingRandomWumbelins; }
    // Waiting Wumbelins of the creator party that found no place on the grid.
    const std::vector<std::shared_ptr<Wumbelin>>& waitingOffGrid() const { return waitingOffGrid_; }
    DialogBoxController* creatorDialog() const { return _creatorDialog.get(); }

private:
    // ---- Set-up and the player screens ----
    void ShowUserManagement();
    void HideUserManagement();
    void LoadPlayersParty();
    void DelayedStart();
    void PlayMusic();
    void LogArrival();
    void SubscribePickers();
    void UnsubscribePickers();

    // ---- Designing ----
    void ResetCreation();
    void OnAttributeChanged(WumbelinAttributes attribute, int newValue);
    void ShowCreationOnPickers();
    void RedrawCreation(bool skipUpdateUI);
    void UpdateUIElements();
    void UpdateNameDisplay(bool show);
    int GetRandomUntakenName() const;
    WBNLogData StartAttributeChangeData(WBNLogEventType type) const;
    int CountDuplicates(const Wumbelin& z) const;
    bool IsUnique(const Wumbelin& z) const;
    bool IsMakeable(const Wumbelin& z) const;
    bool IsWumbelinCompleteAndUnique() const;
    // The records of the party as PartyCount counts them.
    std::vector<Wumbelin> PartyRecords() const;

    // ---- The grid ----
    WumbelinController* CreateWumbelin(const std::shared_ptr<Wumbelin>& z);
    void AddCreationToGrid(WumbelinController* wc, bool isFullRandomSet, bool snapToPosition);
    void AddPreviousWumbelinsToGrid();
    void RemoveWumbelin(WumbelinController* wc);
    void Subscribe(WumbelinController* wc);
    void Unsubscribe(WumbelinController* wc);
    void UnsubscribeAll();
    std::vector<WumbelinController*> GridWumbelins() const;
    platform::Routine SpawnWumbelin(std::shared_ptr<Wumbelin> z);
    platform::Routine SpawnRandomWumbelinsOverTime();
    int NextCohortNumber() const;
    void StampForTheIsle(Wumbelin& z) const;

    // ---- Saving and the departure ----
    void SaveCurrentSet();
    void ContinueWithCurrentSet();
    // The party's records in order: the grid by slot, a made one on its way, the dice ones to come.
    std::vector<std::shared_ptr<Wumbelin>> PartyMembers() const;
    bool SoundEffectsOn() const;

    void Hook(const WBNLogData& record) const;
    void Hook(WBNLogEventType type, WBNLogEventData data) const;
    void PlaySound(const std::string& name) const;

    Wumbelin _currentWumbelinData;
    std::vector<std::shared_ptr<Wumbelin>> _pendingRandomWumbelins;
    std::vector<std::shared_ptr<Wumbelin>> _previousWaitingWumbelins;
    int _walkingCount = 0;
    bool _arrowPressed = false;
    DataManager* _dm = nullptr;
    platform::Ref<DialogBoxController> _creatorDialog;
    UserManagementSubscription _umc;  // the player screens' flow while the creator awaits its outcome
    bool _isLoggedIn = false;

    // Ours: the made Wumbelins between the make and their arrival on the grid.
    std::vector<std::shared_ptr<Wumbelin>> madeOnTheWay_;
    std::vector<std::shared_ptr<Wumbelin>> waitingOffGrid_;
    bool leaving_ = false;
    platform::RoutineHandle randomSpawning_;
    platform::EventToken hudArrowToken_ = 0, hudMapToken_ = 0, dialogToken_ = 0;
    platform::EventToken pickerTokens_[4] = {0, 0, 0, 0};
    struct GridSubscription {
        platform::Ref<WumbelinController> wc;
        platform::EventToken pickedUp = 0, dropped = 0, walking = 0;
    };
    std::vector<GridSubscription> gridSubscriptions_;
};

}  // namespace wbn
