// Dovav Ozav's start and end: the post-start routine (views placed, the intro dialog and its skip),
// the first deliverer's arrival, the start record by level, and the exit and quit records of each
// ending.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/input/Input.h"
#include "platform/object/Random.h"
#include "tests/puzzles/DovavOzavFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::DovavOzavTest;
using wbn::testing::Entree;
using wbn::testing::LoggedRecord;

namespace {

// Rezu plays at every level, so only the other two trolls and the pit need a flag.
struct StartCase {
    int level;
    bool zudoz, vuzove, pit;
};

class DovavOzavStartRecord : public DovavOzavTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DovavOzavStartRecord, TheStartRecordNamesEachPlayingTrollsWishAndThePit) {
    const StartCase& c = GetParam();
    StartAt(c.level, 11u);
    const auto starts = Records(WBNLogEventType::PUZZLE_START);
    ASSERT_EQ(starts.size(), 1u);
    const LoggedRecord& r = starts[0];
    // Data1 to Data4 are there at every level; what varies is whether they are filled.
    EXPECT_EQ(r.Keys(), (std::vector<std::string>{"highestLevel", "numWumbelinsEntering", "wumbelinsEntering", "Data1",
                                                  "Data2", "Data3", "Data4"}));
    EXPECT_EQ(r.Value("numWumbelinsEntering"), "16");
    EXPECT_EQ(r.Value("Data1"), "REZU_" + wish(0).ToTraceHavenString());
    // A single dot stands for a troll that does not play at this level, so the field is never left
    // out.
    EXPECT_EQ(r.Value("Data2"), c.zudoz ? "ZUDOZ_" + wish(1).ToTraceHavenString() : ".");
    EXPECT_EQ(r.Value("Data3"), c.vuzove ? "VUZOVE_" + wish(2).ToTraceHavenString() : ".");
    EXPECT_EQ(r.Value("Data4"), c.pit ? machine().PreviousEntrees() : ".");
    if (c.pit) {
        // Four entrees of eight digits with three separators between them: 35 characters.
        EXPECT_EQ(r.Value("Data4").size(), 4u * 8 + 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DovavOzavStartRecord,
                         ::testing::Values(StartCase{0, false, false, false}, StartCase{1, true, false, false},
                                           StartCase{2, true, true, false}, StartCase{3, true, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(DovavOzavTest, TheIntroEndsOnceWhenTheFirstDelivererReachesTheMachine) {
    StartAt(0, 11u);
    const auto ends = Records(WBNLogEventType::ANIMATION_END);
    ASSERT_EQ(ends.size(), 1u);
    // The record carries no fields; its being there is the whole message.
    EXPECT_TRUE(ends[0].Keys().empty());
    // Play goes on after a delivery, but the intro must not be reported as ended again.
    Deliver(DovavOzavEntree());
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
}

TEST_F(DovavOzavTest, TheLevel0DialogIsAlwaysTheSameTwoLines) {
    StartAt(0, 11u);
    // One build could match by luck if the lines were drawn at random, so it is repeated.
    for (int i = 0; i < 3; ++i) {
        EventSequencer* dialog = puzzle().BuildIntroDialogSequence(0);
        EXPECT_EQ(StepNames(dialog), (std::vector<std::string>{"aropen6", "EventSequence_TimeDelay", "aropen7",
                                                               "EventSequence_TimeDelay", "Intro Ended"}));
        // The sequence is built but never started, so the test has to clear it away itself.
        dialog->DestroySequencer();
    }
}

TEST_F(DovavOzavTest, TheHigherLevelsDrawEachOfTheirFourDialogs) {
    StartAt(2, 11u);
    std::set<std::vector<std::string>> lines;
    // Were the four dialogs equally likely, sixty draws would miss a given one about three times
    // in a hundred million.
    for (int i = 0; i < 60; ++i) {
        // Goes round levels 1, 2 and 3, twenty draws for each.
        EventSequencer* dialog = puzzle().BuildIntroDialogSequence(1 + i % 3);
        std::vector<std::string> spoken;
        // Keeps the steps whose name begins with "aropen", which drops the pauses and the closing
        // step.
        for (const std::string& name : StepNames(dialog))
            if (name.rfind("aropen", 0) == 0) spoken.push_back(name);
        lines.insert(spoken);
        dialog->DestroySequencer();
    }
    // The set folds repeats together, so the comparison fails for a dialog that never came up and
    // equally for one that does not belong.
    EXPECT_EQ(lines, (std::set<std::vector<std::string>>{{"aropen1", "aropen2"},
                                                         {"aropen3"},
                                                         {"aropen4", "aropen5"},
                                                         {"aropen4", "aropen5", "aropen6", "aropen7"}}));
}

TEST_F(DovavOzavTest, APressDuringTheDialogStopsItAndStartsPlay) {
    // The launch is set up by hand because StartAt comes back only after the intro has ended, too
    // late to press during the dialog.
    ShellOptions::developerStart = {Module::DovavOzav, 1, 11u};
    SceneManager::LoadScene(MainController::MAIN_SCENE);
    // Polled from the moment the scene loads, when the shell or its module may not exist yet,
    // hence the null checks. Waiting for a sounding line makes sure the press has something to
    // stop.
    ASSERT_TRUE(RunUntil([this] {
        MainController* s = MainController::Instance();
        auto* p = s ? dynamic_cast<DovavOzavController*>(s->ActiveModule()) : nullptr;
        return p && p->_isPlayingIntro && OneShots("aropen") > 0;
    }, 600));
    // The main sequence waits for the dialog, so it must still be at rest here and running after
    // the press.
    EXPECT_FALSE(puzzle()._mainEventSequencer->IsRunning());
    Input::InjectPointerDown({512, 384});
    RunFrames(1);
    Input::InjectPointerUp({512, 384});
    // One press has to clear the intro flag, the dialog's sequencer and its sound; any of them
    // left over would keep the intro half alive.
    EXPECT_FALSE(puzzle()._isPlayingIntro);
    EXPECT_FALSE(puzzle()._introSequencer);
    EXPECT_EQ(OneShots("aropen"), 0);
    EXPECT_TRUE(puzzle()._mainEventSequencer->IsRunning());
    ASSERT_TRUE(RunUntil([this] { return !shell().LoadingScreenShown(); }, 60));
    // A press once the dialog has ended starts nothing a second time.
    Input::InjectPointerDown({512, 384});
    RunFrames(1);
    Input::InjectPointerUp({512, 384});
    RunFrames(2);
    // Both would read 2 if the later press had started play again.
    EXPECT_EQ(logs().Count("Module DovavOzav ready"), 1);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_START), 1);
}

TEST_F(DovavOzavTest, ASmallPartyIsPlacedWholeAndNobodyWalksIn) {
    StartJourney(Module::DovavOzav, 0, Wumbelin::GenerateRandomSetFreeplay(2));
    DestinationGroup* intro = puzzle()._introDestinationGroup.get();
    EXPECT_EQ(intro->CountFilledSlots(), 2);
    for (int i = 0; i < 2; ++i) {
        MultipartBodyController* body = intro->GetControllerAtIndex(i);
        ASSERT_TRUE(body);
        // Checked without waiting for any walk: the two stand on their slots as soon as the
        // journey has started.
        EXPECT_NEAR(body->transform()->position().x, intro->GetSlotPosition(i).x, 1.0f);
    }
    ASSERT_TRUE(RunUntilInput());
}

// A deliverer that needs no walk to the machine has arrived all the same: the flow goes on.
TEST_F(DovavOzavTest, ADelivererAlreadyAtTheMachineCountsAsArrived) {
    ShellOptions::developerStart = {Module::DovavOzav, 0, 11u};
    SceneManager::LoadScene(MainController::MAIN_SCENE);
    // Waits for the screen and not for input, because by then the deliverer would have been called
    // already.
    WaitUntilShown();
    auto* next = dynamic_cast<WumbelinController*>(puzzle()._introDestinationGroup->GetLastWumbelinController());
    ASSERT_TRUE(next);
    // Stopped before it is moved, or a walk still running would carry it off the spot again.
    next->StopTweening();
    next->transform()->SetPosition(puzzle()._deliveryStartDestintionGroup->GetSlotPosition(0));
    ASSERT_TRUE(RunUntilInput());
    EXPECT_EQ(puzzle()._currentWumbelin.get(), next);
    // The intro's end is recorded on arrival, so this shows that the missing walk still counted as
    // one.
    EXPECT_EQ(CountRecords(WBNLogEventType::ANIMATION_END), 1);
}

// ---- Endings ----

struct EndCase {
    std::string name;
    bool journey;
    int ejections;          // failures that eject (the penalty limit set to 0), before the ending
    bool complete;          // then the trolls' wishes are delivered
    // Which way the puzzle is left once the ejections and the wish are done.
    enum Leave { Arrow, Map, Quit } leave;
    std::vector<std::string> keys;
    std::string reason, departing, leftBehind, ejected;
};

const std::vector<std::string> kExitKeys = {"reason", "numWumbelinsDeparting", "leftBehindCount", "ejectedCount"};
// The same four fields as above, but with the reason last. The keys are compared in order, so each
// kind of record needs its own list.
const std::vector<std::string> kQuitKeys = {"numWumbelinsDeparting", "leftBehindCount", "ejectedCount", "reason"};

class DovavOzavEndings : public DovavOzavTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DovavOzavEndings, TheLastRecordSaysHowThePuzzleEnded) {
    const EndCase& c = GetParam();
    // A journey brings a party of three, practice the full sixteen; the expected numbers below
    // rest on this.
    if (c.journey)
        StartJourney(Module::DovavOzav, 0, Wumbelin::GenerateRandomSetFreeplay(3));
    else
        StartPractice(Module::DovavOzav, 0, 11u);
    ASSERT_TRUE(RunUntilInput());
    // Set after play has begun and before any delivery, so that the first failure already ejects.
    puzzle()._triesBeforePenalty = 0;
    for (int i = 0; i < c.ejections; ++i) Deliver(DovavOzavEntree());
    if (c.complete) Deliver(wish(0));
    switch (c.leave) {
        case EndCase::Arrow:
            ASSERT_TRUE(hud().arrowEnabled());
            PressLeaveArrow();
            // After the arrow the party walks out first, so the record has to be waited for.
            ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) > 0; }, 600));
            break;
        case EndCase::Map: QuitToMap(); break;
        // Calls the quit logging directly, so the test program itself keeps running.
        case EndCase::Quit: shell().ActiveModule()->LogLocationQuit(true); break;
    }
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Keys(), c.keys);
    EXPECT_EQ(exits[0].Value("reason"), c.reason);
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), c.departing);
    EXPECT_EQ(exits[0].Value("leftBehindCount"), c.leftBehind);
    EXPECT_EQ(exits[0].Value("ejectedCount"), c.ejected);
}

