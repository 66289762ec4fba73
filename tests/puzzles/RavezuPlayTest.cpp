// Ravezu played headless: the dururs' seats by party size, the durur lookup, chases into the branch queue,
// the queue's shift and kick-off at each level, drops while a chase runs, the bees and the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/save/UserData.h"
#include "tests/puzzles/RavezuFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::RavezuTest;

namespace {

// Plays whole Ravezu visits through the fixture and reads the outcome from the controllers and the
// log records. A drop on the path leads through a notice and a chase to the pair's place in two
// parallel queues, and from there to the bees or a kick-off, and at last to the exit. Two counts
// decide most outcomes: the bee branch's three seats set when the hive reaches state 3, and the
// queue's slots set who is pushed off. Members(true) lists the members whose dururs sit on the bee
// branch, Members(false) the others, so a test steers its course by the list it drops from.
struct SeatCase {
    const char* name;
    int party, hive, bee, platforms, cliffs;
};

class RavezuSeats : public RavezuTest, public ::testing::WithParamInterface<SeatCase> {};

// Seats fill in a fixed order: three on the bee branch, then five platforms, then the cliffs. Six
// dururs give 3, 3 and 0; sixteen give 3, 5 and 8. A party too small for the branch starts the
// hive further on by the seats left empty, so two dururs start it at state 1 and the last bee
// branch chase still ends at state 3.
TEST_P(RavezuSeats, TheDururSeatsAndTheHivesStartFollowThePartySize) {
    const SeatCase c = GetParam();
    Start(Party(c.party));
    EXPECT_EQ(HiveState(), c.hive);
    EXPECT_EQ(ravezu()._ravezuBeeBranchPositions->CountFilledSlots(), c.bee);
    EXPECT_EQ(ravezu()._ravezuPlatformPositions->CountFilledSlots(), c.platforms);
    EXPECT_EQ(ravezu()._ravezuCliffPositions->CountFilledSlots(), c.cliffs);
    EXPECT_EQ(ravezu().DururViews().size(), static_cast<std::size_t>(c.party));
}

INSTANTIATE_TEST_SUITE_P(PartySizes, RavezuSeats,
                         ::testing::Values(SeatCase{"One", 1, 2, 1, 0, 0}, SeatCase{"Two", 2, 1, 2, 0, 0},
                                           SeatCase{"Three", 3, 0, 3, 0, 0}, SeatCase{"Six", 6, 0, 3, 3, 0},
                                           SeatCase{"Eight", 8, 0, 3, 5, 0}, SeatCase{"Sixteen", 16, 0, 3, 5, 8}),
                         wbn::testing::CaseName());

// The expected mapping for one level. With routesAround false, attribute a drives the durur trait
// of the same index; with it true, none of the four attributes keeps its own index.
struct LevelCase {
    const char* name;
    int level, traitsToSwap;
    bool routesAround;
};

class RavezuLevelBuild : public RavezuTest, public ::testing::WithParamInterface<LevelCase> {};

// Checks the mapping twice: first its shape (swap count and routing), then its effect, by looking
// up each member's traits in the tables and comparing them with the durur that was really made.
TEST_P(RavezuLevelBuild, EachLevelDrawsItsKindOfMappingForTheWholeParty) {
    const LevelCase c = GetParam();
    StartPractice(Module::Ravezu, c.level, 9);
    EXPECT_TRUE(logs().Contains("Ravezu Level: " + std::to_string(c.level)));
    const RavezuMapping& m = ravezu().Mapping();
    EXPECT_EQ(m.traitsToSwap, c.traitsToSwap);
    for (int a = 0; a < 4; ++a)
        EXPECT_EQ(m.traitOutput[static_cast<std::size_t>(a)] == a, !c.routesAround) << "attribute " << a;
    // The loop below indexes sixteen members, so a short party has to stop the test here.
    ASSERT_EQ(ravezu().Ravezu().size(), 16u);
    for (int i = 0; i < 16; ++i) {
        const Durur& d = *DururOfMember(i)->DururData();
        for (int a = 0; a < 4; ++a) {
            const int out = m.traitOutput[static_cast<std::size_t>(a)];
            // An output that the mapping counts as noise is not tied to the Wumbelin's trait, so
            // there is no table entry to hold it to.
            if (m.IsNoise(out)) continue;
            const int t = View(i)->Data()->GetTraitValue(static_cast<WumbelinAttributes>(a));
            // Two lookups in a row: traitOutput says which durur trait attribute a feeds, and
            // attribOutput[a][t] says which value it takes when the Wumbelin has value t.
            EXPECT_EQ(d.GetTraitValue(static_cast<WumbelinAttributes>(out)),
                      m.attribOutput[static_cast<std::size_t>(a)][static_cast<std::size_t>(t)])
                << "member " << i << " attribute " << a;
        }
    }
}

// Levels 0 and 1 expect the same mapping shape; what sets them apart is the queue length, six
// slots against four, in RavezuQueueLevels.
INSTANTIATE_TEST_SUITE_P(Levels, RavezuLevelBuild,
                         ::testing::Values(LevelCase{"Level0", 0, 0, false}, LevelCase{"Level1", 1, 0, false},
                                           LevelCase{"Level2", 2, 4, true}, LevelCase{"Level3", 3, 5, true}),
                         wbn::testing::CaseName());

TEST_F(RavezuTest, EachWumbelinsDururIsMadeForThatVeryRecordThroughTheMapping) {
    // Two look-alikes each get a durur of their own.
    std::vector<Wumbelin> party = Party(6);
    // The copy becomes member 6, equal in looks to member 2. A lookup that went by appearance
    // would hand both the same durur.
    party.push_back(party[2]);
    Start(party);
    std::vector<DururController*> seen;
    for (int i = 0; i < static_cast<int>(party.size()); ++i) {
        DururController* d = DururOfMember(i);
        ASSERT_NE(d, nullptr) << "member " << i;
        // The list holds the dururs of the earlier members, so a count above 0 means that two
        // members were given one durur.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), d), 0) << "member " << i << " shares a durur";
        seen.push_back(d);
        const auto expected = ravezu().Mapping().MakeDurur(*View(i)->Data());
        EXPECT_TRUE(Wumbelin::CheckAppearanceEquality(*d->DururData(), *expected)) << "member " << i;
        // The durur's record carries its member's index as id, which tells twins apart where their
        // traits cannot.
        EXPECT_EQ(d->DururData()->id(), i);
    }
    // The twins' dururs are different objects with equal traits, since the same mapping was
    // applied to equal records.
    EXPECT_EQ(DururOfMember(2)->DururData()->ToTraceHavenString(), DururOfMember(6)->DururData()->ToTraceHavenString());
    EXPECT_EQ(ravezu().DururOf(nullptr), nullptr);
}

// The mapping strings are not logged in their stored order: Data1 to Data4 take indices 2, 1, 3
// and 0. Data5 to Data7 then name the dururs on the bee branch by slot, and the two fields after
// them hold a dot.
TEST_F(RavezuTest, TheStartRecordCarriesTheMappingAndTheBeeBranchsDururs) {
    Start(Party(16), 2);
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    const auto& r = starts[0];
    const auto& m = ravezu().MappingStrings();
    EXPECT_EQ(r.Value("Data1"), m[2]);
    EXPECT_EQ(r.Value("Data2"), m[1]);
    EXPECT_EQ(r.Value("Data3"), m[3]);
    EXPECT_EQ(r.Value("Data4"), m[0]);
    // rfind with position 0 can match only at the very start, so this is a prefix test. It pins
    // down which trait comes first, which comparing with m[2] alone would not.
    EXPECT_EQ(r.Value("Data1").rfind("DURUR_NOSE_WUMBELIN_", 0), 0u) << r.Value("Data1");
    for (int slot = 0; slot < 3; ++slot) {
        auto* d = dynamic_cast<DururController*>(ravezu()._ravezuBeeBranchPositions->GetControllerAtIndex(slot));
        ASSERT_NE(d, nullptr);
        // The label counts from 1 while the slots count from 0: slot 0 goes to Data5 as
        // DURUR_MATCH1_ and slot 2 to Data7 as DURUR_MATCH3_.
        EXPECT_EQ(r.Value("Data" + std::to_string(5 + slot)),
                  "DURUR_MATCH" + std::to_string(slot + 1) + "_" + d->DururData()->ToTraceHavenString());
    }
    EXPECT_EQ(r.Value("Data8"), ".");
    EXPECT_EQ(r.Value("Data9"), ".");
    EXPECT_EQ(r.Value("numWumbelinsEntering"), "16");
}

TEST_F(RavezuTest, ABeeBranchDururChasesItsWumbelinRoundTheTreeAndStirsTheHive) {
    Start(Party(16));
    const int member = Members(true).front();
    DururController* d = DururOfMember(member);
    // Clearing here keeps the records of the start out of the counts below.
    logs().Clear();
    Chase(member);
    const auto chases = Records(WBNLogEventType::DURUR_CHASES_WUMBELIN);
    ASSERT_EQ(chases.size(), 1u);
    EXPECT_EQ(chases[0].Value("objectID"), d->DururData()->ToTraceHavenString());
    EXPECT_EQ(chases[0].Value("location"), "215");
    EXPECT_EQ(CountRecords(WBNLogEventType::BEEHIVE_STIRS), 1);
    // With sixteen in the party the hive starts at state 0, so a single bee branch chase brings it
    // to 1.
    EXPECT_EQ(HiveState(), 1);
    EXPECT_EQ(ravezu().CheckForBranchDurur(d), -1) << "it left the bee branch";
    // Both stand in the first slot of their queues, the pair side by side.
    EXPECT_EQ(WumbelinQueue().GetControllerAtIndex(0), View(member));
    EXPECT_EQ(RavezuQueue().GetControllerAtIndex(0), d);
    EXPECT_TRUE(d->gameObject()->activeSelf()) << "shown again after the spin behind the trunk";
    EXPECT_FALSE(Waiting().Contains(View(member)));
    EXPECT_FALSE(Arrow());
}

// The counterpart of the bee branch chase: the pair joins the queue in the same way, but the
// record carries another location and the hive neither stirs nor changes state.
TEST_F(RavezuTest, ADururOnTheGroundChasesWithoutTouchingTheHive) {
    Start(Party(16));
    const int member = Members(false).front();
    logs().Clear();
    Chase(member);
    const auto chases = Records(WBNLogEventType::DURUR_CHASES_WUMBELIN);
    ASSERT_EQ(chases.size(), 1u);
    EXPECT_EQ(chases[0].Value("location"), "218");
    EXPECT_EQ(CountRecords(WBNLogEventType::BEEHIVE_STIRS), 0);
    EXPECT_EQ(HiveState(), 0);
    EXPECT_EQ(WumbelinQueue().GetControllerAtIndex(0), View(member));
}

struct QueueCase {
    const char* name;
    int level, slots;
};

class RavezuQueueLevels : public RavezuTest, public ::testing::WithParamInterface<QueueCase> {};

// The far slot is an exit, not a place to stay. At level 1, with four slots, chases 1 to 3 fill
// three of them, chase 4 pushes the first pair off, and chase 5 pushes off the second. Dururs off
// the bee branch are used throughout, so the bees never end the run early.
TEST_P(RavezuQueueLevels, AQueueOfKSlotsKeepsKMinusOnePairsAndKicksOffEachFurtherPairOnce) {
    const QueueCase c = GetParam();
    {
        Start(Party(16), c.level);
        ASSERT_EQ(WumbelinQueue().CountAllSlots(), c.slots);
        ASSERT_EQ(RavezuQueue().CountAllSlots(), c.slots);
        const std::vector<int> ground = Members(false);
        // The test makes slots + 1 chases, which is seven for a queue of six, and each needs a
        // fresh member.
        ASSERT_GE(static_cast<int>(ground.size()), c.slots + 1);
        for (int k = 0; k < c.slots - 1; ++k) Chase(ground[static_cast<std::size_t>(k)]);
        EXPECT_EQ(WumbelinQueue().CountFilledSlots(), c.slots - 1);
        EXPECT_EQ(RavezuQueue().CountFilledSlots(), c.slots - 1);
        // A queue filled to one below its slot count has cost nobody yet.
        EXPECT_TRUE(ravezu().LostWumbelins().empty());
        // The next chase pushes the first pair to the far end: it is kicked off the branch.
        Chase(ground[static_cast<std::size_t>(c.slots - 1)]);
        // Losses are kept as record ids, not as member indices or controllers, so the id is read
        // from the view.
        const int first = View(ground[0])->Data()->id();
        EXPECT_EQ(ravezu().LostWumbelins(), std::vector<int>{first});
        const auto ejected = Records(WBNLogEventType::WUMBELIN_EJECTED);
        ASSERT_EQ(ejected.size(), 1u);
        EXPECT_EQ(ejected[0].Value("reason"), "Kicked_off_branch");
        EXPECT_EQ(ejected[0].Value("location"), "215");
        EXPECT_EQ(ejected[0].Value("objectID"), View(ground[0])->Data()->ToTraceHavenString());
        EXPECT_FALSE(WumbelinQueue().Contains(View(ground[0])));
        EXPECT_FALSE(RavezuQueue().Contains(DururOfMember(ground[0])));
        // One pair came in and one went off, so the count stays at slots - 1 however many chases
        // follow.
        EXPECT_EQ(WumbelinQueue().CountFilledSlots(), c.slots - 1);
        // The kicked-off pair leaves both rosters together, 16 to 15, which keeps Wumbelins and
        // dururs matched in number.
        EXPECT_EQ(static_cast<int>(ravezu().Wumbelins().size()), 15);
        EXPECT_EQ(static_cast<int>(ravezu().Ravezu().size()), 15);
        // One more chase costs exactly one more pair.
        Chase(ground[static_cast<std::size_t>(c.slots)]);
        EXPECT_EQ(ravezu().LostWumbelins().size(), 2u);
        EXPECT_EQ(CountRecords(WBNLogEventType::WUMBELIN_EJECTED), 2);
        // The pair is out of the queues at once but takes time to reach the group off the screen,
        // so this waits for it. The durur has to be there by the same moment.
        ASSERT_TRUE(RunUntil([&] { return ravezu()._ravezuRunOffScreenGroup->Contains(View(ground[0])); }, 600));
        EXPECT_TRUE(ravezu()._ravezuRunOffScreenGroup->Contains(DururOfMember(ground[0])));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RavezuQueueLevels,
                         ::testing::Values(QueueCase{"Level0", 0, 6}, QueueCase{"Level1", 1, 4},
                                           QueueCase{"Level3", 3, 6}),
                         wbn::testing::CaseName());

// What a second drop does depends on the phase. While the notice sound plays it is refused; once
// the chase has a current Wumbelin, one drop may wait and a further one is refused.
TEST_F(RavezuTest, ADropDuringTheNoticeGoesBackAndOneDuringTheChaseWaitsItsTurn) {
    Start(Party(16));
    const std::vector<int> ground = Members(false);
    DropOnPath(ground[0]);
    ASSERT_TRUE(ravezu().IsPlayingRavezuSound());
    DropOnPath(ground[1]);
    EXPECT_TRUE(Waiting().Contains(View(ground[1])));
    EXPECT_TRUE(View(ground[1])->Draggable()) << "sent back to its slot during the notice";
    EXPECT_EQ(ravezu().WaitingWumbelin(), nullptr);
    // Both conditions are needed: the sound must be over and a current Wumbelin set before the
    // waiting place is open.
    ASSERT_TRUE(RunUntil([&] { return !ravezu().IsPlayingRavezuSound() && ravezu().CurrentWumbelin(); }, 900));
    DropOnPath(ground[1]);
    EXPECT_EQ(ravezu().WaitingWumbelin(), View(ground[1]));
    DropOnPath(ground[2]);
    EXPECT_TRUE(View(ground[2])->Draggable()) << "only one waits";
    ASSERT_TRUE(RunUntilChasesEnd());
    RunFrames(20);
    // The waiting one came in second and so stands at slot 0, having shifted the first one to slot
    // 1.
    EXPECT_EQ(WumbelinQueue().GetControllerAtIndex(0), View(ground[1])) << "the waiting one was chased next";
    EXPECT_EQ(WumbelinQueue().GetControllerAtIndex(1), View(ground[0]));
    const auto drops = Records(WBNLogEventType::DROP_OBJECT);
    // Four drops, four records: the two that were taken (ground[0], and ground[1] on its second
    // try) log 216, and the two that were refused log 170.
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_EQ(drops[0].Value("location"), "216");
    EXPECT_EQ(drops[1].Value("location"), "170");
    EXPECT_EQ(drops[2].Value("location"), "216");
    EXPECT_EQ(drops[3].Value("location"), "170");
}

// Contrasts two drops that start no chase. The waiting area keeps the Wumbelin where it was let
// go, while a drop without a target returns it to its own slot; both leave it draggable and on the
// party's sorting layer.
TEST_F(RavezuTest, ADropOnTheWaitingAreaStaysAndOneOnNothingGoesBackToItsSlot) {
    Start(Party(16));
    const Vector3 slot = View(3)->transform()->position();
    DropOn(3, ravezu()._rearrangeDropTargetController.get(), {-800, -400, 0});
    EXPECT_EQ(View(3)->transform()->position(), Vector3(-800, -400, 0));
    EXPECT_TRUE(View(3)->Draggable());
    EXPECT_EQ(View(3)->_body->sortingLayerName, "Wumbelin");
    DropOn(4, nullptr, {300, 300, 0});
    EXPECT_EQ(View(4)->transform()->position().x, Waiting().GetSlotPosition(4).x);
    EXPECT_TRUE(View(4)->Draggable());
    EXPECT_EQ(View(4)->_body->sortingLayerName, "Wumbelin") << "back among the party, off the drag layer";
    // Guards the first half of the test: had the slot already been at x -800, staying put and
    // going back would look the same.
    EXPECT_NE(slot.x, -800);
    EXPECT_EQ(CountRecords(WBNLogEventType::DURUR_CHASES_WUMBELIN), 0);
}

// The hive goes 0, 1, 2 with the first two chases, and the third brings state 3, which ends the
// puzzle whatever is still waiting.
TEST_F(RavezuTest, TheLastBeeBranchDururReleasesTheBeesWhoChaseEveryDururAway) {
    Start(Party(16));
    const std::vector<int> bee = Members(true);
    ASSERT_EQ(bee.size(), 3u);
    Chase(bee[0]);
    Chase(bee[1]);
    EXPECT_EQ(HiveState(), 2);
    EXPECT_FALSE(ravezu().DoneForTraceHaven());
    // This one is only dropped, not chased to the end, so that the checks below see the moment
    // when the dururs begin to leave.
    DropOnPath(bee[2]);
    ASSERT_TRUE(RunUntil([&] { return ravezu().RavezuExitingScreen(); }, 600));
    EXPECT_EQ(HiveState(), 3);
    EXPECT_TRUE(ravezu().DoneForTraceHaven());
    EXPECT_EQ(CountRecords(WBNLogEventType::BEES_RELEASED), 1);
    EXPECT_EQ(Records(WBNLogEventType::BEES_RELEASED)[0].Value("location"), "172");
    EXPECT_TRUE(logs().Contains("setting ravezuExitingScreen"));
    // Once the bees are out nobody may be dropped on the path, or a new chase would start while
    // the dururs run away.
    for (int i : Members(false)) EXPECT_FALSE(View(i)->Draggable()) << "member " << i;
    // The ending is picked at random, so only the shared prefix of its label can be expected.
    EXPECT_TRUE(ravezu()._beeHiveBranch->PlayedLabel().rfind("hive_shake3_", 0) == 0);
    ASSERT_TRUE(RunUntil([&] { return ravezu().CanProceed(); }, 1500)) << logs().Dump();
    RunFrames(2);
    EXPECT_TRUE(Arrow());
    EXPECT_EQ(ravezu()._ravezuPlatformPositions->CountFilledSlots(), 5) << "they jumped off, still in their seats";
    for (auto& d : ravezu().DururViews()) {
        const bool hidden = !d->gameObject()->activeSelf();
        const bool ranOff = ravezu()._ravezuRunOffScreenGroup->Contains(d.get());
        // There are two ways to be gone: hidden, or in the run-off group. A durur that is neither
        // is still standing in the scene.
        EXPECT_TRUE(hidden || ranOff) << d->gameObject()->name;
    }
    EXPECT_EQ(WumbelinQueue().CountFilledSlots(), 3);
    EXPECT_TRUE(ravezu().LostWumbelins().empty());
}

// The first press starts the exit cue and logs no exit; a second press during the cue cuts it
// short. Eight travel, including the five whose dururs were never chased.
TEST_F(RavezuTest, LeavingAfterTheBeesReportsNobodyLostAndTheSecondPressExitsAtOnce) {
    Start(Party(8));
    for (int i : Members(true)) Chase(i);
    ASSERT_TRUE(RunUntil([&] { return Arrow(); }, 1500));
    // The ids are collected before the exit begins, for comparison with who ends up at the camp.
    std::vector<int> all;
    for (auto& v : ravezu().Views()) all.push_back(v->Data()->id());
    logs().Clear();
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0) << "the exit cue first";
    RunFrames(3);
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    RunFrames(120);
    ExpectExitLeavesTheRestAtCamp("SUCCESSFULLY_MOVED_ALL", all, 8);
}

// Being unchased is not a loss: only the pairs pushed off the queue are missing at the exit.
TEST_F(RavezuTest, KickedOffWumbelinsAreTheOnlyOnesLostAtTheExit) {
    Start(Party(16), 1);
    const std::vector<int> ground = Members(false);
    // A queue of four at level 1: two wrong chases, then the bee branch's three push both off the far end.
    for (int k = 0; k < 2; ++k) Chase(ground[static_cast<std::size_t>(k)]);
    EXPECT_TRUE(ravezu().LostWumbelins().empty());
    // Four slots hold three pairs. The first bee branch chase makes three, the second pushes off
    // ground[0] and the third ground[1], so the losses are listed in the order of the chases.
    for (int i : Members(true)) Chase(i);
    EXPECT_EQ(ravezu().LostWumbelins(),
              (std::vector<int>{View(ground[0])->Data()->id(), View(ground[1])->Data()->id()}));
    ASSERT_TRUE(RunUntil([&] { return Arrow(); }, 1500));
    std::vector<int> travellers;
    for (auto& v : ravezu().Views()) {
        const int id = v->Data()->id();
        const auto& lost = ravezu().LostWumbelins();
        if (std::find(lost.begin(), lost.end(), id) == lost.end()) travellers.push_back(id);
    }
    logs().Clear();
    PressLeaveArrow();
    // With a single press the exit cue runs its course, so the record has to be waited for.
    ASSERT_TRUE(RunUntil([&] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) == 1; }, 300));
    const auto exit = Records(WBNLogEventType::PUZZLE_EXIT)[0];
    EXPECT_EQ(exit.Value("reason"), "SUCCESSFULLY_MOVED_SOME");
    // 16 - 2 = 14 depart. The eleven who were never chased are among them, and so nobody is left
    // behind.
    EXPECT_EQ(exit.Value("numWumbelinsDeparting"), "14");
    EXPECT_EQ(exit.Value("leftBehindCount"), "0");
    EXPECT_EQ(exit.Value("ejectedCount"), "2");
    RunFrames(60);
    std::vector<int> travelling = dm().CurrentUserData()->currentParty.IDs();
    // The two lists are built in different orders and the test is about membership, so both are
    // sorted first.
    std::sort(travelling.begin(), travelling.end());
    std::sort(travellers.begin(), travellers.end());
    EXPECT_EQ(travelling, travellers);
}

