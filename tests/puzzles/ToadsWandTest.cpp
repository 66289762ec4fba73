// The fairy's wand: her demonstration, picking and swapping pads, turns and the gauge, chimes, and
// the stuck records after a player's swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingAudioDevice.h"
#include "tests/puzzles/ToadsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::LoggedRecord;
using wbn::testing::ToadsTest;

namespace {

// One string per pad, joining its object id and instance id, in the same order as CellIndex.
// Comparing two of these lists shows whether whole pads moved, not just their looks.
std::vector<std::string> PondValues() {
    std::vector<std::string> v;
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x)
            v.push_back(ToadsController::GetLilypadObjectID(x, y) + "/" +
                        std::to_string(ToadsController::LilypadInstanceIDs()->Value(x, y)));
    return v;
}

class ToadsWand : public ToadsTest {
protected:
    // Clicks a pad as the player: these picks are recorded with "fairy" set to 0.
    void Pick(int x, int y) { ToadsFairyModeController::OnTileClick(x, y, false); }
    void WandOn() {
        // SwitchGameMode is a toggle, so calling it while the wand is already on would turn it
        // off.
        if (!ToadsController::IsWandActive()) ToadsController::SwitchGameMode(false, false);
    }
    // The gauge shows the turns left as this layer's height: 1 for all 30 turns, 29/30 after one
    // swap, 0 when empty.
    GameObject* Fill() { return ToadsFairyWandController::Instance()->_wandFillLayer.get(); }
};

TEST_F(ToadsWand, TheFairysDemonstrationLeavesThePondAsPreparedAndAFullGauge) {
    StartPractice(Module::Toads, 1, 41u);
    ASSERT_TRUE(ToadsFairyModeController::DemonstrationPlaying());
    EXPECT_FALSE(ToadsFairyWandController::WandShown());
    for (auto& t : toads()._toadControllers) EXPECT_FALSE(t->Draggable());
    ASSERT_TRUE(RunUntil([] { return ToadsController::IsLevelStarted(); }, 900));
    EXPECT_EQ(toads().RemainingWandTurns(), 30);
    EXPECT_TRUE(ToadsFairyWandController::WandShown());
    EXPECT_FLOAT_EQ(Fill()->transform()->localScale.y, 1.0f);
    EXPECT_FALSE(ToadsController::IsWandActive());
    for (auto& t : toads()._toadControllers) EXPECT_TRUE(t->Draggable());
    // Her picks are written as hers, and she swapped both pairs back.
    const auto on = Records(WBNLogEventType::WAND_ON), off = Records(WBNLogEventType::WAND_OFF);
    // The single pair of on and off records shows that she keeps the wand on for both swaps.
    ASSERT_EQ(on.size(), 1u);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(on[0].data, (std::vector<std::pair<std::string, std::string>>{{"fairy", "1"}}));
    const auto first = Records(WBNLogEventType::WAND_SELECT_FIRST_LILYPAD);
    const auto second = Records(WBNLogEventType::WAND_SELECT_SECOND_LILYPAD);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // She first picks column 4 of row 5, code 65, and her last pick is column 10 of row 4, code
    // 59.
    EXPECT_EQ(first[0].Value("location"), std::to_string(12 * 5 + 4 + 1));
    EXPECT_EQ(second[1].Value("location"), std::to_string(12 * 4 + 10 + 1));
    EXPECT_EQ(second[0].Keys(), (std::vector<std::string>{"location", "objectID", "instanceID", "lilypad1NewLocation",
                                                          "lilypad1ObjectID", "lilypad2NewLocation", "lilypad2ObjectID",
                                                          "fairy"}));
    for (const auto& r : first) EXPECT_EQ(r.Value("fairy"), "1");
    // Her swaps must not write stuck or unstuck records; those belong to the player's swaps.
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_STUCK) + CountRecords(WBNLogEventType::OBJECT_UNSTUCK), 0);
    EXPECT_EQ(Records(WBNLogEventType::ANIMATION_END).size(), 1u);
}

TEST_F(ToadsWand, PadsThePlayerClicksDuringTheDemonstrationStayWhereTheyAre) {
    StartPractice(Module::Toads, 1, 42u);
    ASSERT_TRUE(RunUntil([] { return ToadsController::IsWandActive(); }, 300));  // her frame 9
    // The wand is on at this moment, so only the running demonstration can keep these clicks from
    // counting.
    for (int k = 0; k < 6; ++k) Pick(k, 0);  // would be three swaps of the player's
    ASSERT_TRUE(RunUntil([] { return ToadsController::IsLevelStarted(); }, 900));
    EXPECT_EQ(toads().RemainingWandTurns(), 30);
    // Both second picks are the fairy's own; one more would mean that a click of the player's got
    // through and completed a pair.
    EXPECT_EQ(CountRecords(WBNLogEventType::WAND_SELECT_SECOND_LILYPAD), 2);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_START), 1);
}

