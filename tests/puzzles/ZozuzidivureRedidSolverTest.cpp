// Every shipped Zozuzidivure Redid level asset, played by the solver against many parties (one creature, two, up
// to sixteen; look-alikes and all-different ones; seeded practice parties) with the rule templates' own draws:
// whenever an asset's template can be built for a party, every creature can be brought to the exit; every level
// folder has an asset that fits every party; and template 3's basic and simplified assets are solved for the
// parties that reach them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidRules.h"
#include "tests/puzzles/ZozuzidivureRedidParties.h"
#include "tests/puzzles/ZozuzidivureRedidSolver.h"

using namespace wbn;
using namespace wbn::testing;

namespace {

constexpr int kDraws = 6;  // role draws per asset and party

struct NamedParty {
    std::string name;
    PoolCreatures party;
};

// The list comes to 28 parties: seven made by hand, one of look-alike pairs and twenty seeded ones
// (ten sizes by two seeds). The codes of "shared hair" begin with 1 in four of six cases, so a
// role drawn on that trait splits the party unevenly.
std::vector<NamedParty> SolverParties() {
    std::vector<NamedParty> out{{"one", Party({"3152"})},
                                {"two look-alikes", Identical(2)},
                                {"two different", AllDifferent(2)},
                                {"four all-different", AllDifferent(4)},
                                {"five all-different", AllDifferent(5)},
                                {"sixteen look-alikes", Identical(16)},
                                {"shared hair", Party({"1111", "1234", "1352", "1425", "2543", "3213"})}};
    PoolCreatures pairs;
    for (const auto& w : SeededParty(77, 8)) {
        // Each creature goes in twice, the second time as a copy in an object of its own. The two
        // look the same but stay separate members of the party, which gives sixteen creatures from
        // eight.
        pairs.push_back(w);
        pairs.push_back(std::make_shared<Wumbelin>(*w));
    }
    out.push_back({"eight pairs of look-alikes", pairs});
    // The seed passed on is seed * 31 + size, so no two of these parties share one: size 4 gives
    // 159 from seed 5 and 593 from seed 19.
    for (int size : {1, 2, 3, 4, 5, 6, 8, 10, 12, 16})
        for (std::uint32_t seed : {5u, 19u})
            out.push_back({std::to_string(size) + " from seed " + std::to_string(seed), SeededParty(seed * 31 + static_cast<std::uint32_t>(size), size)});
    return out;
}

std::string Codes(const PoolCreatures& party) {
    std::string out;
    for (const auto& w : party) out += w->ToTraceHavenString() + " ";
    return out;
}

// Gives the role texts for a failure message. The callback passed to ApplyRoles does nothing, so
// no tile is touched here; the texts are read from the list the rules object holds afterwards.
std::string Roles(ZozuzidivureRedidRules& rules, ZozuzidivureRedidAlgorithm algorithm) {
    rules.ApplyRoles(algorithm, [](ZozuzidivureRedidRole, const AttributeInfo&) {});
    std::string out;
    for (const auto& r : rules._extraSolutionAttributes) out += r + " ";
    return out;
}

// Solves the loaded asset with the template's roles; a failure names everything needed to replay it.
void ExpectSolved(const ZozuzidivureRedidGridData& drawn, const ZozuzidivureRedidGridData& loaded,
                  ZozuzidivureRedidRules& rules, const NamedParty& p) {
    // The board comes from `loaded`, but the role values follow the algorithm of `drawn`. The two
    // differ when the rules put another asset in place of the one drawn, as the fallback test
    // below makes them do.
    ZozuzidivureRedidSolver solver(loaded, rules.RoleValues(drawn._solutionAlgorithm));
    const auto result = solver.Solve(p.party);
    // The streamed part is evaluated only when the expectation fails, so Codes and Roles cost
    // nothing on a solved board. EXPECT rather than ASSERT lets the remaining draws and parties
    // run after a failure.
    EXPECT_TRUE(result.solved) << loaded.name << " (drawn " << drawn.name << ") for " << p.name << " ["
                               << Codes(p.party) << "] with " << Roles(rules, drawn._solutionAlgorithm) << ": "
                               << result.why << " after " << result.nodes << " positions";
}

// The parameter is the path of one level folder.
class ShippedLevelTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelTest, EveryAssetThatFitsAPartyBringsEveryCreatureToTheExit) {
    platform::Log::SetEcho(false);
    const auto assets = ZozuzidivureRedidGridData::LoadFolder(GetParam());
    ASSERT_FALSE(assets.empty()) << GetParam();
    // Parties are the outer loop because `fits` is counted for each party over all assets and
    // draws: one asset may fit nobody here as long as another in the folder fits.
    for (const NamedParty& p : SolverParties()) {
        const WumbelinAttributePool pool(p.party);
        int fits = 0;
        for (const auto& asset : assets)
            for (int draw = 1; draw <= kDraws; ++draw) {
                // Seeding right before each draw makes it repeatable on its own, whatever ran
                // earlier. Draw 1 for four creatures uses 1013 and draw 6 uses 6058; every asset
                // sees the same six seeds for a given party.
                platform::Random::InitState(static_cast<std::uint32_t>(draw * 1009 + p.party.size()));
                ZozuzidivureRedidRules rules;
                ZozuzidivureRedidRules::Asset loaded;
                try {
                    // DrawRoles reports a template that cannot be built for the party by throwing.
                    // Any standard exception counts as "does not fit", so the check on `fits`
                    // after the loops is what catches a folder where every draw throws.
                    loaded = rules.DrawRoles(asset, pool);
                } catch (const std::exception&) {
                    continue;  // this asset does not fit this party; the set-up draws another
                }
                ++fits;
                ExpectSolved(*asset, *loaded, rules, p);
            }
        EXPECT_GT(fits, 0) << GetParam() << " has no asset that fits " << p.name << " [" << Codes(p.party) << "]";
    }
    platform::Log::SetEcho(true);
}

