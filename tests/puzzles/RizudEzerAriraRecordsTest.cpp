// Rizud Ezer Arira's records and endings: the start record's solution, the drag records by path, the
// rock trickle and the cave-in by level, the walk-out and the exit record of every ending, the quit
// record of every state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "shell/SecondaryAudioController.h"
#include "tests/puzzles/RizudEzerAriraFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CavePath;
using wbn::testing::LoggedRecord;
using wbn::testing::RizudEzerAriraTest;
using wbn::testing::Verdict;

namespace {

// The same four fields in two orders: an ending puts the reason first, a quit puts it last. The
// keys are compared as ordered lists, so the order alone tells the two forms apart.
const std::vector<std::string> kExitKeys{"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"};
const std::vector<std::string> kQuitKeys{"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"};

// Looks for a child of the audio controller whose object name contains the given text, so a part
// of the name is enough.
bool OneShotPlaying(const std::string& name) {
    Transform* audio = SecondaryAudioController::Instance()->transform();
    for (int i = 0; i < audio->childCount(); ++i)
        if (audio->GetChild(i)->gameObject()->name.find(name) != std::string::npos) return true;
    return false;
}

// ---- The start ----

TEST_F(RizudEzerAriraTest, PuzzleStartCarriesTheSolutionAfterThePartyAndTheTrollsHoldTheRule) {
    // The start record and the trolls' gates are both compared with the one rule the controller
    // holds, so the log can't describe another puzzle than the one being played.
    StartPractice(Module::RizudEzerArira, 2, 61u);
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Keys(), (std::vector<std::string>{"highestLevel", "numWumbelinsEntering", "wumbelinsEntering",
                                                          "Data1", "Data2", "Data3", "Data4"}));
    // One more than the level the puzzle was started at, which counts from 0.
    EXPECT_EQ(starts[0].Value("highestLevel"), "3");
    EXPECT_EQ(starts[0].Value("numWumbelinsEntering"), "16");
    const auto data = rea().Rule().StartData();
    // The record counts its fields from 1 and the array from 0, so Data1 holds data[0].
    for (std::size_t i = 0; i < data.size(); ++i) EXPECT_EQ(starts[0].Value("Data" + std::to_string(i + 1)), data[i]);
    // The right and lower trolls are checked for whether they control, the left and upper ones for
    // the criteria of their direction.
    EXPECT_EQ(Gate(Troll(rea()._rightTrollController)).Controller(), rea().Rule().rightIsController);
    EXPECT_EQ(Gate(Troll(rea()._lowerTrollController)).Controller(), rea().Rule().lowerIsController);
    EXPECT_EQ(Gate(Troll(rea()._leftTrollController)).Criteria(), rea().Rule().HorizontalCriteria());
    EXPECT_EQ(Gate(Troll(rea()._upperTrollController)).Criteria(), rea().Rule().VerticalCriteria());
}

// ---- Drags ----

TEST_F(RizudEzerAriraTest, DropsOnTheFourPathsAreRecordedWithEachPathsPlace) {
    // All four drops are made without running a frame, so none of the creatures has set off when
    // the paths are looked at afterwards.
    StartPractice(Module::RizudEzerArira, 1, 63u);
    ASSERT_TRUE(WaitForIntros());
    logs().Clear();
    std::vector<WumbelinController*> dropped;
    for (CavePath p : kPaths) {
        WumbelinController* wc = nullptr;
        // Takes the first creature that can still be dragged and isn't on a path yet. What the
        // trolls think of it doesn't matter, as nobody is judged here.
        for (auto& v : rea().Views())
            if (!wc && v->Draggable() && std::find(dropped.begin(), dropped.end(), v.get()) == dropped.end())
                wc = v.get();
        PutOnPath(wc, p);
        dropped.push_back(wc);
    }
    const auto lifts = Records(WBNLogEventType::LIFT_OBJECT);
    const auto drops = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_EQ(lifts[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "cohortID",
                                                         "Wumbelin_X", "Wumbelin_Y"}));
    EXPECT_EQ(drops[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                         "cohortID", "Wumbelin_X", "Wumbelin_Y"}));
    // These stand in the order of kPaths, and one index serves for the path, its place and its
    // records.
    const char* places[] = {"178", "179", "180", "181"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lifts[i].Value("location"), "170");
        EXPECT_EQ(drops[i].Value("previousLocation"), "170");
        EXPECT_EQ(drops[i].Value("location"), places[i]);
        // The creature stands on its path's stone, and nobody else can be dropped there.
        const Vector3 stone = Target(kPaths[i])->transform()->position();
        EXPECT_NEAR(dropped[i]->transform()->position().x, stone.x, 0.01f);
        EXPECT_FALSE(Target(kPaths[i])->DropEnabled());
        EXPECT_FALSE(dropped[i]->Draggable());
    }
}

