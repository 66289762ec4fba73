// Rizud Ezer Arira in play: the trolls of each path admitting and refusing, the queue of waiting
// creatures, the intros, the depth rule and the success.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/SecondaryAudioController.h"
#include "tests/puzzles/RizudEzerAriraFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CavePath;
using wbn::testing::LoggedRecord;
using wbn::testing::RizudEzerAriraTest;
using wbn::testing::Verdict;

namespace {

// One row for each path. `location` is the place its records give for a creature standing on the
// path, `holding` the place of a refused one. The trolls stand in the order the creature meets
// them.
struct PathCase {
    std::string name;
    CavePath path;
    std::string location, holding, firstTroll, secondTroll;
    // A pointer to member, because the table is built before any controller exists. The test
    // resolves it on the live one with `rea().*c.holdingPoint`.
    Vector3 RizudEzerAriraController::*holdingPoint;
};

// The first troll depends on upper or lower and the second on left or right: TROLL2 comes first on
// both upper paths, TROLL3 on both lower ones, TROLL1 second on the left and TROLL4 second on the
// right. Each troll therefore stands in two rows, and a changed id must be changed in both.
const PathCase kPathCases[] = {
    {"UpperLeft", CavePath::UpperLeft, "178", "182", "TROLL2", "TROLL1",
     &RizudEzerAriraController::_upperLeftRejectPoint},
    {"LowerLeft", CavePath::LowerLeft, "179", "183", "TROLL3", "TROLL1",
     &RizudEzerAriraController::_lowerLeftRejectPoint},
    {"LowerRight", CavePath::LowerRight, "180", "184", "TROLL3", "TROLL4",
     &RizudEzerAriraController::_lowerRightRejectPoint},
    {"UpperRight", CavePath::UpperRight, "181", "185", "TROLL2", "TROLL4",
     &RizudEzerAriraController::_upperRightRejectPoint},
};

class RizudEzerAriraPaths : public RizudEzerAriraTest, public ::testing::WithParamInterface<PathCase> {
protected:
    // Level 1 gives every path somebody to let in and somebody to refuse at each troll.
    void SetUp() override {
        // The base fixture has to be set up before play can start. A failed assertion here is
        // fatal, so gtest skips the test body and no test goes on without a running puzzle.
        RizudEzerAriraTest::SetUp();
        ASSERT_TRUE(StartPlaying(1, 43u));
    }
};

// Follows one admitted creature through three stages: the drop, the frame in which it sets off,
// and the arrival. The seed is fixed, so the creature lookup gives the same party on every run.
TEST_P(RizudEzerAriraPaths, ACreatureBothTrollsPassWalksIntoTheCaveAndLightsTheArrow) {
    const PathCase& c = GetParam();
    WumbelinController* wc = Creature(c.path, Verdict::Admitted);
    ASSERT_TRUE(wc) << "no creature for this path at this seed";
    PutOnPath(wc, c.path);
    // No frame has run since the drop, so the creature is still queued: its path is shut to others
    // and it can't be picked up again.
    EXPECT_FALSE(Target(c.path)->DropEnabled());
    EXPECT_FALSE(wc->Draggable());
    RunFrames(1);
    EXPECT_EQ(rea().Moving(), wc);
    EXPECT_TRUE(Target(c.path)->DropEnabled());  // free again once its creature is on its way
    DestinationGroup* cave = Target(c.path)->_destinationGroup.get();
    // The place in the cave is taken when the creature sets off, not when it arrives, while the
    // leave arrow waits for the arrival.
    EXPECT_TRUE(cave->Contains(wc));
    EXPECT_FALSE(hud().arrowEnabled());
    ASSERT_TRUE(RunUntilIdle());
    // Each troll said yes as the creature came by, the first troll first.
    const auto accepted = Records(WBNLogEventType::OBJECT_MOVE_ACCEPTED);
    ASSERT_EQ(accepted.size(), 2u);
    for (const auto& r : accepted) {
        EXPECT_EQ(r.Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                      "cohortID", "objectID2"}));
        EXPECT_EQ(r.Value("previousLocation"), c.location);
        EXPECT_EQ(r.Value("location"), "170");
    }
    EXPECT_EQ(accepted[0].Value("objectID2"), c.firstTroll);
    EXPECT_EQ(accepted[1].Value("objectID2"), c.secondTroll);
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_REJECTED), 0);
    // The intros write an ANIMATION_END too, one without fields, so the walk's own record is the
    // last and not the first.
    const LoggedRecord end = Records(WBNLogEventType::ANIMATION_END).back();
    EXPECT_EQ(end.Keys(), (std::vector<std::string>{"objectID", "instanceID", "location"}));
    EXPECT_EQ(end.Value("location"), "171");
    EXPECT_EQ(rea().WumbelinsPassed(), 1);
    EXPECT_EQ(rea().Moving(), nullptr);
    EXPECT_TRUE(hud().arrowEnabled());
    EXPECT_FALSE(Intro()->Contains(wc));
    // In the cave, behind its arch: it can be picked up but not carried off.
    EXPECT_EQ(wc->_body->sortingLayerName, "Midground");
    // The order grows with the number of creatures in the cave: the first one in gets 1 - 15 =
    // -14, the next -13, so later arrivals are drawn over earlier ones.
    EXPECT_EQ(wc->_body->sortingOrder, static_cast<int>(cave->Occupants().size()) - 15);
    EXPECT_TRUE(wc->Draggable());
    EXPECT_TRUE(wc->DraggingPositionLocked());
    const Vector3 slot = cave->GetSlotPosition(cave->GetIndexOfController(wc));
    EXPECT_NEAR(wc->transform()->position().x, slot.x, 1.0f);
    EXPECT_NEAR(wc->transform()->position().y, slot.y, 1.0f);
}

