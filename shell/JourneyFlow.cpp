// The game-state service's journey flow: breaking camp, moving along a map
// path, finishing puzzles, arriving at a rest stop or the town, and sending
// parties back to the camp they set out from. Every step that moves creatures
// saves at once.
#include "core/content/GameStringKeys.h"
#include "core/records/TravelParty.h"
#include "core/records/WBNLogData.h"
#include "core/records/Wumbelin.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"
#include "shell/JourneyResume.h"
#include "shell/MainController.h"
#include "shell/ModuleLoader.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kPerfectRun = 16;

// The places whose waiting party can set out. The town is not among them, so
// GetWumbelinsForNonPuzzle returns an empty list for it even when a party has just arrived there.
bool IsCamp(Module m) { return m == Module::WumbelinIsle || m == Module::ZirovuzArad || m == Module::ZizadAdar; }

// The home isle is left out, so opening it never processes a travelling party as new arrivals.
bool IsArrivalPlace(Module m) {
    return m == Module::ZirovuzArad || m == Module::ZizadAdar || m == Module::Wumbelinville;
}

// The research location of a place where parties arrive.
int ArrivalLocation(Module m) {
    switch (m) {
        case Module::ZirovuzArad: return static_cast<int>(WBNLogLocation::ZIROVUZ_ARAD);
        case Module::ZizadAdar: return static_cast<int>(WBNLogLocation::ZIZAD_ADAR);
        default: return static_cast<int>(WBNLogLocation::WUMBELINVILLE);
    }
}

// Pads with zeros on the left: 7 at width 4 gives "0007", while 12345 comes back uncut. The size
// test also keeps the unsigned subtraction from wrapping round.
std::string PadNumber(int n, size_t width) {
    std::string text = std::to_string(n);
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

// The party a camp keeps: the creator's for the home isle and any other module.
TravelParty& CampParty(UserData& ud, Module camp) {
    // Returns a reference into the saved game, so assigning or adding to it changes that camp
    // directly. Other modules fall through to the creator's party, which is why the methods that
    // are given a module test it before they come here.
    if (camp == Module::ZirovuzArad) return ud.zirovuzAradParty;
    if (camp == Module::ZizadAdar) return ud.zizadAdarParty;
    return ud.creatorParty;
}

bool NeedPlayer(const UserData* ud, const char* operation) {
    if (ud) return true;
    Log::Warning(std::string(operation) + ": no player is chosen");
    return false;
}

}  // namespace

// ---- Plumbing ----

bool DataManager::ShellIsLoading() const {
    // A loader set on the service takes precedence over the shell, here and in RequestModule, so
    // both deal with the same object. With neither present nothing counts as loading and a request
    // does nothing.
    if (_moduleLoader) return _moduleLoader->ModuleIsLoading();
    MainController* shell = MainController::Instance();
    return shell && shell->ModuleIsLoading();
}

void DataManager::RequestModule(Module module) {
    if (_moduleLoader)
        _moduleLoader->LoadModule(module);
    else if (MainController* shell = MainController::Instance())
        shell->LoadModule(module);
}

void DataManager::HandToLogHook(const WBNLogData& record) const {
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(record);
}

const MapPath* DataManager::CurrentMapPath() const {
    // Null means no player, no journey layout, or a path ID the layout lacks.
    if (!_currentUserData || !mapPaths) return nullptr;
    return mapPaths->GetPathByID(_currentUserData->currentPath);
}

std::vector<std::shared_ptr<Wumbelin>> DataManager::CreaturesOf(const TravelParty& party, bool leaveOutMissing) const {
    std::vector<std::shared_ptr<Wumbelin>> out;
    if (!_currentUserData) return out;
    for (int id : party.IDs()) {
        auto w = _currentUserData->createdWumbelins.GetSharedWumbelinByID(id);
        // The result holds no null pointers either way; the flag decides whether a missing
        // creature is logged.
        if (!w && leaveOutMissing) {
            Log::Warning("The party holds Wumbelin " + std::to_string(id) + ", which is not registered; it is left out");
            continue;
        }
        if (w) out.push_back(std::move(w));
    }
    return out;
}

// ---- Camps ----

std::vector<int> DataManager::SaveWumbelinsFromCreator(std::vector<Wumbelin>& wumbelins) {
    if (!NeedPlayer(_currentUserData.get(), "SaveWumbelinsFromCreator")) return {};
    return MakeCreatorParty(_currentUserData->createdWumbelins.AddNewWumbelins(wumbelins));
}