// ---- Falling rocks ----

struct CaveInCase {
    std::string name;
    int level;
    // Both count rejections: from the `warning`th on each one starts the trickle, and the
    // `failure`th brings the caves down.
    int warning, failure;
};

class RizudEzerAriraCaveIns : public RizudEzerAriraTest, public ::testing::WithParamInterface<CaveInCase> {};

// Sets up three creatures before the cave-in: one walking into a cave, one waiting on a path and
// one that only serves to count rejections. Each must fare differently when the rocks fall.
TEST_P(RizudEzerAriraCaveIns, RocksTrickleFromTheWarningOnAndTheCavesFallInTheFrameAfterTheLastRejection) {
    const CaveInCase& c = GetParam();
    StartPractice(Module::RizudEzerArira, c.level, 64u);
    ASSERT_TRUE(WaitForIntros());
    CaveInAnimationController* caveIn = rea()._caveInAnimationController.get();
    const int trickle = caveIn->GetIndexOfFrameName("small_rocks");
    // Kept out of both searches below, so the creature being counted is never the one that walks
    // or waits.
    WumbelinController* refused = rea().Views()[0].get();
    // A creature waits on a path while another one walks into a cave.
    CavePath p = CavePath::UpperLeft;
    ASSERT_TRUE(PathFor(Verdict::Admitted, p));
    WumbelinController* moving = Creature(p, Verdict::Admitted, {refused});
    ASSERT_TRUE(moving);
    PutOnPath(moving, p);
    RunFrames(1);
    WumbelinController* waiting = nullptr;
    for (auto& v : rea().Views())
        if (!waiting && v.get() != refused && v.get() != moving && v->Draggable()) waiting = v.get();
    ASSERT_TRUE(waiting);
    // Noted before the cave-in, because this is the slot the waiting creature must walk back to.
    const int waitingSlot = Intro()->GetIndexOfController(waiting);
    // Any path but the one the walking creature took: UpperLeft if that was LowerRight, otherwise
    // LowerRight.
    PutOnPath(waiting, p == CavePath::LowerRight ? CavePath::UpperLeft : CavePath::LowerRight);
    // Counted as the refusing trolls count them, all in one frame, so the waiting one still waits.
    for (int n = 1; n <= c.failure; ++n) {
        // Stops the animation before each count, so a trickle seen afterwards was started by this
        // very rejection and isn't left over from the last one. At level 0 the 11th must leave it
        // still and the 12th must start it.
        caveIn->SetFrameAndStop(1);
        // Calling the reject point directly counts a rejection without the walk and without a
        // frame going by, which a real refusal would need.
        rea().MoveWumbelinToLowerLeftRejectPoint(refused);
        EXPECT_EQ(caveIn->IsPlaying() && caveIn->startFrame() == trickle, n >= c.warning) << n;
    }
    EXPECT_FALSE(rea().CaveCollapsed());  // the collapse comes in the next frame, before any judging
    // The waiting creature is still in the queue at this moment. The collapse has to come before
    // the next judging, or it would set off in the frame below.
    ASSERT_EQ(rea().Waiting().size(), 1u);
    RunFrames(1);
    ASSERT_TRUE(rea().CaveCollapsed());
    EXPECT_EQ(caveIn->startFrame(), caveIn->GetIndexOfFrameName("boulders"));
    EXPECT_TRUE(rea().Waiting().empty());
    for (CavePath path : kPaths) EXPECT_FALSE(Target(path)->DropEnabled());
    // The walking creature has left this group for its cave, so the lock and the new layer apply
    // only to those still outside.
    for (MultipartBodyController* body : Intro()->GetControllersForAll()) {
        EXPECT_FALSE(body->Draggable());
        auto* wc = dynamic_cast<WumbelinController*>(body);
        EXPECT_EQ(wc->_body->sortingLayerName, "Foreground");
        EXPECT_EQ(wc->_body->sortingOrder, 101);
    }
    ASSERT_TRUE(RunUntil([&] { return !waiting->Walking(); }, 300));
    const Vector3 home = Intro()->GetSlotPosition(waitingSlot);
    EXPECT_NEAR(waiting->transform()->position().x, home.x, 1.0f);
    EXPECT_NEAR(waiting->transform()->position().y, home.y, 1.0f);
    // The rocks come to rest, then the narrator is sorry.
    ASSERT_TRUE(RunUntil([&] { return !caveIn->IsPlaying(); }, 300));
    EXPECT_EQ(caveIn->Clip()->currentFrame(), caveIn->GetIndexOfFrameName("boulders_end"));
    // The narrator speaks only once the rocks are at rest, and the line needs one more frame to
    // start.
    RunFrames(1);
    EXPECT_TRUE(OneShotPlaying("NARlost"));
    // The one on its way still gets in, and may lead the party on.
    ASSERT_TRUE(RunUntil([&] { return rea().WumbelinsPassed() == 1; }, 600));
    EXPECT_TRUE(hud().arrowEnabled());
    EXPECT_EQ(rea().Attempts(), c.failure);
}

