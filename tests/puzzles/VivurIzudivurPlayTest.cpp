// Vivur Izudivur in play: the squirrel's intro and cutting it short, admissions with their walk inside and
// records, refusals with the day they cost and the fall, barred doors and the end of the day.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "core/save/UserData.h"
#include "platform/input/Input.h"
#include "shell/SecondaryAudioController.h"
#include "tests/puzzles/VivurIzudivurFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::LoggedRecord;
using wbn::testing::VivurIzudivurTest;

namespace {

using INTRO = VivurIzudivurController::INTRO_STATE;

// Looks for the name as a part of the names of the sources that exist at this moment. A sound
// between two calls goes unnoticed, so callers that listen for one have to ask frame by frame.
bool OneShotPlaying(const std::string& name) {
    for (auto* source : SecondaryAudioController::Instance()->gameObject()->GetComponentsInChildren<SecondaryAudioSource>())
        if (source->gameObject()->name.find(name) != std::string::npos) return true;
    return false;
}

// The keys are compared in order. A drop at a barred door has these same keys and one more at the
// end.
const std::vector<std::string> kDropKeys{"objectID", "instanceID", "cohortID", "Wumbelin_X", "Wumbelin_Y",
                                         "previousLocation", "location"};

// ---- The intro ----

TEST_F(VivurIzudivurTest, TheSquirrelsTwoStepsPlayBeforeAnyoneCanBeDragged) {
    // The last argument leaves the intro running; the fixture has waited until its first step
    // began.
    Start(1, Party(), false);
    EXPECT_EQ(hotel().IntroState(), INTRO::PART_1);
    EXPECT_EQ(hotel()._squirrel->PlayingLabel(), "open2p1");
    EXPECT_FALSE(hotel().DraggingOn());
    ASSERT_NE(View(0), nullptr);
    // During the first step the creatures stand in a group of their own at the intro's scale. The
    // second step moves them to the main group at full size, though they cannot be dragged until
    // the intro is done.
    EXPECT_TRUE(hotel()._introDestinationGroup->Contains(View(0)));
    EXPECT_FLOAT_EQ(View(0)->transform()->localScale.x, VivurIzudivurController::INTRO_WUMBELIN_SCALE);
    EXPECT_FALSE(View(0)->Draggable());
    ASSERT_TRUE(RunUntil([this] { return hotel().IntroState() == INTRO::PART_2; }, 900));
    EXPECT_EQ(hotel()._squirrel->PlayingLabel(), "open2p2");
    EXPECT_TRUE(Main().Contains(View(0)));
    EXPECT_FLOAT_EQ(View(0)->transform()->localScale.x, 1);
    ASSERT_TRUE(RunUntil([this] { return hotel().IntroState() == INTRO::DONE; }, 1200));
    EXPECT_TRUE(hotel().DraggingOn());
    EXPECT_TRUE(View(0)->Draggable());
    EXPECT_TRUE(View(0)->IdleAllowed());
    // One record stands for the whole intro, not one for each step.
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
}

TEST_F(VivurIzudivurTest, AReleaseDuringTheFirstStepSetsUpPlayAtOnceAndSkipsTheSecond) {
    Start(1, Party(), false);
    ASSERT_EQ(hotel().IntroState(), INTRO::PART_1);
    Input::InjectPointerDown({5, 5});
    // A frame between press and release, so that the two are not taken in together; it is the
    // release that cuts the intro short.
    RunFrames(1);
    Input::InjectPointerUp({5, 5});
    RunFrames(2);
    EXPECT_EQ(hotel().IntroState(), INTRO::DONE);
    // The step that was skipped would have moved the creatures to the main group, so the release
    // has to do that itself.
    EXPECT_TRUE(Main().Contains(View(3)));
    EXPECT_EQ(hotel()._squirrel->PlayingLabel(), "");
    EXPECT_TRUE(hotel().DraggingOn());
    // Waits well past the point where the second step could begin, so a step still scheduled after
    // the cut would show up here.
    RunFrames(600);
    EXPECT_EQ(hotel()._squirrel->PlayingLabel(), "") << "the second step never comes";
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
}

TEST_F(VivurIzudivurTest, AReleaseDuringTheSecondStepLeavesThePlayViewAsItIs) {
    Start(0, Party(), false);
    ASSERT_TRUE(RunUntil([this] { return hotel().IntroState() == INTRO::PART_2; }, 900));
    // The play view was already laid out when the second step began. Cutting that step short must
    // not lay it out again, so the position and the background are kept for comparison.
    const Vector3 before = View(2)->transform()->position();
    GameObject* background = hotel().CurrentBackground();
    Input::InjectPointerDown({5, 5});
    RunFrames(1);
    Input::InjectPointerUp({5, 5});
    RunFrames(2);
    EXPECT_EQ(hotel().IntroState(), INTRO::DONE);
    EXPECT_EQ(View(2)->transform()->position(), before);
    EXPECT_EQ(hotel().CurrentBackground(), background);
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
}

// row and cell are the beginnings expected of Data2 and Data3. A level without a row or hallway
// attribute has a dot there.
struct StartCase {
    int level;
    const char* row;
    const char* cell;
};

class VivurIzudivurStartRecord : public VivurIzudivurTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(VivurIzudivurStartRecord, CarriesTheEmptySolutionOfTheLevel) {
    const StartCase& c = GetParam();
    Start(c.level, Party(), false);
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Keys(), (std::vector<std::string>{"highestLevel", "numWumbelinsEntering", "wumbelinsEntering",
                                                          "Data1", "Data2", "Data3", "Data4"}));
    EXPECT_EQ(starts[0].Value("numWumbelinsEntering"), "16");
    const std::string data1 = starts[0].Value("Data1");
    // rfind with position 0 finds the text at the very start or not at all, so this is a test for
    // a prefix. The hidden attribute's name follows it and is not checked.
    EXPECT_EQ(data1.rfind("COL_", 0), 0u) << data1;
    // One digit for each of the five columns; 0 means that no trait belongs to the column yet.
    EXPECT_EQ(data1.substr(data1.size() - 6), "_00000") << data1;
    EXPECT_EQ(starts[0].Value("Data2").rfind(c.row, 0), 0u) << starts[0].Value("Data2");
    EXPECT_EQ(starts[0].Value("Data3").rfind(c.cell, 0), 0u) << starts[0].Value("Data3");
    EXPECT_EQ(starts[0].Value("Data4"), "BARRED_DOORS_NONE");
}