// The generated test name is the folder name after the last slash. Without a slash, rfind gives
// npos, adding 1 wraps it to 0 and the whole path is used.
INSTANTIATE_TEST_SUITE_P(Folders, ShippedLevelTest,
                         ::testing::Values(ZozuzidivureRedidRules::LEVEL_ONE_GRIDS, ZozuzidivureRedidRules::LEVEL_TWO_GRIDS,
                                           ZozuzidivureRedidRules::LEVEL_THREE_GRIDS,
                                           ZozuzidivureRedidRules::LEVEL_FOUR_GRIDS),
                         [](const auto& info) { return info.param.substr(info.param.rfind('/') + 1); });

class FallbackLevelTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FallbackLevelTest, EachFallbackAssetBringsEveryCreatureToTheExitForThePartiesThatReachIt) {
    platform::Log::SetEcho(false);
    const auto fallbacks = ZozuzidivureRedidGridData::LoadFolder(GetParam());
    // The drawn asset has to be a template 3 one, since the fallbacks are reached from there. Only
    // the first asset of this folder is used, as the starting point for every draw.
    const auto templateThree = ZozuzidivureRedidGridData::LoadFolder(ZozuzidivureRedidRules::LEVEL_FOUR_GRIDS);
    ASSERT_FALSE(fallbacks.empty());
    ASSERT_FALSE(templateThree.empty());
    for (const auto& fallback : fallbacks) {
        int reached = 0;
        for (const NamedParty& p : SolverParties()) {
            const WumbelinAttributePool pool(p.party);
            for (int draw = 1; draw <= kDraws; ++draw) {
                platform::Random::InitState(static_cast<std::uint32_t>(draw * 7919 + p.party.size()));
                ZozuzidivureRedidRules rules;
                // Whatever folder the rules ask for, they get just the fallback under test. That
                // makes the outcome easy to tell: DrawRoles returns either the drawn asset or this
                // very object. The captured reference outlives `rules`, which is made anew for
                // each draw.
                rules.loadAssets = [&fallback](const std::string&) {
                    return std::vector<std::shared_ptr<ZozuzidivureRedidGridData>>{fallback};
                };
                // Nothing is caught here, unlike in the shipped-level test: a party that fits
                // neither the drawn asset nor the fallback would have to throw, and that fails the
                // test.
                const auto loaded = rules.DrawRoles(templateThree.front(), pool);
                // This compares pointers, not contents. A different pointer means the party did
                // not need this fallback, so there is nothing to solve for this draw.
                if (loaded != fallback) continue;
                ++reached;
                ExpectSolved(*templateThree.front(), *loaded, rules, p);
            }
        }
        // Without this count the test would pass for a fallback that was skipped in every draw and
        // so never solved.
        EXPECT_GT(reached, 0) << fallback->name << " is reached by none of the parties";
    }
    platform::Log::SetEcho(true);
}

INSTANTIATE_TEST_SUITE_P(Folders, FallbackLevelTest,
                         ::testing::Values(ZozuzidivureRedidRules::LEVEL_FOUR_BASIC_GRIDS,
                                           ZozuzidivureRedidRules::LEVEL_FOUR_SIMPLIFIED_CONCLUSION_GRIDS),
                         [](const auto& info) { return info.param.substr(info.param.rfind('/') + 1); });

// The solver itself, on small boards whose answers are known, so that its "solved" means something.
ZozuzidivureRedidGridData Board(const std::string& tiles) {
    // `tiles` is the inside of a JSON list: tile objects with commas between them and no brackets.
    // If the text cannot be read as a grid, the result is a default grid, and the calling test
    // then fails on its own expectations.
    auto read = ZozuzidivureRedidGridData::FromJson(nlohmann::json::parse(R"({"_tiles": [)" + tiles + "]}"), "board");
    return read.asset ? *read.asset : ZozuzidivureRedidGridData();
}

