// The Ferryboat's rejections: each ride back to the dock and where it lands, the inactivity timeout
// during every one of the captain's animations, and the leave arrow when a rejection empties the boat.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "puzzles/ferryboat/FerryboatController.h"
#include "tests/puzzles/FerryboatFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::FerryboatTest;

namespace {

using Ride = FerryboatController::IncorrectSequenceType;

// A party of four friends and two strangers; friend 0 sits on seat 0 and a stranger is turned away from seat 1.
class FerryboatRejection : public FerryboatTest {
protected:
    // Builds the scene that the rejection tests start from: seats one friend, fixes the ride, then
    // drops the stranger beside that friend. An ASSERT inside a helper returns from the helper
    // alone, so after a failure here the calling test still runs on.
    void Reject(Ride ride) {
        Start(Party(4, 2));
        SitOn(View(0), 0);
        // The seed is set after friend 0 is seated, right before the drop that gets rejected, so
        // that the first seating cannot use up random numbers meant for the choice of ride.
        SeedForRide(ride);
        // The friends come first in the party, as members 0 to 3, so index 4 is the first of the
        // two strangers.
        stranger = View(4);
        SitOn(stranger, 1);
        ASSERT_TRUE(ferry().RejectionInProgress());
        ASSERT_EQ(ferry().CurrentIncorrectSequenceType(), ride);
    }
    // Runs until the captain plays a label that `wanted` accepts.
    bool RunUntilCaptain(const std::function<bool(const std::string&)>& wanted) {
        // The label is read afresh on each check, and the wait gives up at the limit of 900. A
        // false result therefore means the label never came up in that time, which is why callers
        // wrap the call in ASSERT_TRUE.
        return RunUntil([&] { return wanted(CaptainPlays()); }, 900);
    }
    bool Plays(const std::string& label, const std::vector<std::string>& labels) {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }
    // Checks the state a finished ride must leave behind: the creature belongs to the dock and to
    // no seat, stands upright and unmirrored on its place, and can be dragged again. Pass the
    // expected place, or a negative number when the landing place is free to vary.
    void ExpectLandedAndFree(int slot) {
        ASSERT_TRUE(RunUntilRejectionEnds());
        // A second wait is needed because a rejection can end while the creature is still walking
        // to its place, as the water ride's does. The exact position check below would fail on the
        // way.
        ASSERT_TRUE(RunUntil([this] { return !stranger->Walking(); }, 600));
        if (slot >= 0) {
            EXPECT_EQ(Intro().GetIndexOfController(stranger), slot);
        }
        EXPECT_TRUE(Intro().Contains(stranger));
        EXPECT_FALSE(Seats().Contains(stranger));
        EXPECT_EQ(stranger->transform()->position(), Intro().GetSlotPosition(Intro().GetIndexOfController(stranger)));
        EXPECT_EQ(stranger->transform()->localRotation, 0);
        // A positive x also shows which way the creature faces, since turning left is done by
        // making the x scale negative.
        EXPECT_EQ(stranger->transform()->localScale, Vector3(1, 1, 1));
        EXPECT_TRUE(ferry().DraggingOn());
        EXPECT_TRUE(stranger->Draggable());
        EXPECT_TRUE(stranger->IdleAllowed());
        EXPECT_EQ(ferry().IncorrectWumbelin(), nullptr);
    }

