#pragma once
// The game-state service: the player list and the current player's saved
// game, the content tables, text lookups in the player's language, the sound
// settings, and the only writer of saved games. It lives in the main scene
// beside the shell and survives every scene load.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/content/MapPaths.h"
#include "core/content/ModuleLookup.h"
#include "core/records/Language.h"
#include "core/records/Module.h"
#include "core/records/PuzzleMode.h"
#include "core/save/SaveStore.h"
#include "core/save/UserNames.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "shell/SingleInstance.h"

namespace wbn {

// Held by pointer only: callers include what they use.
class Achievements;
class CaptionStrings;
class CubbyData;
class DialogBoxController;
class GameStrings;
class Hints;
class ModuleLoader;
class Names;
class TravelParty;
enum class TravelPartyType : int;
class UserData;
class WBNLogData;
class Wumbelin;

class DataManager : public SingleInstance<DataManager> {
public:
    static constexpr float SAVE_VERSION_NUMBER = SaveStore::SAVE_VERSION_NUMBER;
    static constexpr const char* PRACTICE_ONLY_USERNAME = "_practice_user";
    static constexpr const char* DEFAULT_USER_NAME = "TestUser";

    // Set in the scene builder.
    ModuleLookup _moduleLookup;
    std::shared_ptr<MapPaths> mapPaths;
    int MAX_WUMBELINS = 150;
    bool isExpandedUserVersion = false;
    // Developer content; the scene builder sets it from the build type and the command line.
    bool ShowDebugContent = true;
    Module moduleAfterIntro = Module::WumbelinIsle;

    // Loaded at start-up.
    std::shared_ptr<Hints> hints;
    std::shared_ptr<Names> names;

    DataManager();
    ~DataManager() override;
    void Awake() override;
    void OnDestroy() override;

    // Content tables and the player list; called once by the shell's start-up.
    void InitializeConstantData();
    void LoadUserNames();
    // The player's language; English while no saved game is current.
    Language CurrentLanguage() const;
    std::string GetGameString(const std::string& id) const;
    // The same in upper case, as titles and dialog buttons show it.
    std::string GetGameStringUpper(const std::string& id) const;
    std::string GetCaptionString(const std::string& filename) const;
    std::string GetSceneNameForModule(Module m) const { return _moduleLookup.GetSceneNameForModule(m); }
    const Achievements* AchievementData() const { return _achievements.get(); }

    // Players.
    std::vector<std::string> GetUserNames() const;
    bool AddNewUsername(const std::string& name);
    void SetCurrentUser(const std::string& name, bool isNewUser);
    void LoadCurrentUserData(bool isNewUser);
    const std::string& CurrentUserName() const { return _currentUserName; }
    UserData* CurrentUserData() const { return _currentUserData.get(); }
    bool IsPracticeOnlyUser() const { return _currentUserName == PRACTICE_ONLY_USERNAME; }
    void DeleteUserData(const std::string& name);
    void DeleteAllUserData();
    bool HavePlayedIntro() const { return _userNames.havePlayedIntro; }
    void SetIntroAsPlayed();
    void IntroDone();

    // Settings and modes (need a current saved game).
    void SetSFX(bool value);
    void SetMusic(bool value);
    void SetCaptions(bool value);
    void SetDebugStatus(bool value) { ShowDebugContent = value; }
    PuzzleMode CurrentPuzzleMode() const;
    void CurrentPuzzleMode(PuzzleMode mode);
    int CurrentPuzzleLevel() const;
    void CurrentPuzzleLevel(int level);
    static bool GameIsPaused();
    bool isEmbeddedStudyVersion() const { return _embeddedWebGL; }
    void isEmbeddedStudyVersion(bool v) { _embeddedWebGL = v; }

    // Saving and developer actions.
    // Writes the current player's saved game and flushes the store: false when the store did
    // not keep it (the player is told once per run; the log says why).
    bool SaveCurrentUserData();
    // What the store could not do, told to the player at start (the shell asks once the HUD is
    // there, before the story or anything else can cover it): values of a damaged store that
    // could not be read, and a store that keeps nothing (another game holds the data folder).
    void TellStoreProblems();
    // A message for the player is on screen or waits for one that is.
    bool Telling() const;
    void ResetCurrentUserData();
    void PrintCurrentUserData() const;

    // Lookups of creatures and camps.
    Wumbelin* GetWumbelinByID(int id) const;
    // One entry per id of the party, in order; none for an id without a creature.
    std::vector<Wumbelin*> GetWumbelinsInTravelParty(TravelPartyType type) const;
    CubbyData* GetCubbyWumbelinsForRestArea(Module m) const;