// Each level allows two more rejections than the one before, and the warning comes four before the
// end on all of them: 12 and 16 at level 0, 18 and 22 at level 3.
INSTANTIATE_TEST_SUITE_P(RizudEzerArira, RizudEzerAriraCaveIns,
                         ::testing::Values(CaveInCase{"Level0", 0, 12, 16}, CaveInCase{"Level1", 1, 14, 18},
                                           CaveInCase{"Level2", 2, 16, 20}, CaveInCase{"Level3", 3, 18, 22}),
                         wbn::testing::CaseName());

// ---- Leaving ----

TEST_F(RizudEzerAriraTest, TheFirstPressWalksTheCavesOutWhileATrollSaysGoodbyeAndItsEndExits) {
    StartPractice(Module::RizudEzerArira, 1, 43u);
    ASSERT_TRUE(WaitForIntros());
    std::vector<WumbelinController*> inside;
    // Two caves on opposite sides, so each creature must turn up in the exit group of its own
    // cave.
    for (CavePath p : {CavePath::UpperLeft, CavePath::LowerRight})
        if (WumbelinController* wc = Play(p, Verdict::Admitted)) inside.push_back(wc);
    ASSERT_EQ(inside.size(), 2u);
    logs().Clear();
    PressLeaveArrow();
    EXPECT_TRUE(rea().Leaving());
    // The first press moves the creatures from the cave groups to the exit groups at once, before
    // any frame runs, and the caves count as empty from then on.
    EXPECT_TRUE(rea()._upperLeftExitDestinationGroup->Contains(inside[0]));
    EXPECT_TRUE(rea()._lowerRightExitDestinationGroup->Contains(inside[1]));
    EXPECT_EQ(rea()._upperLeftCaveDestinationGroup->CountFilledSlots(), 0);
    for (WumbelinController* wc : inside) EXPECT_EQ(wc->_body->sortingLayerName, "Background");
    // Only Dozo and Zurorav can say goodbye.
    std::vector<CaveTrollAnimationController*> speaking;
    // The speaker is found by its running animation, as either of two trolls may be the one to say
    // goodbye.
    for (CaveTrollAnimationController* t : rea().CaveTrolls())
        if (t->IsPlaying()) speaking.push_back(t);
    ASSERT_EQ(speaking.size(), 1u);
    EXPECT_TRUE(speaking[0] == Troll(rea()._upperTrollController) || speaking[0] == Troll(rea()._leftTrollController));
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
    ASSERT_TRUE(RunUntil([&] { return !speaking[0]->IsPlaying(); }, 600));
    // The exit follows the end of the goodbye, so it gets one frame more before the record is
    // looked for.
    RunFrames(1);
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Keys(), kExitKeys);
    EXPECT_EQ(exits[0].Value("reason"), "SUCCESSFULLY_MOVED_SOME");
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), "2");
    // The practice party has 16 creatures, and 16 - 2 = 14 stay behind.
    EXPECT_EQ(exits[0].Value("leftBehindCount"), "14");
    EXPECT_FALSE(logs().Contains("audio/sfx/ExitEQ"));  // no exit cue in the caves
    // The exit has been written, so a late press must not write another.
    PressLeaveArrow();
    RunFrames(3);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

