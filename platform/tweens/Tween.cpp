/*
 * Starting a tween builds a TweenState and hands it to the engine's TweenSystem, whose Tick steps
 * the live ones in the Tweens phase of the frame. A step adds time, turns it into eased progress,
 * applies that to the object or value callback, then calls the option callbacks. Stopping and
 * finishing only set the over flag; Tick removes the states after its loop, so a callback that
 * stops tweens does not shift the list or free the state being stepped. Moves follow a SmoothPath,
 * which samples its curve once and then works by distance.
 */
#include "platform/tweens/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "platform/object/Engine.h"
#include "platform/object/EngineLocal.h"
#include "platform/object/Log.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Time.h"
#include "platform/clips/ClipPlayer.h"

namespace wbn::platform {

// ---- SmoothPath ----

namespace {
constexpr int kSamplesPerSegment = 32;

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}
}  // namespace

SmoothPath::SmoothPath(std::vector<Vector3> points) : points_(std::move(points)) {
    const size_t n = points_.size();
    if (n == 0) return;
    if (n <= 2) {
        samples_ = points_;
        for (size_t i = 0; i < n; ++i) pointSample_.push_back(i);
    } else {
        // The ends are continued straight, so the curve leaves the first point and reaches the last one
        // along their own segments.
        const Vector3 before = points_[0] * 2 - points_[1];
        const Vector3 after = points_[n - 1] * 2 - points_[n - 2];
        auto at = [&](long i) { return i < 0 ? before : (i >= static_cast<long>(n) ? after : points_[static_cast<size_t>(i)]); };
        samples_.push_back(points_[0]);
        pointSample_.push_back(0);
        for (size_t seg = 0; seg + 1 < n; ++seg) {
            const long s = static_cast<long>(seg);
            // Starts at 1 because the segment's first point is already stored. Four points give 1
            // + 3 * 32 = 97 samples, with the points at samples 0, 32, 64 and 96.
            for (int k = 1; k < kSamplesPerSegment; ++k)
                samples_.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2),
                                              static_cast<float>(k) / static_cast<float>(kSamplesPerSegment)));
            samples_.push_back(points_[seg + 1]);  // every point lies exactly on the path
            pointSample_.push_back(samples_.size() - 1);
        }
    }
    // Holds the distance from the start to each sample. Equal steps of t are not equal in length,
    // so even speed along the path needs this table.
    cumulative_.reserve(samples_.size());
    float d = 0;
    cumulative_.push_back(0);
    for (size_t i = 1; i < samples_.size(); ++i) {
        d += Vector3::Distance(samples_[i - 1], samples_[i]);
        cumulative_.push_back(d);
    }
}

Vector3 SmoothPath::PointAtDistance(float distance) const {
    if (samples_.empty()) return {};
    if (distance <= 0 || samples_.size() == 1) return samples_.front();
    if (distance >= cumulative_.back()) return samples_.back();
    // Finds the first sample farther along than distance, which passes over pieces of no length.
    // With cumulative distances 0, 3 and 7, a distance of 5 gives i = 2 and t = (5 - 3) / 4 = 0.5.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    const size_t i = static_cast<size_t>(it - cumulative_.begin());  // 1 .. size-1
    const float seg = cumulative_[i] - cumulative_[i - 1];
    const float t = seg > 0 ? (distance - cumulative_[i - 1]) / seg : 1.0f;
    return Vector3::Lerp(samples_[i - 1], samples_[i], t);
}

float SmoothPath::DistanceOfPoint(size_t index) const {
    if (index >= pointSample_.size()) return length();
    return cumulative_[pointSample_[index]];
}

// ---- Tweens ----

namespace {

enum class Kind { Move, Value, Fade };

// Keeps the alpha each renderer had when the fade began, so children with different alphas each
// fade from their own.
struct FadeTarget {
    Ref<Renderer> renderer;
    float from = 1;
};

struct TweenState {
    TweenId id = 0;
    Kind kind = Kind::Value;
    TweenOptions options;
    Ref<GameObject> owner;  // every tween has one, and ends with it
    double duration = 0;
    double elapsed = 0;
    long long startFrame = 0;
    bool over = false;  // completed or stopped

    // The fields below depend on kind: Move uses path; Value uses from, to and onValue; Fade uses
    // to and fades.
    std::optional<SmoothPath> path;
    float from = 0, to = 0;
    std::function<void(float)> onValue;
    std::vector<FadeTarget> fades;
};

void SetAlpha(Renderer* r, float a) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(r))
        s->color.a = a;
    else if (auto* c = dynamic_cast<ClipPlayer*>(r))
        c->color.a = a;
}

float GetAlpha(const Renderer* r) {
    if (auto* s = dynamic_cast<const SpriteRenderer*>(r)) return s->color.a;
    if (auto* c = dynamic_cast<const ClipPlayer*>(r)) return c->color.a;
    return 1;
}

// The tweens and named paths of one engine.
struct TweenSystem {
    Engine* engine = nullptr;
    std::vector<std::unique_ptr<TweenState>> tweens;
    std::vector<TweenPath*> paths;
    // Ids start at 1, leaving 0 to mean that no tween was started.
    TweenId nextId = 1;