// Departing, left behind and ejected add up to the party: 1 + 0 + 2 = 3 for the journey fed after
// two losses, 0 + 15 + 1 = 16 for quitting in mid-play. Going to the map after a finished practice
// still counts as success, while after a finished journey it is a quit that leaves the remaining
// two behind.
INSTANTIATE_TEST_SUITE_P(Endings, DovavOzavEndings, ::testing::Values(
    EndCase{"EveryoneFedNobodyLost", false, 0, true, EndCase::Arrow, kExitKeys, "SUCCESSFULLY_MOVED_ALL", "16", "0", "0"},
    EndCase{"FedAfterTwoWereLost", true, 2, true, EndCase::Arrow, kExitKeys, "SUCCESSFULLY_MOVED_SOME", "1", "0", "2"},
    EndCase{"EveryoneEjected", true, 3, false, EndCase::Arrow, kExitKeys, "ALL_EJECTED", "0", "0", "3"},
    EndCase{"PracticeOverThenTheMap", false, 0, true, EndCase::Map, kExitKeys, "SUCCESSFULLY_MOVED_ALL", "16", "0", "0"},
    EndCase{"JourneyOverThenTheMap", true, 1, true, EndCase::Map, kQuitKeys, "QUIT_TO_MAP", "0", "2", "1"},
    EndCase{"QuitWhilePlaying", false, 1, false, EndCase::Quit, kQuitKeys, "QUIT_GAME", "0", "15", "1"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DovavOzavTest, LeavingWalksEveryoneOutThenExitsOnceEvenWhenPressedAgain) {
    StartAt(0, 11u);
    Deliver(wish(0));
    PressLeaveArrow();
    EXPECT_TRUE(puzzle().hasClickedArrow);
    // Long enough for the party to have set off, yet too short for it to have left, so walkers are
    // expected and no record.
    RunSeconds(0.5);
    int walking = 0;
    for (auto& v : puzzle().Views())
        if (v && v->Walking()) ++walking;
    EXPECT_GT(walking, 0);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 0);
    // The second press does not wait for the walk: the exit is written at once.
    PressLeaveArrow();
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
    // Gives the interrupted walk time to end, which must not write a second exit.
    RunSeconds(4);
    EXPECT_EQ(CountRecords(WBNLogEventType::PUZZLE_EXIT), 1);
}

}  // namespace
