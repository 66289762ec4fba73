// The event sequencer: steps one after another, the kinds of step, merging queues, stall warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/EventSequencer.h"
#include "platform/object/Time.h"
#include "shell/ModuleControllerBase.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using namespace platform;

// Fills sequencers with steps, starts them and records which actions ran and in which frame. A
// step is queued, becomes the head, is executed and reports done, and that report moves the queue
// on to the next step, often within the same call. Steps and sequencers are created under the
// module's root object, so SetUp has to provide one before a test makes any. Steps that wait are
// released by calling ContinueExecution on them.
class EventSequencerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene("Module", [](Scene&) { ModuleControllerBase::SceneRootObject = GameObject::Create("ModuleRoot"); });
    }
    void TearDown() override {
        // The root is a static pointer, so it is cleared before the engine is torn down and does
        // not carry over into the next test.
        ModuleControllerBase::SceneRootObject = nullptr;
        EngineTest::TearDown();
    }
    // Makes a step that records its name and the frame in which it runs, as in "a@12"; the frame
    // is read at execution, not here. With autoContinue false the step stays at the head after its
    // action until it is told to continue.
    EventSequence_Action* Note(const std::string& what, bool autoContinue = true) {
        auto* a = EventSequence_Action::GetNewAction();
        a->actionToExecute = [this, what] { seen.push_back(what + "@" + std::to_string(Time::frameCount)); };
        a->autoContinue = autoContinue;
        return a;
    }
    EventSequence_TimeDelay* Delay(float seconds) {
        auto* d = EventSequence_TimeDelay::GetNewTimeDelay();
        d->delay = seconds;
        return d;
    }
    std::vector<std::string> seen;
};

TEST_F(EventSequencerTest, StartingAnEmptyOrARunningQueueChangesNothing) {
    auto* seq = EventSequencer::GetNewSequencer();
    // With nothing queued the call returns without marking the sequencer as running.
    seq->StartQueue();
    EXPECT_FALSE(seq->IsRunning());
    auto* pause = EventSequence_PauseUntilEvent::GetNewPauseEvent();
    seq->AddDataToQueue(pause);
    seq->AddDataToQueue(Note("after"));
    EXPECT_FALSE(seq->IsRunning());  // queuing starts nothing
    seq->StartQueue();
    // A second start neither executes the head again nor moves past it.
    seq->StartQueue();
    EXPECT_TRUE(seq->IsRunning());
    EXPECT_EQ(seq->Head(), pause);
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventSequencerTest, StepsThatFinishAtOnceAllRunWithinTheStartAndTheQueueEndsIdle) {
    auto* seq = EventSequencer::GetNewSequencer();
    for (const char* s : {"a", "b", "c"}) seq->AddDataToQueue(Note(s));
    const auto frame = std::to_string(Time::frameCount);
    seq->StartQueue();
    // All three carry the frame number read before the start: the queue runs through inside
    // StartQueue, with no frame in between.
    EXPECT_EQ(seen, (std::vector<std::string>{"a@" + frame, "b@" + frame, "c@" + frame}));
    EXPECT_FALSE(seq->IsRunning());
    EXPECT_EQ(seq->Count(), 0);
    // It can be filled and started again.
    seq->AddDataAndStart(Note("d"));
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(EventSequencerTest, MixedStepsEndInTheirOrderEachWaitingForTheOneBefore) {
    auto* seq = EventSequencer::GetNewSequencer();
    auto* shown = GameObject::Create("Sign");
    auto* show = EventSequence_SetObjectActive::GetNewSetObjectActive();
    show->objectToControl = shown;
    show->isActive = false;
    auto* multi = EventSequence_MultiAction::GetNewMultiAction();
    multi->AddAction([&] { seen.push_back("multi1"); });
    multi->AddAction([&] {
        seen.push_back("multi2");
        // The action list grows while it is being run, and the new action is still taken up in the
        // same pass.
        multi->AddAction([&] { seen.push_back("multi3, added while running"); });
    });
    auto* pause = EventSequence_PauseUntilEvent::GetNewPauseEvent();
    auto* held = Note("held", false);
    seq->AddDataToQueue(show);
    seq->AddDataToQueue(multi);
    seq->AddDataToQueue(Delay(0.5f));
    seq->AddDataToQueue(Note("after delay"));
    seq->AddDataToQueue(pause);
    seq->AddDataToQueue(held);
    seq->AddDataToQueue(Delay(0));
    seq->AddDataToQueue(Note("end"));
    const double t0 = Time::time;
    seq->StartQueue();
    EXPECT_FALSE(shown->activeSelf());
    // Hiding the sign and all the multi actions finish inside StartQueue; the queue then stands at
    // the half-second delay.
    EXPECT_EQ(seen, (std::vector<std::string>{"multi1", "multi2", "multi3, added while running"}));
    // The pause can only become the head after the delay has ended and the noted step behind it
    // has run.
    ASSERT_TRUE(RunUntil([&] { return seq->Head() == pause; }));
    // The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(Time::time - t0, 0.5 - 1e-6);
    RunSeconds(1);
    EXPECT_EQ(seq->Head(), pause);  // a pause waits for its continue
    pause->ContinueExecution();
    EXPECT_EQ(seq->Head(), held);  // the action ran but waits too
    const auto frame = Time::frameCount;
    held->ContinueExecution();
    EXPECT_TRUE(seq->IsRunning());  // a delay of 0 still ends in a later frame
    ASSERT_TRUE(RunUntil([&] { return !seq->IsRunning(); }));
    EXPECT_GT(Time::frameCount, frame);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[3].substr(0, 11), "after delay");
    // The held action ran when the pause was released, not when it was itself told to continue. No
    // frame passed between the two, so both have the same number.
    EXPECT_EQ(seen[4], "held@" + std::to_string(frame));
    EXPECT_EQ(seen[5].substr(0, 3), "end");
}