// A refusal goes through two waits: first until the roll back begins, which already has its
// record, then until the attempt is counted. The creature stays the moving one up to the second
// point, so no other can be judged in between.
TEST_P(RizudEzerAriraPaths, TheFirstTrollRollsARefusedCreatureBackAndOnlyThenCountsIt) {
    const PathCase& c = GetParam();
    WumbelinController* wc = Creature(c.path, Verdict::RefusedFirst);
    ASSERT_TRUE(wc) << "no creature for this path at this seed";
    CaveTrollAnimationController* first = Target(c.path)->_firstTroll.get();
    PutOnPath(wc, c.path);
    RunFrames(1);
    EXPECT_TRUE(first->Rejecting());
    EXPECT_EQ(first->Wumbelin(), wc);
    // The second troll is left unarmed, since this creature will never come as far as its place.
    EXPECT_FALSE(Target(c.path)->_secondTroll->Armed());
    // The roll back, then the refusal: still being judged all the while.
    ASSERT_TRUE(RunUntil([&] { return first->Ride() != nullptr; }, 300));
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_REJECTED), 1);
    EXPECT_EQ(rea().Attempts(), 0);
    EXPECT_EQ(rea().Moving(), wc);
    ASSERT_TRUE(RunUntil([&] { return rea().Attempts() == 1; }, 600));
    EXPECT_EQ(rea().Moving(), nullptr);
    const auto rejected = Records(WBNLogEventType::OBJECT_MOVE_REJECTED);
    // The same fields as an accepted move, with the reason put in front.
    EXPECT_EQ(rejected[0].Keys(), (std::vector<std::string>{"reason", "objectID", "instanceID", "previousLocation",
                                                            "location", "cohortID", "objectID2"}));
    // The expected reason comes from the refusing troll's own gate, so the test holds for whatever
    // rule the seed gives.
    EXPECT_EQ(rejected[0].Value("reason"), Gate(first).GetMismatchString(*wc->Data()));
    EXPECT_EQ(rejected[0].Value("previousLocation"), c.location);
    EXPECT_EQ(rejected[0].Value("location"), "170");
    EXPECT_EQ(rejected[0].Value("objectID2"), c.firstTroll);
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 0);
    EXPECT_EQ(Records(WBNLogEventType::ANIMATION_END).back().Value("location"), c.holding);
    ASSERT_TRUE(RunUntilIdle());
    // It waits at the path's holding area, a member of the party still, and may try again.
    const Vector3 point = rea().*c.holdingPoint;
    // A refused creature may stand up to 41 units from the holding point on either axis, so the
    // check is for a square around it and not for an exact spot.
    EXPECT_LE(std::fabs(wc->transform()->position().x - point.x), 41.0f);
    EXPECT_LE(std::fabs(wc->transform()->position().y - point.y), 41.0f);
    EXPECT_TRUE(Intro()->Contains(wc));
    EXPECT_TRUE(wc->Draggable());
    EXPECT_FALSE(wc->DraggingPositionLocked());
    EXPECT_FALSE(hud().arrowEnabled());
}

