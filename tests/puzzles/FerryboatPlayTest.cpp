// The Ferryboat in play: the intro and the welcome, seating by the seat rule with its records, the
// captain's comments, putting creatures down on the dock or on nothing, lifting them off seats, and the
// boat of the level, the only one shown and wired.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/save/UserData.h"
#include "puzzles/ferryboat/FerryboatController.h"
#include "puzzles/ferryboat/SeatAnimationController.h"
#include "tests/puzzles/FerryboatFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::FerryboatTest;
using wbn::testing::LoggedRecord;

namespace {

using Type = CaptainAnimationController::AnimationType;

// Plays the running puzzle through the creatures' pick-up and drop events, then reads the outcome
// from the group a creature is in (party, seats or dock), the captain's current label and the log
// records. In the records a seat is its index plus one, and the party's place is 170. Tests that
// judge his reaction to a seating often let him come to rest first, so that an earlier animation
// isn't taken for the answer. Where his line may be one of several, the label is looked up in a
// list.
bool IsOneOf(const std::string& label, const std::vector<std::string>& labels) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// ---- The intro ----

TEST_F(FerryboatTest, NobodyCanBeDraggedUntilTheWalkInAndTheEnterCueHaveEnded) {
    // StartJourney is called directly because Start returns only when dragging is on, too late to
    // see the creatures still locked.
    StartJourney(Module::Ferryboat, 0, Party(8, 0));
    EXPECT_FALSE(ferry().DraggingOn());
    for (auto& v : ferry().Views()) EXPECT_FALSE(v->Draggable());
    ASSERT_TRUE(RunUntil([this] { return ferry().DraggingOn(); }, 900));
    EXPECT_FALSE(ferry().WalkingIn());
    EXPECT_FALSE(ferry().IntroSFXPlaying());
    for (auto& v : ferry().Views()) EXPECT_TRUE(v->Draggable());
}

TEST_F(FerryboatTest, TheFirstWelcomeSinceTheRecordWasLoadedIsTheFirstAndItsEndIsRecorded) {
    Start(Party(6, 0));
    EXPECT_EQ(CaptainPlays(), "intro1");
    // The first-time flag is down by the time dragging starts, while the welcome is still playing,
    // and doesn't wait for its end.
    EXPECT_FALSE(dm().CurrentUserData()->ferryboatFirstTimeThisLaunch);
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 0);
    ASSERT_TRUE(RunUntilCaptainRests());
    const auto ends = Records(WBNLogEventType::ANIMATION_END);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].data.empty());
}

TEST_F(FerryboatTest, ALaterWelcomeIsAnyOfTheFour) {
    std::set<std::string> heard;
    for (int visit = 0; visit < 6; ++visit) {
        if (visit == 0) {
            Start(Party(4, 0));
        } else {
            // Only the module is loaded again, so the user's record stays, with the flag that
            // visit 0 cleared. Visit 0 isn't collected, which leaves five later welcomes to
            // compare.
            shell().LoadModule(Module::Ferryboat);
            RunFrames(1);
            WaitUntilShown();
            ASSERT_TRUE(RunUntil([this] { return ferry().WelcomePlaying(); }, 900));
        }
        if (visit > 0) heard.insert(CaptainPlays());
    }
    for (const std::string& label : heard) EXPECT_TRUE(IsOneOf(label, captain().intro)) << label;
    EXPECT_GT(heard.size(), 1u);
}

TEST_F(FerryboatTest, WithSoundEffectsOffTheWelcomeStartsWhenTheModuleIsReady) {
    // Starting on the map lets the sound setting be turned off before the Ferryboat loads; Start
    // would already have gone through the entrance with it on.
    StartJourney(Module::Map, 0, Party(4, 0));
    dm().CurrentUserData()->sfx = false;
    shell().LoadModule(Module::Ferryboat);
    RunFrames(1);
    WaitUntilShown();
    // There is no wait for the welcome here: with no enter cue to sit through, it must be playing
    // as soon as the module is shown.
    EXPECT_TRUE(ferry().WelcomePlaying());
    EXPECT_FALSE(ferry().IntroSFXPlaying());
}

TEST_F(FerryboatTest, TheStartRecordHasNineEmptyDataEntries) {
    Start(Party(3, 1));
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    const std::vector<std::string> keys{"highestLevel", "numWumbelinsEntering", "wumbelinsEntering", "Data1", "Data2",
                                        "Data3", "Data4", "Data5", "Data6", "Data7", "Data8", "Data9"};
    // Compared as a list, so the order of the keys counts as well as their names. Unused entries
    // are still written, with a single dot as their value.
    EXPECT_EQ(starts[0].Keys(), keys);
    EXPECT_EQ(starts[0].Value("numWumbelinsEntering"), "4");
    EXPECT_EQ(starts[0].Value("Data9"), ".");
}

