// Vivur Izudivur's parts in the scene: a set-up that cannot go on (a level with no hotel, a grid that
// cannot be built), the doors' looks and closed frames, the inspection of a door's guests, the platform
// ranges, the squirrel's end clips, the clock and its dusk, and the day each level allows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Random.h"
#include "shell/DialogBoxController.h"
#include "tests/puzzles/VivurIzudivurFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::VivurIzudivurTest;

namespace {

// ---- A set-up that cannot go on ----

TEST_F(VivurIzudivurTest, ALevelWithoutAHotelIsRefusedAtTheStart) {
    // Level 4 is one past the hardest. The fixture's own start helpers are not used because they
    // assert that the intro begins, which must not happen here.
    StartPractice(Module::VivurIzudivur, 4, 3);
    RunFrames(10);
    // The exception ends up in the log and does not reach the test. The controller stays alive
    // with an unbuilt grid, so the checks below can still ask it.
    EXPECT_TRUE(logs().Contains(LogType::Error, "Exception starting VivurIzudivur: level 4 has no hotel"));
    ASSERT_NE(VivurIzudivurController::Instance(), nullptr);
    EXPECT_FALSE(hotel().Doors()->Built()) << "no grid is built for it";
    EXPECT_FALSE(hotel().IntroStarted());
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_START), 0);
    EXPECT_FALSE(hotel().DraggingOn());
    // Nobody may be dragged, since there is no door to take a drop.
    for (const auto& view : hotel().Views()) EXPECT_FALSE(view->Draggable());
    EXPECT_FALSE(Arrow());
    DialogBoxController* dialog = hud()._dialogBox.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->gameObject()->activeInHierarchy()) << "the camp question shows";
}

TEST_F(VivurIzudivurTest, AGridThatCannotBeBuiltSendsThePartyBackToItsCampAndNothingActsOnIt) {
    // A spot resource that comes without its door.
    engine().templates().Register(DoorGridController::WIDE_SPOT,
                                  [](Transform* parent) { return GameObject::Create("Broken", parent); });
    // The broken template has to be registered before the journey starts, because the grid makes
    // its spots during the scene's start. Level 1 uses the wide spots.
    StartJourney(Module::VivurIzudivur, 1, Party(8));
    RunFrames(10);
    EXPECT_TRUE(logs().Contains(LogType::Error, "Exception in LateStart for VivurIzudivur: the spot"));
    ASSERT_NE(VivurIzudivurController::Instance(), nullptr);
    EXPECT_FALSE(hotel().Doors()->Built());
    // The spot made before the failure has to be gone again, not left in the scene under a grid
    // that counts as unbuilt.
    EXPECT_EQ(GameObject::Find("Broken"), nullptr) << "half a grid does not stay";
    EXPECT_FALSE(hotel().IntroStarted());
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_START), 0);
    EXPECT_FALSE(hotel().DraggingOn());
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0) << "a visit that never started is not left";
    // The helper makes fatal assertions of its own; the wrapper stops this test when one of them
    // fails. The way out is the dialog, and it writes no exit record either.
    ASSERT_NO_FATAL_FAILURE(ConfirmDialogToTheIsle());
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
}

// ---- The doors ----

TEST_F(VivurIzudivurTest, EveryDoorStartsOnItsOwnClosedFrame) {
    // The intro is left running, so the doors are seen as they were built, before any play.
    Start(1, Party(), false);
    std::set<int> looks;
    for (DoorController* door : grid().AllDoors()) {
        DoorAnimationController* clip = door->doorAnimation();
        ASSERT_NE(clip, nullptr);
        looks.insert(clip->DoorType());
        const int closed =
            clip->GetIndexOfFrameName(DoorAnimationController::Label(DoorAnimationController::closedFrame, clip->DoorType()));
        const int reject =
            clip->GetIndexOfFrameName(DoorAnimationController::Label(DoorAnimationController::rejectFrame, clip->DoorType()));
        // The two labels have to be different frames, or the match with the closed frame below
        // would not tell a closed door from a refusing one.
        ASSERT_GT(closed, 0);
        EXPECT_NE(closed, reject);
        EXPECT_EQ(clip->Clip()->currentFrame(), closed);
        EXPECT_FALSE(clip->IsPlaying());
        // Orders grow along a row and then from row to row: row 2, column 3 gets 3 + 2 * 5 = 13.
        EXPECT_EQ(clip->GetComponent<ClipPlayer>()->sortingOrder, door->columnIndex + door->rowIndex * 5);
        EXPECT_EQ(door->hallwayIndex, -1);
    }
    EXPECT_GT(looks.size(), 1u) << "wide doors take a look at random";
}

