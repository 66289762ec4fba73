// WumbelinSymbolTable: the generated table for every symbol of every appearance,
// broken entries, and symbols the table lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/WumbelinSymbolTable.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/object/Resources.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// These tests look up symbol names in the table, which gives each a clip and a family of pictures,
// and use Apply to put a symbol on a ClipPlayer. The tests cover the game's own table, a fixture
// with broken entries, and the switch from one symbol to another. A successful Apply may change
// the clip but keeps its place in time, and a failed one changes nothing.
class SymbolTableTest : public EngineTest {};

TEST_F(SymbolTableTest, TheGameTableHasEverySymbolThatACreatureCanAskFor) {
    auto table = Resources::Load<WumbelinSymbolTable>(WumbelinSymbolTable::kPath);
    ASSERT_TRUE(table);
    for (int f = 0; f < 5; ++f) {
        const std::string feet = "wbn_feet_" + std::to_string(f);
        for (const std::string& name : {feet, feet + "_head"}) EXPECT_TRUE(table->Find(name)) << name;
        // Each kind of feet needs 2 + 5 * 4 = 22 symbols, so the five kinds need 110 in all.
        for (int t = 0; t < 5; ++t)
            for (const char* part : {"_eyes_", "_hair_", "_nose_", "_nose_behind_"}) {
                const std::string name = feet + part + std::to_string(t);
                const auto* s = table->Find(name);
                ASSERT_TRUE(s) << name;
                EXPECT_TRUE(Resources::FindFile(s->clip, {".json"})) << s->clip;
            }
    }
    // The pictures follow the nose's own number, 2, and not the feet's number, 3.
    EXPECT_EQ(table->Find("wbn_feet_3_nose_2")->pictures, "art/Wumbelin/nose/2_");
    EXPECT_EQ(table->Find("wbn_feet_3_head")->pictures, "art/Wumbelin/body/0_");
}

TEST_F(SymbolTableTest, BrokenEntriesAreSkippedWithAWarningAndTheRestServes) {
    // The root points at the fixture only while the table loads, and is set back before an
    // assertion can end the test.
    Resources::SetRoot((std::filesystem::path(__FILE__).parent_path() / "fixtures" / "broken_symbols").string());
    auto table = Resources::Load<WumbelinSymbolTable>(WumbelinSymbolTable::kPath);
    Resources::SetRoot("");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->symbols.size(), 1u);
    EXPECT_EQ(table->Find("wbn_feet_0_nose_1")->pictures, "art/Wumbelin/nose/1_");
    for (const char* broken : {"wbn_feet_0_nose_2", "wbn_feet_0_nose_3", "wbn_feet_0_nose_4"})
        EXPECT_TRUE(logs().Contains(LogType::Warning, std::string("broken entry \"") + broken)) << broken;
}

TEST_F(SymbolTableTest, ASymbolOfOtherFeetTakesOverTheTimelineOfTheClipItReplaces) {
    auto* player = GameObject::Create("part")->AddComponent<ClipPlayer>("clips/Wumbelin/feet0/nose");
    // Stopping on a frame away from the start shows that both the frame and the stopped state
    // carry over to the new clip.
    player->clip()->GotoAndStop(57);
    ASSERT_TRUE(WumbelinSymbolTable::Apply(*player, "wbn_feet_1_nose_4"));
    EXPECT_EQ(player->clipPath(), "clips/Wumbelin/feet1/nose");
    EXPECT_EQ(player->clip()->currentFrame(), 57);
    EXPECT_FALSE(player->clip()->isPlaying());
    ASSERT_TRUE(player->clip()->symbolFamily());
    EXPECT_EQ(*player->clip()->symbolFamily(), "art/Wumbelin/nose/4_");
}

TEST_F(SymbolTableTest, ASymbolTheTableLacksLeavesThePlayerAsItWas) {
    auto* player = GameObject::Create("part")->AddComponent<ClipPlayer>("clips/Wumbelin/feet0/nose");
    // A first symbol that applies gives the player a known picture family, so the checks after the
    // failed call can tell that it was left alone.
    ASSERT_TRUE(WumbelinSymbolTable::Apply(*player, "wbn_feet_0_nose_4"));
    EXPECT_FALSE(WumbelinSymbolTable::Apply(*player, "wbn_feet_9_nose_1"));
    EXPECT_TRUE(logs().Contains(LogType::Warning, "No creature symbol \"wbn_feet_9_nose_1\""));
    EXPECT_EQ(player->clipPath(), "clips/Wumbelin/feet0/nose");
    EXPECT_EQ(*player->clip()->symbolFamily(), "art/Wumbelin/nose/4_");
}

}  // namespace
