/*
 * Steps each live animator once per animation phase: time first, with the events and endings it
 * brings, then the transitions checked each frame. Every start of a state goes through Enter,
 * which drops the old clip binding, resets the clock and counts the entry. Listeners and clip
 * scripts can start another state in the middle of a call, so methods keep the entry count they
 * began with and give up when it has moved. A timed state ends from RunTime, a clip range from a
 * script on its last frame, and both finish in End.
 */
#include "platform/draw/Animator.h"

#include <algorithm>
#include <exception>

#include "platform/clips/ClipPlayer.h"
#include "platform/object/EngineLocal.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"

namespace wbn::platform {

namespace {

// Slack in seconds, so that a time built up from many small steps still reaches an event or length
// it falls short of by rounding.
constexpr double kEpsilon = 1e-9;

// The live animators of one engine, stepped in its animation step before the clips.
struct AnimatorSystem {
    Engine* engine = nullptr;
    std::vector<Animator*> animators;
    bool holes = false;

    void Install(Engine& e, const std::shared_ptr<AnimatorSystem>& self) {
        e.AddSystem(FramePhase::Animation, [self] { self->Tick(); }, -10);
    }

    void Tick() {
        const double dt = Time::deltaTime;
        const size_t n = animators.size();  // animators made while this runs start with the next step
        // Goes by index because a step may create animators and so move the vector's storage;
        // slots emptied by the destructor are null until the loop is over.
        for (size_t i = 0; i < n; ++i) {
            Animator* a = animators[i];
            if (!a || !a->isActiveAndEnabled()) continue;
            try {
                a->Step(dt);
            } catch (const std::exception& ex) {
                Log::Exception("Exception in the animator of " + a->gameObject()->name + ": " + ex.what());
            }
        }
        if (holes) {
            animators.erase(std::remove(animators.begin(), animators.end(), nullptr), animators.end());
            holes = false;
        }
    }
};

}  // namespace

Animator::Animator() {
    if (auto* s = EngineLocal<AnimatorSystem>::Get()) s->animators.push_back(this);
}

Animator::~Animator() {
    Leave();
    if (auto* s = EngineLocal<AnimatorSystem>::Peek()) {
        auto it = std::find(s->animators.begin(), s->animators.end(), this);
        // The slot is emptied, not erased, since Tick may be walking the list and erasing would
        // shift the animators it has yet to step.
        if (it != s->animators.end()) {
            *it = nullptr;
            s->holes = true;
        }
    }
}

void Animator::OnDestroy() { Leave(); }

// ---- Parameters ----

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    // A name not seen before raises the event even when set to false, since it now exists as a
    // parameter.
    if (it != bools_.end() && it->second == value) return;
    bools_[name] = value;
    parameterChanged.Raise(name);
}

