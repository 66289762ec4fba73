#pragma once
// The animator: a state machine of looks driven by named parameters, as scenes
// build them for drop targets ("blinking", "solid"), tiles ("hover", "rise"),
// the launch arrow ("Idle", "Highlight" triggers), the boulder ("FallValue",
// "LaunchValue", "Launch") and the turning platform.
//
// Parameters: bools, floats and triggers. A trigger stays set until a
// transition takes it, a listener consumes it (ConsumeTrigger) or it is reset.
//
// States. A state runs on game time (it stands still at time scale 0) and
// either holds (length <= 0), or ends after `length` seconds, or, when it is
// bound to a clip range (`clipLabel`), plays the object's ClipPlayer from the
// frame labelled L to the frame labelled L + "_end" (the clip's last frame
// when that label is missing) and ends when the range's last frame is
// entered. A looping state starts over instead of ending. Its timed events
// (time in seconds from the state's start, again on every loop) raise
// animationEvent with their names. When a state ends, stateEnded is raised;
// then the first of its at-end transitions whose conditions hold is taken,
// else its `next` state starts (none: the animator rests, not playing).
//
// Transitions are checked once per frame in the animation step (after
// Update and the routines, before the clips), so parameters set during the
// frame take effect in it: transitions from any state first, then those of
// the current state, in the order added; the first whose conditions all hold
// is taken, and the triggers it names are consumed. A transition from any
// state never re-enters the state it leads to.
//
//     anim->AddState("hidden");
//     AnimatorState& blink = anim->AddState("blink");
//     blink.clipLabel = "blink";  // the object's clip plays "blink" .. "blink_end"
//     blink.loop = true;
//     anim->AddTransition({Animator::kAnyState, "blink", {AnimatorCondition::If("blinking")}});
//     anim->AddTransition({Animator::kAnyState, "hidden", {AnimatorCondition::IfNot("blinking")}});
//     anim->SetBool("blinking", true);  // "blink" plays from this frame on
//
//     AnimatorState& turn = anim->AddState("rotate");  // a timed state with step events
//     turn.length = 2;
//     turn.AddEvent(0.5, "PlatformRotateUpdate").AddEvent(1.0, "PlatformRotateUpdate");
//
// isPlaying: a state runs that ends or loops (timed or bound to a clip range);
// a holding state and the rest are not playing. A state whose clip range
// cannot be found (no clip on the object, or the label missing) is reported
// and runs as a timed state of its length.
#include <map>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn::platform {

class ClipPlayer;
class MovieClip;

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Trigger };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;

    static AnimatorCondition If(std::string bool_) { return {std::move(bool_), Mode::If, 0}; }
    static AnimatorCondition IfNot(std::string bool_) { return {std::move(bool_), Mode::IfNot, 0}; }
    static AnimatorCondition Greater(std::string f, float t) { return {std::move(f), Mode::Greater, t}; }
    static AnimatorCondition Less(std::string f, float t) { return {std::move(f), Mode::Less, t}; }
    static AnimatorCondition Trigger(std::string trigger) { return {std::move(trigger), Mode::Trigger, 0}; }
};

struct AnimatorTransition {
    std::string from;  // a state, or Animator::kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; none: always
    bool atEnd = false;  // taken only when `from` ends (then before its `next`)
};

struct AnimatorState {
    struct TimedEvent {
        double time = 0;  // seconds from the state's start
        std::string name;
    };
    double length = 0;      // seconds; <= 0 holds (a clip range sets its own length)
    bool loop = false;      // starts over instead of ending
    std::string next;       // the state after it ends; none: rest
    std::string clipLabel;  // bound clip range on the object's ClipPlayer; none: timed
    std::vector<TimedEvent> events;

    AnimatorState& AddEvent(double time, std::string name) {
        events.push_back({time, std::move(name)});
        return *this;
    }
};

class Animator : public Component {
public:
    static constexpr const char* kAnyState = "*";

    Animator();
    ~Animator() override;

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

    // Adds a state (or replaces one of that name) and returns it to be filled in.
    AnimatorState& AddState(const std::string& name);
    // A timed state: length <= 0 holds it until another starts.
    void DefineState(const std::string& name, double length, const std::string& next = "");
    void AddTransition(AnimatorTransition transition);

    // Starts a state now (defined or not: an undefined one holds); the current one ends
    // without stateEnded.
    void Play(const std::string& state);
    const std::string& currentState() const { return state_; }
    double stateTime() const { return stateTime_; }
    bool isPlaying() const;

    // A state began (its name).
    Event<const std::string&> stateEntered;
    // A state ran its length or its clip range (its name).
    Event<const std::string&> stateEnded;
    // A timed event of a state, or one a scene raises (its name).
    Event<const std::string&> animationEvent;
    void RaiseEvent(const std::string& name) { animationEvent.Raise(name); }

    void OnDestroy() override;

    // The animation step (the engine calls it).
    void Step(double dt);

private:
    void Enter(const std::string& state, double carried);
    void Leave();
    void RunTime();
    void End(double carried);
    void OnRangeEnd();
    void FireEvents();
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransitions(bool atEnd, double carried);
    bool BindClip(const AnimatorState& s);
    AnimatorState* Current();

    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string state_;
    AnimatorState* current_ = nullptr;  // state_'s entry while currentFound_ (map entries stay put)
    bool currentFound_ = false;
    double stateTime_ = 0;
    size_t nextEvent_ = 0;
    unsigned long long entry_ = 0;  // counts state entries: a clip script of an old entry does nothing
    // The clip range the current state plays.
    bool bound_ = false;
    bool pendingEnd_ = false;  // a one-frame range: it has played once it shows
    Ref<ClipPlayer> player_;
    MovieClip* clip_ = nullptr;
    unsigned long long endScript_ = 0;
    int rangeStart_ = 0;
};

}  // namespace wbn::platform
