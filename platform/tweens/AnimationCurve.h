#pragma once
// A keyframed curve: keys of (time, value) with the slopes the curve has on
// either side of each key, evaluated at any time. Between two keys it is the
// cubic Hermite curve their value and slopes make; an infinite slope holds the
// earlier key's value up to the next key (a step). Outside its keys it is held
// at the first or last key's value. A curve without keys is 0.
//
// Curves are tuning data, so they also come from JSON: a list of keys, each
// { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 } (tangents default
// to 0) or [time, value] or [time, value, inTangent, outTangent].
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wbn::platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // None, and the reason in `error`, when the JSON is not a list of keys.
    [[nodiscard]] static std::optional<AnimationCurve> FromJson(const nlohmann::json& j, std::string* error = nullptr);

    // Adds a key in time order; returns its index, or -1 when a key already stands at that time.
    int AddKey(const Keyframe& key);
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;  // ascending time
};

}  // namespace wbn::platform