INSTANTIATE_TEST_SUITE_P(Levels, VivurIzudivurStartRecord,
                         ::testing::Values(StartCase{0, ".", "."}, StartCase{1, "ROW_", "."},
                                           StartCase{3, "ROW_", "CELL_"}));

// ---- Admissions ----

TEST_F(VivurIzudivurTest, AnAdmittedGuestWalksInAndTheRecordsFollowItsDrop) {
    Start(1, Party());
    WumbelinController* guest = View(5);  // hair 1, eyes 1
    DoorController* door = Door(2, 3);
    DropOnDoor(guest, door);
    // No frame has run since the drop, so dragging stops in the drop itself; otherwise a second
    // creature could be dropped while the first is still walking in.
    EXPECT_FALSE(hotel().DraggingOn());
    // An admission brings the arrow on at the drop, before the guest is inside.
    EXPECT_TRUE(Arrow());
    EXPECT_FALSE(Main().Contains(guest));
    const auto drops = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].Keys(), kDropKeys);
    // 170 stands for the staging area, where the creature waited.
    EXPECT_EQ(drops[0].Value("previousLocation"), "170");
    // Wide doors are numbered from row 4 down to row 0: row 2, column 3 is (4 - 2) * 5 + 3 + 1 =
    // 14.
    EXPECT_EQ(drops[0].Value("location"), "14");
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 0) << "handed over a second later";
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Inside(guest, door));
    EXPECT_TRUE(door->doorIsOpen);
    EXPECT_TRUE(hotel().DraggingOn());
    const auto accepted = Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].Keys(),
              (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location", "cohortID"}));
    EXPECT_EQ(accepted[0].Value("objectID"), guest->Data()->ToTraceHavenString());
    EXPECT_EQ(accepted[0].Value("location"), "14");
    const auto refresh = Records(WBNLogEventType::REFRESH_SOLUTION);
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].Keys(), (std::vector<std::string>{"Data1", "Data2", "Data3", "Data4"}));
    // Each digit is the trait plus one, so that 0 is left for a column without a trait. Hair 1 in
    // column 3 puts a 2 in the fourth place; eyes 1 in row 2 do the same in the third.
    EXPECT_EQ(refresh[0].Value("Data1"), "COL_HAIR_00020");
    EXPECT_EQ(refresh[0].Value("Data2"), "ROW_EYES_00200");
    EXPECT_EQ(refresh[0].Value("Data4"), "BARRED_DOORS_NONE");
    // The solution is refreshed after the acceptance is recorded, so a reader of the log meets the
    // move before its result.
    EXPECT_EQ(Records().back().event, static_cast<int>(WBNLogEventType::REFRESH_SOLUTION));
}

