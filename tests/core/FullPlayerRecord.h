/*
 * Builds one player record by value, from fixed loops rather than random data. The registry is
 * filled first, because the parties, cubbies and town parties then refer to its creatures by id
 * through one running counter, and a later step looks the current party up in it. Award dates
 * follow the current platform clock, so a test that checks them has to pin it.
 */
#pragma once
// A player far into the game, for round-trip tests and the save benchmark.
#include <string>

#include "core/progress/CohortCounts.h"
#include "core/save/UserData.h"

namespace wbn::testing {

// A player far into the game: every appearance registered twice, creatures in
// every party, cubby and town party, awards, achievements, visits and settings.
inline UserData FullPlayerRecord() {
    UserData u;
    for (int code = 0; code < Wumbelin::APPEARANCE_COUNT; ++code)
        for (int k = 0; k < 2; ++k) {
            Wumbelin w = Wumbelin::DecodeAppearance(code);
            // Two creatures of one appearance get neighbouring names: code 3 gives 6 and 7. The
            // remainder keeps name ids within 0 to 399, so code 200 starts again at 0.
            w.name_id((code * 2 + k) % 400);
            u.createdWumbelins.AddNewWumbelin(w);
        }
    // One counter hands out the ids, so no creature sits in two places: the four parties take 0 to
    // 52, the cubbies 53 to 115 and the town 116 to 1075.
    int id = 0;
    auto fill = [&](TravelParty& p, int n) {
        for (int i = 0; i < n; ++i) p.AddToParty(id++);
    };
    fill(u.creatorParty, 16);
    fill(u.zirovuzAradParty, 12);
    fill(u.zizadAdarParty, 9);
    fill(u.currentParty, 16);
    for (int i = 0; i < 40; ++i) u.zirovuzAradCubbies.PutWumbelinInCubby(i / 5, i % 5, id++);
    // Starts at column 2 and stops inside a column: i = 22 lands in column 6, cell 2.
    for (int i = 0; i < 23; ++i) u.zizadAdarCubbies.PutWumbelinInCubby(2 + i / 5, i % 5, id++);
    for (int party = 0; party < 60; ++party) {
        TravelParty p;
        fill(p, 16);
        u.wumbelinvilleState.AddNewParty(p);
    }
    for (int path = 0; path < 4; ++path)
        for (int level = 0; level < 4; ++level) {
            u.wumbelinvilleState.AwardEarned(path, level, &u);
            u.earnedAchievements.SetAchievementAsEarned("PATH_" + std::to_string(path) + "_COMPLETE_LEVEL_" +
                                                        std::to_string(level));
        }
    u.wumbelinvilleState.GetAwardForBuilding(3)->has_been_seen = true;
    u.wumbelinvilleState.HasSeenBanner(true);
    u.earnedAchievements.SetAchievementAsEarned("ZIROVUZ_ARAD_EASTER_EGGS");
    u.zirovuzAradState.scrollPosition = 3;
    u.zirovuzAradState.UserFoundEasterEgg(2);
    u.zizadAdarState.UserFoundEasterEgg(0);
    u.zizadAdarState.UserFoundEasterEgg(4);
    for (Module camp : CohortCounts::CAMPS) {
        u.cohortCounts.IncrementCohortCount(camp, false);
        u.cohortCounts.IncrementWumbelinCount(camp, true, 16);
    }
    for (int m = 0; m < MODULE_COUNT; ++m)
        for (int level = 0; level < 4; ++level) {
            u.visitedModules.IncrementModuleVisitCount(static_cast<Module>(m), level, PuzzleMode::JOURNEY);
            u.lastViewedHints.SetLastHintIndex(static_cast<Module>(m), level, (m + level) % 3);
        }
    for (int path = 0; path < 4; ++path) {
        for (int k = 0; k < path; ++k) u.pathLevels.IncrementLevelForPath(path);
        u.pathLevels.SetPathCompleted(path);
        u.pathLevels.IncrementPerfectCountForPath(path);
    }
    // The lookup gives null for an unregistered id; the party's ids, 37 to 52, are in the registry
    // by now.
    for (int id2 : u.currentParty.IDs()) u.createdWumbelins.GetWumbelinByID(id2)->Cohort_Module(Module::ZizadAdar);
    u.currentPuzzleMode = PuzzleMode::JOURNEY;
    u.currentFreeplayLevel = 2;
    u.currentPath = 3;
    u.currentIndexInPath = 1;
    u.sfx = false;
    u.music = true;
    u.captions = true;
    u.language = Language::SPANISH;
    return u;
}

}  // namespace wbn::testing