// At level 1 the fourth chase kicks off one. Quitting an unsettled journey then counts nobody as
// departing, 15 as left behind and 1 as ejected, which adds up to the party of 16.
TEST_F(RavezuTest, QuittingAJourneyLogsTheQuitRecordWithTheKickedOffCounted) {
    Start(Party(16), 1);
    const std::vector<int> ground = Members(false);
    for (int k = 0; k < 4; ++k) Chase(ground[static_cast<std::size_t>(k)]);
    ASSERT_EQ(ravezu().LostWumbelins().size(), 1u);
    logs().Clear();
    QuitToMap();
    auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    wbn::testing::ExpectExitRecord(exits[0], {"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"},
                                   "QUIT_TO_MAP", "0", "15", "1");
}

// The three bee branch chases settle the puzzle before the quit, so the record gives the result of
// a win and not QUIT_TO_MAP. Three pairs fit in the six slots of level 0, hence no ejections.
TEST_F(RavezuTest, QuittingAfterPracticeIsWonLogsTheOrdinaryExitRecord) {
    StartPractice(Module::Ravezu, 0, 5);
    ASSERT_TRUE(RunUntil([this] { return ravezu().IntroDone(); }, 900));
    for (int i : Members(true)) Chase(i);
    ASSERT_TRUE(ravezu().DoneForTraceHaven());
    logs().Clear();
    QuitToMap();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    wbn::testing::ExpectExitRecord(exits[0], {"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"},
                                   "SUCCESSFULLY_MOVED_ALL", "16", "0", "0");
}

