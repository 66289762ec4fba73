/*
 * Keeps the current player's record, the list of players and the loaded texts, and writes changes
 * to the key-value store. InitializeConstantData loads the texts and the list; then AddNewUsername
 * or SetCurrentUser makes one record current. Without a current record the getters give neutral
 * values and the setters do nothing. Setters that change the record save it at once through
 * SaveCurrentUserData, which also starts the message to the player if the store fails to keep it.
 * Such messages go through Tell, one at a time.
 */
#include "shell/DataManager.h"

#include <algorithm>

#include "core/content/Achievements.h"
#include "core/content/CaptionStrings.h"
#include "core/content/GameStringKeys.h"
#include "core/content/GameStrings.h"
#include "core/content/Hints.h"
#include "core/content/Names.h"
#include "core/records/TravelParty.h"
#include "core/records/Wumbelin.h"
#include "core/save/UserData.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveStore.h"
#include "core/save/SavedGameContext.h"
#include "core/records/WBNLogData.h"
#include "core/util/TextUtil.h"
#include "platform/store/KeyValueStore.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"
#include "platform/ui/TextCase.h"
#include "platform/clips/ClipSoundManager.h"
#include "shell/MainController.h"
#include "shell/MessagePanel.h"

namespace wbn {

using namespace platform;

DataManager::DataManager() = default;
DataManager::~DataManager() = default;

void DataManager::Awake() {
    SingleInstance::Awake();
    DontDestroyOnLoad(gameObject());
    _currentUserName = DEFAULT_USER_NAME;
    // The sources look the instance up at each call instead of holding a pointer, so they give
    // null or 0 when there is no instance.
    SavedGameContext::SetNamesSource([] { return Instance() ? Instance()->names.get() : nullptr; });
    SavedGameContext::SetCurrentUserDataSource([] { return Instance() ? Instance()->CurrentUserData() : nullptr; });
    SavedGameContext::SetMaxWumbelinsSource([] { return Instance() ? Instance()->MAX_WUMBELINS : 0; });
}

void DataManager::OnDestroy() {
    // A second copy being destroyed must not clear the sources that the real instance still
    // serves.
    if (!IsTheInstance()) return;
    SingleInstance::OnDestroy();
    SavedGameContext::SetNamesSource(nullptr);
    SavedGameContext::SetCurrentUserDataSource(nullptr);
    SavedGameContext::SetMaxWumbelinsSource(nullptr);
}

void DataManager::InitializeConstantData() {
    _gameStrings = Resources::Load<GameStrings>(GameStrings::RESOURCE_PATH);
    _captionStrings = Resources::Load<CaptionStrings>(CaptionStrings::RESOURCE_PATH);
    _achievements = Resources::Load<Achievements>(Achievements::RESOURCE_PATH);
    names = Resources::Load<Names>(Names::RESOURCE_PATH);
    hints = Resources::Load<Hints>(Hints::RESOURCE_PATH);
    if (names) names->InitNames();
    LoadUserNames();
}

void DataManager::LoadUserNames() {
    KeyValueStore& store = KeyValueStore::Current();
    SaveStore::CheckSaveVersion(store);
    _userNames = SaveStore::LoadUserNames(store);
    Log::Info("Players on this device: " + PlayerListText());
}

std::string DataManager::PlayerListText() const {
    std::string out = "[";
    // The length is 1 while only the bracket is there, so the first name gets no comma: two names
    // give ["Ann","Bo"].
    for (const auto& n : _userNames.Names()) out += (out.size() > 1 ? "," : "") + JsonQuote(n);
    return out + "]";
}

// Texts asked for before a player is chosen come out in English.
Language DataManager::CurrentLanguage() const {
    return _currentUserData ? _currentUserData->language : Language::ENGLISH;
}

std::string DataManager::GetGameString(const std::string& id) const {
    return _gameStrings ? _gameStrings->GetGameString(id, CurrentLanguage()) : "";
}

std::string DataManager::GetGameStringUpper(const std::string& id) const { return ToUpperCase(GetGameString(id)); }

std::string DataManager::GetCaptionString(const std::string& filename) const {
    return _captionStrings ? _captionStrings->GetCaptionString(filename, CurrentLanguage()) : "";
}

std::vector<std::string> DataManager::GetUserNames() const {
    std::vector<std::string> out;
    // The practice-only player is in the stored list but is not offered as a choice, and
    // DeleteAllUserData passes it over for the same reason.
    for (const auto& n : _userNames.Names())
        if (n != PRACTICE_ONLY_USERNAME) out.push_back(n);
    return out;
}

// Returns false, with nothing changed, if the name is already listed. Otherwise the new player
// also becomes the current one.
bool DataManager::AddNewUsername(const std::string& name) {
    if (_userNames.ContainsName(name)) return false;
    // A saved game under this name that the list had lost is kept aside, not overwritten.
    KeyValueStore& store = KeyValueStore::Current();
    const std::string key = SaveStore::UserKey(name);
    if (store.HasKey(key)) {
        const std::string copy = SaveStore::KeepAside(store, key, store.GetStoredText(key));
        Log::Warning("A saved game of \"" + name + "\" was not in the player list; it is kept under \"" + copy +
                     "\" and the new player starts afresh");
    }
    _userNames.AddName(name);
    _currentUserName = name;
    LoadCurrentUserData(true);
    // Writes the list only. The fresh record is first stored when SaveCurrentUserData next runs.
    SaveStore::SaveUserNames(store, _userNames);
    Log::Info("New player " + JsonQuote(name) + " added; players: " + PlayerListText());
    return true;
}

// The name is not checked against the list; if it has no saved game, the player gets a fresh
// record.
void DataManager::SetCurrentUser(const std::string& name, bool isNewUser) {
    _currentUserName = name;
    LoadCurrentUserData(isNewUser);
    Log::Info("Player " + JsonQuote(name) + " is playing");
}

// Starts from a default record and fills it from the store only for a known player with a saved
// game. The old record is destroyed when the new one takes its place, so pointers into it, such as
// those from GetCubbyWumbelinsForRestArea, must not be kept across this call.
void DataManager::LoadCurrentUserData(bool isNewUser) {
    KeyValueStore& store = KeyValueStore::Current();
    const std::string key = SaveStore::UserKey(_currentUserName);
    auto record = std::make_unique<UserData>();
    if (!isNewUser && store.HasKey(key)) {
        // An unreadable record is copied aside by the store and the player starts afresh.
        static_cast<void>(
            SaveStore::ReadRecord(store, key, "the saved game of player \"" + _currentUserName + "\"", *record));
    }
    _currentUserData = std::move(record);
    ApplySoundSettings();
}

// Hands the record's own values back to the setters. They find no difference and so save nothing,
// but still set the muting to suit this player.
void DataManager::ApplySoundSettings() {
    if (!_currentUserData) return;
    SetSFX(_currentUserData->sfx);
    SetMusic(_currentUserData->music);
}

// Removes the name from the list first and then the saved game; a name without a saved game is
// accepted.
void DataManager::DeleteUserData(const std::string& name) {
    KeyValueStore& store = KeyValueStore::Current();
    _userNames.RemoveName(name);
    SaveStore::SaveUserNames(store, _userNames);
    const std::string key = SaveStore::UserKey(name);
    const bool hadSavedGame = store.HasKey(key);
    if (hadSavedGame) store.DeleteKey(key);
    Log::Info("Player " + JsonQuote(name) + " deleted" + (hadSavedGame ? " with their saved game" : "") +
              "; players: " + PlayerListText());
    // The deleted player's record must not stay current: the next save would write it back.
    if (name == _currentUserName) {
        // With no record, SaveCurrentUserData has nothing to write, so the deleted key cannot come
        // back.
        _currentUserData.reset();
        _currentUserName = DEFAULT_USER_NAME;
    }
}

void DataManager::DeleteAllUserData() {
    // GetUserNames returns a copy, so DeleteUserData can shorten the real list during the loop.
    for (const auto& n : GetUserNames()) DeleteUserData(n);
}

// The flag is kept with the player list, not in a player's record, so it holds for all players. It
// is written only the first time.
void DataManager::SetIntroAsPlayed() {
    if (_userNames.havePlayedIntro) return;
    _userNames.havePlayedIntro = true;
    SaveStore::SaveUserNames(KeyValueStore::Current(), _userNames);
}

void DataManager::IntroDone() {
    if (auto* shell = MainController::Instance()) shell->LoadModule(moduleAfterIntro);
}

void DataManager::SetSFX(bool value) {
    if (!_currentUserData) return;
    if (_currentUserData->sfx != value) {
        _currentUserData->sfx = value;
        SaveCurrentUserData();
    }
    // Done even when the value is unchanged, because ApplySoundSettings relies on it after a
    // record is loaded.
    ClipSoundManager::Instance().SetEffectsMuted(!value);
}

void DataManager::SetMusic(bool value) {
    if (!_currentUserData) return;
    if (_currentUserData->music != value) {
        _currentUserData->music = value;
        SaveCurrentUserData();
    }
    ClipSoundManager::Instance().SetMusicMuted(!value);
}

void DataManager::SetCaptions(bool value) {
    // Unlike the sound setters this can leave early on an equal value: nothing outside the record
    // has to follow it. The log therefore gets real changes only.
    if (!_currentUserData || _currentUserData->captions == value) return;
    _currentUserData->captions = value;
    SaveCurrentUserData();
    if (auto* shell = MainController::Instance())
        shell->TraceHavenLog(WBNLogData(value ? WBNLogEventType::CAPTIONS_ON : WBNLogEventType::CAPTIONS_OFF));
}

PuzzleMode DataManager::CurrentPuzzleMode() const {
    return _currentUserData ? _currentUserData->currentPuzzleMode : PuzzleMode::JOURNEY;
}

void DataManager::CurrentPuzzleMode(PuzzleMode mode) {
    if (!_currentUserData) return;
    _currentUserData->currentPuzzleMode = mode;
    // No party travels in practice mode; one still on the road goes home rather than vanishing.
    if (mode == PuzzleMode::PRACTICE) ReturnTravellingParty();
    // Saved last, so that the party's return and the new mode go into the same write.
    SaveCurrentUserData();
}

// Practice mode has one level of its own; in the journey the level belongs to the current path. A
// negative path means that none is chosen and gives 0.
int DataManager::CurrentPuzzleLevel() const {
    if (!_currentUserData) return 0;
    if (_currentUserData->currentPuzzleMode == PuzzleMode::PRACTICE) return _currentUserData->currentFreeplayLevel;
    if (_currentUserData->currentPath < 0) return 0;
    return _currentUserData->pathLevels.GetLevelForPath(_currentUserData->currentPath);
}

// Sets the practice level only. In the journey the call is ignored, since there the level is read
// from pathLevels.
void DataManager::CurrentPuzzleLevel(int level) {
    if (!_currentUserData || _currentUserData->currentPuzzleMode != PuzzleMode::PRACTICE) return;
    _currentUserData->currentFreeplayLevel = level;
    SaveCurrentUserData();
}

// A time scale of 0 is itself the paused state, so whatever sets it to 0 pauses the game.
bool DataManager::GameIsPaused() { return Time::timeScale == 0; }

// False means that the store could not keep the data. The record is written first, and the result
// of Flush decides.
bool DataManager::SaveCurrentUserData() {
    if (!_currentUserData) return true;  // no player: nothing to keep
    KeyValueStore& store = KeyValueStore::Current();
    SaveStore::WriteRecord(store, SaveStore::UserKey(_currentUserName), *_currentUserData);
    const bool kept = store.Flush();
    if (!kept) TellIfNotKept();
    return kept;
}

void DataManager::TellIfNotKept() {
    const StoreHealth& health = KeyValueStore::Current().health();
    // The flag is set before the message and not cleared here, so a run of failed saves tells the
    // player once.
    if (health.kept() || _toldNotKept) return;
    _toldNotKept = true;
    const bool inUse = health.state == StoreHealth::State::InUseByAnotherGame;
    Log::Error("The game is not being saved (" + health.reason + "); the player is told");
    Tell(inUse ? GameStringKeys::Save_Problem_Other_Game : GameStringKeys::Save_Problem,
         GameStringKeys::Save_Problem_Title);
}

void DataManager::TellIfNotAllRead() {
    const StoreRescue& rescue = KeyValueStore::Current().rescue();
    // Speaks up only if a rescue took place and left something out; a complete rescue passes
    // without a message.
    if (!rescue.rescued || rescue.complete || _toldNotAllRead) return;
    _toldNotAllRead = true;
    Log::Error("Saved games could not all be read from the damaged settings store; the " +
               std::to_string(rescue.kept) + " values that could be read were kept; the player is told");
    Tell(GameStringKeys::Save_Lost, GameStringKeys::Save_Lost_Title);
}

// Shows a message, or queues its keys while another is on screen. Closing the dialog starts
// ShowWaitingMessage, which calls Tell again, so the queue empties one dialog at a time. Because
// keys are queued and not texts, a waiting message appears in the language current when it is
// shown.
void DataManager::Tell(const std::string& messageKey, const std::string& titleKey) {
    MainController* shell = MainController::Instance();
    if (!shell) return;
    if (shell->TellingPlayer()) {
        // One message at a time: the next shows once the one on screen is closed.
        _waitingMessages.emplace_back(messageKey, titleKey);
        return;
    }
    const std::string text = GetGameString(titleKey) + "\n\n" + GetGameString(messageKey);
    // In the game's own dialog; without a HUD (no dialog to show) in the message panel.
    if (!shell->TellPlayer(text, [this] { StartCoroutine(ShowWaitingMessage()); }))
        shell->ShowMessage(GetGameString(messageKey), GetGameString(titleKey));
}

void DataManager::TellStoreProblems() {
    // Lost games come first: if both problems exist, that message is shown and the one about
    // saving waits behind it.
    TellIfNotAllRead();
    TellIfNotKept();
}

// Waiting messages count too, so the answer stays true in the frame between one dialog and the
// next.
bool DataManager::Telling() const {
    const MainController* shell = MainController::Instance();
    return !_waitingMessages.empty() || (shell && shell->TellingPlayer());
}

Routine DataManager::ShowWaitingMessage() {
    co_await NextFrame();  // the dialog has gone
    if (_waitingMessages.empty()) co_return;
    // Copied before the erase, which destroys the front element. If another dialog has opened in
    // the meantime, Tell puts the pair back at the end of the queue.
    const auto [messageKey, titleKey] = _waitingMessages.front();
    _waitingMessages.erase(_waitingMessages.begin());
    Tell(messageKey, titleKey);
}

// Replaces the record with a default one under the same name; the player stays current and stays
// in the list.
void DataManager::ResetCurrentUserData() {
    if (!_currentUserData) return;  // no player: nothing to reset, and no saved game to make up
    _currentUserData = std::make_unique<UserData>();
    SaveCurrentUserData();
}

void DataManager::PrintCurrentUserData() const {
    if (!_currentUserData) {
        Log::Info("No saved game is current");
        return;
    }
    Log::Info(_currentUserData->ToJSON().ToString());
}

Wumbelin* DataManager::GetWumbelinByID(int id) const {
    return _currentUserData ? _currentUserData->createdWumbelins.GetWumbelinByID(id) : nullptr;
}

std::vector<Wumbelin*> DataManager::GetWumbelinsInTravelParty(TravelPartyType type) const {
    std::vector<Wumbelin*> out;
    if (!_currentUserData) return out;
    // Each ID gives one entry in the party's order, and a null from GetWumbelinByID is passed on,
    // so callers must check the entries.
    for (int id : _currentUserData->GetTravelParty(type).IDs()) out.push_back(GetWumbelinByID(id));
    return out;
}

// Points into the current record, so the caller does not own the result and it lasts only as long
// as that record. Modules other than these two give null.
CubbyData* DataManager::GetCubbyWumbelinsForRestArea(Module m) const {
    if (!_currentUserData) return nullptr;
    if (m == Module::ZirovuzArad) return &_currentUserData->zirovuzAradCubbies;
    if (m == Module::ZizadAdar) return &_currentUserData->zizadAdarCubbies;
    return nullptr;
}

}  // namespace wbn
