#pragma once
// An animator-like state holder: named bool, float and trigger parameters with
// change hooks, and timed states that report their end. The scene builder
// gives each object its looks by listening (a drop target's "blinking" and
// "solid", a tile's "hover", a boulder's "Launch" trigger and its end event).
//
// A trigger stays set until a listener consumes it (ConsumeTrigger) or it is
// reset. States run on game time (they stand still at time scale 0); when a
// state's length has passed, stateEnded is raised with its name, then the
// state's next state (if any) starts.
#include <map>
#include <string>

#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn::platform {

class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // True (and the trigger cleared) when it was set.
    bool ConsumeTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // A parameter was set to a new value, or a trigger was set (its name).
    Event<const std::string&> parameterChanged;

    // Timed states. length <= 0 holds the state until another starts.
    void DefineState(const std::string& name, double length, const std::string& next = "");
    // Starts a state (defined or not: an undefined one holds); the current one ends without event.
    void Play(const std::string& state);
    const std::string& currentState() const { return state_; }
    double stateTime() const { return stateTime_; }
    // A timed state ran its length (its name).
    Event<const std::string&> stateEnded;
    // Named events a scene raises from a state (clip events that call an operation).
    Event<const std::string&> animationEvent;
    void RaiseEvent(const std::string& name) { animationEvent.Raise(name); }

    void Update() override;

private:
    struct StateDef {
        double length = 0;
        std::string next;
    };
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, StateDef> states_;
    std::string state_;
    double stateTime_ = 0;
};

}  // namespace wbn::platform