TEST_F(EventSequencerTest, AStepAddedWhileTheQueueRunsWaitsItsTurnAndNoneIsSkipped) {
    auto* seq = EventSequencer::GetNewSequencer();
    auto* first = EventSequence_PauseUntilEvent::GetNewPauseEvent();
    auto* second = EventSequence_PauseUntilEvent::GetNewPauseEvent();
    seq->AddDataAndStart(first);
    // On a running queue this call only appends; the head stays the first pause.
    seq->AddDataAndStart(second);
    seq->AddDataAndStart(Note("third"));
    EXPECT_EQ(seq->Head(), first);
    first->ContinueExecution();
    EXPECT_EQ(seq->Head(), second);
    EXPECT_TRUE(seen.empty());
    second->ContinueExecution();
    // The third step ran inside the second pause's continue.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seq->IsRunning());
}

TEST_F(EventSequencerTest, CallbacksRegisteredBeforeTheSequencersRunBeforeTheNextStepAndLaterOnesAfterTheChain) {
    auto* seq = EventSequencer::GetNewSequencer();
    auto* step = EventSequence_Action::GetNewAction();
    // SetCallback adds to the step's callbacks and does not replace them, and they run in order of
    // registration. AddDataToQueue registers the sequencer's own in between, and that one runs the
    // whole rest of the queue before it returns, which gives "before", "next", "after".
    step->SetCallback([&] { seen.push_back("before"); });
    seq->AddDataToQueue(step);
    step->SetCallback([&] { seen.push_back("after"); });
    auto* next = EventSequence_Action::GetNewAction();
    next->actionToExecute = [&] { seen.push_back("next"); };
    seq->AddDataToQueue(next);
    seq->StartQueue();
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "next", "after"}));
}

TEST_F(EventSequencerTest, AMergedSequenceKeepsOnlyTheReceiversCompletionAndItsObjectGoes) {
    auto* main = EventSequencer::GetNewSequencer();
    auto* other = EventSequencer::GetNewSequencer();
    auto* a = Note("a");
    auto* b = Note("b");
    a->SetCallback([&] { seen.push_back("a's own callback"); });
    other->AddDataToQueue(a);
    other->AddDataToQueue(b);
    main->AddDataToQueue(Note("main"));
    // Moves the other queue's steps to the end of this one, under this sequencer's object, so they
    // survive when the other object is destroyed. Their earlier callbacks are dropped in favour of
    // this sequencer's.
    main->AddSequenceToSequencer(other);
    EXPECT_EQ(main->Count(), 3);
    EXPECT_EQ(a->transform()->parent(), main->transform());
    Ref<GameObject> otherObject = other->gameObject();
    RunFrames(1);
    EXPECT_FALSE(otherObject);
    main->StartQueue();
    // Three entries only: "a's own callback" would have been a fourth.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].substr(0, 1), "a");
    EXPECT_EQ(seen[2].substr(0, 1), "b");
    EXPECT_FALSE(main->IsRunning());
}

TEST_F(EventSequencerTest, StepsLiveUnderTheModuleAndGoWithTheirSequencer) {
    auto* seq = EventSequencer::GetNewSequencer();
    auto* pause = EventSequence_PauseUntilEvent::GetNewPauseEvent();
    EXPECT_EQ(pause->gameObject()->name, "EventSequence_PauseUntilEvent");
    EXPECT_EQ(pause->transform()->parent(), ModuleControllerBase::SceneRootObject->transform());
    EXPECT_EQ(seq->transform()->parent(), ModuleControllerBase::SceneRootObject->transform());
    seq->AddDataAndStart(pause);
    Ref<EventSequence_PauseUntilEvent> held(pause);
    // The pause is still the head and unfinished, but it belongs to the sequencer by now and goes
    // with it.
    seq->DestroySequencer();
    RunFrames(1);
    EXPECT_FALSE(held);
}

