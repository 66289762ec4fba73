#pragma once
// Runs scripted scenes as a queue of steps (EventSequenceItem.h) strictly one
// after another: a step starts only when the one before it has reported done,
// and synchronously inside that report, so a run of steps that finish at once
// all run within one call. Steps appended while the queue runs wait their turn;
// a sequencer that ran empty can be filled and started again. There is no
// completion event for a whole sequence: callers append a last action step.
//
// Queued steps are children of the sequencer's object, which is a child of the
// module's root object; destroying the sequencer destroys its steps.
//
// A step that has not reported done after its stall time (its delay and a little
// more for a time delay, a minute for the others) gets one warning naming the
// sequence and the step, and so does a queued step whose object has gone; the
// queue goes on waiting, for a pause may rightly be long.
#include <vector>

#include "actors/EventSequenceItem.h"

namespace wbn {

class EventSequencer : public platform::Component {
public:
    static EventSequencer* GetNewSequencer();

    void Update() override;

    // Registers the completion handler on the step, moves it under this sequencer and appends it.
    void AddDataToQueue(EventSequenceItem* data);
    void AddDataAndStart(EventSequenceItem* data);
    // Executes the first step unless the queue is empty or already running.
    void StartQueue();
    // Moves every step of the other sequencer, in order, to the end of this queue (their callbacks
    // are cleared first), then destroys the other sequencer's object.
    void AddSequenceToSequencer(EventSequencer* sequencer);
    // A step has reported done: drop the head, run the next or stop.
    void CallbackOnComplete();
    void DestroySequencer();

    bool IsRunning() const { return _isRunning; }
    int Count() const { return static_cast<int>(sequenceItems.size()); }
    EventSequenceItem* Head() const { return sequenceItems.empty() ? nullptr : sequenceItems.front().get(); }

private:
    void ExecuteHead();
    void WarnIfStalled();

    std::vector<platform::Ref<EventSequenceItem>> sequenceItems;
    bool _isRunning = false;
    platform::Ref<EventSequenceItem> warnedFor_;  // the head step already warned about
    bool warnedGone_ = false;
};

}  // namespace wbn
