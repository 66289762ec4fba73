/*
 * Converts one player's record to a node tree and back, and answers counting questions about it.
 * Going out, each sub-record supplies its own subtree; coming in, each is built from the node
 * under the same key. Reading fills a separate record that replaces the current one at the very
 * end, so an exception on the way leaves the current one as it was. The counts are worked out on
 * each call from the parties, the cubby grids and the town.
 */
#include "core/save/UserData.h"

#include "core/save/SavedGameContext.h"

namespace wbn {

namespace {
// "0"/"1" and any other number, or a member name; anything else fails the read.
Language ReadLanguage(const JSONNode& node) {
    const std::string& t = node.TextOrEmpty();
    // The number comes first because that is the form ToJSON writes. The two names are matched
    // exactly, so "english" ends in the exception below, and with it the whole read of the saved
    // game.
    if (auto n = ParseInt32(t)) return static_cast<Language>(*n);
    if (t == "ENGLISH") return Language::ENGLISH;
    if (t == "SPANISH") return Language::SPANISH;
    throw SaveDataError("The language \"" + t + "\" is neither a number nor a language name");
}

// Only a present flag is read: an old saved game without it keeps the default.
bool ReadFlag(const JSONNode& node, bool fallback) { return node.IsPresent() ? node.AsStrictInt() == 1 : fallback; }
}  // namespace

// The keys have to match those FromJSON asks for, and three differ from their fields:
// "achievements" holds earnedAchievements, "wumbelinville" holds wumbelinvilleState and
// "wumbelins" holds createdWumbelins. A key renamed on one side alone would no longer be found in
// existing saves.
JSONNode UserData::ToJSON() {
    JSONNode root = JSONNode::MakeObject();
    // Stored as the enumeration's number, as the language is below, so renumbering the members
    // would change the meaning of games already saved.
    root.Set("currentPuzzleMode", JSONNode::MakeInt(static_cast<int>(currentPuzzleMode)));
    root.Set("currentFreeplayLevel", JSONNode::MakeInt(currentFreeplayLevel));
    root.Set("currentPath", JSONNode::MakeInt(currentPath));
    root.Set("currentIndexInPath", JSONNode::MakeInt(currentIndexInPath));
    root.Set("pathLevels", pathLevels.ToJSON());
    root.Set("visitedModules", visitedModules.ToJSON());
    root.Set("achievements", earnedAchievements.ToJSON());
    root.Set("lastViewedHints", lastViewedHints.ToJSON());
    root.Set("sfx", JSONNode::MakeFlag(sfx));
    root.Set("music", JSONNode::MakeFlag(music));
    root.Set("language", JSONNode::MakeInt(static_cast<int>(language)));
    root.Set("captions", JSONNode::MakeFlag(captions));
    root.Set("creatorParty", creatorParty.ToJSON());
    root.Set("zirovuzAradParty", zirovuzAradParty.ToJSON());
    root.Set("zizadAdarParty", zizadAdarParty.ToJSON());
    root.Set("currentParty", currentParty.ToJSON());
    root.Set("zirovuzAradCubbies", zirovuzAradCubbies.ToJSON());
    root.Set("zizadAdarCubbies", zizadAdarCubbies.ToJSON());
    root.Set("zirovuzAradState", zirovuzAradState.ToJSON());
    root.Set("zizadAdarState", zizadAdarState.ToJSON());
    root.Set("wumbelinville", wumbelinvilleState.ToJSON());
    root.Set("cohortCounts", cohortCounts.ToJSON());
    root.Set("wumbelins", createdWumbelins.ToJSON());
    return root;
}

// Replaces the whole record, the unsaved ferryboatFirstTimeThisLaunch included: it comes from the
// fresh record and so is true again after a successful read.
void UserData::FromJSON(const JSONNode& node) {
    // Every stored record is an object; anything else is a damaged value, and reading it as an
    // empty saved game would let the next save overwrite the player's.
    if (!node.IsObject()) throw SaveDataError("A saved game is not an object");
    // Read into a fresh record and take it only when all of it reads.
    UserData r;
    r.currentPuzzleMode = static_cast<PuzzleMode>(node.Get("currentPuzzleMode").AsLenientInt());
    r.currentFreeplayLevel = node.Get("currentFreeplayLevel").AsLenientInt();
    r.currentPath = node.Get("currentPath").AsLenientInt();
    r.currentIndexInPath = node.Get("currentIndexInPath").AsLenientInt();
    r.pathLevels = PathLevels(node.Get("pathLevels"));
    r.visitedModules = VisitedModules(node.Get("visitedModules"));
    r.earnedAchievements = EarnedAchievements(node.Get("achievements"));
    r.lastViewedHints = LastViewedHints(node.Get("lastViewedHints"));
    // The fallback is the fresh record's own default, so a save without these keys gets sfx and
    // music on and captions off. A flag that is present is on for the number 1 alone.
    r.sfx = ReadFlag(node.Get("sfx"), r.sfx);
    r.music = ReadFlag(node.Get("music"), r.music);
    if (const JSONNode& l = node.Get("language"); l.IsPresent()) r.language = ReadLanguage(l);
    r.captions = ReadFlag(node.Get("captions"), r.captions);
    r.creatorParty = TravelParty(node.Get("creatorParty"));
    r.zirovuzAradParty = TravelParty(node.Get("zirovuzAradParty"));
    r.zizadAdarParty = TravelParty(node.Get("zizadAdarParty"));
    r.currentParty = TravelParty(node.Get("currentParty"));
    r.zirovuzAradCubbies = CubbyData(node.Get("zirovuzAradCubbies"));
    r.zizadAdarCubbies = CubbyData(node.Get("zizadAdarCubbies"));
    r.zirovuzAradState = RestStopState(node.Get("zirovuzAradState"));
    r.zizadAdarState = RestStopState(node.Get("zizadAdarState"));
    r.wumbelinvilleState = WumbelinvilleState(node.Get("wumbelinville"));
    r.cohortCounts = CohortCounts(node.Get("cohortCounts"));
    // Last, so that the names it marks taken belong to a record that was read whole.
    r.createdWumbelins = CreatedWumbelins(node.Get("wumbelins"));
    *this = std::move(r);
}

// Adds up places without comparing ids or asking createdWumbelins, so a creature recorded in two
// of these places counts twice.
int UserData::CountWumbelins() const {
    return creatorParty.CountParty() + zirovuzAradParty.CountParty() + zizadAdarParty.CountParty() +
           currentParty.CountParty() + zirovuzAradCubbies.CountWumbelins() + zizadAdarCubbies.CountWumbelins() +
           wumbelinvilleState.CountOccupants();
}

int UserData::CountWumbelinsAtSite(Module site, int maxWumbelins) const {
    // All three totals are taken before the switch because the isle's share is what they leave
    // over. With a maximum of 100, 10 at ZirovuzArad, 20 at ZizadAdar and 5 in town, WumbelinIsle
    // gets 100 - 10 - 20 - 5 = 65.
    int zirovuz = zirovuzAradParty.CountParty() + zirovuzAradCubbies.CountWumbelins();
    int zizad = zizadAdarParty.CountParty() + zizadAdarCubbies.CountWumbelins();
    int town = wumbelinvilleState.CountOccupants();
    switch (site) {
        case Module::ZirovuzArad: return zirovuz;
        case Module::ZizadAdar: return zizad;
        case Module::Wumbelinville: return town;
        case Module::WumbelinIsle: return maxWumbelins - zirovuz - zizad - town;
        default: return 0;
    }
}

// The configured maximum matters to the WumbelinIsle case alone; the other sites give the same
// result whether or not a source is installed.
int UserData::CountWumbelinsAtSite(Module site) const {
    return CountWumbelinsAtSite(site, SavedGameContext::MaxWumbelins());
}

int UserData::GetAchievementCount() const {
    return earnedAchievements.CountEarnedAchievements() + wumbelinvilleState.BuildingAwardCount();
}

// The reference is to the member itself, so a change made through it alters this record and goes
// out with its next ToJSON. It must not outlive the record.
TravelParty& UserData::GetTravelParty(TravelPartyType type) {
    switch (type) {
        case TravelPartyType::Creator: return creatorParty;
        case TravelPartyType::Camp1: return zirovuzAradParty;
        case TravelPartyType::Camp2: return zizadAdarParty;
        default: return currentParty;
    }
}

}  // namespace wbn