TEST_F(EventSequencerTest, AFinishedStepsObjectGoesAtTheEndOfTheFrame) {
    auto* step = Note("alone");
    Ref<GameObject> object = step->gameObject();
    step->Execute();  // run outside any queue
    // Removal waits for the end of the frame, so the step's object still exists when Execute
    // returns.
    EXPECT_TRUE(object);
    RunFrames(1);
    EXPECT_FALSE(object);
}

TEST_F(EventSequencerTest, ASecondContinueIsIgnoredAndDoesNotSkipTheNextStep) {
    auto* seq = EventSequencer::GetNewSequencer();
    auto* pause = EventSequence_PauseUntilEvent::GetNewPauseEvent();
    auto* next = EventSequence_PauseUntilEvent::GetNewPauseEvent();
    seq->AddDataToQueue(pause);
    seq->AddDataToQueue(next);
    seq->AddDataToQueue(Note("last"));
    seq->StartQueue();
    pause->ContinueExecution();
    // By now the pause's turn is over and the next step is the head. A late report must not be
    // counted as that step's, so it only logs a warning.
    pause->ContinueExecution();
    EXPECT_EQ(seq->Head(), next);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(logs().Contains(LogType::Warning, "reported done twice"));
}

TEST_F(EventSequencerTest, ADelayThatCanNeverEndIsReportedAfterABoundedWait) {
    auto* seq = EventSequencer::GetNewSequencer();
    seq->gameObject()->name = "Troll Intro";
    auto* delay = Delay(1);
    delay->gameObject()->name = "Wait For Troll";
    seq->AddDataAndStart(delay);
    // The step remains the head but can no longer report done, which is the stall the sequencer
    // has to notice.
    delay->gameObject()->SetActive(false);  // its routine ends with it
    // The wait allowed is the step's own delay plus the grace time. This stops half a second short
    // of it, and the next run goes half a second past it, where the warning gives 6 s for a delay
    // of 1.
    RunSeconds(1 + EventSequence_TimeDelay::kStallGraceSeconds - 0.5);
    EXPECT_FALSE(logs().Contains(LogType::Warning, "has waited"));
    RunSeconds(1);
    EXPECT_TRUE(logs().Contains(LogType::Warning,
                                "The sequence \"Troll Intro\" has waited 6 s on its step \"Wait For Troll\" "
                                "(EventSequence_TimeDelay), which has not reported done"))
        << logs().Dump();
    RunSeconds(10);
    EXPECT_EQ(logs().Count("has waited"), 1);  // once per step
    // The warning only reports: the sequencer neither skips the stuck step nor stops.
    EXPECT_TRUE(seq->IsRunning());
}

TEST_F(EventSequencerTest, APauseIsOnlyReportedAfterAMinute) {
    auto* seq = EventSequencer::GetNewSequencer();
    seq->AddDataAndStart(EventSequence_PauseUntilEvent::GetNewPauseEvent());
    // A pause has no length of its own to add a grace to, so the default limit applies. The test
    // looks one second before it and one second after.
    RunSeconds(EventSequenceItem::kDefaultStallSeconds - 1);
    EXPECT_FALSE(logs().Contains("has waited"));
    RunSeconds(2);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "(EventSequence_PauseUntilEvent), which has not reported done"));
}

TEST_F(EventSequencerTest, AQueuedStepWhoseObjectWentIsSkipped) {
    auto* seq = EventSequencer::GetNewSequencer();
    auto* pause = EventSequence_PauseUntilEvent::GetNewPauseEvent();
    auto* doomed = Note("doomed");
    seq->AddDataToQueue(pause);
    seq->AddDataToQueue(doomed);
    seq->AddDataToQueue(Note("survivor"));
    seq->StartQueue();
    // The doomed step is queued but not yet the head. The frame below lets its object really go
    // before the queue gets to it.
    Destroy(doomed->gameObject());
    RunFrames(1);
    pause->ContinueExecution();
    // Releasing the pause passes over the lost step and runs the survivor in the same call, so one
    // gap does not block the rest of the queue.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].substr(0, 8), "survivor");
    EXPECT_TRUE(logs().Contains(LogType::Warning, "lost a queued step before it ran"));
}

}  // namespace
}  // namespace wbn