// The verdict is settled as the creature sets off: after one frame the second troll is already
// rejecting, though the creature has still to pass the first.
TEST_P(RizudEzerAriraPaths, PastAYesFromTheFirstTrollTheSecondTrollRefusesAndRollsItBack) {
    const PathCase& c = GetParam();
    WumbelinController* wc = Creature(c.path, Verdict::RefusedSecond);
    ASSERT_TRUE(wc) << "no creature for this path at this seed";
    CaveTrollAnimationController* second = Target(c.path)->_secondTroll.get();
    PutOnPath(wc, c.path);
    RunFrames(1);
    EXPECT_FALSE(Target(c.path)->_firstTroll->Rejecting());
    EXPECT_TRUE(second->Rejecting());
    ASSERT_TRUE(RunUntil([&] { return rea().Attempts() == 1; }, 900));
    const auto records = Records();
    // Takes yes and no from the one full list of records, because two lists by type would lose
    // their order. Event 142 adds a plus and 143 a minus, so the UpperLeft path must give TROLL2+
    // and then TROLL1-.
    std::vector<std::string> order;
    for (const auto& r : records)
        if (r.event == 142 || r.event == 143) order.push_back(r.Value("objectID2") + (r.event == 142 ? "+" : "-"));
    EXPECT_EQ(order, (std::vector<std::string>{c.firstTroll + "+", c.secondTroll + "-"}));
    EXPECT_EQ(Records(WBNLogEventType::ANIMATION_END).back().Value("location"), c.holding);
    EXPECT_EQ(rea().WumbelinsPassed(), 0);
}

// Runs the three tests above for each of the four rows, twelve tests in all.
INSTANTIATE_TEST_SUITE_P(RizudEzerArira, RizudEzerAriraPaths, ::testing::ValuesIn(kPathCases),
                         wbn::testing::CaseName());

// ---- The trolls' reactions ----

TEST_F(RizudEzerAriraTest, AnArmedTrollIgnoresEverythingButTheCreatureItJudges) {
    ASSERT_TRUE(StartPlaying(1, 42u));
    CavePath p;
    ASSERT_TRUE(PathFor(Verdict::Admitted, p));
    WumbelinController* judged = Creature(p, Verdict::Admitted);
    // Any refused creature will do as the bystander, so one refused by the second troll is taken
    // when the first troll refuses nobody on this path.
    WumbelinController* other = Creature(p, Verdict::RefusedFirst, {judged});
    if (!other) other = Creature(p, Verdict::RefusedSecond, {judged});
    ASSERT_TRUE(judged && other);
    CaveTrollAnimationController* first = Target(p)->_firstTroll.get();
    PutOnPath(judged, p);
    RunFrames(1);
    // The frame before has armed the troll. Without this check the ignored entries below would
    // prove nothing, as an unarmed troll is silent anyway.
    ASSERT_TRUE(first->Armed());
    // Another creature (walking back past it, or carried over it) and the scene's drag bounds.
    first->OnTriggerEnter2D(other->GetComponent<Collider2D>());
    first->OnTriggerEnter2D(rea()._wumbelinRestrictBounds->GetComponent<Collider2D>());
    EXPECT_TRUE(first->Armed());
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 0);
    // The trigger is called by hand, so the answer comes at once and without the creature walking
    // there. The yes also disarms the troll, which is why the next entry counts for nothing.
    first->OnTriggerEnter2D(judged->GetComponent<Collider2D>());
    EXPECT_FALSE(first->Armed());
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 1);
    // Once: a second entry of the same creature is not heard.
    first->OnTriggerEnter2D(judged->GetComponent<Collider2D>());
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 1);
}