// ---- Seating ----

TEST_F(FerryboatTest, AGoodSeatingSnapsOnTheSeatClosesItAndWritesDropThenAccepted) {
    Start(Party(6, 0));
    // Without this wait the welcome's end record would land between the drop and the acceptance,
    // and the reads from the back of the log would pick up the wrong records.
    ASSERT_TRUE(RunUntilCaptainRests());
    WumbelinController* wc = View(0);
    SitOn(wc, 5);
    EXPECT_EQ(Seats().GetIndexOfController(wc), 5);
    EXPECT_EQ(wc->transform()->position(), ferry().SeatMarker(5)->transform()->position());
    EXPECT_FALSE(ferry().SeatTarget(5)->DropEnabled());
    EXPECT_FALSE(Intro().Contains(wc));
    EXPECT_TRUE(ferry().DraggingOn());
    const auto all = Records();
    ASSERT_GE(all.size(), 3u);
    const LoggedRecord& lift = all[all.size() - 3];
    const LoggedRecord& drop = all[all.size() - 2];
    const LoggedRecord& accepted = all.back();
    EXPECT_EQ(lift.event, static_cast<int>(WBNLogEventType::LIFT_OBJECT));
    EXPECT_EQ(lift.Keys(), (std::vector<std::string>{"objectID", "instanceID", "cohortID", "Wumbelin_X", "Wumbelin_Y",
                                                     "location"}));
    EXPECT_EQ(lift.Value("location"), "170");
    EXPECT_EQ(drop.event, static_cast<int>(WBNLogEventType::DROP_OBJECT));
    EXPECT_EQ(drop.Keys(), (std::vector<std::string>{"objectID", "instanceID", "cohortID", "Wumbelin_X", "Wumbelin_Y",
                                                     "previousLocation", "location"}));
    EXPECT_EQ(drop.Value("location"), "6");
    EXPECT_EQ(accepted.event, static_cast<int>(WBNLogEventType::OBJECT_MOVE_ACCEPTED));
    EXPECT_EQ(accepted.Keys(),
              (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location", "cohortID"}));
    EXPECT_EQ(accepted.Value("previousLocation"), "170");
    EXPECT_EQ(accepted.Value("location"), "6");
}

TEST_F(FerryboatTest, ABadSeatingIsRejectedWithItsMismatchingNeighboursAndKeepsTheSeatUntilTheEject) {
    Start(Party(4, 2));
    SitOn(View(0), 0);
    SitOn(View(1), 2);
    WumbelinController* stranger = View(4);
    // Friends sit on seats 0 and 2 and the stranger goes between them, so both neighbours mismatch
    // and the reason names them, counted from one, as Grid1 and Grid3.
    SitOn(stranger, 1);
    EXPECT_TRUE(ferry().RejectionInProgress());
    EXPECT_EQ(ferry().IncorrectWumbelin(), stranger);
    EXPECT_EQ(Seats().GetIndexOfController(stranger), 1);
    // Unlike an accepted seat, this one keeps its drop target enabled, although the stranger still
    // occupies its slot.
    EXPECT_TRUE(ferry().SeatTarget(1)->DropEnabled());
    EXPECT_FALSE(ferry().DraggingOn());
    EXPECT_FALSE(stranger->IdleAllowed());
    EXPECT_TRUE(IsOneOf(CaptainPlays(), captain().reject));
    const auto rejected = Records(WBNLogEventType::OBJECT_MOVE_REJECTED);
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                            "cohortID", "reason"}));
    // The rejection gives the party's place, 170, as its location, while the drop before it gives
    // the seat that was tried: index 1, so 2.
    EXPECT_EQ(rejected[0].Value("location"), "170");
    EXPECT_EQ(rejected[0].Value("reason"), "Mismatch_Grid1_Grid3");
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT).back().Value("location"), "2");
}

TEST_F(FerryboatTest, OnTheHardestBoatCornerSeatsAreNeighboursToo) {
    Start(Party(4, 2), 3);
    // Fatal because the seat rule depends on the level: on level 0 only side-by-side seats are
    // neighbours, so seats 0 and 5 would bring no rejection.
    ASSERT_EQ(ferry().PuzzleLevel(), 3);
    SitOn(View(0), 0);
    SitOn(View(4), 5);  // diagonally in front of seat 0
    EXPECT_TRUE(ferry().RejectionInProgress());
    EXPECT_EQ(Records(WBNLogEventType::OBJECT_MOVE_REJECTED).back().Value("reason"), "Mismatch_Grid1");
}

