// Zeru'r Aved's props (GateAnimationController, HieroglyphRowController, TileAnimationController)
// on the scene's own clips and layout: pegs and holes by count, the peg and crash ranges, the rows'
// spots, the tiles' ranges, and a layout in which every waiting creature can be seen and reached.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/clips/ClipPlayer.h"
#include "platform/draw/SpriteRenderer.h"
#include "tests/puzzles/ZerurAvedFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ZerurAvedTest;

namespace {

// A gate of its own on the scene's gate clip, set up as the scene sets it up.
GateAnimationController* MakeGate() {
    GameObject* go = GameObject::Create("TestGate");
    go->AddComponent<ClipPlayer>("clips/ZerurAved/Gate");
    return go->AddComponent<GateAnimationController>();
}

// An index is listed only when both the peg and its hole are on the clip. A peg left without its
// hole, or the reverse, thus makes the list too short and fails the comparison.
std::vector<int> PegsShown(MovieClip& clip) {
    std::vector<int> shown;
    for (int i = 0; i < GateAnimationController::PEG_SLOTS; ++i)
        if (clip.GetChildByName("peg_" + std::to_string(i)) && clip.GetChildByName("hole_" + std::to_string(i)))
            shown.push_back(i);
    return shown;
}

struct PegCase {
    std::string name;
    // The count handed to the gate, which may differ from the number shown: asking for 1 still
    // leaves four.
    int count;
    std::vector<int> shown;
};

class ZerurAvedGatePegs : public ZerurAvedTest, public ::testing::WithParamInterface<PegCase> {};

TEST_P(ZerurAvedGatePegs, TheGateShowsExactlyItsCountOfPegsAndHoles) {
    StartPracticeAt(0);
    // The puzzle's own gate already has its count for level 0, four pegs. A separate one is needed
    // to see the full seven first and then the cut.
    GateAnimationController* gate = MakeGate();
    RunFrames(2);  // its set-up, with every peg
    ASSERT_NE(gate->Clip(), nullptr);
    EXPECT_EQ(PegsShown(*gate->Clip()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Pegs are taken from the high end: a count of 6 leaves indices 0 to 5 and removes only peg
    // and hole 6.
    gate->MaxPegCount(GetParam().count);
    EXPECT_EQ(PegsShown(*gate->Clip()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Counts, ZerurAvedGatePegs,
                         ::testing::Values(PegCase{"Four", 4, {0, 1, 2, 3}}, PegCase{"Six", 6, {0, 1, 2, 3, 4, 5}},
                                           PegCase{"Seven", 7, {0, 1, 2, 3, 4, 5, 6}},
                                           PegCase{"NeverBelowFour", 1, {0, 1, 2, 3}}),
                         wbn::testing::CaseName());

TEST_F(ZerurAvedTest, APegAnimationPlaysItsOwnRangeKeepsThePegsAndCallsBackOnce) {
    StartPracticeAt(1);
    GateAnimationController& gate = Gate();
    // Level 1 allows 1 + 4 mistakes, hence five pegs before the animation and the same five after
    // it.
    ASSERT_EQ(PegsShown(*gate.Clip()).size(), 5u);
    int calls = 0;
    logs().Clear();
    // The argument counts from 0 and the labels from 1, so 3 selects the range from "peg4" to
    // "peg4_end".
    gate.PlayGateAnimation(3, [&calls] { ++calls; });
    EXPECT_EQ(gate.startFrame(), gate.GetIndexOfFrameName("peg4"));
    EXPECT_EQ(gate.endFrame(), gate.GetIndexOfFrameName("peg4_end"));
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 120));
    // The callback has already run once here; the extra frames would expose a second call.
    RunFrames(30);
    EXPECT_EQ(calls, 1);
    // The text must match the gate's log line letter for letter, so changing that message means
    // changing this search. The 5 in it is level 1's count.
    EXPECT_GE(logs().Count("updaing peg with max count 5"), 20) << "checked on the frames of the animation";
    EXPECT_EQ(PegsShown(*gate.Clip()).size(), 5u);
}

TEST_F(ZerurAvedTest, ANewerGateAnimationReplacesTheOlderCallbackUncalled) {
    StartPracticeAt(0);
    GateAnimationController& gate = Gate();
    int older = 0, newer = 0;
    gate.PlayGateAnimation(0, [&older] { ++older; });
    // A few frames let the first animation get under way without reaching its end, so its callback
    // is still waiting when the crash takes over.
    RunFrames(3);
    gate.PlayGateCrash([&newer] { ++newer; });
    EXPECT_EQ(gate.startFrame(), gate.GetIndexOfFrameName(GateAnimationController::crashStartFrameName));
    ASSERT_TRUE(RunUntil([&] { return newer > 0; }, 200));
    // Replacing an animation drops its callback for good. Code that relies on the older one being
    // called must not start another gate animation in between.
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
}

// ---- The hieroglyph rows ----

TEST_F(ZerurAvedTest, ARowShowsOnlyTheSpotsItIsGivenAndARowWithoutAnAttributeGoesWhole) {
    StartPracticeAt(3);
    HieroglyphRowController* row = za()._hieroglyphRowTop.get();
    ASSERT_EQ(row->_spots.size(), 5u);
    // Level 3 hid every spot; a spot once hidden stays hidden, so these rows are shown afresh.
    for (auto& spot : row->_spots) spot->gameObject()->SetActive(true);
    row->Attribute(WumbelinAttributes::EYES);
    // The index is the position and -1 means nothing to show there. Zero is a real trait: spots 0
    // and 2 appear, with traits 3 and 0.
    row->TraitValues({3, -1, 0, -1, -1});
    // The attribute and the traits are both set before this call, which puts them on screen
    // together.
    row->UpdateDisplay();
    std::vector<bool> shown;
    for (auto& spot : row->_spots) shown.push_back(spot->gameObject()->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(row->_spots[0]->GetComponent<SpriteRenderer>()->spritePath(), "art/PartMap/Eyes3");
    EXPECT_EQ(row->_spots[2]->GetComponent<SpriteRenderer>()->spritePath(), "art/PartMap/Eyes0");
    for (auto& plaque : row->_plaques) EXPECT_TRUE(plaque->activeSelf()) << "an order not told keeps its plaques";

    HieroglyphRowController* none = za()._hieroglyphRowBottom.get();
    // No attribute removes the plaques as well. Five hidden traits alone would not, as level 3
    // shows with its empty rows that keep theirs.
    none->Attribute(WumbelinAttributes::NONE);
    none->TraitValues({-1, -1, -1, -1, -1});
    none->UpdateDisplay();
    for (auto& plaque : none->_plaques) EXPECT_FALSE(plaque->activeSelf());
}

// ---- The tile floor ----

TEST_F(ZerurAvedTest, EveryTileHasItsFallThroughAndPopUpRangesCountedFromOne) {
    StartPracticeAt(0);
    EXPECT_EQ(TileAnimationController::FallThroughLabel(0), "tile1_fallThrough");
    EXPECT_EQ(TileAnimationController::PopUpLabel(15), "tile16_popUp");
    MovieClip* clip = Floor().Clip();
    ASSERT_NE(clip, nullptr);
    for (int slot = 0; slot < 16; ++slot)
        for (const std::string& label : {TileAnimationController::FallThroughLabel(slot),
                                         TileAnimationController::PopUpLabel(slot)}) {
            // Each range is a pair of labels, the start and the same name with "_end". A renamed
            // label in the clip would break the lookup for that tile.
            const int start = clip->FrameOfLabel(label);
            const int end = clip->FrameOfLabel(label + "_end");
            EXPECT_GT(start, 0) << label;
            // Both ends count, so a range from frame 10 to 35 is 26 frames long and just passes.
            EXPECT_GE(end - start + 1, 26) << label << " is shorter than its longest recording";
        }
}

TEST_F(ZerurAvedTest, TheFloorsOuchIsTheVoiceOfItsCurrentCreature) {
    StartPracticeAt(0);
    WumbelinController* wc = View(0);
    // Slot 15 is the last tile and plays the range named for tile 16. No callback is wanted here.
    Floor().PlayWumbelinFallThrough(15, wc, nullptr);
    EXPECT_EQ(Floor().CurrentWumbelin(), wc);
    EXPECT_EQ(Floor().startFrame(), Floor().GetIndexOfFrameName("tile16_fallThrough"));
    // Compared as a difference, so an ouch that is already playing does not disturb the check.
    const int before = SoundsPlaying("Ouch");
    // The event is sent by hand, which spares waiting for the frame of the clip that would raise
    // it.
    Floor().Clip()->DispatchEvent(TileAnimationController::OUCH_EVENT);
    EXPECT_EQ(SoundsPlaying("Ouch"), before + 1);
}

// ---- The layout ----

TEST_F(ZerurAvedTest, TheTilesAreTheTileGroupsSlotsInOrderEachWithItsTarget) {
    StartPracticeAt(0);
    for (int t = 0; t < 16; ++t) {
        TileMarker* marker = za().Tile(t);
        ASSERT_NE(marker, nullptr) << t;
        // The marker carries the number that the records use, one more than the tile's index.
        EXPECT_EQ(marker->traceHavenLocationID, t + 1);
        ASSERT_NE(TileTarget(t), nullptr);
        EXPECT_TRUE(TileTarget(t)->DropEnabled());
        // Marker and slot are separate objects in the scene. If they drifted apart, a creature
        // would be judged on one tile and stand on another.
        const Vector3 slot = Tiles().GetSlotPosition(t);
        EXPECT_NEAR(marker->transform()->position().x, slot.x, 0.5f) << t;
        EXPECT_NEAR(marker->transform()->position().y, slot.y, 0.5f) << t;
        // The tiles lie in rows of eight, so indices 0 and 8 begin a row and have no left
        // neighbour to compare with.
        if (t % 8) {
            EXPECT_GT(slot.x, Tiles().GetSlotPosition(t - 1).x) << "tiles count left to right";
        }
    }
    ASSERT_NE(Abyss(), nullptr);
    EXPECT_GE(za()._exitDestinationGroup->CountAllSlots(), 3);
}

TEST_F(ZerurAvedTest, EveryWaitingPlaceIsOnScreenClearOfTheHudAndOfEveryOtherCreature) {
    StartPracticeAt(0);
    constexpr float kHalfWidth = 78, kHeight = 195;  // a creature's extent about its feet
    // The HUD's right edge: help and map from the top, the leave arrow at the bottom right.
    const Rect hud[] = {Rect(808, 348, 180, 384), Rect(748, -692, 240, 240)};
    const int n = Intro().CountAllSlots();
    ASSERT_EQ(n, 16);
    for (int i = 0; i < n; ++i) {
        const Vector3 p = Intro().GetSlotPosition(i);
        // A slot's position is at the feet, so the body reaches 78 to either side and 195 upwards
        // from it.
        const Rect body(p.x - kHalfWidth, p.y, 2 * kHalfWidth, kHeight);
        // The visible area is centred on the origin, with x from -1024 to 1024 and its lower edge
        // at -768.
        EXPECT_GE(body.xMin(), -1024) << i;
        EXPECT_LE(body.xMax(), 1024) << i;
        EXPECT_GE(p.y, -768) << i;
        for (const Rect& button : hud) EXPECT_FALSE(body.Overlaps(button)) << "slot " << i << " under the HUD";
        // Comparing with the earlier slots only takes each pair once and never a slot with itself.
        for (int j = 0; j < i; ++j) {
            const Vector3 q = Intro().GetSlotPosition(j);
            // Two creatures overlap only when they are close in both directions: less than 146
            // apart sideways and less than 185 apart in height. The 10 taken off each limit lets
            // bodies touch slightly.
            EXPECT_FALSE(std::fabs(p.x - q.x) < 2 * kHalfWidth - 10 && std::fabs(p.y - q.y) < kHeight - 10)
                << "slots " << j << " and " << i << " overlap";
        }
    }
}

}  // namespace