// Looks at the scene before waiting for the intros. One troll has started its greeting by then,
// the second follows during the wait, and the creatures are released only after that.
TEST_F(RizudEzerAriraTest, CreaturesCannotBePickedUpUntilTwoTrollsHaveSaidHello) {
    StartPractice(Module::RizudEzerArira, 0, 43u);
    for (auto& v : rea().Views()) EXPECT_FALSE(v->Draggable());
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 0);
    int played = 0;
    for (CaveTrollAnimationController* t : rea().CaveTrolls()) played += t->HasPlayedIntro() ? 1 : 0;
    EXPECT_EQ(played, 1);
    ASSERT_TRUE(WaitForIntros());
    played = 0;
    for (CaveTrollAnimationController* t : rea().CaveTrolls()) played += t->HasPlayedIntro() ? 1 : 0;
    EXPECT_EQ(played, 2);
    const auto ends = Records(WBNLogEventType::ANIMATION_END);
    // Two greetings leave one record between them, and it has no fields.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].Keys().empty());
    // The release may take some frames after the intros, so the test waits until every creature
    // can be dragged and doesn't ask for it at once.
    ASSERT_TRUE(RunUntil([&] {
        for (auto& v : rea().Views())
            if (!v->Draggable()) return false;
        return true;
    }, 300));
}

// ---- The queue ----

TEST_F(RizudEzerAriraTest, CreaturesDroppedOnThreePathsAreJudgedOneAtATimeInDropOrder) {
    ASSERT_TRUE(StartPlaying(2, 44u));
    std::vector<WumbelinController*> dropped;
    // This differs from the order of the path table, so a queue that went through the paths in a
    // fixed order would fail the last check.
    std::vector<CavePath> paths{CavePath::LowerRight, CavePath::UpperLeft, CavePath::LowerLeft};
    for (CavePath p : paths) {
        // Takes the first verdict for which this path still has a creature. The verdict doesn't
        // matter here, but the ones already dropped must be left out.
        WumbelinController* wc = nullptr;
        for (Verdict v : {Verdict::Admitted, Verdict::RefusedFirst, Verdict::RefusedSecond})
            if (!wc) wc = Creature(p, v, dropped);
        ASSERT_TRUE(wc);
        PutOnPath(wc, p);
        dropped.push_back(wc);
    }
    // No frame has run yet, so not even the first has left the queue.
    EXPECT_EQ(rea().Waiting().size(), 3u);
    std::vector<WumbelinController*> judged;
    ASSERT_TRUE(RunUntil([&] {
        // Notes a creature each time the moving one changes. With one noted, 3 - 1 = 2 must still
        // wait, and with all three noted none. The check in here has to be an EXPECT, since a
        // gtest ASSERT can't be used in a function that returns a value.
        WumbelinController* m = rea().Moving();
        if (m && (judged.empty() || judged.back() != m)) judged.push_back(m);
        // While one is judged the others wait on their paths.
        if (m) {
            EXPECT_EQ(rea().Waiting().size(), 3u - judged.size());
        }
        return judged.size() == 3 && !rea().Moving();
    }, 5000));
    EXPECT_EQ(judged, dropped);
}