// Put first on every board below, which makes it pad 0 in the solver's plans; a second Start tile
// becomes pad 1.
const char* kPad = R"({"_x": 0, "_y": 4, "_tileType": "Start", "_right": true})";

TEST(ZozuzidivureRedidSolver, AKeyLaneAndADefaultLaneSolveEveryParty) {
    // The two lanes are mirror images. On row 4 the key arrow sends creatures with the trait up to
    // the exit, while others fly on into the void. On row 7 it sends them down into a void, and
    // others fly on to the exit.
    const auto board = Board(std::string(kPad) + R"(, {"_x": 0, "_y": 7, "_tileType": "Start", "_right": true},
        {"_x": 5, "_y": 4, "_tileType": "Directional", "_up": true, "_key": true}, {"_x": 5, "_y": 1, "_tileType": "Exit"},
        {"_x": 12, "_y": 4, "_tileType": "Abyss"},
        {"_x": 5, "_y": 7, "_tileType": "Directional", "_down": true, "_key": true},
        {"_x": 5, "_y": 9, "_tileType": "Abyss"}, {"_x": 12, "_y": 7, "_tileType": "Exit"})");
    // Hair trait 0 is written as 1 in the first place of a code, so 1111 and 1333 hold the key and
    // 2222 does not.
    const ZozuzidivureRedidSolver solver(board, {{ZozuzidivureRedidRole::KEY, AttributeInfo(WumbelinAttributes::HAIR, 0)}});
    const auto result = solver.Solve(Party({"1111", "2222", "1333"}));
    ASSERT_TRUE(result.solved) << result.why;
    ASSERT_EQ(result.plan.size(), 3u);
    // Creature 1 is 2222, the one without the key, so it has to start from pad 1; the other two
    // need pad 0.
    for (const auto& launch : result.plan) EXPECT_EQ(launch.pad, launch.creature == 1 ? 1 : 0) << launch.creature;
}

TEST(ZozuzidivureRedidSolver, TheLastBubbleInALightWithNobodyToFreeItIsNoSolution) {
    const auto board = Board(std::string(kPad) + R"(, {"_x": 6, "_y": 4, "_tileType": "Stasis"},
        {"_x": 12, "_y": 4, "_tileType": "Exit"})");
    // The board has no switch, so only another bubble can free the one in the light. Whoever
    // arrives last is left there, which is why adding a second creature does not help.
    const ZozuzidivureRedidSolver solver(board, {});
    EXPECT_FALSE(solver.Solve(Party({"1111"})).solved);
    EXPECT_FALSE(solver.Solve(Party({"1111", "2222"})).solved) << "the first goes on when pushed; the second stays";
}

TEST(ZozuzidivureRedidSolver, AFlightOffTheBoardIsReported) {
    // Nothing lies below the arrow in column 6, so the turned bubble finds no tile to fly to
    // before the edge.
    const auto board = Board(std::string(kPad) + R"(, {"_x": 6, "_y": 4, "_tileType": "Directional", "_down": true})");
    const auto result = ZozuzidivureRedidSolver(board, {}).Solve(Party({"1111"}));
    EXPECT_FALSE(result.solved);
    EXPECT_NE(result.why.find("board"), std::string::npos) << result.why;
}

TEST(ZozuzidivureRedidSolver, ASwitchThatOpensAGateComesFirst) {
    // The gate on row 4 leads to a cushion until the switch on row 8 turns it to the exit.
    const auto board = Board(std::string(kPad) + R"(, {"_x": 0, "_y": 8, "_tileType": "Start", "_right": true},
        {"_x": 6, "_y": 4, "_tileType": "Directional", "_up": true, "_down": true, "_activeDirection": "Down"},
        {"_x": 6, "_y": 1, "_tileType": "Exit"}, {"_x": 6, "_y": 6, "_tileType": "Exit", "_puzzleExitType": "BottomRight"},
        {"_x": 4, "_y": 8, "_tileType": "Switch", "_switchX1": 6, "_switchY1": 4},
        {"_x": 12, "_y": 8, "_tileType": "Exit", "_puzzleExitType": "UpperLeft"})");
    const auto result = ZozuzidivureRedidSolver(board, {}).Solve(Party({"1111", "2222"}));
    ASSERT_TRUE(result.solved) << result.why;
    // Two creatures need at least three launches: one from row 8 to hit the switch, which ends on
    // a cushion, and then one for each of them through the opened gate. A plan of two would mean
    // that a cushion was taken for the exit.
    ASSERT_GE(result.plan.size(), 3u);
    EXPECT_EQ(result.plan.front().pad, 1) << "the switch first";
}

}  // namespace