    const UserNames& userNames() const { return _userNames; }
    // The stored player list as the log shows it: ["Ann","Bea"].
    std::string PlayerListText() const;

    // Journey flow: parties from a camp along a map path through its puzzles to the path's end.
    // Every operation needs a current saved game; without one it warns and does nothing (or
    // returns none, an empty list, or the map).
    std::vector<int> SaveWumbelinsFromCreator(std::vector<Wumbelin>& wumbelins);
    // The same for records the caller keeps showing: the registry takes these very records, so
    // the cohorts later stamped on the party reach the creatures on screen too.
    std::vector<int> SaveWumbelinsFromCreator(const std::vector<std::shared_ptr<Wumbelin>>& wumbelins);
    // A party still travelling goes back to its start camp first.
    void BreakCamp(Module whichCamp, int newPathID);
    // The module at the path position, moved on first when asked; the path's end past the puzzles.
    Module GetNextPuzzleOnPath(bool incrementPosition);
    void MapInterstitialDone();
    // The party's creatures in journey mode (an id without a creature is left out with a
    // warning), or a fresh random set in practice mode. Never an empty entry.
    std::vector<std::shared_ptr<Wumbelin>> GetWumbelinsForPuzzle(int practiceWumbelinCount, int numIdentical);
    // A developer's practice party (appearance codes): practice puzzles get these creatures, in this
    // order, in place of random ones. Empty: random ones again.
    void DeveloperPracticeParty(std::vector<int> appearances) { developerPracticeParty_ = std::move(appearances); }
    void PuzzleDone(const std::vector<int>& lostWumbelins);
    void PuzzleDone() { PuzzleDone({}); }
    // Arrival at a rest stop or the town (processNewArrivals), then who is at that camp.
    std::vector<std::shared_ptr<Wumbelin>> GetWumbelinsForNonPuzzle(Module type, bool processNewArrivals,
                                                                    int& newArrivalCount,
                                                                    std::vector<WBNLogData>& earnedAchievementEvents);
    void UpdateTravelPartyFromCamp(Module whichCamp, const std::vector<std::shared_ptr<Wumbelin>>& wumbelins);
    void SendCurrentPartyBack();
    // A puzzle that could not set itself up: the player confirms and the party goes back to its camp.
    void ReturnToLastCamp();
    void OnLastCampConfirmation(int buttonIndex);
    Module GetPreviousCamp() const;
    // The start camp's party; none without a saved game.
    TravelParty* GetPreviousCampParty() const;
    Module GetStartupModuleForCurrentUser();

    // The journey flow loads modules through this; none means the shell.
    void SetModuleLoader(ModuleLoader* loader) { _moduleLoader = loader; }

private:
    void ApplySoundSettings();
    // The travelling party joins its start camp's party; not saved here.
    void ReturnTravellingParty();
    // The ids become the creator's party; saved.
    std::vector<int> MakeCreatorParty(std::vector<int> ids);
    const MapPath* CurrentMapPath() const;
    bool ShellIsLoading() const;
    void RequestModule(Module module);
    void HandToLogHook(const WBNLogData& record) const;
    void ProcessArrival(Module type, int& newArrivalCount, std::vector<WBNLogData>& earnedAchievementEvents);
    void CountPerfectRun(Module type, std::vector<WBNLogData>& earnedAchievementEvents);
    std::vector<std::shared_ptr<Wumbelin>> CreaturesOf(const TravelParty& party, bool leaveOutMissing) const;
    // Once per run, while the store keeps nothing: a message for the player.
    void TellIfNotKept();
    // Once per run, when the store was started from a damaged file of which not every value
    // could be read: a message for the player.
    void TellIfNotAllRead();
    // Shows a message in the shell's dialog by its game string keys; while another message is on
    // screen it waits until that one is closed.
    void Tell(const std::string& messageKey, const std::string& titleKey);
    platform::Routine ShowWaitingMessage();

    bool _embeddedWebGL = false;
    bool _toldNotKept = false;
    bool _toldNotAllRead = false;
    std::vector<std::pair<std::string, std::string>> _waitingMessages;  // message and title keys
    std::unique_ptr<UserData> _currentUserData;
    std::string _currentUserName;
    std::vector<int> developerPracticeParty_;
    UserNames _userNames;
    std::shared_ptr<Achievements> _achievements;
    std::shared_ptr<GameStrings> _gameStrings;
    std::shared_ptr<CaptionStrings> _captionStrings;
    ModuleLoader* _moduleLoader = nullptr;
    platform::Ref<DialogBoxController> _lastCampDialog;
    platform::Subscription _lastCampSubscription;  // its button, let go of with the dialog or the service
};

}  // namespace wbn