std::vector<int> DataManager::SaveWumbelinsFromCreator(const std::vector<std::shared_ptr<Wumbelin>>& wumbelins) {
    if (!NeedPlayer(_currentUserData.get(), "SaveWumbelinsFromCreator")) return {};
    return MakeCreatorParty(_currentUserData->createdWumbelins.AddNewWumbelins(wumbelins));
}

std::vector<int> DataManager::MakeCreatorParty(std::vector<int> ids) {
    // Starts from an empty party and replaces the stored one, so anyone still waiting from an
    // earlier creation leaves the creator's party but is not removed from createdWumbelins here.
    TravelParty party;
    for (int id : ids) party.AddToParty(id);
    _currentUserData->creatorParty = party;
    SaveCurrentUserData();
    return ids;
}

Module DataManager::GetPreviousCamp() const {
    const MapPath* path = CurrentMapPath();
    // The camp depends on currentPath alone, not on the position along it, so it stays the same
    // from stop to stop and changes as soon as a new path ID is set.
    return path ? path->start : Module::WumbelinIsle;
}

TravelParty* DataManager::GetPreviousCampParty() const {
    if (!_currentUserData) return nullptr;
    return &CampParty(*_currentUserData, GetPreviousCamp());
}

void DataManager::ReturnTravellingParty() {
    // Merges the travellers into the camp's party instead of replacing it: 3 on the road and 5
    // waiting make 8. The player check here is also what makes the dereference of
    // GetPreviousCampParty valid. Saving is left to the callers.
    if (!_currentUserData || _currentUserData->currentParty.IDs().empty()) return;
    TravelParty& camp = *GetPreviousCampParty();
    for (int id : _currentUserData->currentParty.IDs()) camp.AddToParty(id);
    _currentUserData->currentParty = TravelParty();
}

void DataManager::SendCurrentPartyBack() {
    if (!NeedPlayer(_currentUserData.get(), "SendCurrentPartyBack")) return;
    ReturnTravellingParty();
    SaveCurrentUserData();
}

void DataManager::BreakCamp(Module whichCamp, int newPathID) {
    if (!NeedPlayer(_currentUserData.get(), "BreakCamp")) return;
    UserData& ud = *_currentUserData;
    // For a module that is no camp the transfer is skipped, and the party already travelling sets
    // out as it is.
    if (IsCamp(whichCamp)) {
        // A party left travelling (a puzzle that failed to start, a game ended on the road) would
        // otherwise be replaced and its creatures lost from every party.
        if (!ud.currentParty.IDs().empty()) {
            Log::Warning("A party was still travelling; it goes back to " + ModuleName(GetPreviousCamp()) +
                         " before the new one sets out");
            // Has to run before currentPath takes the new ID below, because the camp to return to
            // is looked up from the old path. If that is the very camp being broken, these
            // creatures join its party and set out again with it.
            ReturnTravellingParty();
        }
        TravelParty& camp = CampParty(ud, whichCamp);
        // `camp` refers to the stored party itself, so it is cloned first and emptied second; the
        // other way round nobody would set out.
        ud.currentParty = camp.Clone();
        camp = TravelParty();
    }
    const int departing = ud.currentParty.CountParty();
    ud.cohortCounts.IncrementCohortCount(whichCamp, false);
    ud.cohortCounts.IncrementWumbelinCount(whichCamp, false, departing);
    // Read after the increment, so the number includes this departure. The creatures and the log
    // record share it.
    const int cohort = ud.cohortCounts.GetCohortCount(whichCamp, false);
    for (int id : ud.currentParty.IDs()) {
        Wumbelin* w = ud.createdWumbelins.GetWumbelinByID(id);
        // An unregistered ID gets no cohort, but it stays in the party and in `departing`, which
        // was counted before the loop.
        if (!w) {
            Log::Warning("BreakCamp: Wumbelin " + std::to_string(id) + " is not registered");
            continue;
        }
        w->Cohort_Module(whichCamp);
        w->Cohort_Number(cohort);
    }
    WBNLogData record(WBNLogEventType::PUZZLE_EXIT);
    record.eventData.Set("numCohortsDeparted", cohort);
    record.eventData.Set("numWumbelinsDeparted", ud.cohortCounts.GetWumbelinCount(whichCamp, false));
    record.eventData.Set("numWumbelinsDeparting", departing);
    record.eventData.Set("cohortID", CohortCounts::GetCohortNamePrefix(whichCamp) + PadNumber(cohort, 4));
    HandToLogHook(record);
    ud.currentPath = newPathID;
    // -1 means set out but at no stop yet. GetNextPuzzleOnPath(true) turns it into 0, the first
    // puzzle, while ResumeJourney takes it as the sign of a party to send back.
    ud.currentIndexInPath = -1;
    RequestModule(whichCamp == Module::WumbelinIsle ? Module::CliffScene : Module::MapInterstitial);
    SaveCurrentUserData();
}