    void Install(Engine& e, const std::shared_ptr<TweenSystem>& self) {
        // The callback's shared pointer keeps the system alive for as long as the callback exists.
        e.AddSystem(FramePhase::Tweens, [self] { self->Tick(); });
    }

    TweenState* Add(std::unique_ptr<TweenState> t) {
        t->id = nextId++;
        t->startFrame = Time::frameCount;
        tweens.push_back(std::move(t));
        return tweens.back().get();
    }

    void Tick();
    void Step(TweenState& t);
};

TweenSystem* System() { return EngineLocal<TweenSystem>::Get(); }

void TweenSystem::Tick() {
    // Tweens started while these run take their first step in the next frame.
    const size_t n = tweens.size();
    // Uses an index, not iterators, because a callback may add tweens and make the vector
    // reallocate.
    for (size_t i = 0; i < n; ++i) {
        TweenState* t = tweens[i].get();
        if (t->over) continue;
        try {
            Step(*t);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Exception in a tween") + (t->options.name.empty() ? "" : " \"" + t->options.name + "\"") +
                           ": " + ex.what());
            // Ending a tween that throws keeps it from failing again every frame, and the others
            // still run.
            t->over = true;
        }
    }
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const std::unique_ptr<TweenState>& t) { return t->over; }),
                 tweens.end());
}

void TweenSystem::Step(TweenState& t) {
    GameObject* go = t.owner.get();
    if (!go || go->IsDestroying()) {
        t.over = true;  // its object is gone: nothing more is called
        return;
    }
    // An inactive object pauses its tween: no time is added until it is active again.
    if (!go->activeInHierarchy()) return;

    // The frame's delta covers time before a tween started in this frame, so none of it is
    // counted.
    if (Time::frameCount != t.startFrame)
        t.elapsed += t.options.ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;

    bool finished = false;
    float progress = 1;
    if (t.duration > 0) {
        const double raw = t.elapsed / t.duration;
        if (t.options.loop == LoopType::PingPong) {
            // Ping-pong never finishes by itself. With a duration of 2, an elapsed time of 3 gives
            // raw 1.5 and progress 0.5 on the way back; 5 gives raw 2.5, cycle 0.5, on the way out
            // again.
            const double cycle = std::fmod(raw, 2.0);
            progress = static_cast<float>(cycle <= 1 ? cycle : 2 - cycle);
        } else if (t.elapsed + 1e-6 >= t.duration) {
            // The tolerance absorbs rounding in the summed deltas, which could cost an extra
            // frame. progress is still 1, so this step applies the end value.
            finished = true;
        } else {
            progress = static_cast<float>(raw);
        }
    } else {
        // Without a duration progress stays 1: a tween that does not loop finishes on its first
        // step, while a looping one applies its end value every step until stopped.
        finished = t.options.loop == LoopType::None;
    }
    const float eased = Ease(t.options.ease, progress);

    switch (t.kind) {
        case Kind::Move:
            go->transform()->SetPosition(t.path->PointAt(eased));
            break;
        case Kind::Value:
            if (t.onValue) t.onValue(Mathf::LerpUnclamped(t.from, t.to, eased));
            break;
        case Kind::Fade:
            for (auto& f : t.fades)
                if (Renderer* r = f.renderer.get()) SetAlpha(r, Mathf::LerpUnclamped(f.from, t.to, eased));
            break;
    }
    if (t.over) return;  // stopped by its value callback
    if (t.options.onUpdate) t.options.onUpdate();
    if (!finished || t.over) return;
    // Set before the callback, so that IsRunning and Count no longer report this tween from inside
    // onComplete.
    t.over = true;
    if (t.options.onComplete) t.options.onComplete();
}

// Takes only the renderer types SetAlpha can change. The list is fixed when the fade starts, so
// children added later are not faded.
void CollectRenderers(GameObject* go, std::vector<FadeTarget>& out) {
    for (auto* r : go->GetComponentsInChildren<Renderer>(true))
        if (dynamic_cast<SpriteRenderer*>(r) || dynamic_cast<ClipPlayer*>(r)) out.push_back({r, GetAlpha(r)});
}

bool Matches(const TweenState& t, GameObject* target) { return !t.over && t.owner.get() == target; }

}  // namespace

TweenId Tween::MoveAlongPath(GameObject* target, std::vector<Vector3> points, TweenOptions options) {
    auto* sys = System();
    if (!sys || !target) return 0;
    if (points.empty()) {
        Log::Warning("Tween: a move of " + target->name + " along no points is ignored");
        return 0;
    }
    auto t = std::make_unique<TweenState>();
    t->kind = Kind::Move;
    const Vector3 here = target->transform()->position();
    // Makes the object travel to the first point from where it stands; a path already beginning
    // there gets no doubled point.
    if (options.moveToPathStart && !(points.front() == here)) points.insert(points.begin(), here);
    t->path.emplace(std::move(points));
    // A positive speed takes the place of time: length 12 at speed 4 lasts 3. This must come
    // before options is moved from.
    t->duration = options.speed > 0 ? t->path->length() / options.speed : options.time;
    t->options = std::move(options);
    t->owner = target;
    return sys->Add(std::move(t))->id;
}

