// The rest stops' rules: the party a camp requires before it lets a party go, and the narration
// that greets an arriving party.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content/MapPaths.h"
#include "core/save/UserData.h"
#include "journey/reststop/RestStopRules.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

// Who is where at the end of a small game of `kMax` creatures.
struct Placement {
    // Every count defaults to zero, so a case names just the groups that hold creatures. The
    // designated initializers must keep this order: creator, both parties, both cubbies, town.
    int creator = 0, zirovuzParty = 0, zizadParty = 0, zirovuzCubbies = 0, zizadCubbies = 0, town = 0;
};
// A case counts as the end game when its groups add up to 40 with none in the creator party: 2 + 3
// + 35 does, 2 + 3 + 30 does not.
constexpr int kMax = 40;

// Builds a save with exactly the counts in the placement. One running id serves all the groups, so
// no creature is in two places and the total is the sum of the fields.
UserData Game(const Placement& p) {
    UserData u;
    int id = 0;
    // Captures the id counter by reference, so each call carries on where the last group stopped.
    auto fill = [&](TravelParty& party, int n) {
        for (int i = 0; i < n; ++i) party.AddToParty(id++);
    };
    fill(u.creatorParty, p.creator);
    fill(u.zirovuzAradParty, p.zirovuzParty);
    fill(u.zizadAdarParty, p.zizadParty);
    for (int i = 0; i < p.zirovuzCubbies; ++i) {
        // The free place is looked up anew for each creature, because the one before has just
        // taken the previous answer.
        const CubbyDataLocation at = u.zirovuzAradCubbies.FindFirstAvailableLocation();
        u.zirovuzAradCubbies.PutWumbelinInCubby(at.column, at.row, id++);
    }
    for (int i = 0; i < p.zizadCubbies; ++i) {
        const CubbyDataLocation at = u.zizadAdarCubbies.FindFirstAvailableLocation();
        u.zizadAdarCubbies.PutWumbelinInCubby(at.column, at.row, id++);
    }
    TravelParty town;
    fill(town, p.town);
    // An empty town gets no party at all rather than a party of nobody.
    if (p.town > 0) u.wumbelinvilleState.AddNewParty(town);
    return u;
}

struct RequiredCase {
    std::string name;
    Module camp;
    Placement where;
    // Passed beside the save because it can differ from the party's size: the first case has 20 in
    // the party but 16 on the ground.
    int ground;  // of the camp's party, standing on the ground
    int required;
};

class RequiredParty : public ::testing::TestWithParam<RequiredCase> {};

// The end-game exception replaces sixteen by the number left at the camp, ground plus cubbies, and
// applies when nobody can still arrive from further back.
TEST_P(RequiredParty, IsSixteenUnlessOnlyTheCreaturesLeftHereCanStillTravel) {
    const RequiredCase& c = GetParam();
    EXPECT_EQ(RequiredPartySize(c.camp, Game(c.where), c.ground, kMax), c.required);
}