TEST_F(VivurIzudivurTest, ASecondGuestAtAnOpenDoorWalksInWithoutTheDoorOpeningAgain) {
    Start(0, Party());
    DoorController* door = Door(0, 1);
    ASSERT_TRUE(DropAndSettle(View(2), door));  // hair 2
    ASSERT_TRUE(door->doorIsOpen);
    // Once open, a door rests on the last frame of its opening range. The second guest must find
    // it there and leave it there.
    const int openEnd = door->doorAnimation()->GetIndexOfFrameName(
        DoorAnimationController::Label(DoorAnimationController::openFrame, door->doorAnimation()->DoorType()) + "_end");
    EXPECT_EQ(door->doorAnimation()->Clip()->currentFrame(), openEnd);
    // Lets the first opening's sound run out, since OneShotPlaying could not tell it from a second
    // opening.
    RunFrames(120);
    DropOnDoor(View(6), door);  // hair 2 too
    // Asks after each single frame, because a short sound could begin and end unnoticed within a
    // longer run.
    for (int f = 0; f < 45; ++f) {
        RunFrames(1);
        EXPECT_FALSE(OneShotPlaying("HOTDoor")) << "frame " << f;
    }
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Inside(View(6), door));
    EXPECT_EQ(door->CountOccupants(), 2);
    EXPECT_EQ(door->doorAnimation()->Clip()->currentFrame(), openEnd);
    // The room's refresh record comes only when the solution changed.
    EXPECT_EQ(CountRecords(WBNLogEventType::REFRESH_SOLUTION), 1);
}

TEST_F(VivurIzudivurTest, EveryoneInsideRetractsThePlatformsStopsTheMusicAndTheSquirrelCheers) {
    Start(0, Party(4));
    // The four have hair 0 to 3, so each opens a column of its own, and column 4 is left closed
    // for the check of a door nobody entered.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(DropAndSettle(View(i), Door(0, i))) << i;
    EXPECT_EQ(hotel().GuestCount(), 4);
    for (int c = 0; c < 5; ++c) {
        DoorAnimationController* clip = Door(0, c)->doorAnimation();
        // Open doors fold with the labels of look 0; the closed one in column 4 uses its own look.
        const int look = Door(0, c)->doorIsOpen ? 0 : clip->DoorType();
        EXPECT_EQ(clip->startFrame(),
                  clip->GetIndexOfFrameName(DoorAnimationController::Label(DoorAnimationController::rejectFrame, look)))
            << "door " << c << " folds its platform";
        EXPECT_FALSE(clip->ListensForOuch()) << c;
    }
    // Success clips differ in their ending and any will do, so just the beginning of the label is
    // compared.
    EXPECT_EQ(hotel()._squirrel->PlayingLabel().rfind("success", 0), 0u) << hotel()._squirrel->PlayingLabel();
}

// ---- Refusals ----

