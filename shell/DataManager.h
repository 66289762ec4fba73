#pragma once
// The game-state service: the player list and the current player's saved
// game, the content tables, text lookups in the player's language, the sound
// settings, and the only writer of saved games. It lives in the main scene
// beside the shell and survives every scene load.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/content/Achievements.h"
#include "core/content/CaptionStrings.h"
#include "core/content/GameStrings.h"
#include "core/content/Hints.h"
#include "core/records/Language.h"
#include "core/records/Module.h"
#include "core/content/ModuleLookup.h"
#include "core/content/Names.h"
#include "core/records/PuzzleMode.h"
#include "core/save/SaveStore.h"
#include "core/records/TravelParty.h"
#include "core/save/UserData.h"
#include "core/save/UserNames.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Object.h"
#include "shell/SingleInstance.h"

namespace wbn {

class CubbyData;
class MapPaths;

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
    void SaveCurrentUserData();
    void ResetCurrentUserData();
    void PrintCurrentUserData() const;

    // Lookups of creatures and camps.
    Wumbelin* GetWumbelinByID(int id) const;
    // One entry per id of the party, in order; none for an id without a creature.
    std::vector<Wumbelin*> GetWumbelinsInTravelParty(TravelPartyType type) const;
    CubbyData* GetCubbyWumbelinsForRestArea(Module m) const;

    const UserNames& userNames() const { return _userNames; }

private:
    void ApplySoundSettings();

    bool _embeddedWebGL = false;
    std::unique_ptr<UserData> _currentUserData;
    std::string _currentUserName;
    UserNames _userNames;
    std::shared_ptr<Achievements> _achievements;
    std::shared_ptr<GameStrings> _gameStrings;
    std::shared_ptr<CaptionStrings> _captionStrings;
};

}  // namespace wbn