TEST_F(VivurIzudivurTest, HallwayDoorsAllHaveTheFirstLookAndTheMiddleOneSortsAboveItsRow) {
    Start(3, Party());
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            for (int k = 0; k < 5; ++k) {
                DoorController* door = Door(r, c, k);
                ASSERT_NE(door, nullptr);
                EXPECT_EQ(door->hallwayIndex, k);
                EXPECT_EQ(door->doorAnimation()->DoorType(), 1);
                // The middle of the five doors, k = 2, takes its order from the row: 3 in row 0, 7
                // in row 4.
                if (k == 2) {
                    EXPECT_EQ(door->doorAnimation()->GetComponent<ClipPlayer>()->sortingOrder, r + 3);
                }
            }
    // Numbers start in row 4 and end in row 0, so the last hallway door of row 0's last column has
    // the highest one, 5 * 5 * 5 = 125.
    EXPECT_EQ(grid().GetTraceHavenLocationForDoor(*Door(0, 4, 4)), 125);
}

TEST_F(VivurIzudivurTest, AFallFromAnOpenDoorUsesTheOpenDoorsRangesAndALaterRetractionIsSilent) {
    Start(0, Party());
    DoorController* door = Door(0, 2);
    ASSERT_TRUE(DropAndSettle(View(0), door));
    ASSERT_TRUE(door->doorIsOpen);
    DropOnDoor(View(1), door);  // another hair: refused at the open door
    DoorAnimationController* clip = door->doorAnimation();
    // An open door uses the labels of look 0, whatever look it had when closed. The refusal takes
    // a moment to begin, so the test waits up to 60 frames for the range to change.
    ASSERT_TRUE(RunUntil([clip] { return clip->startFrame() == clip->GetIndexOfFrameName("door0_reject"); }, 60));
    EXPECT_EQ(clip->CurrentWumbelin(), View(1));
    EXPECT_TRUE(clip->ListensForOuch());
    ASSERT_TRUE(RunUntilSettled());
    // After the fall the platform comes out again, ready for the next drop.
    EXPECT_EQ(clip->startFrame(), clip->GetIndexOfFrameName("platform0_extend"));
    // Folding the platform plays the same range as a fall, so the listening flag has to be cleared
    // here; the frames alone do not tell the two apart.
    door->RetractPlatform();
    EXPECT_FALSE(clip->ListensForOuch()) << "no Ouch without a fall";
}

TEST_F(VivurIzudivurTest, AClickOnAnOpenDoorShowsItsGuestsOneAtATimeRoundAgain) {
    Start(0, Party());
    DoorController* door = Door(0, 0);
    for (int i : {0, 4, 8}) ASSERT_TRUE(DropAndSettle(View(i), door)) << i;  // all hair 0
    ASSERT_EQ(door->CountOccupants(), 3);
    PointerEventData click;
    // Four clicks for three guests: the fourth has to come round to the first again. The clicks
    // are a frame apart, so each one replaces a showing that has not yet run out.
    std::vector<const WumbelinController*> shown;
    for (int k = 0; k < 4; ++k) {
        door->OnPointerClick(click);
        RunFrames(1);
        ASSERT_NE(door->WumbelinBeingInspected(), nullptr) << k;
        shown.push_back(door->WumbelinBeingInspected());
        EXPECT_EQ(door->WumbelinBeingInspected()->CurrentAnimation(), WumbelinAnimations::DANGLE);
    }
    const std::vector<const WumbelinController*> order{View(0), View(4), View(8), View(0)};
    EXPECT_EQ(shown, order);
    WumbelinController* last = door->WumbelinBeingInspected();
    // 80 frames outlast the showing. Its guest then goes back to the sorting layer for those
    // inside.
    RunFrames(80);
    EXPECT_EQ(door->WumbelinBeingInspected(), nullptr) << "a showing lasts 2.5 s";
    EXPECT_EQ(last->GetComponentInChildren<ClipPlayer>()->sortingLayerName, VivurIzudivurController::INSIDE_SORTING_LAYER);
}

TEST_F(VivurIzudivurTest, AClickShowsNobodyAtAClosedDoorAnEmptyOneOrWhileInspectionIsOff) {
    Start(0, Party());
    PointerEventData click;
    Door(0, 3)->OnPointerClick(click);
    EXPECT_EQ(Door(0, 3)->WumbelinBeingInspected(), nullptr) << "closed";
    DoorController* door = Door(0, 1);
    ASSERT_TRUE(DropAndSettle(View(1), door));
    // The door is open and has a guest, so the switch alone keeps the click from showing anyone;
    // the same click works once it is back on.
    door->SetInspectionEnabled(false);
    door->OnPointerClick(click);
    RunFrames(1);
    EXPECT_EQ(door->WumbelinBeingInspected(), nullptr) << "inspection off";
    door->SetInspectionEnabled(true);
    door->OnPointerClick(click);
    RunFrames(1);
    EXPECT_NE(door->WumbelinBeingInspected(), nullptr);
    Pick(View(5));
    // Checked with no frame in between, so the pick-up itself ends the showing, not its time
    // limit.
    EXPECT_EQ(door->WumbelinBeingInspected(), nullptr) << "a pick-up puts the showing away";
    // Ends the drag begun above; a null target means the creature was let go over no drop zone.
    Drop(View(5), nullptr);
}