    // Null until Reject has run, so the helpers that use it must come after Reject.
    WumbelinController* stranger = nullptr;
};

TEST_F(FerryboatRejection, TheDockRideLandsInAFreePlaceOfTheParty) {
    Reject(Ride::DOCK);
    ExpectLandedAndFree(-1);
}

TEST_F(FerryboatRejection, TheWaterRideSplashesWalksOffAndComesBackToPlaceEighteen) {
    Reject(Ride::WATER);
    ASSERT_TRUE(RunUntilCaptain([this](const std::string& l) { return Plays(l, captain().splashFollowup); }));
    // The place is already assigned while the rejection is still in progress: the creature is a
    // member of the dock group before it has walked there.
    EXPECT_EQ(Intro().GetIndexOfController(stranger), FerryboatController::WATER_LANDING_SLOT);
    EXPECT_TRUE(ferry()._splashAnimation->IsPlaying());
    EXPECT_TRUE(ferry().RejectionInProgress());
    ExpectLandedAndFree(FerryboatController::WATER_LANDING_SLOT);
}

TEST_F(FerryboatRejection, TheFishingRideHangsOnTheLineAndLandsInPlaceSeventeen) {
    Reject(Ride::FISHING);
    ASSERT_TRUE(RunUntilCaptain([](const std::string& l) { return l == CaptainAnimationController::fishOut; }));
    // Position and angle are compared exactly, so they are read as soon as the fishing label
    // shows, before more frames run.
    EXPECT_EQ(stranger->transform()->position(), ferry()._fishingStartPoint->transform()->position());
    EXPECT_EQ(stranger->transform()->localRotation, FerryboatController::FISHING_HANG);
    ExpectLandedAndFree(FerryboatController::FISHING_LANDING_SLOT);
}

// Friends occupy the water's and the fishing's own places, and the same stranger is then rejected
// twice, once by each ride. Picking it up from the shared place for the second round frees that
// place again.
TEST_F(FerryboatTest, WithItsLandingPlacesTakenARideLandsInTheSharedOne) {
    Start(Party(4, 2));
    // Take place 18 (the water's first landing) and 17 (the fishing's) with two friends.
    for (auto [member, slot] : {std::pair{1, FerryboatController::WATER_LANDING_SLOT},
                                std::pair{2, FerryboatController::FISHING_LANDING_SLOT}}) {
        Pick(View(member));
        // The dock takes a creature into the place where it is let go, so the view is moved onto
        // the wanted place between the pick and the drop. The assertion after the drop confirms
        // it.
        View(member)->transform()->SetPosition(Intro().GetSlotPosition(slot));
        Drop(View(member), DockTarget());
        ASSERT_EQ(Intro().GetIndexOfController(View(member)), slot);
    }
    SitOn(View(0), 0);
    for (Ride ride : {Ride::WATER, Ride::FISHING}) {
        SeedForRide(ride);
        SitOn(View(4), 1);
        ASSERT_EQ(ferry().CurrentIncorrectSequenceType(), ride);
        ASSERT_TRUE(RunUntilRejectionEnds());
        EXPECT_EQ(Intro().GetIndexOfController(View(4)), FerryboatController::SHARED_LANDING_SLOT);
        // A creature cannot be picked up while it walks, so the next round has to wait for this
        // one to arrive.
        ASSERT_TRUE(RunUntil([this] { return !View(4)->Walking(); }, 600));
    }
}

// Fills the water, fishing and shared landing places. With nowhere for the other two rides to
// land, the choice must come out as the dock for six different seeds, and the seed is printed if
// one fails.
TEST_F(FerryboatTest, WithEveryLandingPlaceTakenEveryRideIsTheDock) {
    Start(Party(4, 2));
    for (auto [member, slot] : {std::pair{1, 17}, std::pair{2, 18}, std::pair{3, 19}}) {
        Pick(View(member));
        View(member)->transform()->SetPosition(Intro().GetSlotPosition(slot));
        Drop(View(member), DockTarget());
    }
    SitOn(View(0), 0);
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Random::InitState(seed);
        SitOn(View(4), 1);
        EXPECT_EQ(ferry().CurrentIncorrectSequenceType(), Ride::DOCK) << seed;
        ASSERT_TRUE(RunUntilRejectionEnds());
    }
}

// The end of the rejection gives dragging back to the party, yet the stranger stays locked until
// its own walk is over. Friend 1 shows that the lock belongs to the walker and not to the whole
// scene.
TEST_F(FerryboatRejection, ACreatureWalkingBackFromTheWaterCannotBePickedUpOnItsWay) {
    Reject(Ride::WATER);
    ASSERT_TRUE(RunUntilRejectionEnds());
    ASSERT_TRUE(stranger->Walking());
    EXPECT_FALSE(stranger->Draggable());
    EXPECT_TRUE(View(1)->Draggable());
    ASSERT_TRUE(RunUntil([this] { return !stranger->Walking(); }, 600));
    EXPECT_TRUE(stranger->Draggable());
}