TEST_F(RizudEzerAriraTest, APathTakesANewCreatureAsSoonAsItsFirstHasSetOff) {
    ASSERT_TRUE(StartPlaying(1, 45u));
    CavePath p;
    ASSERT_TRUE(PathFor(Verdict::Admitted, p));
    WumbelinController* first = Creature(p, Verdict::Admitted);
    PutOnPath(first, p);
    RunFrames(1);
    ASSERT_EQ(rea().Moving(), first);
    WumbelinController* second = Creature(p, Verdict::Admitted, {first});
    if (!second) second = Creature(p, Verdict::RefusedFirst, {first});
    ASSERT_TRUE(second);
    PutOnPath(second, p);
    // The path already belongs to the second creature while the first is still walking, so the
    // walk must not depend on what the path holds.
    EXPECT_EQ(Target(p)->_wumbelin.get(), second);
    RunFrames(10);
    EXPECT_EQ(rea().Moving(), first);
    EXPECT_EQ(rea().Waiting().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return rea().Moving() == second; }, 900));
    EXPECT_EQ(rea().WumbelinsPassed(), 1);
}

// A full cave still has its way in past both trolls: a creature the second troll refuses walks up
// to the first, which says yes then and only then, and is left unarmed.
TEST_F(RizudEzerAriraTest, OnTheWayToAFullCaveTheFirstTrollStillSaysYesBeforeTheSecondRefuses) {
    ASSERT_TRUE(StartPlaying(0, 7u));
    CavePath path{};
    bool found = false;
    for (CavePath p : kPaths) {
        // The path has to meet two conditions: enough admitted creatures to fill its cave, and one
        // that passes the first troll but not the second.
        int admitted = 0;
        for (auto& v : rea().Views())
            if (v && VerdictOf(p, v.get()) == Verdict::Admitted) ++admitted;
        const int room = Target(p)->_destinationGroup->CountAllSlots();
        if (admitted >= room && Creature(p, Verdict::RefusedSecond)) {
            path = p;
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found) << "no path at this seed fills its cave and refuses at its second troll";
    DestinationGroup* cave = Target(path)->_destinationGroup.get();
    while (cave->CountFilledSlots() < cave->CountAllSlots()) ASSERT_TRUE(Play(path, Verdict::Admitted));
    WumbelinController* wc = Creature(path, Verdict::RefusedSecond);
    ASSERT_TRUE(wc);
    CaveTrollAnimationController* first = Target(path)->_firstTroll.get();
    const std::string firstId = rea().GetTrollID(first);
    const std::string secondId = rea().GetTrollID(Target(path)->_secondTroll.get());
    // Filling the cave has left many yes records behind, so only those after this mark are read
    // for the order.
    const std::size_t before = Records().size();
    PutOnPath(wc, path);
    ASSERT_TRUE(RunUntil([&] { return rea().Attempts() == 1; }, 900)) << "the refusal was never counted";
    EXPECT_FALSE(first->Armed()) << "the first troll still waits for a creature that never came by";
    const auto records = Records();
    std::vector<std::string> order;
    for (std::size_t i = before; i < records.size(); ++i)
        if (records[i].event == 142 || records[i].event == 143)
            order.push_back(records[i].Value("objectID2") + (records[i].event == 142 ? "+" : "-"));
    EXPECT_EQ(order, (std::vector<std::string>{firstId + "+", secondId + "-"}));
    ASSERT_TRUE(RunUntilIdle());
    // Each creature in the cave brought two yes records and the refused one brought one more: a
    // cave with three places gives 2 * 3 + 1 = 7.
    EXPECT_EQ(CountRecords(WBNLogEventType::OBJECT_MOVE_ACCEPTED), 2 * cave->CountAllSlots() + 1);
}

// ---- Dropping elsewhere ----

TEST_F(RizudEzerAriraTest, ACreatureDroppedOffThePathsGoesBackToItsPlaceEvenFromAHoldingArea) {
    ASSERT_TRUE(StartPlaying(1, 46u));
    CavePath p;
    ASSERT_TRUE(PathFor(Verdict::RefusedFirst, p));
    // After this the creature stands at the holding area with one attempt counted, but still has
    // its slot in the party, and that slot is where it must return.
    WumbelinController* wc = Play(p, Verdict::RefusedFirst);
    ASSERT_TRUE(wc);
    const Vector3 slot = Intro()->GetSlotPosition(Intro()->GetIndexOfController(wc));
    // Empties the log so that the first drop record below is the one from this drop.
    logs().Clear();
    Pick(wc);
    wc->transform()->SetPosition({0, 600, 0});
    Drop(wc, nullptr);
    EXPECT_NEAR(wc->transform()->position().x, slot.x, 0.01f);
    EXPECT_NEAR(wc->transform()->position().y, slot.y, 0.01f);
    const auto drop = Records(WBNLogEventType::DROP_OBJECT).at(0);
    EXPECT_EQ(drop.Value("location"), "170");
    // The record keeps the height at which the creature was let go, not the slot it went back to.
    EXPECT_EQ(drop.Value("Wumbelin_Y"), "600");
    // Still the one attempt from the refusal, as a drop off the paths costs nothing.
    EXPECT_EQ(rea().Attempts(), 1);
}

// ---- Depth ----

TEST_F(RizudEzerAriraTest, EveryCreaturesDepthFollowsItsPlaceInEveryFrameAlsoOnTheWay) {
    ASSERT_TRUE(StartPlaying(1, 47u));
    CavePath p;
    ASSERT_TRUE(PathFor(Verdict::Admitted, p));
    PutOnPath(Creature(p, Verdict::Admitted), p);
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        for (auto& v : rea().Views()) {
            const Vector3 at = v->transform()->position();
            // Depth falls with x and with the distance from y = 0 on either side: at x = 100, y =
            // -50 it is -10 - 10 = -20. Checking all creatures after each frame catches one whose
            // depth is set only on arrival.
            EXPECT_NEAR(at.z, at.x / -10 + std::fabs(at.y) / -5, 0.01f) << frame;
        }
    }
}