TEST_F(RizudEzerAriraTest, ASecondPressExitsAtOnceAndTheGoodbyesEndWritesNothingMore) {
    StartPractice(Module::RizudEzerArira, 1, 43u);
    ASSERT_TRUE(WaitForIntros());
    ASSERT_TRUE(Play(CavePath::UpperLeft, Verdict::Admitted));
    logs().Clear();
    PressLeaveArrow();
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    // Four more seconds give the goodbye time to reach its end, which would write a second record
    // if it didn't know that the party had gone.
    RunSeconds(4);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

TEST_F(RizudEzerAriraTest, LeavingWhileACreatureIsJudgedLosesItOnceAndOneWalkingInStaysInItsCave) {
    StartPractice(Module::RizudEzerArira, 1, 43u);
    ASSERT_TRUE(WaitForIntros());
    ASSERT_TRUE(Play(CavePath::UpperRight, Verdict::Admitted));
    // One on its way into a cave when the arrow is first pressed.
    WumbelinController* late = Creature(CavePath::LowerLeft, Verdict::Admitted);
    ASSERT_TRUE(late);
    PutOnPath(late, CavePath::LowerLeft);
    // After ten frames the creature is on its way but not yet in, so the press below falls in the
    // middle of its walk.
    RunFrames(10);
    ASSERT_EQ(rea().Moving(), late);
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([&] { return rea().WumbelinsPassed() == 2; }, 600));
    // Those who walk out are drawn in the Background layer. This one came in after the press, so
    // it stays in its cave and keeps the layer of a creature inside.
    EXPECT_EQ(late->_body->sortingLayerName, "Midground");
    EXPECT_FALSE(late->Walking());
    // And one that is being judged when the party goes.
    WumbelinController* judged = Creature(CavePath::LowerRight, Verdict::RefusedFirst);
    ASSERT_TRUE(judged);
    PutOnPath(judged, CavePath::LowerRight);
    RunFrames(5);
    ASSERT_EQ(rea().Moving(), judged);
    logs().Clear();
    // Leaving has already begun, so this press exits at once, with the creature still in front of
    // the troll.
    PressLeaveArrow();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), "2");
    // Two of the 16 are in caves. The judged one is among the other 14 and must not be counted a
    // second time, which would give 15.
    EXPECT_EQ(exits[0].Value("leftBehindCount"), "14");
}

struct ExitCase {
    std::string name;
    int partySize;  // 0: the practice party
    int admitted;   // -1: everyone
    bool collapse;
    std::string reason;
};

class RizudEzerAriraExits : public RizudEzerAriraTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(RizudEzerAriraExits, TheExitRecordsHowItEndedAndLeavesTheOthersBehind) {
    const ExitCase& c = GetParam();
    StartJourney(Module::RizudEzerArira, 1, Wumbelin::GenerateRandomSetFreeplay(c.partySize));
    ASSERT_TRUE(WaitForIntros());
    // Read from the running puzzle and not from the case, so the later counts rest on the party
    // that really entered.
    const int party = rea().WumbelinCount();
    std::vector<int> inIds;
    const int admissions = c.admitted < 0 ? party : c.admitted;
    for (int i = 0; i < admissions; ++i) {
        CavePath p;
        ASSERT_TRUE(PathFor(Verdict::Admitted, p));
        // The ids are kept because the final check needs to know who travels on, not just how
        // many.
        if (WumbelinController* wc = Play(p, Verdict::Admitted)) inIds.push_back(wc->Data()->id());
    }
    if (c.collapse) {
        WumbelinController* refused = dynamic_cast<WumbelinController*>(Intro()->GetFirstWumbelinController());
        // The index 1 is the level the journey was started at and must change along with it. Any
        // creature still outside can be counted as refused again and again.
        for (int n = 0; n < rea().failureThreshold[1]; ++n) rea().MoveWumbelinToUpperLeftRejectPoint(refused);
        // The cave-in comes in the frame after the last rejection, so the state can't be checked
        // straight after the loop.
        RunFrames(2);
        ASSERT_TRUE(rea().CaveCollapsed());
    }
    // Each case lets at least one creature in, and the arrow must stay on even after the cave-in.
    ASSERT_TRUE(hud().arrowEnabled());
    logs().Clear();
    // The first press starts the walk out and the second cuts it short, so the exit needs no
    // frames.
    PressLeaveArrow();
    PressLeaveArrow();
    // Whoever got into a cave travels on; everyone else is back at the camp.
    ExpectExitLeavesTheRestAtCamp(c.reason, inIds, party);
}