// A bool never set reads as false without being created, so an IfNot condition on it holds.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    auto it = floats_.find(name);
    if (it != floats_.end() && it->second == value) return;
    floats_[name] = value;
    parameterChanged.Raise(name);
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
    // Unlike a bool, setting a trigger that is already set raises the event again.
    triggers_[name] = true;
    parameterChanged.Raise(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

bool Animator::HasParameter(const std::string& name) const {
    return bools_.count(name) || floats_.count(name) || triggers_.count(name);
}

// ---- States and transitions ----

AnimatorState& Animator::AddState(const std::string& name) {
    // A state played before it was defined is cached as null, so the next Current must look again.
    currentFound_ = false;  // it may be the current state's
    return states_[name] = AnimatorState{};
}

void Animator::DefineState(const std::string& name, double length, const std::string& next) {
    AnimatorState& s = AddState(name);
    s.length = length;
    s.next = next;
}

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

AnimatorState* Animator::Current() {
    // Looked up once per state entered: the step asks several times a frame, for every animator.
    if (!currentFound_) {
        auto it = states_.find(state_);
        current_ = state_.empty() || it == states_.end() ? nullptr : &it->second;
        currentFound_ = true;
    }
    return current_;
}

bool Animator::isPlaying() const {
    auto it = states_.find(state_);
    if (state_.empty() || it == states_.end()) return false;
    return bound_ || it->second.length > 0;
}

void Animator::Play(const std::string& state) { Enter(state, 0); }

void Animator::Enter(const std::string& state, double carried) {
    Leave();
    state_ = state;
    currentFound_ = false;
    stateTime_ = carried;
    nextEvent_ = 0;
    // Taken before any listener runs; if one starts another state from stateEntered, that entry
    // has fired its own events and this one must not go on.
    const unsigned long long entry = ++entry_;
    if (AnimatorState* s = Current()) {
        // FireEvents stops at the first event not yet due, so they must be in time order; events
        // at equal times keep the order they were added.
        std::stable_sort(s->events.begin(), s->events.end(),
                         [](const AnimatorState::TimedEvent& a, const AnimatorState::TimedEvent& b) {
                             return a.time < b.time;
                         });
        if (!s->clipLabel.empty()) bound_ = BindClip(*s);
    }
    stateEntered.Raise(state);
    if (entry_ == entry) FireEvents();
}

void Animator::Leave() {
    // The stored clip pointer is used only while the player still shows that clip.
    if (endScript_ && player_ && player_->clip() == clip_) clip_->RemoveFrameScript(endScript_);
    endScript_ = 0;
    bound_ = pendingEnd_ = false;
    player_.reset();
    clip_ = nullptr;
}

bool Animator::BindClip(const AnimatorState& s) {
    ClipPlayer* p = GetComponent<ClipPlayer>();
    MovieClip* clip = p ? p->clip() : nullptr;
    const int start = clip ? clip->FrameOfLabel(s.clipLabel) : 0;
    if (start == 0) {
        Log::Warning("Animator of " + gameObject()->name + ": state \"" + state_ + "\" plays the clip range \"" +
                     s.clipLabel + "\", which " + (clip ? "its clip lacks" : "no clip on the object has") +
                     "; it runs as a timed state");
        return false;
    }
    int end = clip->FrameOfLabel(s.clipLabel + "_end");
    if (end == 0) end = clip->totalFrames();
    player_ = p;
    clip_ = clip;
    rangeStart_ = start;
    // The jump enters the start frame within the call, before an end script could be added, so a
    // one-frame range is ended by the next RunTime instead.
    if (end <= start) {
        clip->GotoAndStop(start);
        pendingEnd_ = !s.loop;  // looping, it just shows on
        return true;
    }
    clip->GotoAndPlay(start);
    const unsigned long long entry = entry_;
    // With "blink" on frame 5 and "blink_end" on 12, the script sits on 12. The entry number
    // silences it if it outlives this entry, as when the player has changed clips.
    endScript_ = clip->AddFrameScript(end, [this, entry] {
        if (entry == entry_) OnRangeEnd();
    });
    return true;
}

void Animator::OnRangeEnd() {
    AnimatorState* s = Current();
    if (s && s->loop) {
        // A clip loop restarts its clock at zero with nothing carried over, and events at time 0
        // fire again at once.
        stateTime_ = 0;
        nextEvent_ = 0;
        clip_->GotoAndPlay(rangeStart_);
        FireEvents();
        return;
    }
    // Stopping comes before End, which may start a state that plays this same clip; stopping
    // afterwards would halt it.
    clip_->Stop();  // it stays on the range's last frame
    End(0);
}

void Animator::FireEvents() {
    const unsigned long long entry = entry_;
    while (AnimatorState* s = Current()) {
        if (nextEvent_ >= s->events.size() || s->events[nextEvent_].time > stateTime_ + kEpsilon) return;
        // The name is copied and the index moved on before raising, as a listener may replace the
        // state or cause events to fire again.
        const std::string name = s->events[nextEvent_++].name;
        animationEvent.Raise(name);
        if (entry_ != entry) return;  // a listener started another state
    }
}

void Animator::End(double carried) {
    const std::string ended = state_;
    const unsigned long long entry = entry_;
    stateEnded.Raise(ended);
    if (entry_ != entry) return;  // a listener started another state: it keeps it
    if (TryTransitions(true, carried)) return;
    const AnimatorState* s = Current();
    const std::string next = s ? s->next : std::string();
    if (!next.empty()) {
        Enter(next, carried);
        return;
    }
    // Resting does not count as an entry, which is how RunTime tells it from a new state.
    Leave();
    state_.clear();
    currentFound_ = false;
    stateTime_ = 0;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    switch (c.mode) {
        case AnimatorCondition::Mode::If: return GetBool(c.parameter);
        case AnimatorCondition::Mode::IfNot: return !GetBool(c.parameter);
        case AnimatorCondition::Mode::Greater: return GetFloat(c.parameter) > c.threshold;
        case AnimatorCondition::Mode::Less: return GetFloat(c.parameter) < c.threshold;
        case AnimatorCondition::Mode::Trigger: return IsTriggerSet(c.parameter);
    }
    return false;
}

bool Animator::TryTransitions(bool atEnd, double carried) {
    for (const bool fromAny : {true, false}) {
        for (size_t i = 0; i < transitions_.size(); ++i) {
            const AnimatorTransition& t = transitions_[i];
            if (t.atEnd != atEnd) continue;
            // A transition from the current state may lead back to itself and restart it; at rest
            // only those from any state apply.
            if (fromAny ? (t.from != kAnyState || t.to == state_) : (state_.empty() || t.from != state_)) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [this](const AnimatorCondition& c) { return Holds(c); }))
                continue;
            const AnimatorTransition taken = t;  // entering may add transitions
            // Triggers are cleared before entering, so listeners of the new state no longer see
            // them set.
            for (const AnimatorCondition& c : taken.conditions)
                if (c.mode == AnimatorCondition::Mode::Trigger) ConsumeTrigger(c.parameter);
            Enter(taken.to, carried);
            return true;
        }
    }
    return false;
}

// ---- The step ----

void Animator::Step(double dt) {
    if (!state_.empty()) {
        stateTime_ += dt;
        RunTime();
    }
    // Runs at rest too, so a transition from any state can start the first state.
    TryTransitions(false, 0);
}

void Animator::RunTime() {
    // A long frame may end more than one short state; each ends once, in order.
    for (int guard = 0; guard < 16 && !state_.empty(); ++guard) {
        if (bound_ && pendingEnd_) {
            OnRangeEnd();
            return;
        }
        FireEvents();
        const AnimatorState* s = Current();
        if (!s || bound_ || s->length <= 0 || stateTime_ + kEpsilon < s->length) return;
        if (s->loop) {
            // With length 1 and time 2.5 the passes see 2.5, 1.5 and 0.5, so an event at 0.2 fires
            // three times. Whatever the pass limit leaves stays in the clock for the next step.
            stateTime_ -= s->length;
            nextEvent_ = 0;
            continue;
        }
        const unsigned long long entry = entry_;
        // The overshoot goes to the following state: length 0.5 ended at 0.7 starts it at 0.2. The
        // max removes the tiny negative the slack allows.
        End(std::max(0.0, stateTime_ - s->length));
        if (entry_ == entry) return;  // resting now
    }
}

}  // namespace wbn::platform