void DataManager::UpdateTravelPartyFromCamp(Module whichCamp, const std::vector<std::shared_ptr<Wumbelin>>& wumbelins) {
    if (!NeedPlayer(_currentUserData.get(), "UpdateTravelPartyFromCamp")) return;
    // Without this test CampParty would hand over the creator's party for other modules, and the
    // assignment below would overwrite it.
    if (whichCamp != Module::ZirovuzArad && whichCamp != Module::ZizadAdar) return;
    TravelParty party;
    for (const auto& w : wumbelins)
        if (w) party.AddToParty(w->id());
    // The given list becomes the whole party: a creature that is not in it no longer waits at this
    // camp.
    CampParty(*_currentUserData, whichCamp) = party;
}

// ---- Along the path ----

Module DataManager::GetNextPuzzleOnPath(bool incrementPosition) {
    if (!NeedPlayer(_currentUserData.get(), "GetNextPuzzleOnPath")) return Module::Map;
    const MapPath* path = CurrentMapPath();
    if (!path && _currentUserData->currentPath < 0) {
        // No path chosen yet (a transition opened on its own, as the developer's start does): not
        // a broken layout, and no error's stack to take in the frame that hands over.
        Log::Warning("GetNextPuzzleOnPath: no path has been chosen; going to the map");
        return Module::Map;
    }
    if (!path) {
        Log::Error("GetNextPuzzleOnPath: the journey layout has no path " +
                   std::to_string(_currentUserData->currentPath) + "; going to the map");
        return Module::Map;
    }
    // A reference into the saved game, so the increment and the corrections below move the stored
    // position. On a path of three puzzles it runs from -1 through 0, 1 and 2 to 3, and 3 yields
    // the path's end.
    int& index = _currentUserData->currentIndexInPath;
    if (incrementPosition) {
        ++index;
        SaveCurrentUserData();
    }
    if (index < 0) {
        // Before the first stop (a path entered without its transition moving the party on):
        // the party heads for the first puzzle.
        Log::Warning("The path position is before the first stop; the party heads for the first puzzle");
        index = 0;
    }
    const int count = static_cast<int>(path->puzzles.size());
    if (index < count) return path->puzzles[static_cast<size_t>(index)];
    // Holds the position at one past the last puzzle, so further calls keep giving the end instead
    // of counting on.
    index = count;
    return path->end;
}

void DataManager::MapInterstitialDone() {
    if (!NeedPlayer(_currentUserData.get(), "MapInterstitialDone")) {
        RequestModule(Module::Map);
        return;
    }
    // Reads the position without moving it. If it was still -1, that call sets it to 0 without
    // saving, and the save below stores the correction.
    RequestModule(GetNextPuzzleOnPath(false));
    SaveCurrentUserData();
}

std::vector<std::shared_ptr<Wumbelin>> DataManager::GetWumbelinsForPuzzle(int practiceWumbelinCount,
                                                                          int numIdentical) {
    std::vector<std::shared_ptr<Wumbelin>> out;
    // On a journey both counts are ignored: the puzzle gets whoever is still travelling, however
    // few.
    if (CurrentPuzzleMode() == PuzzleMode::JOURNEY && _currentUserData)
        return CreaturesOf(_currentUserData->currentParty, true);
    std::vector<Wumbelin> made;
    // A developer's party stands in for the generated one as a whole, so the two counts do not
    // apply to it either.
    if (!developerPracticeParty_.empty()) {
        for (int code : developerPracticeParty_) out.push_back(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(code)));
        return out;
    }
    if (numIdentical > 0) {
        made = Wumbelin::GenerateAllIdenticalSetFreeplay(numIdentical);
        // Asked for 16 with 4 identical, this adds 12 random ones. If the identical ones already
        // reach the count, nothing is added.
        const int rest = practiceWumbelinCount - numIdentical;
        if (rest > 0)
            for (auto& w : Wumbelin::GenerateRandomSetFreeplay(rest)) made.push_back(std::move(w));
    } else {
        made = Wumbelin::GenerateRandomSetFreeplay(practiceWumbelinCount);
    }
    for (auto& w : made) out.push_back(std::make_shared<Wumbelin>(std::move(w)));
    return out;
}

