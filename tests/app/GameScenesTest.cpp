// RegisterGameScenes, the game's one list of scenes: every module the journey can load has a scene of its own.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "core/content/ModuleLookup.h"
#include "core/records/Module.h"
#include "shell/ShellScenes.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

class GameScenesTest : public wbn::testing::EngineTest {};

TEST_F(GameScenesTest, EveryModuleHasASceneOfItsOwnAndNoneIsLeftToTheStandIn) {
    RegisterGameScenes(engine());
    EXPECT_FALSE(logs().Contains(LogType::Warning, "has no scene of its own")) << logs().Dump();
    const ModuleLookup lookup = ModuleLookup::Load();
    for (int i = 0; i < MODULE_COUNT; ++i) {
        const Module m = static_cast<Module>(i);
        const std::string scene = lookup.GetSceneNameForModule(m);
        ASSERT_FALSE(scene.empty()) << ModuleName(m) << " names no scene";
        EXPECT_TRUE(engine().scenes().Has(scene)) << ModuleName(m);
    }
    // Nothing is left for a stand-in to take.
    EXPECT_TRUE(RegisterPlaceholderModuleScenes(engine().scenes()).empty());
}

TEST_F(GameScenesTest, TheStandInTakesEveryModuleOfAnEmptyListAndSaysWhichInModuleOrder) {
    const std::vector<Module> stoodIn = RegisterPlaceholderModuleScenes(engine().scenes());
    ASSERT_EQ(static_cast<int>(stoodIn.size()), MODULE_COUNT);
    for (int i = 0; i < MODULE_COUNT; ++i) EXPECT_EQ(stoodIn[static_cast<std::size_t>(i)], static_cast<Module>(i));
}

}  // namespace
