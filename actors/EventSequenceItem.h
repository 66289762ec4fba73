#pragma once
// The steps of an event sequence (see EventSequencer.h). A step is a small
// component on a scene object of its own. Running it (`Execute`) does its work;
// it reports done by running its completion callbacks in the order they were
// registered and then destroying its own object (at the end of the frame).
//
// Kinds: run an action, run several actions, pause until continued, show or hide
// an object, wait a time (and, in EventSequence_PlayMovieClipRange.h, play a clip
// range). Each is made by its factory under the active module's root object, so
// it disappears with the module.
//
// A step reports done once: a second report (a second ContinueExecution, say)
// is ignored with a warning, so that it cannot make its sequencer skip the step
// after it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Object.h"

namespace wbn {

using SequenceAction = std::function<void()>;
using SequenceCallbackId = std::uint64_t;

class EventSequenceItem : public platform::Component {
public:
    // Runs the step. Kinds override it and report done through Complete().
    virtual void Execute() { Complete(); }
    // Diagnostic hook, called first by every kind's Execute; it does nothing.
    virtual void Print() {}
    // Game time a running step may take before its sequencer warns that it has stalled.
    virtual double StallAfterSeconds() const { return kDefaultStallSeconds; }
    // The step's kind, for log lines ("EventSequence_TimeDelay").
    virtual const char* KindName() const = 0;

    // Appends a completion callback (the same action may stand twice and then runs twice); the id
    // removes it again.
    SequenceCallbackId SetCallback(SequenceAction callbackOnComplete);
    void RemoveCallback(SequenceCallbackId callbackToRemove);
    void ClearCallback() { callbacks.clear(); }
    // Runs the callbacks in order, skipping empty ones.
    void DoCallbacks();

    bool HasStarted() const { return started_; }
    bool IsDone() const { return done_; }
    // Game time at which it began to run.
    double StartedAt() const { return startedAt_; }

    static constexpr double kDefaultStallSeconds = 60;

protected:
    // Marks the step running; kinds call it first in Execute.
    void Begin();
    // The report: callbacks in order, then the step's object goes.
    void Complete();

    // Makes a step object named after its kind under the module's root object.
    template <typename T>
    static T* MakeStep(const char* name) {
        return MakeStepObject(name)->AddComponent<T>();
    }

private:
    static platform::GameObject* MakeStepObject(const char* name);

    struct Callback {
        SequenceCallbackId id;
        SequenceAction action;
    };
    std::vector<Callback> callbacks;
    SequenceCallbackId nextId_ = 0;
    bool started_ = false;
    bool done_ = false;
    double startedAt_ = 0;
};

// Runs `actionToExecute`; done at once with autoContinue, else at ContinueExecution.
class EventSequence_Action : public EventSequenceItem {
public:
    SequenceAction actionToExecute;
    bool autoContinue = true;

    static EventSequence_Action* GetNewAction();
    void Execute() override;
    void ContinueExecution() { Complete(); }
    const char* KindName() const override { return "EventSequence_Action"; }
};

// Runs every action in list order (also those appended meanwhile), then is done.
class EventSequence_MultiAction : public EventSequenceItem {
public:
    std::vector<SequenceAction> actionsToExecute;

    static EventSequence_MultiAction* GetNewMultiAction();
    void AddAction(SequenceAction action) { actionsToExecute.push_back(std::move(action)); }
    void Execute() override;
    const char* KindName() const override { return "EventSequence_MultiAction"; }
};

// Does nothing until ContinueExecution.
class EventSequence_PauseUntilEvent : public EventSequenceItem {
public:
    static EventSequence_PauseUntilEvent* GetNewPauseEvent();
    void Execute() override;
    void ContinueExecution() { Complete(); }
    const char* KindName() const override { return "EventSequence_PauseUntilEvent"; }
};

// Shows (isActive) or hides an object, then is done.
class EventSequence_SetObjectActive : public EventSequenceItem {
public:
    platform::Ref<platform::GameObject> objectToControl;
    bool isActive = false;

    static EventSequence_SetObjectActive* GetNewSetObjectActive();
    void Execute() override;
    const char* KindName() const override { return "EventSequence_SetObjectActive"; }
};

// Done when `delay` seconds of game time have passed (in a later frame, even for 0).
class EventSequence_TimeDelay : public EventSequenceItem {
public:
    float delay = 0;

    static EventSequence_TimeDelay* GetNewTimeDelay();
    void Execute() override;
    double StallAfterSeconds() const override { return delay + kStallGraceSeconds; }
    const char* KindName() const override { return "EventSequence_TimeDelay"; }

    static constexpr double kStallGraceSeconds = 5;

private:
    platform::Routine DoTiming();
};

}  // namespace wbn