TEST_F(FerryboatTest, OnTheFirstBoatOnlySeatsSideBySideAreNeighbours) {
    Start(Party(4, 2), 0);
    SitOn(View(0), 0);
    SitOn(View(4), 4);  // right in front of seat 0: not a neighbour on the benches
    EXPECT_FALSE(ferry().RejectionInProgress());
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 2);
}

TEST_F(FerryboatTest, OnlyTheBoatOfTheLevelIsShown) {
    Start(Party(2, 0), 2);
    for (std::size_t level = 0; level < 4; ++level)
        EXPECT_EQ(ferry()._boatConfigurations[level]->gameObject()->activeSelf(), level == 2) << level;
}

TEST_F(FerryboatTest, OnlyTheBoatOfTheLevelHasItsSixteenSeatsWired) {
    Start(Party(2, 0), 1);
    for (std::size_t level = 0; level < 4; ++level) {
        BoatConfiguration* boat = ferry()._boatConfigurations[level].get();
        ASSERT_NE(boat, nullptr) << level;
        // Boats of the other levels have neither seats nor a group, so a seat can be reached only
        // through the current level's boat.
        if (level != 1) {
            EXPECT_TRUE(boat->seats.empty()) << level;
            EXPECT_EQ(boat->destinationGroup.get(), nullptr) << level;
            continue;
        }
        ASSERT_EQ(boat->seats.size(), 16u);
        ASSERT_NE(boat->destinationGroup.get(), nullptr);
        EXPECT_EQ(boat->destinationGroup.get(), &Seats());
        EXPECT_EQ(Seats().CountAllSlots(), 16);
        for (std::size_t s = 0; s < boat->seats.size(); ++s) {
            ASSERT_NE(boat->seats[s].get(), nullptr) << s;
            const auto* marker = boat->seats[s]->gameObject()->GetComponent<BoatSpotMarker>();
            ASSERT_NE(marker, nullptr) << s;
            // A seat's place in the list, its marker's index and the number in its name must
            // agree: entry 5 has index 5 and is called Seat5.
            EXPECT_EQ(marker->index, static_cast<int>(s));
            EXPECT_EQ(boat->seats[s]->gameObject()->name, "Seat" + std::to_string(s));
        }
    }
}

// ---- The captain's comments ----

TEST_F(FerryboatTest, TheFirstGoodSeatingGetsTheFirstCommentThenThreeOrFourPassInSilence) {
    Start(Party(12, 0));
    ASSERT_TRUE(RunUntilCaptainRests());
    SitOn(View(0), 0);
    EXPECT_EQ(CaptainPlays(), "accept1");
    // Read before more creatures are seated. With 3, creatures 1 to 3 sit down in silence and
    // creature 4 gets the comment; with 4, it is creature 5, well within the party of twelve.
    const int silent = ferry().NumCorrectBeforeNextResponse();
    EXPECT_TRUE(silent == 3 || silent == 4) << silent;
    // His first comment has to finish, or its label would still be showing in the loop, where
    // silence is expected.
    ASSERT_TRUE(RunUntilCaptainRests());
    for (int i = 1; i <= silent; ++i) {
        SitOn(View(i), i);
        EXPECT_EQ(CaptainPlays(), "") << i;
    }
    SitOn(View(silent + 1), silent + 1);
    EXPECT_TRUE(IsOneOf(CaptainPlays(), captain().accept)) << CaptainPlays();
}

TEST_F(FerryboatTest, AGoodSeatingThatLeavesOneSeatFilledGetsTheFirstCommentWhenOneIsDue) {
    Start(Party(4, 2));
    SitOn(View(0), 0);
    SitOn(View(4), 1);  // a rejection: the next good seating gets a comment
    ASSERT_TRUE(RunUntilRejectionEnds());
    // The rejection and the captain's animation are waited for separately, so the label read at
    // the end belongs to the next good seating and not to something still playing.
    ASSERT_TRUE(RunUntilCaptainRests());
    Pick(View(0));  // off its seat: the boat is empty
    // With this creature on the dock, the next seating leaves seat 3 as the only one filled. That
    // is what brings back accept1, though it isn't the first good seating of the visit.
    Drop(View(0), DockTarget());
    SitOn(View(1), 3);
    EXPECT_EQ(CaptainPlays(), "accept1");
}

