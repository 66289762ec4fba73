/*
 * The constructor sorts its keys and AddKey inserts each new one at its place, so the list is in
 * ascending time whenever Evaluate searches it. Evaluate relies on that order: it finds the two
 * keys around the given time by binary search and blends their values and slopes with the Hermite
 * weights. FromJson checks each key before taking it and hands the whole list to the constructor,
 * so a bad key yields a reason and no partial curve.
 */
#include "platform/tweens/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace wbn::platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys at equal times are kept in the order given, as the sort is stable; AddKey and FromJson
    // turn such duplicates away.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Giving both inner tangents the line's slope makes the cubic straight: (0, 0) to (2, 10)
    // gives 5. Equal times would divide by zero, so the slope is then 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // The time is strictly between the first and last keys here, so a key precedes this one and
    // span is above zero, even with duplicate times.
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float span = k1.time - k0.time;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float t = (time - k0.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Slopes are per unit of time, so span scales them to t. Keys (0, 0) leaving at 2 and (1, 1)
    // arriving at 0 give 0.125 * 2 + 0.5 = 0.75 at time 0.5.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<AnimationCurve> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!j.is_array()) return fail("a curve must be a list of keys");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        const std::string at = "key " + std::to_string(i + 1) + ": ";
        Keyframe key;
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4) return fail(at + "needs [time, value] or [time, value, in, out]");
            for (auto& v : k)
                if (!v.is_number()) return fail(at + "must hold numbers only");
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if (k.size() == 4) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
            }
        } else if (k.is_object()) {
            for (const char* field : {"time", "value"})
                if (!k.contains(field) || !k[field].is_number()) return fail(at + "needs a number \"" + field + "\"");
            key.time = k["time"].get<float>();
            key.value = k["value"].get<float>();
            for (auto [field, dest] : {std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
                if (!k.contains(field)) continue;
                if (!k[field].is_number()) return fail(at + "\"" + field + "\" must be a number");
                *dest = k[field].get<float>();
            }
        } else {
            return fail(at + "must be an object or a list");
        }
        // Tangents are not checked here, because an infinite one is a valid step.
        if (!std::isfinite(key.time) || !std::isfinite(key.value)) return fail(at + "time and value must be finite");
        for (auto& other : keys)
            if (other.time == key.time) return fail(at + "a second key at time " + std::to_string(key.time));
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace wbn::platform
