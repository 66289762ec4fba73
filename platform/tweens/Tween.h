#pragma once
// Tweens: objects moved along points, values, alpha fades and looping glows,
// run in the engine's tween step (after the clips, before LateUpdate).
//
// A tween runs on game time (it stands still while the time scale is 0) unless
// it ignores the time scale, then it runs on real time. Its clock starts when
// it is started: one started during Update shows its start in that frame's
// tween step, one started later in a frame (or between frames) takes its first
// step in the next frame already under way, and either ends in the first step
// at or past its whole time: a move of 2 s begun at game time t completes at
// t + 2. It calls its update callback at every step
// (after the object has moved or the value has been handed over) and its
// completion callback once, after the last update. A looping tween never
// completes. Stopped tweens (by object, name or handle) call nothing more, not even
// their completion. A tween on an object that is destroyed ends without a call;
// on an inactive object it waits.
//
// Moves go through world positions. Along more than two points they follow a
// smooth curve through every point (Catmull-Rom) at an even pace, so that a
// move by speed keeps its speed along the curve. By default a move begins
// where the object stands, going to the first point first when it is
// elsewhere.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/tweens/Ease.h"

namespace wbn::platform {

using TweenId = std::uint64_t;

enum class LoopType {
    None,
    PingPong,  // there and back again, without end
};

struct TweenOptions {
    std::string name;          // for StopByName; may be empty
    float time = 1;            // seconds for the whole tween
    float speed = 0;           // moves only: world units per second along the path; above 0 it wins over time
    EaseType ease = EaseType::Linear;
    LoopType loop = LoopType::None;
    bool ignoreTimeScale = false;
    bool moveToPathStart = true;  // moves: begin where the object stands (false: at the first point)
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

// A path through points: straight between two, a Catmull-Rom curve through more,
// measured so that a fraction of the way is a fraction of the length.
class SmoothPath {
public:
    explicit SmoothPath(std::vector<Vector3> points);
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    Vector3 PointAtDistance(float distance) const;
    Vector3 PointAt(float fraction) const { return PointAtDistance(fraction * length()); }
    // How far along the path the given point of it lies.
    float DistanceOfPoint(size_t index) const;
    const std::vector<Vector3>& points() const { return points_; }

private:
    std::vector<Vector3> points_;
    std::vector<Vector3> samples_;
    std::vector<float> cumulative_;  // distance at each sample
    std::vector<size_t> pointSample_;
};

class Tween {
public:
    // Moves `target` through the points (world positions) in order.
    static TweenId MoveAlongPath(GameObject* target, std::vector<Vector3> points, TweenOptions options);
    static TweenId MoveTo(GameObject* target, Vector3 position, TweenOptions options);
    // Hands values from `from` to `to` to `onValue`. The tween belongs to `owner` and ends with
    // it (usually the object of the component whose callback it calls); without an owner it is
    // refused with a warning, since nothing would ever end a looping one.
    static TweenId ValueTo(GameObject* owner, float from, float to, TweenOptions options,
                           std::function<void(float)> onValue);
    // Fades the alpha of the sprites and clips on `target` and under it, each from its own alpha.
    static TweenId FadeTo(GameObject* target, float alpha, TweenOptions options);

    // Ends every tween of the object, without their completions.
    static void Stop(GameObject* target);
    // Ends one tween by the handle its start gave, without its completion.
    static void Stop(TweenId id);
    // Ends the object's tweens of that name, or every tween of that name anywhere.
    static void StopByName(GameObject* target, const std::string& name);
    static void StopByName(const std::string& name);
    static void StopAll();

    static bool IsRunning(TweenId id);
    // Tweens running on the object (all of them, or those of a name).
    static int Count(GameObject* target);
    static int Count(GameObject* target, const std::string& name);
};

// A named path of world points that a scene defines (on any object), found by name.
class TweenPath : public Component {
public:
    TweenPath();
    TweenPath(std::string name, std::vector<Vector3> points);
    ~TweenPath() override;

    std::string pathName;
    std::vector<Vector3> nodes;

    // The points of the first live path of that name; none when there is none.
    static std::optional<std::vector<Vector3>> GetPath(const std::string& name);
    static TweenPath* Find(const std::string& name);
};

}  // namespace wbn::platform
