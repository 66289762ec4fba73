// Vivire Dirodiz at levels 0 and 1 as a child plays it: the level a party gets, the walk-in, a matching run
// and a failing one with their records, the leave arrow around runs (also when every run fails), walls built
// anew, the waiting line kept in order, leaving during a run, and the exit's records and report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/CustomWumbelinAnimations.h"
#include "core/save/UserData.h"
#include "platform/audio/AudioSource.h"
#include "puzzles/vivire_dirodiz/MirrorLevel1.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartAnimationController.h"
#include "shell/MusicController.h"
#include "tests/puzzles/VivireDirodizFixture.h"

using namespace wbn;
using namespace wbn::testing;
using namespace wbn::platform;

namespace {

class MirrorPlayTest : public VivireDirodizTest {};

class MirrorPartyOfOneTest : public VivireDirodizTest, public ::testing::WithParamInterface<int> {};

TEST_P(MirrorPartyOfOneTest, APartyOfOneIsComparedThroughFiltersWithThePathsMusic) {
    const int path = GetParam();
    StartAt(path, Party(1));
    // A party of one plays level 1 on all four paths. Only the music follows the path.
    EXPECT_EQ(puzzle().PlayedLevel(), 1);
    EXPECT_NE(dynamic_cast<MirrorLevel1*>(level()), nullptr);
    MusicController* music = MusicController::Instance();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->GetAudioSource(), nullptr);
    ASSERT_NE(music->GetAudioSource()->clip, nullptr) << "no music plays";
    // The clip number is the path plus one: path 0 plays VivireDirodizL1a and path 3 plays
    // VivireDirodizL4a.
    EXPECT_EQ(music->GetAudioSource()->clip->name, "VivireDirodizL" + std::to_string(path + 1) + "a");
}

INSTANTIATE_TEST_SUITE_P(PathLevels, MirrorPartyOfOneTest, ::testing::Values(0, 1, 2, 3));

TEST_F(MirrorPlayTest, AMatchingRunRidesAcrossAndWritesItsRecordsInOrder) {
    StartAt(0, Party(4));
    WumbelinController* view = View(0);
    // A view without a copy on the wall gives null. The wall copies two of the four creatures, so
    // at most two views lack one, and trying three is enough to find a pair.
    MirrorShard* copy = CopyOf(view);
    if (!copy) {
        view = View(1);
        copy = CopyOf(view);
    }
    if (!copy) {
        view = View(2);
        copy = CopyOf(view);
    }
    ASSERT_NE(copy, nullptr) << "a wall copies two waiting creatures";
    // Drops the records of the start, so the exact list below holds the run's own records only.
    logs().Clear();
    // With false the lever stays pulled after the ride, which lets the test look at the state
    // before it pushes the lever back itself.
    Run(view, copy, false);
    std::vector<int> events;
    for (const LoggedRecord& r : Records()) events.push_back(r.event);
    EXPECT_EQ(events, (std::vector<int>{140, 141, 140, 141, 200, 202, 306}));
    const auto pulled = Records(WBNLogEventType::PULL_LEVER);
    ASSERT_EQ(pulled.size(), 1u);
    // The shard is a copy of the creature, so both reflections must log the same trait string.
    EXPECT_EQ(pulled[0].Value("reflection1Left"), view->Data()->ToTraceHavenString());
    EXPECT_EQ(pulled[0].Value("reflection1Right"), view->Data()->ToTraceHavenString());
    const auto end = Records(WBNLogEventType::ANIMATION_END);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location"}));
    EXPECT_EQ(end[0].Value("instanceID"), "1") << "counted among the untested, itself added";
    EXPECT_EQ(puzzle().SuccessfulWumbelins(), 1);
    // The creature that crossed leaves the puzzle's list, so three of the four remain.
    EXPECT_EQ(puzzle().PuzzleWumbelins().size(), 3u);
    EXPECT_TRUE(lever().IsEnabled()) << "the lever asks to be pushed back";
    RunFrames(1);
    EXPECT_TRUE(Arrow()) << "someone crossed and no run is under way";
    PushBack();
    EXPECT_EQ(CountRecords(WBNLogEventType::RELEASE_LEVER), 1);
}