TEST_F(ToadsWand, ASwapMovesWholePadsWithTheirInstanceIdsAndSpendsATurn) {
    StartToads(1, 43u);
    const std::vector<std::string> before = PondValues();
    WandOn();
    Pick(2, 3);
    EXPECT_TRUE(ToadsController::GetTileView(2, 3)->GlowVisible());
    // CanMove turns false while a first pad is held and true again once the pair is complete, so
    // it also tells whether a pick was taken.
    EXPECT_FALSE(ToadsFairyModeController::CanMove());
    Pick(9, 8);
    const std::vector<std::string> after = PondValues();
    EXPECT_EQ(after[CellIndex(2, 3)], before[CellIndex(9, 8)]);
    EXPECT_EQ(after[CellIndex(9, 8)], before[CellIndex(2, 3)]);
    EXPECT_EQ(toads().RemainingWandTurns(), 29);
    EXPECT_FLOAT_EQ(Fill()->transform()->localScale.y, 29.0f / 30);
    EXPECT_FALSE(ToadsController::GetTileView(2, 3)->GlowVisible());
    EXPECT_FALSE(ToadsController::GetTileView(9, 8)->GlowVisible());
    EXPECT_TRUE(ToadsFairyModeController::CanMove());
    // The pad views show the swapped pictures.
    const int lily = ToadsController::LilyGrid()->Value(2, 3);
    EXPECT_EQ(ToadsController::GetTileView(2, 3)->_lilySprite->sprite, ToadsTileGridView::GetLilySprite(lily));
    const auto second = Records(WBNLogEventType::WAND_SELECT_SECOND_LILYPAD).back();
    // Each pad is recorded with the place it went to, not where it was picked: the first, from (2,
    // 3), is now at (9, 8), code 106, and the second is at code 39.
    EXPECT_EQ(second.Value("lilypad1NewLocation"), std::to_string(CellIndex(9, 8) + 1));
    EXPECT_EQ(second.Value("lilypad2NewLocation"), std::to_string(CellIndex(2, 3) + 1));
    EXPECT_EQ(second.Value("fairy"), "0");
}

TEST_F(ToadsWand, PickingOnePadTwiceWritesBothPicksSwapsNothingAndSpendsNoTurn) {
    StartToads(1, 44u);
    const std::vector<std::string> before = PondValues();
    WandOn();
    Pick(6, 6);
    Pick(6, 6);
    // The same pad completes the pair, so both records are written, but the pond stays as it was
    // and the gauge stays full.
    EXPECT_EQ(PondValues(), before);
    EXPECT_EQ(toads().RemainingWandTurns(), 30);
    EXPECT_EQ(CountRecords(WBNLogEventType::WAND_SELECT_FIRST_LILYPAD), 3);   // two of hers, one of the player's
    EXPECT_EQ(CountRecords(WBNLogEventType::WAND_SELECT_SECOND_LILYPAD), 3);
}

TEST_F(ToadsWand, APadAMoverStandsOnCannotBePicked) {
    StartToads(1, 45u);
    ToadController* toad = toads()._toadControllers[0].get();
    // The toad is put straight onto pad (4, 4), without a drag or a rider, since standing there is
    // enough to hold the pad.
    ToadsTileMovementController::StartGridNavigation(toad, 4, 4);
    WandOn();
    const int picks = CountRecords(WBNLogEventType::WAND_SELECT_FIRST_LILYPAD);
    Pick(4, 4);
    EXPECT_TRUE(ToadsFairyModeController::CanMove());
    Pick(1, 1);
    Pick(4, 4);  // nor as the second pick
    // The refused second pick keeps the first one pending: (1, 1) still waits for its partner, and
    // only that pick was recorded.
    EXPECT_FALSE(ToadsFairyModeController::CanMove());
    EXPECT_EQ(CountRecords(WBNLogEventType::WAND_SELECT_FIRST_LILYPAD), picks + 1);
}

TEST_F(ToadsWand, TurningTheWandOffWithOnePickClearsItAndSpendsNoTurn) {
    StartToads(1, 46u);
    WandOn();
    Pick(3, 3);
    // The same toggle that turned the wand on turns it off here, and it has to drop the pending
    // pick, or the glow would remain and the next click would complete an old pair.
    ToadsController::SwitchGameMode(false, false);
    EXPECT_TRUE(ToadsFairyModeController::CanMove());
    EXPECT_FALSE(ToadsController::GetTileView(3, 3)->GlowVisible());
    EXPECT_EQ(toads().RemainingWandTurns(), 30);
    EXPECT_EQ(Records(WBNLogEventType::WAND_OFF).back().Value("fairy"), "0");
}

