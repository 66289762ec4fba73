/*
 * Keeps the town's progress and converts it to and from saved JSON. Position in the lists carries
 * meaning: the first party is the oldest and the last the newest, and award n belongs to building
 * n. Earning an award therefore appends to the list first and then derives the building number and
 * the log record from the new length.
 */
#include "core/progress/WumbelinvilleState.h"

#include "core/save/SavedGameContext.h"
#include "core/util/TextUtil.h"
#include "core/save/UserData.h"
#include "platform/object/Clock.h"
#include "platform/object/Log.h"

namespace wbn {

std::string WumbelinvilleAward::ToText() const {
    return std::to_string(for_path) + "|" + std::to_string(for_level) + "|" + on_date + "|" +
           (has_been_seen ? "1" : "0");
}

// The text 2|3|D|1 gives path 2, level 3, date D and seen. Fields after the fourth are ignored,
// and a fourth field other than "1" reads as not seen.
WumbelinvilleAward WumbelinvilleAward::FromText(const std::string& text) {
    auto fields = SplitText(text, '|');
    if (fields.size() < 4) throw SaveDataError("A town award \"" + text + "\" has fewer than 4 fields");
    WumbelinvilleAward a;
    // Going through a scalar node borrows its strict integer reading, so a damaged number throws
    // instead of becoming 0.
    a.for_path = JSONNode::MakeScalar(fields[0]).AsStrictInt();
    a.for_level = JSONNode::MakeScalar(fields[1]).AsStrictInt();
    a.on_date = fields[2];
    a.has_been_seen = fields[3] == "1";
    return a;
}

JSONNode WumbelinvilleState::ToJSON() {
    JSONNode root = JSONNode::MakeObject();
    JSONNode parties = JSONNode::MakeArray();
    for (auto& p : _parties) parties.Append(p.ToJSON());
    root.Set("parties", std::move(parties));
    JSONNode awards = JSONNode::MakeArray();
    for (auto& a : _awards) awards.Append(JSONNode::MakeScalar(a.ToText()));
    root.Set("awards", std::move(awards));
    root.Set("hasSeenBanner", JSONNode::MakeFlag(_hasSeenBanner));
    return root;
}

void WumbelinvilleState::FromJSON(const JSONNode& node) {
    std::vector<TravelParty> parties;
    for (auto& p : node.Get("parties").ExpectArray("The town's \"parties\"")) parties.emplace_back(TravelParty(p));
    std::vector<WumbelinvilleAward> awards;
    for (auto& a : node.Get("awards").ExpectArray("The town's \"awards\""))
        awards.push_back(WumbelinvilleAward::FromText(a.TextOrEmpty()));
    // A save without the flag keeps the current value. A present one counts as true just for the
    // number 1.
    bool banner = _hasSeenBanner;
    if (const JSONNode& b = node.Get("hasSeenBanner"); b.IsPresent()) banner = b.AsStrictInt() == 1;
    // The fields are replaced last, so a party, award or flag that throws above leaves the old
    // state whole.
    _parties = std::move(parties);
    _awards = std::move(awards);
    _hasSeenBanner = banner;
}

void WumbelinvilleState::AddNewParty(const TravelParty& newParty) { _parties.push_back(newParty.Clone()); }

int WumbelinvilleState::CountOccupants() const {
    int n = 0;
    // Adds up party sizes without comparing ids, so an id held by two parties counts twice.
    for (auto& p : _parties) n += p.CountParty();
    return n;
}

const TravelParty* WumbelinvilleState::GetMostRecentParty() const {
    // The pointer leads into the vector; adding a party or loading can leave it dangling.
    return _parties.empty() ? nullptr : &_parties.back();
}

int WumbelinvilleState::GetFirstWumbelinArrived() const {
    // An empty oldest party also gives -1, even when later parties have members.
    if (_parties.empty() || _parties.front().IDs().empty()) return -1;
    return _parties.front().IDs().front();
}

WumbelinvilleAward* WumbelinvilleState::GetAwardForBuilding(int building_id) {
    if (building_id < 1 || building_id > BuildingAwardCount()) return nullptr;
    // Numbers start at 1 and indexes at 0: building 3 is _awards[2]. A later award may move the
    // storage, so don't keep the pointer.
    return &_awards[building_id - 1];
}

std::optional<WBNLogData> WumbelinvilleState::AwardEarned(int path, int level) {
    return AwardEarned(path, level, SavedGameContext::CurrentUserData());
}

std::optional<WBNLogData> WumbelinvilleState::AwardEarned(int path, int level, const UserData* owner) {
    for (auto& a : _awards)
        if (a.for_path == path && a.for_level == level) return std::nullopt;
    auto today = platform::Clock::Current().LocalNow();
    _awards.push_back({path, level,
                       std::to_string(today.month) + "," + std::to_string(today.day) + "," + std::to_string(today.year),
                       false});
    platform::Log::Info("Awarding building");
    // Counted after the append, so n is the new award's own number: the third award gives n = 3
    // and building 221 + 3 = 224.
    int n = BuildingAwardCount();
    int building = n + BUILDING_LOCATION_BASE;
    // Without an owner record only the town's own awards are known.
    int achievementCount = owner ? owner->GetAchievementCount() : n;
    WBNLogData record(WBNLogEventType::ACHIEVEMENT_WUMBELINVILLE_BUILDING);
    record.eventData.Set("achievementCount", achievementCount);
    record.eventData.Set("objectID", "2");
    record.eventData.Set("buildingObjectID", building);
    record.eventData.Set("achievementName", WBNLogLocationName(static_cast<WBNLogLocation>(building)));
    record.eventData.Set("instanceID", n);
    return record;
}

}  // namespace wbn