TEST_F(MirrorPlayTest, AFailingRunSmacksTheGemLosesTheCreatureAndWritesTheRejection) {
    StartAt(0, Party(3));
    MirrorShard* stranger = Stranger();
    ASSERT_NE(stranger, nullptr);
    WumbelinController* view = View(1);
    // The id is read before the run, because the loss is checked by id once the creature has left
    // the puzzle.
    const int id = view->Data()->id();
    logs().Clear();
    Run(view, stranger, false);
    const auto rejected = Records(WBNLogEventType::MIRROR_IMAGE_REJECTED);
    const auto ejected = Records(WBNLogEventType::WUMBELIN_EJECTED);
    ASSERT_EQ(rejected.size(), 1u);
    ASSERT_EQ(ejected.size(), 1u);
    // The reason is computed from the two pictures by the same function the game offers, so the
    // test holds for whichever traits happen to differ.
    EXPECT_EQ(rejected[0].Value("reason"), Wumbelin::GetMismatchString(*view->Data(), *stranger->Data()));
    EXPECT_EQ(ejected[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "reason", "cohortID"}));
    EXPECT_EQ(puzzle().LostWumbelins(), std::vector<int>{id});
    EXPECT_EQ(puzzle().SuccessfulWumbelins(), 0);
    EXPECT_FALSE(Arrow()) << "nobody crossed and runs are left";
    ASSERT_NE(level()->_lostGroup, nullptr);
    EXPECT_TRUE(level()->_lostGroup->Contains(view)) << "the lost creature steps off the track";
}

TEST_F(MirrorPlayTest, WhenEveryRunFailsTheArrowStillComesOnOnceNoRunIsLeft) {
    StartAt(0, Party(2));
    // One run for each of the two creatures. The arrow is checked before each, so one failure with
    // a run still left must not bring it on.
    for (int i = 0; i < 2; ++i) {
        MirrorShard* stranger = Stranger();
        ASSERT_NE(stranger, nullptr);
        EXPECT_FALSE(Arrow());
        Run(View(i), stranger);
    }
    RunFrames(2);
    EXPECT_TRUE(puzzle().IsPuzzleFinished());
    EXPECT_FALSE(lever().IsEnabled()) << "after the last run the lever stays off";
    EXPECT_TRUE(Arrow()) << "a child whose every Wumbelin failed must be able to go on";
}

TEST_F(MirrorPlayTest, TheArrowIsOffDuringEveryRunAndAPressThenIsRefused) {
    StartAt(0, Party(3));
    // When the first creature has a copy, someone has crossed and the arrow would be on between
    // runs. Its absence below is then due to the second run alone.
    Run(View(0), CopyOf(View(0)) ? CopyOf(View(0)) : Stranger());
    WumbelinController* next = View(1);
    MirrorShard* shard = CopyOf(next) ? CopyOf(next) : Stranger();
    ASSERT_NE(shard, nullptr);
    PutOnLeftPlatform(next);
    PutOnRightPlatform(shard);
    RunFrames(2);
    Pull();
    // A few frames after the pull the run is under way but far from its end, which is the moment
    // the press has to be refused.
    RunFrames(3);
    EXPECT_FALSE(Arrow());
    PressLeaveArrow();
    // Waits on, so a press that was merely put off for a short while would show up as an exit
    // record.
    RunSeconds(4);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0) << "a run must not go on into a module being left";
    EXPECT_FALSE(puzzle().HasClickedArrow());
    EXPECT_TRUE(logs().Contains("the leave arrow waits until the run has ended"));
}

