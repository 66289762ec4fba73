// Every puzzle's hidden rule: on the developer overlay and in the log with developer content, and
// nowhere without it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/records/Wumbelin.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiController.h"
#include "shell/DebugText.h"
#include "tests/puzzles/PuzzleFixture.h"

using namespace wbn;
using wbn::testing::PuzzleTest;

namespace {

// Checks that a puzzle's rule text reaches the overlay and the log when developer content is on,
// and neither when it is off. A case pairs a module with a function that asks the running puzzle
// for its rule, so the first test can compare whole texts. The second test searches for the
// telltale phrase alone, and does not use the seed.
struct HiddenRuleCase {
    std::string name;
    Module module;
    std::uint32_t seed;
    std::string (*describe)(ModuleControllerBase*);  // the puzzle's own text of its rule
    const char* telltale;                            // a phrase every text of its rule holds
};

class HiddenRule : public PuzzleTest, public ::testing::WithParamInterface<HiddenRuleCase> {};

TEST_P(HiddenRule, WithDeveloperContentTheHiddenRuleIsOnTheOverlay) {
    const HiddenRuleCase& c = GetParam();
    StartPractice(c.module, 0, c.seed);
    // Fatal, because the overlay is dereferenced below.
    ASSERT_TRUE(DebugText::Instance());
    const std::string rule = c.describe(shell().ActiveModule());
    EXPECT_NE(rule.find(c.telltale), std::string::npos) << rule;
    EXPECT_EQ(DebugText::Instance()->text(), rule);
    EXPECT_TRUE(logs().Contains(rule));
}

TEST_P(HiddenRule, WithoutDeveloperContentTheHiddenRuleIsNeverShown) {
    const HiddenRuleCase& c = GetParam();
    // The journey starts on the map so that the flag is already off when the puzzle itself loads.
    StartJourney(Module::Map, 0, Wumbelin::GenerateRandomSetFreeplay(5));
    dm().ShowDebugContent = false;
    // Whatever the start wrote is dropped, so the search below covers only lines written from the
    // puzzle's loading on.
    logs().Clear();
    shell().LoadModule(c.module);
    RunFrames(1);
    WaitUntilShown();
    EXPECT_FALSE(logs().Contains(c.telltale));
    EXPECT_EQ(DebugText::Instance()->text().find(c.telltale), std::string::npos);
}

// The cast is to a reference, so a different active module throws std::bad_cast instead of
// yielding null.
std::string BridgesRule(ModuleControllerBase* m) {
    return dynamic_cast<ZodidivoZavidiController&>(*m).Rule().Describe();
}
std::string TrollsRule(ModuleControllerBase* m) {
    return dynamic_cast<RizudEzerAriraController&>(*m).Rule().Describe();
}

INSTANTIATE_TEST_SUITE_P(Puzzles, HiddenRule,
                         ::testing::Values(HiddenRuleCase{"TheBridgesAllergy", Module::ZodidivoZavidi, 33u,
                                                          &BridgesRule, "is allergic to:"},
                                           HiddenRuleCase{"TheTrollsRule", Module::RizudEzerArira, 62u,
                                                          &TrollsRule, "troll rejects"}),
                         wbn::testing::CaseName());

}  // namespace