// ---- The squirrel ----

TEST_F(VivurIzudivurTest, TheSquirrelsGoodnightIsAlwaysAFailureClip) {
    Start(1, Party());
    SquirrelController& squirrel = *hotel()._squirrel;
    std::set<std::string> heard;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        squirrel.PlayCompleteAnimation(1, false, nullptr);
        heard.insert(squirrel.PlayingLabel());
    }
    // Equality proves two things at once: no other clip came up in the 40 draws, and each of these
    // three did. The success flag passed above is false.
    EXPECT_EQ(heard, (std::set<std::string>{"failure1", "failure2", "failure4"}));
}

TEST_F(VivurIzudivurTest, AtTheHardestLevelTheSquirrelSaysGoodnightFromHerTreeAndNeverCheers) {
    Start(3, Party());
    SquirrelController& squirrel = *hotel()._squirrel;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Random::InitState(seed);
        squirrel.PlayCompleteAnimation(3, false, nullptr);
        // At level 3 the clip does not depend on the seed, unlike the draw among three at level 1.
        EXPECT_EQ(squirrel.PlayingLabel(), "failure2") << seed;
    }
    auto* player = squirrel._game->GetComponent<ClipPlayer>();
    EXPECT_EQ(player->sortingLayerName, SquirrelController::BELOW_LAYER);
    EXPECT_EQ(player->sortingOrder, -1);
    // Puts the goodnight away first, so the empty label below belongs to the success call.
    squirrel._game->SetFrameAndStop(1);
    bool called = false;
    // With no cheer to play, the callback runs inside the call itself. Whoever waits for the
    // squirrel to finish would otherwise wait for a clip that does not come.
    squirrel.PlayCompleteAnimation(3, true, [&called] { called = true; });
    EXPECT_TRUE(called) << "at once";
    EXPECT_EQ(squirrel.PlayingLabel(), "");
}

// ---- The clock and the day ----

TEST_F(VivurIzudivurTest, TheDuskDarkensAsTheDayRunsOut) {
    Start(0, Party());
    ClockController& clock = *hotel()._clock;
    // A day of ten makes the darkness easy to work out and independent of the level's own day: 0.4
    // * (1 - 5 / 10) = 0.2 at half time, and 0.4 at the end.
    clock.max_time = 10;
    struct Case {
        int time;
        float alpha;
    };
    for (const Case& c : {Case{10, 0.0f}, Case{5, 0.2f}, Case{0, 0.4f}}) {
        clock.SetTime(c.time, false);
        EXPECT_NEAR(clock._duskImage->color.a, c.alpha, 1e-5) << c.time;
        EXPECT_EQ(clock.Clip()->currentFrame(), clock.GetIndexOfFrameName("time_" + std::to_string(c.time)));
    }
    // With true the clock plays towards the end of the hour's range; with false, as above, it
    // stops on the hour's first frame.
    clock.SetTime(4, true);
    EXPECT_EQ(clock.endFrame(), clock.GetIndexOfFrameName("time_4_end"));
}

// clockDrawn is false for level 3 alone: the day is still counted there, but the player does not
// see the clock.
struct DayCase {
    int level;
    bool clockDrawn;
};

class VivurIzudivurDay : public VivurIzudivurTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(VivurIzudivurDay, EachLevelHasADayOfAtLeastOneAndTheClockStartsFull) {
    const DayCase& c = GetParam();
    Start(c.level, Party());
    // The expected day is read from the controller's own table, so the test holds when a length is
    // tuned, as long as it stays at 1 or more.
    const int day = hotel()._dayLengthPerLevel.at(static_cast<std::size_t>(c.level));
    EXPECT_GE(day, 1);
    EXPECT_EQ(hotel().TimeOfDay(), day);
    ClockController& clock = *hotel()._clock;
    EXPECT_EQ(clock.max_time, day);
    EXPECT_NEAR(clock._duskImage->color.a, 0, 1e-6);
    EXPECT_EQ(clock.Clip()->currentFrame(), clock.GetIndexOfFrameName("time_" + std::to_string(day)));
    EXPECT_EQ(clock.GetComponent<ClipPlayer>()->enabled(), c.clockDrawn);
}

INSTANTIATE_TEST_SUITE_P(Levels, VivurIzudivurDay,
                         ::testing::Values(DayCase{0, true}, DayCase{1, true}, DayCase{2, true}, DayCase{3, false}));

}  // namespace
