/*
 * Drives a queue of steps by letting the report of one start the next. AddDataToQueue hangs
 * CallbackOnComplete on a step, StartQueue executes the front one, and its report removes it and
 * executes the one behind it until the list is empty. The front entry stays in the list while it
 * runs, and _isRunning keeps a second StartQueue from executing it again.
 */
#include "actors/EventSequencer.h"

#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;

EventSequencer* EventSequencer::GetNewSequencer() {
    GameObject* root = ModuleControllerBase::SceneRootObject.get();
    return GameObject::Create("EventSequencer", root ? root->transform() : nullptr)->AddComponent<EventSequencer>();
}

void EventSequencer::AddDataToQueue(EventSequenceItem* data) {
    if (!data) {
        Log::Warning("The sequence \"" + gameObject()->name + "\" was given no step to queue");
        return;
    }
    Ref<EventSequencer> self(this);
    data->SetCallback([self] {
        if (self) self->CallbackOnComplete();
    });
    data->transform()->SetParent(transform());
    sequenceItems.emplace_back(data);
}

void EventSequencer::AddDataAndStart(EventSequenceItem* data) {
    AddDataToQueue(data);
    StartQueue();
}

void EventSequencer::StartQueue() {
    if (sequenceItems.empty() || _isRunning) return;
    _isRunning = true;
    ExecuteHead();
}

void EventSequencer::AddSequenceToSequencer(EventSequencer* sequencer) {
    // Joining a queue to itself would append to the vector being walked and then destroy this
    // object.
    if (!sequencer || sequencer == this) return;
    for (auto& step : sequencer->sequenceItems) {
        if (auto* item = step.get()) {
            // Without this the step would also report to its old sequencer; callbacks set by other
            // code go as well.
            item->ClearCallback();
            AddDataToQueue(item);
        }
    }
    sequencer->sequenceItems.clear();
    // The steps were moved under this object above, so they do not go down with their old parent.
    Destroy(sequencer->gameObject());
}

void EventSequencer::CallbackOnComplete() {
    if (!sequenceItems.empty() && _isRunning) sequenceItems.erase(sequenceItems.begin());
    if (!sequenceItems.empty())
        ExecuteHead();
    else
        _isRunning = false;
}

void EventSequencer::ExecuteHead() {
    // A step whose object has gone can never report; it is dropped so that the queue goes on.
    while (!sequenceItems.empty() && !sequenceItems.front()) {
        Log::Warning("The sequence \"" + gameObject()->name + "\" lost a queued step before it ran; it is skipped");
        sequenceItems.erase(sequenceItems.begin());
    }
    if (sequenceItems.empty()) {
        _isRunning = false;
        return;
    }
    // A step that finishes at once comes back through CallbackOnComplete before this call returns,
    // so the front entry may then be another step or gone. Code added after this line must not
    // rely on it.
    sequenceItems.front()->Execute();
}

void EventSequencer::DestroySequencer() {
    // Emptied first, so that a late report finds no step to execute.
    sequenceItems.clear();
    _isRunning = false;
    Destroy(gameObject());
}

void EventSequencer::Update() { WarnIfStalled(); }

void EventSequencer::WarnIfStalled() {
    if (!_isRunning || sequenceItems.empty()) return;
    EventSequenceItem* head = sequenceItems.front().get();
    if (!head) {
        if (!warnedGone_)
            Log::Warning("The sequence \"" + gameObject()->name +
                         "\" waits on a step whose object has gone; that step can never report done");
        warnedGone_ = true;
        return;
    }
    warnedGone_ = false;
    if (warnedFor_ == head || !head->HasStarted() || head->IsDone()) return;
    const double waited = Time::time - head->StartedAt();
    // A delay step of 3 s is allowed 8 s; at 8.4 s the warning goes out and says 8 s, and
    // warnedFor_ then keeps it from repeating in the next frame.
    if (waited <= head->StallAfterSeconds()) return;
    warnedFor_ = head;
    Log::Warning("The sequence \"" + gameObject()->name + "\" has waited " + std::to_string(static_cast<int>(waited)) +
                 " s on its step \"" + head->gameObject()->name + "\" (" + head->KindName() +
                 "), which has not reported done");
}

}  // namespace wbn