// One durur leaves two bee branch seats empty, so the hive starts at 3 - 1 = 2 and a single chase
// takes it to 3.
TEST_F(RavezuTest, APartyOfOneReleasesTheBeesWithItsFirstDrop) {
    Start(Party(1));
    EXPECT_EQ(HiveState(), 2);
    Chase(0);
    EXPECT_EQ(HiveState(), 3);
    EXPECT_EQ(CountRecords(WBNLogEventType::BEES_RELEASED), 1);
    ASSERT_TRUE(RunUntil([&] { return Arrow(); }, 1500));
    EXPECT_TRUE(ravezu().LostWumbelins().empty());
}

// All three dururs sit on the bee branch, so the third drop releases the bees. Stopping the
// runners means that their arrival can't bring the arrow, which leaves the time limit alone to do
// it.
TEST_F(RavezuTest, TheArrowComesTenSecondsAfterTheRunOffEvenIfTheLastRunnerNeverArrives) {
    Start(Party(3));
    Chase(0);
    Chase(1);
    DropOnPath(2);
    // The run off the screen has begun once the last durur joins it; stop every runner's walk.
    ASSERT_TRUE(RunUntil([&] { return ravezu()._ravezuRunOffScreenGroup->CountFilledSlots() > 0; }, 1500));
    for (MultipartBodyController* b : ravezu()._ravezuRunOffScreenGroup->GetControllersForAll()) b->StopTweening();
    // The two waits bracket the limit: no arrow after 9 seconds, and an arrow by 10.5.
    RunSeconds(9);
    EXPECT_FALSE(Arrow());
    RunSeconds(1.5);
    EXPECT_TRUE(Arrow());
    EXPECT_FALSE(ravezu().CanProceed()) << "the won narration and cheer never came";
}

}  // namespace