void DataManager::PuzzleDone(const std::vector<int>& lostWumbelins) {
    if (ShellIsLoading()) return;  // a second report from the same puzzle
    // Outside a journey no party is reduced, so the list of lost creatures is ignored.
    if (!_currentUserData || CurrentPuzzleMode() == PuzzleMode::PRACTICE) {
        RequestModule(Module::Map);
        return;
    }
    UserData& ud = *_currentUserData;
    TravelParty& camp = *GetPreviousCampParty();
    for (int id : lostWumbelins) {
        // This also covers an ID listed twice: the first pass removes it from the party, so the
        // second finds it gone and only logs.
        if (!ud.currentParty.Contains(id)) {
            // Only a creature of this party can be left behind; anything else would copy it.
            Log::Warning("PuzzleDone: Wumbelin " + std::to_string(id) + " is not in the travelling party");
            continue;
        }
        ud.currentParty.RemoveFromParty(id);
        camp.AddToParty(id);
    }
    // The position is not moved here, so this is the puzzle at the current position and not the
    // next stop. The choice of transition depends on it.
    const Module finished = GetNextPuzzleOnPath(false);
    RequestModule(finished == Module::ZozuzidivureRedid ? Module::RoadToWumbelinville : Module::MapInterstitial);
    SaveCurrentUserData();
}

// ---- Arrivals ----

std::vector<std::shared_ptr<Wumbelin>> DataManager::GetWumbelinsForNonPuzzle(
    Module type, bool processNewArrivals, int& newArrivalCount, std::vector<WBNLogData>& earnedAchievementEvents) {
    newArrivalCount = 0;
    earnedAchievementEvents.clear();
    if (!NeedPlayer(_currentUserData.get(), "GetWumbelinsForNonPuzzle")) return {};
    // Arrivals are processed before the camp's party is read, so the returned list already
    // includes the newcomers. Processing empties the travelling party, so a second call finds
    // nobody new and reports 0.
    if (processNewArrivals && IsArrivalPlace(type) && _currentUserData->currentParty.CountParty() > 0)
        ProcessArrival(type, newArrivalCount, earnedAchievementEvents);
    if (!IsCamp(type)) return {};
    return CreaturesOf(CampParty(*_currentUserData, type), true);
}

void DataManager::ProcessArrival(Module type, int& newArrivalCount, std::vector<WBNLogData>& earnedAchievementEvents) {
    UserData& ud = *_currentUserData;
    // Counted before the party is emptied below; the cohort totals at the end still need the
    // number.
    const int n = ud.currentParty.CountParty();
    newArrivalCount = n;
    if (CurrentMapPath()) {
        ud.pathLevels.SetPathCompleted(ud.currentPath);
        // Must happen while currentPath still names the path just walked. A party of 16 or more
        // counts as perfect, one of 15 does not.
        if (n >= kPerfectRun) CountPerfectRun(type, earnedAchievementEvents);
    } else {
        Log::Warning("A party arrived at " + ModuleName(type) + " on path " + std::to_string(ud.currentPath) +
                     ", which the journey layout does not know; the run is not counted");
    }
    // The town takes the party as a unit, while a camp merges the creatures one by one into those
    // already waiting there.
    if (type == Module::Wumbelinville)
        ud.wumbelinvilleState.AddNewParty(ud.currentParty);
    else
        for (int id : ud.currentParty.IDs()) CampParty(ud, type).AddToParty(id);
    ud.currentParty = TravelParty();
    ud.cohortCounts.IncrementCohortCount(type, true);
    ud.cohortCounts.IncrementWumbelinCount(type, true, n);
}