TEST_F(MirrorPlayTest, AWallIsBuiltAnewOnlyWhenNoShardMatchesAnyoneLeft) {
    StartAt(0, Party(3));
    EXPECT_EQ(CountRecords(WBNLogEventType::REFRESH_WALL), 0) << "the first wall comes with the start record";
    // Use up both copies; the third creature then has no picture on the wall.
    for (int run = 0; run < 2; ++run) {
        // Looks for a creature that still stands in the line and has a copy on the wall. Those
        // that have already run are no longer in the group and are passed over.
        WumbelinController* view = nullptr;
        MirrorShard* copy = nullptr;
        for (int i = 0; i < 3 && !copy; ++i)
            if (level()->_wbnIntroDestinationGroup->Contains(View(i))) {
                view = View(i);
                copy = CopyOf(view);
            }
        ASSERT_NE(copy, nullptr);
        Run(view, copy);
    }
    // The first run leaves one usable copy, so the wall stays. After the second no shard matches
    // the creature that is left, and the wall is built once.
    EXPECT_EQ(CountRecords(WBNLogEventType::REFRESH_WALL), 1);
    EXPECT_EQ(Wall().size(), 8u);
    int matches = 0;
    // Adds one for each equal pair of shard and creature. With eight shards and one creature left,
    // the sum is the number of its copies.
    for (MirrorShard* s : Wall())
        for (const auto& w : puzzle().PuzzleWumbelins()) matches += Wumbelin::CheckAppearanceEquality(*s->Data(), *w);
    EXPECT_EQ(matches, 1) << "one creature waits: one copy";
}

TEST_F(MirrorPlayTest, APartyOfThreeStandsInPlaceWithoutAWalkIn) {
    StartJourney(Module::VivireDirodiz, 0, Party(3));
    // Checked before more time is run, so the three can be dragged from the first moment and not
    // only after a walk.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(View(i)->Draggable());
    // Time enough for a walk-in to end and write its record, if there were one.
    RunSeconds(5);
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 0);
}

TEST_F(MirrorPlayTest, APartyOfSixteenWalksInItsLastThreeAndTheLastIsTakenOnceItHasArrived) {
    StartJourney(Module::VivireDirodiz, 0, Party(16));
    // Of views 0 to 15 the last three, 13 to 15, walk in. View 12 is the last that stands in place
    // from the start.
    EXPECT_TRUE(View(12)->Draggable());
    EXPECT_FALSE(View(15)->Draggable());
    ASSERT_TRUE(RunUntil([this] { return View(15)->Draggable(); }, 600));
    // Three creatures walk, but their arrival writes one record together, not one each.
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
}

TEST_F(MirrorPlayTest, TheWaitingLineIsSortedByPositionAlsoWithAGapInIt) {
    StartAt(0, Party(6));
    DestinationGroup& line = *level()->_wbnIntroDestinationGroup;
    line.Remove(View(1));  // a gap: five occupants in six slots
    // Views 4 and 5 stand behind the gap. A sort that ran only up to the number of occupants,
    // five, would miss the sixth slot.
    for (int i : {4, 5}) View(i)->transform()->SetPosition({100.0f * i + 0.5f, 0, 0});
    level()->DepthSortIntroGroup();
    for (int i : {4, 5}) {
        // The order is ten times x: 400.5 gives 4005 for view 4. The integer division then makes
        // its depth -40, and view 5 gets -50 from 5005.
        const int order = static_cast<int>(100 * i * 10 + 5);
        EXPECT_FLOAT_EQ(View(i)->transform()->localPosition.z, static_cast<float>(-order / 100)) << "view " << i;
    }
}