TEST_F(ToadsWand, TheLastTurnsSwapTurnsTheWandOffAndAnEmptyWandStaysOff) {
    StartToads(1, 47u);
    WandOn();
    for (int k = 0; k < 30; ++k) {
        // Each round swaps the top two pads of one column and costs one turn. Thirty rounds use up
        // the gauge, and the last swap turns the wand off without a call from the test.
        Pick(k % 12, 0);
        Pick(k % 12, 1);
    }
    EXPECT_EQ(toads().RemainingWandTurns(), 0);
    EXPECT_FALSE(ToadsController::IsWandActive());
    EXPECT_EQ(CountRecords(WBNLogEventType::WAND_OFF), 2);  // hers and the forced one
    ToadsController::SwitchGameMode(false, false);
    EXPECT_FALSE(ToadsController::IsWandActive());
    EXPECT_FLOAT_EQ(Fill()->transform()->localScale.y, 0.0f);
}

TEST_F(ToadsWand, ThePlayersPicksRingTheFourChimesInTurnAcrossVisits) {
    // The recording device goes in before the puzzle starts, so that the fairy's demonstration
    // would be heard too; the empty list further down relies on this.
    wbn::testing::ScopedRecordingDevice device;
    StartToads(1, 48u);
    const int before = ToadsFairyModeController::wandUses;  // her picks rang none
    auto chimes = [&device] {
        std::vector<std::string> rung;
        for (const auto& v : device->voices())
            if (v.clip.find("LPADchime") != std::string::npos) rung.push_back(v.clip.substr(v.clip.size() - 1));
        return rung;
    };
    EXPECT_TRUE(chimes().empty());
    WandOn();
    for (int k = 0; k < 5; ++k) Pick(k, 2);
    EXPECT_EQ(ToadsFairyModeController::wandUses, before + 5);
    std::vector<std::string> expected;
    // The counter runs on from earlier visits, so the first chime depends on where it stood. From
    // 6 uses, for example, five picks ring 3, 4, 1, 2, 3.
    for (int k = 0; k < 5; ++k) expected.push_back(std::to_string((before + k) % 4 + 1));
    EXPECT_EQ(chimes(), expected);
    ReloadToads(49u);
    ASSERT_TRUE(RunUntil([] { return ToadsController::IsLevelStarted(); }, 900));
    // A new visit with another demonstration neither resets the counter nor advances it, so the
    // next pick would carry on the round.
    EXPECT_EQ(ToadsFairyModeController::wandUses, before + 5);
}

TEST_F(ToadsWand, ASwapThatCutsACrossingToadsPathOrMendsItIsRecorded) {
    StartToads(1, 50u);
    PaintStraightRow(6);
    ToadController* toad = ToadOf(ToadsTileType::LILY1);
    // The record names the toad's rider, so one is seated by hand; the toad is placed directly on
    // the pond and never picked one up.
    toad->SetRidingWumbelin(toads().WaitingWumbelins().front().get());
    ToadsTileMovementController::StartGridNavigation(toad, 2, 6);
    ASSERT_FALSE(toad->AmIStuck());
    WandOn();
    Pick(8, 6);  // a pad of the path ...
    Pick(8, 9);  // ... swapped with one that is not
    auto stuck = Records(WBNLogEventType::OBJECT_STUCK);
    ASSERT_EQ(stuck.size(), 1u);
    EXPECT_EQ(stuck[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "lilypadObjectID",
                                                         "wumbelinObjectID", "wumbelinInstanceID", "wumbelinCohortID"}));
    // The location is the toad's own pad, (2, 6), code 75, and not the pad at (8, 6) whose removal
    // cut the path.
    EXPECT_EQ(stuck[0].Value("location"), std::to_string(CellIndex(2, 6) + 1));
    Pick(8, 9);
    Pick(8, 6);  // and back
    // Repeating the swap puts the path's pad back, and the toad that was recorded as stuck must be
    // recorded once as free.
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_UNSTUCK), 1);
}

TEST_F(ToadsWand, TheOverlayFadesInWhileTheWandIsOnAndOutAfter) {
    StartToads(1, 51u);
    SpriteRenderer* overlay = ToadsFairyModeController::Instance()->_fairyModeOverlay.get();
    RunSeconds(1);  // the fade after the fairy's wand went off
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
    WandOn();
    RunSeconds(1);
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f);
    ToadsController::SwitchGameMode(false, false);
    // Three frames are less than the whole fade, so the overlay must be partly transparent here.
    // This rules out a switch that simply jumps to 0.
    RunFrames(3);
    EXPECT_GT(overlay->color.a, 0.0f);
    EXPECT_LT(overlay->color.a, 1.0f);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
}

}  // namespace