// ---- The inactivity timeout during each of the captain's animations ----

struct TimeoutCase {
    // Becomes the last part of the generated test's name through CaseName.
    std::string name;
    Ride ride;
    // The moment of the timeout: the captain plays a label this accepts.
    std::function<bool(CaptainAnimationController&, const std::string&)> during;
};

// Does the same as the fixture's Plays, but as a free function, because the lambdas in the case
// list below are built outside any fixture object.
bool In(const std::vector<std::string>& labels, const std::string& label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// Adds the parameter to the existing fixture through WithParamInterface, since TestWithParam would
// bring in a second testing::Test base.
class TimeoutDuringRejection : public FerryboatRejection, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(TimeoutDuringRejection, LeavesTheCaptainPlayingAndTheRideEndsWithDraggingBack) {
    const TimeoutCase& c = GetParam();
    Reject(c.ride);
    // The captain is passed in at this point because the cases are created before a scene exists,
    // and the label lists are read from the live captain.
    ASSERT_TRUE(RunUntilCaptain([&](const std::string& l) { return c.during(captain(), l); }));
    const std::string playing = CaptainPlays();
    ferry().DoTimeout();
    // The timeout must not replace the label: the captain's animation is part of the ride, and the
    // check after this one needs the ride to run to its end.
    EXPECT_EQ(CaptainPlays(), playing);
    ExpectLandedAndFree(-1);
}

INSTANTIATE_TEST_SUITE_P(
    Ferryboat, TimeoutDuringRejection,
    ::testing::Values(
        TimeoutCase{"TheReject", Ride::DOCK,
                    [](CaptainAnimationController& c, const std::string& l) { return In(c.reject, l); }},
        TimeoutCase{"TheEject", Ride::DOCK,
                    [](CaptainAnimationController& c, const std::string& l) { return In(c.eject, l); }},
        TimeoutCase{"TheSplash", Ride::WATER,
                    [](CaptainAnimationController& c, const std::string& l) { return In(c.splashFollowup, l); }},
        TimeoutCase{"TheFishOut", Ride::FISHING,
                    [](CaptainAnimationController&, const std::string& l) {
                        return l == CaptainAnimationController::fishOut;
                    }}),
    wbn::testing::CaseName());

TEST_F(FerryboatTest, ATimeoutDuringTheWelcomeGrumblesAndStillRecordsTheWelcomesEnd) {
    Start(Party(4, 0));
    ASSERT_TRUE(ferry().WelcomePlaying());
    ferry().DoTimeout();
    EXPECT_TRUE(In(captain().waitingTooLong, CaptainPlays())) << CaptainPlays();
    // The grumble cuts the welcome short, but its end must still be recorded, and recorded once.
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
    EXPECT_TRUE(ferry().DraggingOn());
}

TEST_F(FerryboatTest, ATimeoutDuringACommentOrAComplaintGrumblesAndPlayGoesOn) {
    Start(Party(4, 0));
    SitOn(View(0), 0);
    ASSERT_EQ(CaptainPlays(), "accept1");
    ferry().DoTimeout();
    EXPECT_TRUE(In(captain().waitingTooLong, CaptainPlays())) << CaptainPlays();
    // Friend 0 already sits on seat 0, so letting friend 1 go there is refused and gives the
    // captain a complaint to be interrupted in.
    LetGoAt(View(1), ferry().SeatMarker(0)->transform()->position());
    ASSERT_TRUE(In(captain().twoWBNoneSeat, CaptainPlays()));
    ferry().DoTimeout();
    EXPECT_TRUE(In(captain().waitingTooLong, CaptainPlays())) << CaptainPlays();
    EXPECT_TRUE(ferry().DraggingOn());
}

TEST_F(FerryboatTest, FortySecondsWithoutAPressMakeTheCaptainGrumble) {
    Start(Party(4, 0));
    ASSERT_TRUE(RunUntilCaptainRests());
    // The limit is written as 45 times 30, or 1350, which leaves some room beyond the forty
    // seconds being tested.
    ASSERT_TRUE(RunUntil([this] { return In(captain().waitingTooLong, CaptainPlays()); }, 45 * 30));
}

TEST_F(FerryboatTest, ATimeoutDuringTheDepartureLeavesTheCaptainSailingAndThePuzzleExits) {
    Start(Party(4, 0));
    SitOn(View(0), 0);
    PressLeaveArrow();
    ASSERT_EQ(CaptainPlays(), CaptainAnimationController::exit);
    ferry().DoTimeout();
    // Unlike the welcome, a comment or a complaint, the departure is not replaced by a grumble.
    // The puzzle then exits and writes a single exit record.
    EXPECT_EQ(CaptainPlays(), CaptainAnimationController::exit);
    ASSERT_TRUE(RunUntil([this] { return ferry().Exited(); }, 600));
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

// ---- The leave arrow when a rejection empties the boat ----

TEST_F(FerryboatRejection, TheArrowGoesOffWhenTheThrowEmptiesTheBoat) {
    Reject(Ride::DOCK);
    // The neighbour that caused the rejection leaves the boat meanwhile (a second finger): only the creature
    // being thrown still fills a seat, so the arrow stays on until the throw.
    Pick(View(0));
    Drop(View(0), DockTarget());
    EXPECT_TRUE(Arrow());
    ASSERT_TRUE(RunUntil([this] { return !Seats().Contains(stranger); }, 600));
    EXPECT_FALSE(Arrow());
    ASSERT_TRUE(RunUntilRejectionEnds());
    EXPECT_FALSE(Arrow());
}

TEST_F(FerryboatRejection, ADepartureAskedForDuringARejectionWaitsForTheLanding) {
    Reject(Ride::DOCK);
    PressLeaveArrow();
    // The press is accepted at once, so Leaving is true, but the captain's exit animation is held
    // back until the creature has landed.
    EXPECT_TRUE(ferry().Leaving());
    EXPECT_NE(CaptainPlays(), CaptainAnimationController::exit);
    ASSERT_TRUE(RunUntilRejectionEnds());
    EXPECT_EQ(CaptainPlays(), CaptainAnimationController::exit);
    EXPECT_FALSE(ferry().DraggingOn());
    ASSERT_TRUE(RunUntil([this] { return ferry().Exited(); }, 600));
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), "1");
    // Of the six in the party, friend 0 sails and five stay: the other three friends and both
    // strangers, the rejected one included.
    EXPECT_EQ(exits[0].Value("leftBehindCount"), "5");
}