TEST_F(MirrorPlayTest, ARowOfTheLineTakesAWumbelinBackAtItsHeightAndLeavesTheLeverAlone) {
    StartAt(0, Party(4));
    GameObject* rows = GameObject::Find("Rows");
    ASSERT_NE(rows, nullptr);
    auto* row = rows->transform()->GetChild(2)->GetComponent<DropTargetController>();
    ASSERT_NE(row, nullptr);
    WumbelinController* view = View(0);
    // Remembered before the pick-up, since the creature has to come back to this same slot.
    const int slot = view->LastSlot();
    // Raises the creature's own events in the order of a drag, pick-up, move and drop, without
    // going through the pointer.
    view->wumbelinPickedUp.Raise(view);
    view->transform()->SetPosition({-900, 100, 0});
    view->wumbelinDropped.Raise(view, row);
    // The row supplies only the height; x stays where the creature was let go, at -900.
    EXPECT_FLOAT_EQ(view->transform()->position().y, row->transform()->position().y);
    EXPECT_FLOAT_EQ(view->transform()->position().x, -900);
    EXPECT_EQ(level()->_wbnIntroDestinationGroup->GetIndexOfController(view), slot);
    EXPECT_FALSE(lever().IsEnabled());
    const auto drop = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_FALSE(drop.empty());
    EXPECT_EQ(drop.back().Value("location"), "208");
}

TEST_F(MirrorPlayTest, TheJourneyExitCountsTheFailedRunsAndReportsTheUntestedAsLost) {
    const std::vector<Wumbelin> party = Party(5);
    StartAt(0, party);
    // Two of the five fail and three are never tested, which gives the 3 left behind and 2 ejected
    // expected in the exit record.
    for (int i = 0; i < 2; ++i) Run(View(i), Stranger());
    std::vector<int> ids;
    for (const auto& w : dm().CurrentUserData()->currentParty.IDs()) ids.push_back(w);
    logs().Clear();
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) == 1; }, 300));
    ExpectExitRecord(Records(WBNLogEventType::PUZZLE_EXIT)[0],
                     {"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"},
                     "SUCCESSFULLY_MOVED_SOME", "0", "3", "2");
    RunFrames(5);
    EXPECT_EQ(dm().CurrentUserData()->currentParty.CountParty(), 0) << "all five are lost";
    // The journey's party is empty and all five are back in the creator's party, so none is in
    // both or in neither.
    EXPECT_EQ(dm().CurrentUserData()->creatorParty.CountParty(), 5);
}

TEST_F(MirrorPlayTest, QuittingToTheMapAfterThreeCrossingsCountsThemAsLeftBehind) {
    StartPracticeAt(0, 7);
    for (int run = 0; run < 3; ++run) {
        MirrorShard* copy = nullptr;
        WumbelinController* view = nullptr;
        // View and copy are set together, and the search stops changing them once a copy is found,
        // so the two belong to each other. A creature without a copy is passed over.
        for (const auto& v : level()->WumbelinControllers())
            if (!copy && level()->_wbnIntroDestinationGroup->Contains(v.get())) {
                view = v.get();
                copy = CopyOf(view);
            }
        ASSERT_NE(copy, nullptr);
        Run(view, copy);
    }
    ASSERT_EQ(puzzle().SuccessfulWumbelins(), 3);
    logs().Clear();
    QuitToMap();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    // Quitting lets no one depart, so the three that crossed are counted among the 16 left behind.
    ExpectExitRecord(exits[0], {"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"}, "QUIT_TO_MAP",
                     "0", "16", "0");
}

// ---- Level 1 ----

class MirrorLevel1PlayTest : public VivireDirodizTest {
protected:
    // The cast result is used unchecked, so this may be called only after the puzzle was started
    // at level 1.
    MirrorLevel1& level1() { return *dynamic_cast<MirrorLevel1*>(level()); }
    // A waiting view and a wall shard whose pictures through the filters agree.
    std::pair<WumbelinController*, MirrorShard*> APassingPair() {
        for (const auto& v : level1().WumbelinControllers())
            for (MirrorShard* s : Wall())
                if (v && mirror::PicturesMatch(level1().LeftPictureOf(*v->Data()), level1().RightPictureOf(*s->Data())))
                    return {v.get(), s};
        return {nullptr, nullptr};
    }
};