TEST_F(VivurIzudivurTest, ARefusalCostsADayAndTheCreatureFallsBelowItsDoor) {
    Start(1, Party());
    ASSERT_TRUE(DropAndSettle(View(0), Door(0, 0)));  // hair 0, eyes 0: column 0 takes hair 0
    // Read after the admission, so the difference below is the price of the refusal alone.
    const int before = hotel().TimeOfDay();
    WumbelinController* refused = View(4);             // hair 0, eyes 1
    // Column 2 and row 3 have no trait yet, but hair 0 already belongs to column 0 and is refused
    // elsewhere. Eyes 1 belong to no row, so the reason names hair only.
    DoorController* door = Door(3, 2);
    DropOnDoor(refused, door);
    // The refusal is recorded some frames after the drop, so the day is compared once the record
    // is there.
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::OBJECT_MOVE_REJECTED) == 1; }, 60));
    EXPECT_EQ(hotel().TimeOfDay(), before - 1);
    const auto rejected = Records(WBNLogEventType::OBJECT_MOVE_REJECTED);
    EXPECT_EQ(rejected[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                            "cohortID", "reason"}));
    // The creature's new place is recorded as the staging area, not as the door that refused it.
    EXPECT_EQ(rejected[0].Value("location"), "170");
    EXPECT_EQ(rejected[0].Value("reason"), "Mismatch_HAIR_ONLY");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Main().Contains(refused));
    EXPECT_FALSE(Inside(refused, door));
    const Vector2 mat = door->GetDoormatPosition();
    // Row 3's recording drops 840 and stands up 8 units.
    EXPECT_NEAR(refused->transform()->position().y, mat.y - (120 + 240 * 3), 10) << "fell to the ground";
    // The places below the hotel are kept by column, so index 2 is that of the door's column,
    // whatever its row.
    EXPECT_EQ(hotel().UnderDoors()[2].under.get(), refused);
    EXPECT_TRUE(hotel().DraggingOn());
    EXPECT_EQ(door->doorAnimation()->startFrame(), door->doorAnimation()->GetIndexOfFrameName(DoorAnimationController::Label(
                                                       DoorAnimationController::platformExtendFrame,
                                                       door->doorAnimation()->DoorType())));
}

TEST_F(VivurIzudivurTest, ALaterFallMovesTheOneBelowAsideAndTheNextFurtherStill) {
    Start(1, Party());
    ASSERT_TRUE(DropAndSettle(View(0), Door(0, 0)));  // column 0: hair 0
    WumbelinController* first = View(4);
    WumbelinController* second = View(8);
    // The three differ in eyes, but hair alone is enough to refuse them here. Their doors are in
    // different rows of column 3, so all three land on the same spot.
    WumbelinController* third = View(12);  // all hair 0, refused in column 3
    ASSERT_TRUE(DropAndSettle(first, Door(1, 3)));
    const Vector3 under = first->transform()->position();
    ASSERT_TRUE(DropAndSettle(second, Door(2, 3)));
    // The one below may still be walking aside after the newcomer's own sequence has ended, so its
    // position is read when the walk is over.
    ASSERT_TRUE(RunUntil([first] { return !first->Walking(); }, 300));
    EXPECT_NEAR(first->transform()->position().x, under.x - 100, 1);
    EXPECT_NEAR(first->transform()->position().y, under.y - 50, 1);
    // Each column has three places: a newcomer lands at under and sends the one standing there to
    // near.
    EXPECT_EQ(hotel().UnderDoors()[3].near.get(), first);
    EXPECT_EQ(hotel().UnderDoors()[3].under.get(), second);
    const Vector3 secondAt = second->transform()->position();
    ASSERT_TRUE(DropAndSettle(third, Door(4, 3)));
    ASSERT_TRUE(RunUntil([second] { return !second->Walking(); }, 300));
    // near is taken by the first creature, so the second walks further, to far: 155 to the left
    // and 15 up from where it lay.
    EXPECT_NEAR(second->transform()->position().x, secondAt.x - 155, 1);
    EXPECT_NEAR(second->transform()->position().y, secondAt.y + 15, 1);
    EXPECT_EQ(hotel().UnderDoors()[3].far.get(), second);
    EXPECT_EQ(hotel().UnderDoors()[3].under.get(), third);
}

