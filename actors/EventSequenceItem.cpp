/*
 * Carries one sequence step from its start to its report. A kind's Execute calls Begin, does its
 * work and ends in Complete, either at once or later from a coroutine or a ContinueExecution call.
 * Complete sets the done flag, runs the callback list and only then destroys the step's object, so
 * whoever queued the step hears of its end while it still exists.
 */
#include "actors/EventSequenceItem.h"

#include <algorithm>

#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;

GameObject* EventSequenceItem::MakeStepObject(const char* name) {
    GameObject* root = ModuleControllerBase::SceneRootObject.get();
    return GameObject::Create(name, root ? root->transform() : nullptr);
}

SequenceCallbackId EventSequenceItem::SetCallback(SequenceAction callbackOnComplete) {
    // Counting up before use makes the first id 1, so 0 is not handed out and the id of a removed
    // callback does not come back.
    const SequenceCallbackId id = ++nextId_;
    callbacks.push_back({id, std::move(callbackOnComplete)});
    return id;
}

void EventSequenceItem::RemoveCallback(SequenceCallbackId callbackToRemove) {
    auto it = std::find_if(callbacks.begin(), callbacks.end(), [&](const Callback& c) { return c.id == callbackToRemove; });
    if (it != callbacks.end()) callbacks.erase(it);
}

void EventSequenceItem::DoCallbacks() {
    // A callback may register more; they run too, after those before them.
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        // The copy keeps the running function alive when its own call registers another callback
        // and the vector moves its storage, or clears the list.
        SequenceAction action = callbacks[i].action;
        if (action) action();
    }
}

void EventSequenceItem::Begin() {
    started_ = true;
    startedAt_ = Time::time;
    Print();
}

void EventSequenceItem::Complete() {
    if (done_) {
        Log::Warning(std::string("The sequence step \"") + gameObject()->name + "\" (" + KindName() +
                     ") reported done twice; the second report is ignored");
        return;
    }
    // Set before the callbacks run, so a callback that reports this step again meets the check
    // above instead of running the list a second time.
    done_ = true;
    started_ = true;
    DoCallbacks();
    Destroy(gameObject());
}

EventSequence_Action* EventSequence_Action::GetNewAction() { return MakeStep<EventSequence_Action>("EventSequence_Action"); }

void EventSequence_Action::Execute() {
    Begin();
    if (actionToExecute) actionToExecute();
    if (autoContinue) Complete();
}

EventSequence_MultiAction* EventSequence_MultiAction::GetNewMultiAction() {
    return MakeStep<EventSequence_MultiAction>("EventSequence_MultiAction");
}

void EventSequence_MultiAction::Execute() {
    Begin();
    for (std::size_t i = 0; i < actionsToExecute.size(); ++i) {
        // Copied, and walked by index, because an action may call AddAction and make the vector
        // move its storage.
        SequenceAction action = actionsToExecute[i];
        if (action) action();
    }
    Complete();
}

EventSequence_PauseUntilEvent* EventSequence_PauseUntilEvent::GetNewPauseEvent() {
    return MakeStep<EventSequence_PauseUntilEvent>("EventSequence_PauseUntilEvent");
}

void EventSequence_PauseUntilEvent::Execute() { Begin(); }

EventSequence_SetObjectActive* EventSequence_SetObjectActive::GetNewSetObjectActive() {
    return MakeStep<EventSequence_SetObjectActive>("EventSequence_SetObjectActive");
}

void EventSequence_SetObjectActive::Execute() {
    Begin();
    if (auto* go = objectToControl.get())
        go->SetActive(isActive);
    else
        Log::Warning("The show-or-hide step \"" + gameObject()->name + "\" has no object to show or hide");
    // Reported even when there was no object, so that a missing one does not hold the queue.
    Complete();
}

EventSequence_TimeDelay* EventSequence_TimeDelay::GetNewTimeDelay() {
    return MakeStep<EventSequence_TimeDelay>("EventSequence_TimeDelay");
}

void EventSequence_TimeDelay::Execute() {
    Begin();
    StartCoroutine("DoTiming", DoTiming());
}

Routine EventSequence_TimeDelay::DoTiming() {
    co_await Seconds(delay);
    Complete();
}

}  // namespace wbn