TEST_F(MirrorLevel1PlayTest, EveryWallHasAPassingPairAndTheFiltersAreMadeAnewOnceNoneIsLeft) {
    StartPracticeAt(1, 5);
    int refreshes = 0;
    // Goes through the runs until the first rebuilt wall; sixteen is the upper limit.
    for (int run = 0; run < 16 && refreshes == 0; ++run) {
        auto [view, shard] = APassingPair();
        ASSERT_NE(view, nullptr) << "run " << run << ": a wall always holds a passing pair";
        // Cleared for each run, so the counts below speak of this run alone.
        logs().Clear();
        // The lever stays pulled, so the pairs can be counted on the old wall before pushing it
        // back rebuilds anything.
        Run(view, shard, false);
        EXPECT_EQ(CountRecords(WBNLogEventType::MIRROR_IMAGE_ACCEPTED), 1);
        // The used shard leaves the wall when the lever goes back, before the wall is counted.
        int left = 0;
        // Counts the pairs still open after this run. The used shard is left out by hand because
        // it is still on the wall at this point.
        for (const auto& v : level1().WumbelinControllers())
            for (MirrorShard* s : Wall())
                if (v && s != shard &&
                    mirror::PicturesMatch(level1().LeftPictureOf(*v->Data()), level1().RightPictureOf(*s->Data())))
                    ++left;
        // A new wall is due only when no pair is left and someone still waits; an empty puzzle
        // needs none.
        const bool rebuild = left == 0 && !puzzle().PuzzleWumbelins().empty();
        if (puzzle().PuzzleWumbelins().empty()) break;
        PushBack();
        RunSeconds(1.5);
        EXPECT_EQ(CountRecords(WBNLogEventType::REFRESH_WALL), rebuild ? 1 : 0) << "run " << run;
        if (!rebuild) continue;
        ++refreshes;
        const auto refresh = Records(WBNLogEventType::REFRESH_WALL);
        EXPECT_EQ(refresh[0].Keys(), (std::vector<std::string>{"Data1", "Data2", "Data3", "Data4", "Data5"}));
        EXPECT_EQ(Wall().size(), 8u);
        EXPECT_NE(APassingPair().first, nullptr);
    }
    EXPECT_EQ(refreshes, 1) << "seed 5 uses its first wall up within sixteen runs";
}

class MirrorExitTest : public VivireDirodizTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MirrorExitTest, TheExitRidesTheFirstThreeCartsAwayAndWaitsForTheCueOrTwoSecondsWithoutSound) {
    StartAt(0, Party(6));
    dm().CurrentUserData()->sfx = GetParam();
    // Five failed runs send five carts and leave one creature untested, so the exit starts with
    // the puzzle unfinished.
    for (int run = 0; run < 5; ++run) Run(View(run), Stranger());
    logs().Clear();
    PressLeaveArrow();
    RunFrames(2);
    // Cart 0 must play position3_1_exit, cart 1 position3_2_exit and cart 2 position3_3_exit.
    // Carts 3 and 4 play nothing, which a start frame of -1 shows.
    for (int i = 0; i < 5; ++i) {
        VivireDirodizCartAnimationController* cart = puzzle().CartsSent()[static_cast<std::size_t>(i)].get();
        ASSERT_NE(cart, nullptr);
        MovieClip* clip = cart->Clip();
        const std::string label = clip ? clip->definition().LabelAt(cart->startFrame()) : "";
        if (i < 3)
            EXPECT_EQ(label, "position3_" + std::to_string(i + 1) + "_exit") << "cart " << i;
        else
            EXPECT_EQ(cart->startFrame(), -1) << "cart " << i << " has no exit ride";
    }
    // With or without sound, 1.5 s is still too early: the exit record must not be written while
    // the carts ride off.
    RunSeconds(1.5);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) == 1; }, 240));
}

// Names the two cases on and off, so a failure shows at once which sound setting it belongs to.
INSTANTIATE_TEST_SUITE_P(SoundEffects, MirrorExitTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "on" : "off"); });

}  // namespace