// With 2 on the ground, 3 in cubbies and 35 in town, the camp asks for 5. With 12 and 8 the 20
// left exceed sixteen, so 16 stands, and with nobody left the answer is 16 rather than 0. Zizad
// Adar also asks for 16 while a single creature is still at Zirovuz Arad, in its party or its
// cubbies, whereas Zirovuz Arad takes no notice of the ten at Zizad Adar.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredParty,
    ::testing::Values(
        RequiredCase{"MidGameAtTheFirstCamp", Module::ZirovuzArad, {.creator = 4, .zirovuzParty = 20}, 16, 16},
        RequiredCase{"NotEveryCreatureMadeYet", Module::ZirovuzArad, {.zirovuzParty = 2, .zirovuzCubbies = 3, .town = 30}, 2, 16},
        RequiredCase{"SomeStillWaitOnTheHomeIsle", Module::ZirovuzArad, {.creator = 5, .zirovuzParty = 2, .zirovuzCubbies = 3, .town = 30}, 2, 16},
        RequiredCase{"EndGameFiveLeftAtTheFirstCamp", Module::ZirovuzArad, {.zirovuzParty = 2, .zirovuzCubbies = 3, .town = 35}, 2, 5},
        RequiredCase{"EndGameManyLeftStillSixteen", Module::ZirovuzArad, {.zirovuzParty = 12, .zirovuzCubbies = 8, .town = 20}, 12, 16},
        RequiredCase{"EndGameTheFirstCampIgnoresTheSecond", Module::ZirovuzArad, {.zirovuzParty = 3, .zizadParty = 10, .town = 27}, 3, 3},
        RequiredCase{"EndGameNobodyLeftIsSixteen", Module::ZirovuzArad, {.town = 40}, 0, 16},
        RequiredCase{"EndGameSecondCampWaitsForTheFirstCampsParty", Module::ZizadAdar, {.zirovuzParty = 1, .zizadParty = 4, .town = 35}, 4, 16},
        RequiredCase{"EndGameSecondCampWaitsForTheFirstCampsCubbies", Module::ZizadAdar, {.zizadParty = 4, .zirovuzCubbies = 1, .town = 35}, 4, 16},
        RequiredCase{"EndGameSecondCampAlone", Module::ZizadAdar, {.zizadParty = 4, .zizadCubbies = 2, .town = 34}, 4, 6},
        RequiredCase{"EndGameSecondCampFewOnTheGround", Module::ZizadAdar, {.zizadParty = 1, .zizadCubbies = 7, .town = 32}, 1, 8}),
    testing::CaseName{});

struct NarrationCase {
    std::string name;
    Module camp;
    NarrationType kind;
    int level;
    // False marks the end game, where a smaller party may travel.
    bool fullParty;
    bool onwardVisited;
    // Compared as a vector, so the order of the names counts as well as the set.
    std::vector<std::string> candidates;
};

class RestStopNarration : public ::testing::TestWithParam<NarrationCase> {};

TEST_P(RestStopNarration, IsChosenByCampKindLevelPartyAndThePathsAlreadyTaken) {
    const NarrationCase& c = GetParam();
    EXPECT_EQ(RestStopNarrationCandidates(c.camp, c.kind, c.level, c.fullParty, c.onwardVisited), c.candidates);
}

const std::vector<std::string> kRockLevel0{"NARrockOP1L1", "NARrockOP2L1a", "NARrockOP3L1", "NARrockOP4L1b"};
// Above level 0 the generic choice keeps the four level 0 lines and adds the two L2 ones.
const std::vector<std::string> kRockHigher{"NARrockOP1L1", "NARrockOP2L1a", "NARrockOP3L1",
                                           "NARrockOP4L1b", "NARrockOP1L2",  "NARrockOP2L2"};
// The level 0 list without NARrockOP1L1.
const std::vector<std::string> kRockEndGame{"NARrockOP2L1a", "NARrockOP3L1", "NARrockOP4L1b"};
const std::vector<std::string> kTreeLevel0{"NARtreeOP2L1", "NARtreeOP3L1", "NARtreeOP1L1"};
const std::vector<std::string> kTreeHigher{"NARtreeOP2L1", "NARtreeOP3L1", "NARtreeOP1L1", "NARtreeOP1L2"};

