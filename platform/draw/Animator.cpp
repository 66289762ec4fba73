#include "platform/draw/Animator.h"

#include "platform/object/Time.h"

namespace wbn::platform {

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    if (it != bools_.end() && it->second == value) return;
    bools_[name] = value;
    parameterChanged.Raise(name);
}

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

void Animator::DefineState(const std::string& name, double length, const std::string& next) {
    states_[name] = StateDef{length, next};
}

void Animator::Play(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
}

void Animator::Update() {
    if (state_.empty()) return;
    stateTime_ += Time::deltaTime;
    // A long frame may end more than one short state; each ends once, in order.
    for (int guard = 0; guard < 16; ++guard) {
        auto it = states_.find(state_);
        if (it == states_.end() || it->second.length <= 0 || stateTime_ + 1e-9 < it->second.length) return;
        const std::string ended = state_;
        const double over = stateTime_ - it->second.length;
        const std::string next = it->second.next;
        state_ = next;
        stateTime_ = next.empty() ? 0 : over;
        stateEnded.Raise(ended);
        // A listener that started another state keeps it.
        if (state_ != next || state_.empty()) return;
    }
}

}  // namespace wbn::platform