TEST_F(FerryboatTest, AfterARejectionTheNextGoodSeatingAlwaysGetsAComment) {
    Start(Party(6, 2));
    SitOn(View(0), 0);
    SitOn(View(1), 1);  // silent: a comment came just before
    // Shows that silence was still due at this point, so the comment at the end comes from the
    // rejection and not from the count running out.
    ASSERT_GT(ferry().NumCorrectBeforeNextResponse(), 0);
    SitOn(View(6), 2);
    ASSERT_TRUE(RunUntilRejectionEnds());
    ASSERT_TRUE(RunUntilCaptainRests());
    SitOn(View(2), 4);
    EXPECT_TRUE(IsOneOf(CaptainPlays(), captain().accept)) << CaptainPlays();
}

TEST_F(FerryboatTest, AGoodSeatingDuringTheWelcomeCutsItShortAndStillRecordsItsEnd) {
    Start(Party(4, 0));
    ASSERT_TRUE(ferry().WelcomePlaying());
    SitOn(View(0), 0);
    EXPECT_EQ(CaptainPlays(), "accept1");
    EXPECT_FALSE(ferry().WelcomePlaying());
    const auto all = Records();
    // The welcome's end comes before the seating's acceptance that cut it short.
    auto it = std::find_if(all.begin(), all.end(), [](const LoggedRecord& r) {
        return r.event == static_cast<int>(WBNLogEventType::ANIMATION_END);
    });
    ASSERT_NE(it, all.end());
    EXPECT_EQ((it + 1)->event, static_cast<int>(WBNLogEventType::OBJECT_MOVE_ACCEPTED));
    ASSERT_TRUE(RunUntilCaptainRests());
    // Still one after accept1 has finished: the end of a comment writes no such record, unlike the
    // end of the welcome.
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
}

// ---- The dock and letting go elsewhere ----

TEST_F(FerryboatTest, ACreaturePutDownNearAFreePlaceOfThePartyJoinsItWhereItStands) {
    Start(Party(6, 0));
    WumbelinController* wc = View(0);
    const Vector3 free = Intro().GetSlotPosition(17);
    Pick(wc);
    // About 36 units from the free place (30 across and 20 down), near enough to join the party
    // there. The creature takes slot 17 but keeps this position and isn't snapped to the slot.
    wc->transform()->SetPosition(free + Vector3(30, -20, 0));
    Drop(wc, DockTarget());
    EXPECT_EQ(Intro().GetIndexOfController(wc), 17);
    EXPECT_FALSE(Dock().Contains(wc));
    EXPECT_EQ(wc->transform()->position(), free + Vector3(30, -20, 0));
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT).back().Value("location"), "170");
}

TEST_F(FerryboatTest, ACreaturePutDownFarFromAnyFreePlaceStaysOnTheDockWhereItIs) {
    Start(Party(6, 0));
    WumbelinController* wc = View(0);
    // Between the places of the first two rows, farther than 50 from each.
    const Vector3 between = (Intro().GetSlotPosition(1) + Intro().GetSlotPosition(6)) * 0.5f;
    Pick(wc);
    wc->transform()->SetPosition(between);
    Drop(wc, DockTarget());
    EXPECT_TRUE(Dock().Contains(wc));
    EXPECT_FALSE(Intro().Contains(wc));
    EXPECT_EQ(wc->transform()->position(), between);
}

TEST_F(FerryboatTest, TheDockIsDrawnLowestInFront) {
    Start(Party(8, 0));
    std::vector<MultipartBodyController*> bodies = Intro().GetControllersForAll();
    WumbelinController* wc = View(0);
    Pick(wc);
    wc->transform()->SetPosition(Intro().GetSlotPosition(1) + Vector3(70, -110, 0));
    Drop(wc, DockTarget());
    // Both groups are gathered because the drawing order has to hold between a party member and a
    // creature on the dock, not just within one group.
    bodies = Intro().GetControllersForAll();
    for (MultipartBodyController* b : Dock().GetControllersForAll()) bodies.push_back(b);
    for (MultipartBodyController* a : bodies)
        for (MultipartBodyController* b : bodies) {
            // Keeps only pairs where a stands strictly higher than b, which also drops equal
            // heights and a body paired with itself. With a at y 100 and b at 40, a needs the
            // smaller sorting order.
            if (a->transform()->position().y <= b->transform()->position().y) continue;
            EXPECT_LT(dynamic_cast<WumbelinController*>(a)->_body->sortingOrder,
                      dynamic_cast<WumbelinController*>(b)->_body->sortingOrder);
        }
}

