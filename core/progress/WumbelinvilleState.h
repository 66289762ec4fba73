#pragma once
// The home town: the parties that arrived there, the building awards earned
// by perfect runs (one per path and level, so at most 16) and whether the
// end-of-game banner was shown.
#include <optional>
#include <string>
#include <vector>

#include "core/save/ISaveable.h"
#include "core/records/TravelParty.h"
#include "core/records/WBNLogData.h"

namespace wbn {

class UserData;

struct WumbelinvilleAward {
    int for_path = 0;
    int for_level = 0;
    // Local date when earned: "month,day,year" without leading zeros.
    std::string on_date;
    bool has_been_seen = false;

    // "path|level|date|1 or 0"
    std::string ToText() const;
    // Throws SaveDataError for fewer than 4 fields or a path or level that is no integer.
    static WumbelinvilleAward FromText(const std::string& text);

    bool operator==(const WumbelinvilleAward&) const = default;
};

class WumbelinvilleState : public ISaveable {
public:
    // Building n of the town (from 1) has the research log location 221 + n.
    static constexpr int BUILDING_LOCATION_BASE = 221;

    WumbelinvilleState() = default;
    explicit WumbelinvilleState(const JSONNode& node) {
        if (node.IsPresent()) FromJSON(node);
    }

    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    // Appends a copy (TravelParty::Clone) as the newest party.
    void AddNewParty(const TravelParty& newParty);
    int CountOccupants() const;
    int CountParties() const { return static_cast<int>(_parties.size()); }
    // The newest party, or none.
    const TravelParty* GetMostRecentParty() const;
    // The first id of the oldest party; -1 before any arrival.
    int GetFirstWumbelinArrived() const;
    std::vector<TravelParty>& Parties() { return _parties; }
    const std::vector<TravelParty>& Parties() const { return _parties; }

    int BuildingAwardCount() const { return static_cast<int>(_awards.size()); }
    // Award number `building_id` (from 1), or none.
    WumbelinvilleAward* GetAwardForBuilding(int building_id);
    const std::vector<WumbelinvilleAward>& Awards() const { return _awards; }

    bool HasSeenBanner() const { return _hasSeenBanner; }
    void HasSeenBanner(bool value) { _hasSeenBanner = value; }

    // A new award for this path and level, dated today, with its research record; none when
    // the path already has an award for this level. The record's "achievementCount" is the
    // owner's achievement count, which already holds the new award; this form takes the
    // owner from the current player.
    std::optional<WBNLogData> AwardEarned(int path, int level);
    std::optional<WBNLogData> AwardEarned(int path, int level, const UserData* owner);

    bool operator==(const WumbelinvilleState&) const = default;

private:
    std::vector<TravelParty> _parties;
    std::vector<WumbelinvilleAward> _awards;
    bool _hasSeenBanner = false;
};

}  // namespace wbn