// Expects currentPath to be in the journey layout: ProcessArrival checks that before calling, and
// the pathName entry below relies on it without a check of its own.
void DataManager::CountPerfectRun(Module type, std::vector<WBNLogData>& earnedAchievementEvents) {
    UserData& ud = *_currentUserData;
    const int path = ud.currentPath;
    const std::string location = std::to_string(ArrivalLocation(type));
    // Asked before the perfect count and the level change, so the award is judged by the level at
    // which the run was made.
    if (auto award = ud.wumbelinvilleState.AwardEarned(path, ud.pathLevels.GetLevelForPath(path), &ud)) {
        award->eventData.Set("location", location);
        earnedAchievementEvents.push_back(*award);
    }
    ud.pathLevels.IncrementPerfectCountForPath(path);
    const std::string id = ud.pathLevels.TryToLevelUpPath(path);
    // Ends here when the run brought no achievement, or one that SetAchievementAsEarned does not
    // accept as new; then there is no popup and no level record. An award found above stays in the
    // list.
    if (id.empty() || !ud.earnedAchievements.SetAchievementAsEarned(id)) return;
    const Achievement* a = _achievements ? _achievements->GetAchievement(id) : nullptr;
    if (!a) {
        Log::Warning("Achievement " + id + " is not in the achievement table; it is recorded but not shown");
        SaveCurrentUserData();
        return;
    }
    if (HUDController* hud = HUDController::Instance()) hud->ShowAchievementPopup(*a);
    SaveCurrentUserData();
    int levelSum = 0;
    // Sums the stored levels of all paths: levels 1 and 2 with the rest at 0 give 3. The
    // highestLevel entry below differs in adding 1 to the stored level.
    for (int p = 0; p < PathLevels::NUM_PATHS; ++p) levelSum += ud.pathLevels.GetLevelForPath(p);
    WBNLogData record(WBNLogEventType::ACHIEVEMENT_NEW_LEVEL_UNLOCKED);
    record.eventData.Set("achievementCount", ud.GetAchievementCount());
    record.eventData.Set("objectID", "1");
    record.eventData.Set("location", location);
    record.eventData.Set("pathName", CurrentMapPath()->displayName);
    record.eventData.Set("highestLevel", ud.pathLevels.GetLevelForPath(path) + 1);
    record.eventData.Set("achievementName", a->name_en);
    record.eventData.Set("instanceID", levelSum);
    earnedAchievementEvents.push_back(record);
}

// ---- Going back ----

void DataManager::ReturnToLastCamp() {
    HUDController* hud = HUDController::Instance();
    DialogBoxController* dialog =
        hud ? hud->ShowDialog(GetGameStringUpper(GameStringKeys::LastCamp_Confirmation),
                              {GetGameStringUpper(GameStringKeys::OK_Btn)})
            : nullptr;
    // With no HUD or no dialog there is nobody to ask, so the return goes ahead as if OK had been
    // pressed.
    if (!dialog) {
        OnLastCampConfirmation(0);
        return;
    }
    _lastCampDialog = dialog;
    _lastCampSubscription =
        dialog->dialogBoxButtonEvent.Subscribe([this](int index) { OnLastCampConfirmation(index); });
}

void DataManager::OnLastCampConfirmation(int /*buttonIndex*/) {
    // Disconnected first, so that one dialog leads to one return. The dialog reference is empty
    // when this was called directly, and then there is nothing to hide.
    _lastCampSubscription.Disconnect();
    if (_lastCampDialog) {
        _lastCampDialog.reset();
        if (HUDController* hud = HUDController::Instance()) hud->HideDialog();
    }
    // The party goes home before its camp opens, so that the camp never greets it as an arrival.
    if (_currentUserData) SendCurrentPartyBack();
    // Sending the party back leaves currentPath as it was, so this opens the same camp the
    // creatures were just returned to.
    RequestModule(GetPreviousCamp());
}

Module DataManager::GetStartupModuleForCurrentUser() {
    if (!NeedPlayer(_currentUserData.get(), "GetStartupModuleForCurrentUser")) return Module::WumbelinIsle;
    // Copied beforehand because ResumeJourney resets currentPath to -1 when it sends a party back,
    // and the log line needs the old ID.
    const int path = _currentUserData->currentPath;
    const JourneyResume resume = ResumeJourney(*_currentUserData, mapPaths.get());
    if (resume.partySentBack) {
        Log::Info("The party had set out on path " + std::to_string(path) +
                  " but reached no stop before the game ended; it waits at its camp again");
        SaveCurrentUserData();
    }
    return resume.module;
}

}  // namespace wbn