// ---- Success ----

TEST_F(RizudEzerAriraTest, WhenEveryoneIsInACaveTheNarratorCheersOnce) {
    StartJourney(Module::RizudEzerArira, 1, Wumbelin::GenerateRandomSetFreeplay(2));
    ASSERT_TRUE(WaitForIntros());
    // The path is looked up anew for each creature, since the one still outside may not be
    // admitted where the first was.
    for (int i = 0; i < 2; ++i) {
        CavePath p;
        ASSERT_TRUE(PathFor(Verdict::Admitted, p));
        ASSERT_TRUE(Play(p, Verdict::Admitted));
    }
    RunFrames(2);
    EXPECT_TRUE(rea().SuccessPlayed());
    // Counts the sounds by name and not just the flag, so a cheer started twice would show as 2.
    int cheers = 0;
    Transform* audio = SecondaryAudioController::Instance()->transform();
    for (int i = 0; i < audio->childCount(); ++i)
        cheers += audio->GetChild(i)->gameObject()->name.find("NARsuccess") != std::string::npos ? 1 : 0;
    EXPECT_EQ(cheers, 1);
}

TEST_F(RizudEzerAriraTest, AnEmptyPartyGetsTheLeaveArrowAndNoCheer) {
    StartJourney(Module::RizudEzerArira, 0, {});
    RunFrames(5);
    EXPECT_TRUE(hud().arrowEnabled());
    EXPECT_FALSE(rea().SuccessPlayed());
    ASSERT_TRUE(WaitForIntros());
    logs().Clear();
    // The first press starts the goodbye and the second exits at once, and together they may write
    // only one exit record. With nobody in the party the reason is still that all were moved.
    PressLeaveArrow();
    PressLeaveArrow();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Value("reason"), "SUCCESSFULLY_MOVED_ALL");
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), "0");
    EXPECT_EQ(exits[0].Value("leftBehindCount"), "0");
}

}  // namespace