namespace {

// With nobody to chase, the bees can never be released, so the arrow has to come without them.
// Moving all of nobody counts as a full success in the exit record.
TEST_F(RavezuTest, AnEmptyPartyGetsTheLeaveArrowOnceReadyAndLeavesWithNobodyLost) {
    Start({});
    RunFrames(5);
    EXPECT_TRUE(Arrow());
    EXPECT_TRUE(ravezu().DururViews().empty());
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Value("numWumbelinsEntering"), "0");
    EXPECT_EQ(starts[0].Value("Data5"), ".");
    logs().Clear();
    PressLeaveArrow();
    PressLeaveArrow();
    ASSERT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT)[0].Value("reason"), "SUCCESSFULLY_MOVED_ALL");
}

// A refused level leaves the visit unstarted: there is no start record, no dururs and no arrow.
// The Wumbelins are still shown, so their dragging has to stay off as well.
TEST_F(RavezuTest, ALevelOutsideZeroToThreeIsRefusedAtStartAndNothingCanBeChased) {
    StartPractice(Module::Ravezu, 7, 3);
    RunFrames(300);  // (the message about going back to the camp holds game time still)
    EXPECT_TRUE(logs().Contains(LogType::Error, "Invalid Difficulty: 7"));
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_START), 0) << "the visit never started";
    EXPECT_TRUE(ravezu().DururViews().empty());
    EXPECT_FALSE(Arrow());
    for (auto& v : ravezu().Views()) EXPECT_FALSE(v->Draggable()) << "nobody can be dropped on the path";
    EXPECT_TRUE(dm().GameIsPaused()) << "the player is asked to go back to the camp";
}

}  // namespace