TEST_F(FerryboatRejection, ADepartureAskedForWhenTheThrowEmptiesTheBoatIsCalledOff) {
    Reject(Ride::DOCK);
    Pick(View(0));
    Drop(View(0), DockTarget());
    // At this press the stranger about to be thrown is the last one on a seat. When the ride ends
    // nobody is aboard, so the waiting departure is dropped and dragging comes back.
    PressLeaveArrow();
    ASSERT_TRUE(RunUntilRejectionEnds());
    EXPECT_FALSE(ferry().Leaving());
    EXPECT_FALSE(ferry().Exited());
    EXPECT_FALSE(Arrow());
    EXPECT_TRUE(ferry().DraggingOn());
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
    // Play goes on, and a later departure works.
    SitOn(View(1), 0);
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return ferry().Exited(); }, 600));
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT).back().Value("numWumbelinsDeparting"), "1");
}

TEST_F(FerryboatRejection, ASecondPressDuringARejectionLeavesAtOnceAndTheCreatureInTheAirStays) {
    Reject(Ride::DOCK);
    ASSERT_TRUE(RunUntil([this] { return !Seats().Contains(stranger); }, 600));  // thrown: in the air
    // The first press asks for a departure that waits for the landing. The second skips the wait,
    // so the exit is checked without running another frame.
    PressLeaveArrow();
    PressLeaveArrow();
    EXPECT_TRUE(ferry().Exited());
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Value("reason"), "SUCCESSFULLY_MOVED_SOME");
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), "1");
    EXPECT_EQ(exits[0].Value("leftBehindCount"), "5");
    // The ride's end starts no second departure and no second exit.
    RunSeconds(6);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

}  // namespace