// LEVEL2_FIRST falls back to the L1 line while no onward path has been visited, but LEVEL2_SECOND
// keeps its L2 line even then. A party that is not full overrides the kind at Zirovuz Arad and
// leaves it in force at Zizad Adar. PRACTICE yields an empty list at both camps.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestStopNarration,
    ::testing::Values(
        NarrationCase{"RockGenericLevel0", Module::ZirovuzArad, NarrationType::GENERIC, 0, true, true, kRockLevel0},
        NarrationCase{"RockGenericHigher", Module::ZirovuzArad, NarrationType::GENERIC, 2, true, false, kRockHigher},
        NarrationCase{"RockLevel1", Module::ZirovuzArad, NarrationType::LEVEL1, 0, true, true, {"NARrockOP1L1"}},
        NarrationCase{"RockLevel2First", Module::ZirovuzArad, NarrationType::LEVEL2_FIRST, 1, true, true, {"NARrockOP1L2"}},
        NarrationCase{"RockLevel2FirstBeforeAnyPathOn", Module::ZirovuzArad, NarrationType::LEVEL2_FIRST, 1, true, false, {"NARrockOP1L1"}},
        NarrationCase{"RockLevel2Second", Module::ZirovuzArad, NarrationType::LEVEL2_SECOND, 1, true, false, {"NARrockOP2L2"}},
        NarrationCase{"RockEndGameIgnoresTheKind", Module::ZirovuzArad, NarrationType::LEVEL1, 0, false, true, kRockEndGame},
        NarrationCase{"RockPractice", Module::ZirovuzArad, NarrationType::PRACTICE, 0, true, true, {}},
        NarrationCase{"TreeGenericLevel0", Module::ZizadAdar, NarrationType::GENERIC, 0, true, true, kTreeLevel0},
        NarrationCase{"TreeGenericHigher", Module::ZizadAdar, NarrationType::GENERIC, 3, true, true, kTreeHigher},
        NarrationCase{"TreeLevel1", Module::ZizadAdar, NarrationType::LEVEL1, 0, true, true, {"NARtreeOP1L1"}},
        NarrationCase{"TreeLevel2First", Module::ZizadAdar, NarrationType::LEVEL2_FIRST, 1, true, true, {"NARtreeOP1L2"}},
        NarrationCase{"TreeLevel2FirstBeforeThePathOn", Module::ZizadAdar, NarrationType::LEVEL2_FIRST, 1, true, false, {"NARtreeOP1L1"}},
        NarrationCase{"TreeLevel2Second", Module::ZizadAdar, NarrationType::LEVEL2_SECOND, 1, true, false, {"NARtreeOP1L2"}},
        NarrationCase{"TreeEndGameKeepsTheKind", Module::ZizadAdar, NarrationType::LEVEL1, 0, false, true, {"NARtreeOP1L1"}},
        NarrationCase{"TreePractice", Module::ZizadAdar, NarrationType::PRACTICE, 0, true, true, {}}),
    testing::CaseName{});

struct OnwardCase {
    std::string name;
    Module camp;
    std::vector<Module> visited;  // in journey mode
    bool onward;
};

class PathsOnward : public ::testing::TestWithParam<OnwardCase> {};

// Reads the real path asset, so a change to the map's paths can change these results.
TEST_P(PathsOnward, CountOnlyTheFirstPuzzleOfAPathLeavingTheCamp) {
    const OnwardCase& c = GetParam();
    auto paths = MapPaths::LoadAsset(MapPaths::RESOURCE_PATH);
    // Fatal, because the pointer is dereferenced below.
    ASSERT_NE(paths, nullptr);
    UserData u;
    for (Module m : c.visited) u.visitedModules.IncrementModuleVisitCount(m, 0, PuzzleMode::JOURNEY);
    EXPECT_EQ(PathsOnwardVisited(c.camp, u, *paths), c.onward);
}

// Ferryboat and Ravezu each open a path out of Zirovuz Arad, so either one counts there. The same
// two do not count for Zizad Adar, since their paths lead to it. Toads lies further along a path
// and does not count by itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathsOnward,
    ::testing::Values(OnwardCase{"FirstCampNothingVisited", Module::ZirovuzArad, {}, false},
                      OnwardCase{"FirstCampFerryboat", Module::ZirovuzArad, {Module::Ferryboat}, true},
                      OnwardCase{"FirstCampRavezu", Module::ZirovuzArad, {Module::Ravezu}, true},
                      OnwardCase{"FirstCampOnlyALaterPuzzle", Module::ZirovuzArad, {Module::Toads}, false},
                      OnwardCase{"FirstCampOnlyThePathThere", Module::ZirovuzArad, {Module::ZodidivoZavidi}, false},
                      OnwardCase{"SecondCampZerurAved", Module::ZizadAdar, {Module::ZerurAved}, true},
                      OnwardCase{"SecondCampOnlyPathsThere", Module::ZizadAdar, {Module::Ferryboat, Module::Ravezu}, false}),
    testing::CaseName{});

}  // namespace
}  // namespace wbn