// In the first case 2 of 6 travel on and 4 go back to camp. In the last one creature gets in
// before the cave-in, so the reason must tell both that the turns ran out and that some were
// moved.
INSTANTIATE_TEST_SUITE_P(RizudEzerArira, RizudEzerAriraExits,
                         ::testing::Values(ExitCase{"SomeInside", 6, 2, false, "SUCCESSFULLY_MOVED_SOME"},
                                           ExitCase{"AllInside", 3, -1, false, "SUCCESSFULLY_MOVED_ALL"},
                                           ExitCase{"CaveInAfterOneGotIn", 6, 1, true, "RAN_OUT_OF_TURNS_MOVED_SOME"}),
                         wbn::testing::CaseName());

// ---- Quitting ----

struct QuitCase {
    std::string name;
    bool practice;
    int admitted;
    bool collapse;
    bool appQuit;
    // The field order expected for this case. The test also uses it to work out the counts.
    std::vector<std::string> keys;
    std::string reason;
};

class RizudEzerAriraQuits : public RizudEzerAriraTest, public ::testing::WithParamInterface<QuitCase> {};

// Brings the puzzle to the state the case asks for, then asks for the quit record directly, so the
// record is tested without leaving the scene.
TEST_P(RizudEzerAriraQuits, TheQuitRecordFollowsTheModeAndHowFarThePuzzleGot) {
    const QuitCase& c = GetParam();
    if (c.practice)
        StartPractice(Module::RizudEzerArira, 1, 43u);
    else
        StartJourney(Module::RizudEzerArira, 1, Wumbelin::GenerateRandomSetFreeplay(8));
    ASSERT_TRUE(WaitForIntros());
    const int party = rea().WumbelinCount();
    for (int i = 0; i < c.admitted; ++i) {
        CavePath p;
        ASSERT_TRUE(PathFor(Verdict::Admitted, p));
        ASSERT_TRUE(Play(p, Verdict::Admitted));
    }
    if (c.collapse) {
        WumbelinController* refused = dynamic_cast<WumbelinController*>(Intro()->GetFirstWumbelinController());
        for (int n = 0; n < rea().failureThreshold[1]; ++n) rea().MoveWumbelinToUpperLeftRejectPoint(refused);
        RunFrames(2);
    }
    if (c.collapse && c.admitted == 0) {
        // Waits three seconds, and not just the frame of the cave-in, so an arrow turned on late
        // would be seen too.
        RunSeconds(3);
        EXPECT_FALSE(hud().arrowEnabled());  // nobody got in: only the map leads on
    }
    logs().Clear();
    rea().LogLocationQuit(c.appQuit);
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Keys(), c.keys);
    EXPECT_EQ(exits[0].Value("reason"), c.reason);
    // A quit gives up the creatures in the caves as well: a party of 8 with one inside records 0
    // departing and 8 left behind. An ending keeps them: 2 inside out of 16 records 2 and 14.
    const bool quitForm = c.keys == kQuitKeys;
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), quitForm ? "0" : std::to_string(c.admitted));
    EXPECT_EQ(exits[0].Value("leftBehindCount"), std::to_string(quitForm ? party : party - c.admitted));
    EXPECT_EQ(exits[0].Value("ejectedCount"), "0");
}

// Only practice after a cave-in writes the ending form, and there even quitting the whole game
// doesn't change the reason. A journey writes the quit form after a cave-in too.
INSTANTIATE_TEST_SUITE_P(
    RizudEzerArira, RizudEzerAriraQuits,
    ::testing::Values(QuitCase{"JourneyAfterACaveIn", false, 1, true, false, kQuitKeys, "QUIT_TO_MAP"},
                      QuitCase{"JourneyQuittingTheGame", false, 0, false, true, kQuitKeys, "QUIT_GAME"},
                      QuitCase{"PracticeStillPlaying", true, 1, false, false, kQuitKeys, "QUIT_TO_MAP"},
                      QuitCase{"PracticeCaveInWithNobodyInside", true, 0, true, true, kExitKeys,
                               "RAN_OUT_OF_TURNS_MOVED_NONE"},
                      QuitCase{"PracticeCaveInWithSomeInside", true, 2, true, false, kExitKeys,
                               "RAN_OUT_OF_TURNS_MOVED_SOME"}),
    wbn::testing::CaseName());

}  // namespace
