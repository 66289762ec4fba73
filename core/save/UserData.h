#pragma once
// One player's whole saved game: the creature registry, the four parties, the
// rest stops' cubby grids and views, the home town, the cohort counters, the
// journey position, path levels, visits, achievements, the help pages last
// viewed and the player's settings. Stored under "user_" + the player's name.
#include "core/progress/CohortCounts.h"
#include "core/records/CreatedWumbelins.h"
#include "core/progress/CubbyData.h"
#include "core/progress/EarnedAchievements.h"
#include "core/save/ISaveable.h"
#include "core/records/Language.h"
#include "core/progress/LastViewedHints.h"
#include "core/records/Module.h"
#include "core/progress/PathLevels.h"
#include "core/records/PuzzleMode.h"
#include "core/progress/RestStopState.h"
#include "core/records/TravelParty.h"
#include "core/progress/VisitedModules.h"
#include "core/progress/WumbelinvilleState.h"

namespace wbn {

class UserData : public ISaveable {
public:
    UserData() = default;
    explicit UserData(const JSONNode& node) {
        if (node.IsPresent()) FromJSON(node);
    }

    // The 23-key object, in its fixed order; trims the cubby grids outside a rest stop.
    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    // Ids in the four parties, creatures in both cubby grids and the town's occupants.
    int CountWumbelins() const;
    // At a camp or in town: who is there. On the home isle: `maxWumbelins` less the other three
    // sites (so the creator's and the travelling party count there). 0 for any other module.
    int CountWumbelinsAtSite(Module site, int maxWumbelins) const;
    // As above, with the game-state service's configured maximum.
    int CountWumbelinsAtSite(Module site) const;
    // Earned achievement ids plus town awards.
    int GetAchievementCount() const;

    // The party that a TravelPartyType selects (any value but 0, 1 and 2: the travelling party).
    TravelParty& GetTravelParty(TravelPartyType type);

    bool operator==(const UserData&) const = default;

    CreatedWumbelins createdWumbelins;
    TravelParty creatorParty;
    TravelParty zirovuzAradParty;
    TravelParty zizadAdarParty;
    TravelParty currentParty;
    CubbyData zirovuzAradCubbies;
    CubbyData zizadAdarCubbies;
    RestStopState zirovuzAradState;
    RestStopState zizadAdarState;
    WumbelinvilleState wumbelinvilleState;
    CohortCounts cohortCounts;
    PuzzleMode currentPuzzleMode = PuzzleMode::JOURNEY;
    int currentFreeplayLevel = 0;
    int currentPath = -1;
    int currentIndexInPath = -1;
    PathLevels pathLevels;
    VisitedModules visitedModules;
    EarnedAchievements earnedAchievements;
    LastViewedHints lastViewedHints;
    bool sfx = true;
    bool music = true;
    bool captions = false;
    Language language = Language::ENGLISH;
    // Not saved: true whenever the record is built; the Ferryboat clears it after its welcome.
    bool ferryboatFirstTimeThisLaunch = true;
};

}  // namespace wbn