TweenId Tween::MoveTo(GameObject* target, Vector3 position, TweenOptions options) {
    return MoveAlongPath(target, {position}, std::move(options));
}

TweenId Tween::ValueTo(GameObject* owner, float from, float to, TweenOptions options,
                       std::function<void(float)> onValue) {
    auto* sys = System();
    if (!sys) return 0;
    if (!owner) {
        Log::Warning("Tween: a value tween" + (options.name.empty() ? std::string() : " \"" + options.name + "\"") +
                     " without an owner object is ignored; give it the object whose callback it calls");
        return 0;
    }
    auto t = std::make_unique<TweenState>();
    t->kind = Kind::Value;
    t->from = from;
    t->to = to;
    t->onValue = std::move(onValue);
    t->duration = options.time;
    t->options = std::move(options);
    t->owner = owner;
    return sys->Add(std::move(t))->id;
}

TweenId Tween::FadeTo(GameObject* target, float alpha, TweenOptions options) {
    auto* sys = System();
    if (!sys || !target) return 0;
    auto t = std::make_unique<TweenState>();
    t->kind = Kind::Fade;
    t->to = alpha;
    CollectRenderers(target, t->fades);
    t->duration = options.time;
    t->options = std::move(options);
    t->owner = target;
    return sys->Add(std::move(t))->id;
}

// Stopped tweens get no further steps and no onComplete, and the object stays as the last step
// left it.
void Tween::Stop(GameObject* target) {
    auto* sys = EngineLocal<TweenSystem>::Peek();
    if (!sys || !target) return;
    for (auto& t : sys->tweens)
        if (Matches(*t, target)) t->over = true;
}

void Tween::Stop(TweenId id) {
    auto* sys = EngineLocal<TweenSystem>::Peek();
    if (!sys || id == 0) return;
    for (auto& t : sys->tweens)
        if (t->id == id) t->over = true;
}

void Tween::StopByName(GameObject* target, const std::string& name) {
    auto* sys = EngineLocal<TweenSystem>::Peek();
    if (!sys || !target) return;
    for (auto& t : sys->tweens)
        if (Matches(*t, target) && t->options.name == name) t->over = true;
}

void Tween::StopByName(const std::string& name) {
    auto* sys = EngineLocal<TweenSystem>::Peek();
    if (!sys) return;
    for (auto& t : sys->tweens)
        if (t->options.name == name) t->over = true;
}

void Tween::StopAll() {
    auto* sys = EngineLocal<TweenSystem>::Peek();
    if (!sys) return;
    for (auto& t : sys->tweens) t->over = true;
}

bool Tween::IsRunning(TweenId id) {
    auto* sys = EngineLocal<TweenSystem>::Peek();
    if (!sys || id == 0) return false;
    // A stopped tween stays listed until Tick removes it, so finding the id is not enough.
    for (auto& t : sys->tweens)
        if (t->id == id) return !t->over;
    return false;
}

int Tween::Count(GameObject* target) {
    auto* sys = EngineLocal<TweenSystem>::Peek();
    if (!sys || !target) return 0;
    return static_cast<int>(std::count_if(sys->tweens.begin(), sys->tweens.end(),
                                          [&](const std::unique_ptr<TweenState>& t) { return Matches(*t, target); }));
}

int Tween::Count(GameObject* target, const std::string& name) {
    auto* sys = EngineLocal<TweenSystem>::Peek();
    if (!sys || !target) return 0;
    return static_cast<int>(std::count_if(sys->tweens.begin(), sys->tweens.end(), [&](const std::unique_ptr<TweenState>& t) {
        return Matches(*t, target) && t->options.name == name;
    }));
}

// ---- Named paths ----

TweenPath::TweenPath() {
    if (auto* sys = System()) sys->paths.push_back(this);
}

TweenPath::TweenPath(std::string name, std::vector<Vector3> points) : TweenPath() {
    pathName = std::move(name);
    nodes = std::move(points);
}

// A pointer left in the list would have Find read a destroyed path.
TweenPath::~TweenPath() {
    if (auto* sys = EngineLocal<TweenSystem>::Peek()) {
        auto& v = sys->paths;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

TweenPath* TweenPath::Find(const std::string& name) {
    auto* sys = EngineLocal<TweenSystem>::Peek();
    if (!sys) return nullptr;
    // When names repeat, the path registered first wins.
    for (auto* p : sys->paths)
        if (p->pathName == name && !p->IsDestroying()) return p;
    return nullptr;
}

// Returns a copy of the nodes, so later edits to the path do not reach the caller. None means no
// such path, unlike an empty list.
std::optional<std::vector<Vector3>> TweenPath::GetPath(const std::string& name) {
    if (auto* p = Find(name)) return p->nodes;
    return std::nullopt;
}

}  // namespace wbn::platform