TEST_F(FerryboatTest, LetGoOverNothingAPartyMemberGoesBackToItsPlaceAndADockCreatureToWhereItWasLifted) {
    Start(Party(6, 0));
    WumbelinController* member = View(0);
    // Read before the lift, because this is the place the creature must return to.
    const int slot = Intro().GetIndexOfController(member);
    LetGoAt(member, Vector3(300, 600, 0));
    EXPECT_EQ(member->transform()->position(), Intro().GetSlotPosition(slot));

    WumbelinController* loose = View(1);
    const Vector3 between = (Intro().GetSlotPosition(1) + Intro().GetSlotPosition(6)) * 0.5f;
    Pick(loose);
    loose->transform()->SetPosition(between);
    Drop(loose, DockTarget());
    ASSERT_TRUE(Dock().Contains(loose));
    // A real drag: the creature remembers where it was lifted.
    loose->OnPointerDown({});
    loose->transform()->SetPosition(Vector3(300, 600, 0));
    Drop(loose, nullptr);
    EXPECT_EQ(loose->transform()->position(), between);
}

TEST_F(FerryboatTest, ACreatureLiftedOffASeatAndLetGoOverNothingLandsInAFreePlaceOfTheParty) {
    Start(Party(6, 0));
    WumbelinController* wc = View(0);
    SitOn(wc, 3);
    LetGoAt(wc, Vector3(300, 600, 0));
    // Looked up after the drop, since no particular place is required of a creature that came off
    // a seat. The index is checked before it is used to ask for a slot's position.
    const int slot = Intro().GetIndexOfController(wc);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(wc->transform()->position(), Intro().GetSlotPosition(slot));
    EXPECT_FALSE(Seats().Contains(wc));
    EXPECT_TRUE(ferry().SeatTarget(3)->DropEnabled());
}

TEST_F(FerryboatTest, LetGoOverATakenSeatTheCaptainSaysItIsTaken) {
    Start(Party(6, 0));
    ASSERT_TRUE(RunUntilCaptainRests());
    SitOn(View(0), 6);
    // Lets accept1 finish, so the label read below is his answer to the second creature.
    ASSERT_TRUE(RunUntilCaptainRests());
    // A taken seat's drop target is closed, so the drop arrives with no target at all; the
    // position, 40 units above the seat's marker, is what ties it to the seat.
    LetGoAt(View(1), ferry().SeatMarker(6)->transform()->position() + Vector3(0, 40, 0));
    EXPECT_TRUE(IsOneOf(CaptainPlays(), captain().twoWBNoneSeat)) << CaptainPlays();
    EXPECT_TRUE(Intro().Contains(View(1)));
}

// ---- Off a seat ----

TEST_F(FerryboatTest, LiftedOffASeatACreatureRecordsTheSeatAndOpensIt) {
    Start(Party(6, 0));
    WumbelinController* wc = View(0);
    SitOn(wc, 9);
    Pick(wc);
    EXPECT_EQ(Records(WBNLogEventType::LIFT_OBJECT).back().Value("location"), "10");
    EXPECT_FALSE(Seats().Contains(wc));
    // The seat opens at the pick-up, before it is known where the creature will be put down.
    EXPECT_TRUE(ferry().SeatTarget(9)->DropEnabled());
    Drop(wc, ferry().SeatTarget(2));
    EXPECT_EQ(Records(WBNLogEventType::DROP_OBJECT).back().Value("previousLocation"), "10");
    // Seat 9 is carried as 10 through both the drop and the acceptance, although the seat group
    // let the creature go at the pick-up.
    EXPECT_EQ(Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED).back().Value("previousLocation"), "10");
}

// ---- The leave arrow ----

TEST_F(FerryboatTest, TheLeaveArrowIsOnExactlyWhileASeatIsFilled) {
    Start(Party(6, 0));
    EXPECT_FALSE(Arrow());
    WumbelinController* wc = View(0);
    SitOn(wc, 0);
    EXPECT_TRUE(Arrow());
    Pick(wc);
    EXPECT_FALSE(Arrow());  // lifted off the only seat
    Drop(wc, DockTarget());
    EXPECT_FALSE(Arrow());
    // With two seats filled, lifting one creature leaves the arrow on; lifting the only one,
    // above, turned it off at the pick-up, before any drop.
    SitOn(wc, 1);
    SitOn(View(1), 2);
    Pick(wc);
    EXPECT_TRUE(Arrow());
}

}  // namespace