TEST_F(VivurIzudivurTest, AFallenCreatureDroppedOnNothingGoesBackBelowItsDoorAndOnTheStagingAreaStaysThere) {
    Start(1, Party());
    ASSERT_TRUE(DropAndSettle(View(0), Door(0, 0)));
    WumbelinController* fallen = View(4);
    ASSERT_TRUE(DropAndSettle(fallen, Door(1, 2)));
    const Vector3 below = fallen->transform()->position();
    // A real pointer drag, not the raised events used elsewhere, because the release point has to
    // decide that there is no target below it.
    FingerDrag(fallen, {860, -700});  // beside the hotel, on no drop zone
    EXPECT_NEAR(fallen->transform()->position().x, below.x, 0.5);
    EXPECT_NEAR(fallen->transform()->position().y, below.y, 0.5);
    EXPECT_EQ(hotel().UnderDoors()[2].under.get(), fallen);
    // A fallen creature keeps its door's number as its place: row 1, column 2 is (4 - 1) * 5 + 2 +
    // 1 = 18.
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT).back().Value("location"), "18") << "its door's number";
    FingerDrag(fallen, {-700, -200});  // on the staging area
    EXPECT_NEAR(fallen->transform()->position().x, -700, 1);
    EXPECT_NEAR(fallen->transform()->position().y, -200, 1);
    // Dropped on the staging area it gives up its place below the column, which would otherwise
    // count as taken at the next fall.
    EXPECT_FALSE(hotel().UnderDoors()[2].ContainsZC(fallen));
    const LoggedRecord drop = Records(WBNLogEventType::DROP_OBJECT).back();
    EXPECT_EQ(drop.Value("previousLocation"), "18");
    EXPECT_EQ(drop.Value("location"), "170");
}

// ---- Barred doors ----

TEST_F(VivurIzudivurTest, ABarredDoorTakesNobodyCostsNothingAndIsRecordedAsBarred) {
    Start(2, Party());
    const auto& barred = hotel().BarredDoorNumbers();
    ASSERT_FALSE(barred.empty());
    // The numbers are kept in rising order.
    ASSERT_TRUE(std::is_sorted(barred.begin(), barred.end()));
    DoorController* door = nullptr;
    for (DoorController* d : grid().AllDoors())
        if (d->DoorIsBarred()) door = d;
    ASSERT_NE(door, nullptr);
    const int number = grid().GetTraceHavenLocationForDoor(*door);
    EXPECT_TRUE(std::find(barred.begin(), barred.end(), number) != barred.end());
    const int day = hotel().TimeOfDay();
    WumbelinController* wc = View(7);
    DropOnDoor(wc, door);
    // Checked before any frame runs: unlike an admission or a refusal, a drop here does not switch
    // dragging off.
    EXPECT_TRUE(hotel().DraggingOn()) << "no sequence to wait for";
    // Admissions and refusals are recorded some time after the drop, so the test waits before it
    // counts none of either.
    RunFrames(90);
    EXPECT_EQ(hotel().TimeOfDay(), day);
    EXPECT_TRUE(Main().Contains(wc));
    // The creature stays on the doormat where it was put; it neither falls nor goes back to its
    // old spot.
    EXPECT_EQ(wc->transform()->position().xy(), door->GetDoormatPosition());
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_REJECTED), 0);
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 0);
    const LoggedRecord drop = Records(WBNLogEventType::DROP_OBJECT).back();
    EXPECT_EQ(drop.Keys(), (std::vector<std::string>{"objectID", "instanceID", "cohortID", "Wumbelin_X", "Wumbelin_Y",
                                                     "previousLocation", "location", "barredDoor"}));
    // 219 stands for the place in front of a barred door, whichever door it is; the extra key
    // tells which.
    EXPECT_EQ(drop.Value("location"), "219");
    EXPECT_EQ(drop.Value("barredDoor"), std::to_string(number));
    Pick(wc);
    const LoggedRecord lift = Records(WBNLogEventType::LIFT_OBJECT).back();
    // Lifting it again reports the same pair, so both ends of the stay can be matched in the log.
    EXPECT_EQ(lift.Value("location"), "219");
    EXPECT_EQ(lift.Value("barredDoor"), std::to_string(number));
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_START)[0].Value("Data4"), vivur::BarredDoorsText(barred));
}

// ---- The end of the day ----

