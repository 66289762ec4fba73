#pragma once
// Small makers of event-sequence steps the Dovav Ozav controller and trolls
// share: a named action, and a pause together with the callback that ends it.
#include <functional>
#include <string>
#include <utility>

#include "actors/EventSequenceItem.h"

namespace wbn {

// An action step named for the log; with autoContinue false it is done at ContinueExecution.
inline EventSequence_Action* NamedAction(const std::string& name, SequenceAction action, bool autoContinue = true) {
    auto* step = EventSequence_Action::GetNewAction();
    step->gameObject()->name = name;
    step->actionToExecute = std::move(action);
    step->autoContinue = autoContinue;
    return step;
}

// A pause step and the callback that ends it (once, and only while the step exists).
inline std::pair<EventSequence_PauseUntilEvent*, std::function<void()>> PauseWithRelease(const std::string& name) {
    auto* pause = EventSequence_PauseUntilEvent::GetNewPauseEvent();
    pause->gameObject()->name = name;
    platform::Ref<EventSequence_PauseUntilEvent> ref(pause);
    return {pause, [ref] {
                if (ref && !ref->IsDone()) ref->ContinueExecution();
            }};
}

}  // namespace wbn