TEST_F(VivurIzudivurTest, WhenTheDayRunsOutBeforeAnyAdmissionTheLeaveArrowStillComesOn) {
    Start(0, Party());
    CloseColumn(0);
    const int day = hotel().TimeOfDay();
    // The day has to be longer than three, so that a refusal brings it down to the warning at
    // three within the loop.
    ASSERT_GE(day, 4);
    for (int k = 0; k < day; ++k) {
        // Checked at the top of each round: dragging is back after each refusal while some of the
        // day is left, and without an admission the arrow stays off.
        ASSERT_TRUE(hotel().DraggingOn()) << k;
        EXPECT_FALSE(Arrow()) << k;
        ASSERT_TRUE(DropAndSettle(View(k), Door(0, 0))) << k;
        // The warning has two openings, one of which is chosen, so either will do. It is looked
        // for as soon as the fall has settled.
        if (hotel().TimeOfDay() == 3) {
            EXPECT_TRUE(OneShotPlaying("ULEND3") || OneShotPlaying("ULEND5")) << "the dusk warning, after the fall";
        }
    }
    EXPECT_EQ(hotel().TimeOfDay(), 0);
    EXPECT_FALSE(hotel().DraggingOn()) << "drops stop for good";
    EXPECT_TRUE(Arrow());
    const std::string goodnight = hotel()._squirrel->PlayingLabel();
    // The same three goodnights that a failed level 1 can draw.
    EXPECT_TRUE(goodnight == "failure1" || goodnight == "failure2" || goodnight == "failure4") << goodnight;
    // Runs on past the goodnight to show that its end does not switch dragging on again.
    RunFrames(300);
    EXPECT_FALSE(hotel().DraggingOn());
    // The guests can still be looked at when the day is over; the switch is on even at a door
    // nobody entered.
    EXPECT_TRUE(Door(0, 3)->InspectionEnabled());
    EXPECT_NEAR(hotel()._clock->_duskImage->color.a, ClockController::endingDimness, 1e-4);
    logs().Clear();
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return hotel().Exited(); }, 300));
    // Nobody was admitted, so the set of those who left is empty and all 16 are at camp. The
    // reason still reads MOVED_SOME, as it does when some got in.
    ExpectExitLeavesTheRestAtCamp("RAN_OUT_OF_TURNS_MOVED_SOME", {}, 16);
}

TEST_F(VivurIzudivurTest, TheDuskWarningPlaysOnceAfterTheRefusalThatLeavesThree) {
    Start(1, Party());
    CloseColumn(4);
    std::vector<std::string> heard;  // each line's name, once, in the order they began
    // Called once a frame. A name goes on the list the first time it is heard, so a line lasting
    // many frames is listed once and the order is that of the beginnings.
    const auto listen = [&heard] {
        for (const char* name : {"ULEND3", "ULEND4", "ULEND5", "ULEND6"})
            if (OneShotPlaying(name) && std::find(heard.begin(), heard.end(), name) == heard.end())
                heard.push_back(name);
    };
    for (int k = 0; hotel().TimeOfDay() > 0; ++k) {
        // Each round takes another creature and the next row. Column 4 is closed in all its rows,
        // so each drop costs one from the day.
        DropOnDoor(View(k), Door(k % 5, 4));
        while (!RunUntilSettled(1)) listen();
        // The loop above ends on the frame that settles the drop without listening to it, so that
        // frame is heard here.
        listen();
        if (hotel().TimeOfDay() > 3) {
            EXPECT_TRUE(heard.empty()) << "no warning before three are left";
        }
    }
    // The warning's second line begins after the first, possibly when the day is already over, so
    // the test goes on listening.
    for (int f = 0; f < 600; ++f) {
        RunFrames(1);
        listen();
    }
    // The whole list is compared, so the lines have to come in this order, and a line from the
    // other pair at any time fails the test.
    const bool pair = heard == std::vector<std::string>{"ULEND3", "ULEND4"} ||
                      heard == std::vector<std::string>{"ULEND5", "ULEND6"};
    EXPECT_TRUE(pair) << ::testing::PrintToString(heard);
}

}  // namespace
