/*
 * Runs a world of objects from one current engine, to which the static scene and registry calls
 * forward. Each frame walks flat lists of component pointers instead of the object tree, and
 * callbacks may create or destroy things during those walks. Destruction therefore goes in stages:
 * a request sets destroying_ and queues, ProcessDestroys runs the callbacks and sets dead_, and
 * Compact frees the memory once no walk is under way. Scene loads and unloads are queued too and
 * run at the end of the frame, so raw pointers stay valid throughout the earlier steps.
 */
#include "platform/object/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/object/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace wbn::platform {

namespace {
// The most recently constructed engine takes this slot; a destructor clears it only if the slot
// still holds that engine.
Engine* g_current = nullptr;
// Slack in seconds for comparing summed frame times with a deadline. Adding 1/30 thirty times can
// land a hair below 1.0, and without the slack such a wait would last one frame longer.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// ---- Scenes and registries ----

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // Scans the objects of all scenes, so the cost grows with the whole world, not with this
    // scene. With no engine the result is empty.
    if (auto* e = Engine::Current())
        for (auto& go : e->objects())
            if (go->scene() == this && !go->transform()->parent() && !go->IsDestroying()) out.push_back(go.get());
    return out;
}

// Registering a name again replaces its builder in place. Map nodes do not move, so a pointer from
// Find stays valid but then leads to the new builder.
void SceneRegistry::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}
SceneRegistry& SceneRegistry::Current() { return Engine::Require().scenes(); }

void TemplateRegistry::Register(const std::string& path, Builder builder) { builders_[path] = std::move(builder); }
const TemplateRegistry::Builder* TemplateRegistry::Find(const std::string& path) const {
    auto it = builders_.find(path);
    return it == builders_.end() ? nullptr : &it->second;
}
TemplateRegistry& TemplateRegistry::Current() { return Engine::Require().templates(); }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Engine::Require().QueueSceneLoad(name, mode);
}
// Uses the same queue as LoadSceneAsync and drops the operation: the scene does not exist yet when
// this returns.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { Engine::Require().QueueSceneLoad(name, mode); }
AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    return Engine::Require().QueueSceneUnload(name);
}
Scene* SceneManager::GetSceneByName(const std::string& name) { return Engine::Require().SceneByName(name); }
Scene* SceneManager::GetActiveScene() { return Engine::Require().activeScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return Engine::Require().SetActiveScene(scene); }
// Counts the DontDestroyOnLoad scene once it exists, but not a scene whose builder is still
// running.
int SceneManager::sceneCount() { return static_cast<int>(Engine::Require().loadedScenes().size()); }
// The index follows the order in which loaded scenes were added, so it shifts when an earlier one
// is unloaded. Out of range gives null.
Scene* SceneManager::GetSceneAt(int index) {
    auto v = Engine::Require().loadedScenes();
    return index >= 0 && index < static_cast<int>(v.size()) ? v[static_cast<size_t>(index)] : nullptr;
}
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::Require().sceneLoaded_; }
Event<Scene*>& SceneManager::sceneUnloaded() { return Engine::Require().sceneUnloaded_; }

void Application::Quit(int exitCode) {
    // Without an engine this does nothing, unlike the scene calls, which end the process through
    // Require.
    if (auto* e = Engine::Current()) e->RequestQuit(exitCode);
}

// ---- Engine ----

Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
    Time::Reset();
    Application::targetFrameRate = 30;
    Screen::keepAwake = false;
    g_current = this;
    // The start-up scene: objects made before any scene load live here.
    activeScene_ = AddLoadedScene("Untitled");
}

// Makes a scene that counts as loaded at once, without a builder and without raising sceneLoaded_.
// The returned pointer survives growth of scenes_ because the vector holds unique_ptrs.
Scene* Engine::AddLoadedScene(const std::string& name) {
    auto s = std::make_unique<Scene>();
    s->name = name;
    s->handle = nextSceneHandle_++;
    s->isLoaded = true;
    scenes_.push_back(std::move(s));
    return scenes_.back().get();
}

Engine::~Engine() {
    // Keeps UnloadSceneNow from raising sceneUnloaded_ while the engine is going.
    inDestroy_ = true;
    // An OnDestroy may leave objects behind in a fresh scene; a few rounds take those too.
    for (int round = 0; round < 8 && !scenes_.empty(); ++round) {
        // The pointers are copied because each unload erases from scenes_. The newest scene goes
        // first.
        std::vector<Scene*> all;
        for (auto& s : scenes_) all.push_back(s.get());
        for (auto it = all.rbegin(); it != all.rend(); ++it) UnloadSceneNow(*it);
    }
    Compact();
    // A routine's state is shared, so clearing the list alone could leave its coroutine frame
    // alive; resetting root frees the frame here.
    for (auto& s : routines_) s->root.reset();
    routines_.clear();
    objects_.clear();
    if (g_current == this) g_current = nullptr;
    Time::Reset();
}

Engine* Engine::Current() { return g_current; }

// Ends the process when there is no engine; callers that can do without one use Current and test
// for null.
Engine& Engine::Require() {
    if (!g_current) {
        Log::Error("No engine is running");
        std::terminate();
    }
    return *g_current;
}

std::vector<Scene*> Engine::loadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->isLoaded) out.push_back(s.get());
    return out;
}

Scene* Engine::SceneByName(const std::string& name) {
    // When two loaded scenes share a name, the one added first wins.
    for (auto& s : scenes_)
        if (s->name == name && s->isLoaded) return s.get();
    return nullptr;
}

bool Engine::SetActiveScene(Scene* scene) {
    // The persistent scene is refused, so new roots do not end up there by default and outlive a
    // single load.
    if (!scene || !scene->isLoaded || scene->dontDestroyOnLoad) return false;
    activeScene_ = scene;
    return true;
}

Scene* Engine::DontDestroyOnLoadScene() {
    if (!ddolScene_) {
        ddolScene_ = AddLoadedScene("DontDestroyOnLoad");
        ddolScene_->dontDestroyOnLoad = true;
    }
    return ddolScene_;
}

Scene* Engine::SceneForNewRoot() {
    // The scene being built comes first, so a builder's roots land in it even in an additive load,
    // where activeScene_ stays with the older scene.
    Scene* s = buildingScene_ ? buildingScene_ : activeScene_;
    if (s && s != unloading_) return s;
    // Made while the last scene goes (an OnDestroy that leaves something behind): a fresh
    // start-up scene holds it, so that no object points at a scene that is freed.
    activeScene_ = AddLoadedScene("Untitled");
    return activeScene_;
}

// Picks the oldest loaded scene that is neither leaving nor persistent, or null when there is
// none.
Scene* Engine::NextActiveScene(const Scene* leaving) const {
    for (auto& s : scenes_)
        if (s.get() != leaving && !s->dontDestroyOnLoad && s->isLoaded) return s.get();
    return nullptr;
}

GameObject* Engine::NewObject(const std::string& name, Transform* parent) {
    if (parent && parent->gameObject()->dead_) {
        Log::Warning("Object " + name + " cannot go under " + parent->gameObject()->name +
                     ", which has been destroyed; it is made at the root");
        parent = nullptr;
    }
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = name;
    // A child takes its parent's scene; only a root asks SceneForNewRoot, which may have to create
    // one.
    raw->scene_ = parent ? parent->gameObject()->scene() : SceneForNewRoot();
    objects_.push_back(std::move(go));
    raw->transform_ = raw->AddComponent<Transform>();
    // OnComponentAdded turns transforms away, so WakeComponent and RunPendingStarts never set
    // these flags for them.
    raw->transform_->awoken_ = raw->transform_->started_ = true;
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

void Engine::MoveToScene(GameObject* go, Scene* scene) {
    go->scene_ = scene;
    // Each object stores its own scene_, so the whole subtree has to be changed along with its
    // root.
    for (auto* c : go->transform()->children()) MoveToScene(c->gameObject(), scene);
}

// An exception is logged and goes no further, so one failing component does not stop the walk over
// the others. Callers set their flags before calling, so a callback that threw is not tried again.
void Engine::CallSafely(const char* what, Component* c, void (Component::*fn)()) {
    try {
        (c->*fn)();
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Exception in ") + what + " of " + c->gameObject()->name + ": " + ex.what());
    } catch (...) {
        Log::Exception(std::string("Exception in ") + what + " of " + c->gameObject()->name);
    }
}

void Engine::OnComponentAdded(Component* c) {
    if (c->isTransform_) return;  // the transform takes no callbacks
    behaviours_.push_back(c);
    // A component can be in several of these lists at once; Compact takes it out of them when it
    // is dead.
    if (c->frameWork_ & kUpdates) updaters_.push_back(c);
    if (c->frameWork_ & kLateUpdates) lateUpdaters_.push_back(c);
    if (c->frameWork_ & kFixedUpdates) fixedUpdaters_.push_back(c);
    // During a build the wake-up waits for the outermost EndBuild. Outside one, a component on an
    // inactive object is not queued at all: SetHierarchyActive wakes it when the object first
    // becomes active.
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
    } else if (c->gameObject_->activeInHierarchy_) {
        WakeComponent(c);
    }
}

void Engine::WakeComponent(Component* c) {
    if (c->awoken_ || c->dead_) return;
    // Set before the call, so that an Awake which changes the active or enabled state cannot lead
    // to a second Awake.
    c->awoken_ = true;
    CallSafely("Awake", c, &Component::Awake);
    // Everything is tested again after Awake, which may have disabled or destroyed the component.
    // It may also have caused OnEnable already, since OnEnabledChanged acts as soon as awoken_ is
    // set; enableCalled_ prevents a second call.
    if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->enableCalled_ && !c->dead_) {
        c->enableCalled_ = true;
        CallSafely("OnEnable", c, &Component::OnEnable);
    }
    // Queued even when disabled; RunPendingStarts holds it until it becomes eligible.
    pendingStart_.push_back(c);
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::BuildTogether(const std::function<void()>& build) {
    BeginBuild();
    try {
        build();
    } catch (...) {
        // What was made before the exception is still woken, and the build depth is balanced again
        // before the exception goes on to the caller.
        EndBuild();
        throw;
    }
    EndBuild();
}

void Engine::EndBuild() {
    if (buildDepth_ == 0) return;
    // Only the outermost end wakes anything: with two nested builds the depth goes 2, 1, 0, and
    // the Awakes run at 0.
    if (--buildDepth_ > 0) return;
    // Every Awake of what was built runs before any of its Starts (those come with the next update).
    while (!pendingAwake_.empty()) {
        // Taken out first, because an Awake may run a build of its own, which fills and drains
        // pendingAwake_ while this walk is still going.
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        // A component whose object is inactive by now leaves the list unwoken, and
        // SetHierarchyActive picks it up on activation. One queued twice, by being added and then
        // switched off and on within the build, is woken once because WakeComponent tests awoken_.
        for (auto* c : batch)
            if (!c->dead_ && c->gameObject_->activeInHierarchy_) WakeComponent(c);
        // The batch's room serves the next build (a scene's worth of components).
        if (pendingAwake_.empty()) {
            batch.clear();
            pendingAwake_.swap(batch);
        }
    }
}

void Engine::OnActiveChanged(GameObject* go) {
    Transform* p = go->transform()->parent();
    // A root counts as having an active parent, so its own flag alone decides.
    SetHierarchyActive(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void Engine::SetHierarchyActive(GameObject* go, bool parentActive) {
    bool now = parentActive && go->activeSelf_;
    // Descendants depend only on this result, so an unchanged one ends the descent. If a parent is
    // switched on above a child whose activeSelf_ is false, the child stays at false and nothing
    // below it is visited.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    // By index, because a callback may add components to this object and move the vector's
    // storage.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->isTransform_ || c->dead_) continue;
        if (now) {
            if (!c->awoken_) {
                if (buildDepth_ > 0)
                    pendingAwake_.push_back(c);
                else
                    WakeComponent(c);
            } else if (c->enabled_ && !c->enableCalled_) {
                c->enableCalled_ = true;
                CallSafely("OnEnable", c, &Component::OnEnable);
            }
        } else {
            Deactivate(c);
        }
    }
    // A copy, because callbacks further down may change the list of children during the walk.
    auto children = go->transform()->children();
    for (auto* child : children) SetHierarchyActive(child->gameObject(), now);
}

void Engine::Deactivate(Component* c) {
    if (c->enableCalled_) {
        // Cleared before the call, so a state change made inside OnDisable does not deliver it
        // twice.
        c->enableCalled_ = false;
        CallSafely("OnDisable", c, &Component::OnDisable);
    }
    // Deactivation ends the component's routines even if it was disabled, and activating the
    // object again does not revive them. Disabling only the component, in OnEnabledChanged, leaves
    // them running.
    c->StopAllCoroutines();
}

void Engine::OnEnabledChanged(Component* c) {
    if (c->dead_ || c->isTransform_) return;
    if (c->enabled_) {
        // Before Awake nothing is called; WakeComponent reads enabled_ itself when the time comes.
        if (c->awoken_ && c->gameObject_->activeInHierarchy_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            CallSafely("OnEnable", c, &Component::OnEnable);
        }
    } else if (c->enableCalled_) {
        c->enableCalled_ = false;
        CallSafely("OnDisable", c, &Component::OnDisable);
    }
}

void Engine::DestroyObject(GameObject* go) {
    if (go->destroying_) return;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The marks count at once: for the rest of the frame RunPhase and RunPendingStarts pass
        // over these components, although OnDestroy comes later.
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
        for (auto* ch : g->transform()->children()) stack.push_back(ch->gameObject());
    }
    // Only the top of the subtree is queued, since DestroyNow finds the rest. A descendant queued
    // earlier on its own does no harm, because DestroyNow returns for an object already dead.
    destroyQueue_.push_back(go);
}

void Engine::DestroyComponent(Component* c) {
    if (c->destroying_) return;
    if (c->isTransform_) {
        Log::Error("A transform cannot be destroyed on its own; destroy " + c->gameObject()->name + " instead");
        return;
    }
    c->destroying_ = true;
    componentDestroyQueue_.push_back(c);
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->dead_) return;
    // Callbacks come in pairs: OnDisable only after an OnEnable, OnDestroy only after an Awake. A
    // component whose object was never active gets neither.
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        CallSafely("OnDisable", c, &Component::OnDisable);
    }
    c->StopAllCoroutines();
    if (c->awoken_) CallSafely("OnDestroy", c, &Component::OnDestroy);
    c->dead_ = true;
    needsCompact_ = true;
}

void Engine::DestroyNow(GameObject* go) {
    if (go->dead_) return;
    // Children first collected, then every component of the subtree says goodbye.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        g->destroying_ = true;
        for (auto* ch : g->transform()->children()) stack.push_back(ch->gameObject());
    }
    for (auto* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            c->destroying_ = true;
            if (!c->isTransform_) DestroyComponentNow(c);
            // Needed for the transform, which skips DestroyComponentNow; the others are marked
            // already.
            c->dead_ = true;
        }
    // Only the top is unhooked, as the links inside the subtree go with it. This relies on a
    // transform being listed in its parent's children_; erasing the end iterator would be
    // undefined.
    if (Transform* p = go->transform()->parent()) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), go->transform()));
        go->transform()->parent_ = nullptr;
        go->transform()->MarkWorldStale();
    }
    // Set after all the callbacks, so until here NewObject still accepts these objects as parents.
    // The loop below collects what was hung under them.
    for (auto* g : subtree) g->dead_ = true;
    // Children that an OnDestroy hung under the dying objects go with them.
    for (bool more = true; more;) {
        more = false;
        for (auto* g : subtree) {
            const auto& now = g->transform()->children_;
            // Mostly there are none: the children are copied only when one is left to go.
            if (std::all_of(now.begin(), now.end(), [](Transform* ch) { return ch->gameObject()->dead_; })) continue;
            auto children = now;
            for (auto* ch : children)
                if (!ch->gameObject()->dead_) {
                    DestroyNow(ch->gameObject());
                    more = true;
                }
        }
    }
    needsCompact_ = true;
}

void Engine::ProcessDestroys() {
    // Callbacks may queue further destroys, which the next round takes. After 64 rounds the rest
    // stays queued for a later call, so objects that keep replacing themselves cannot hang the
    // frame.
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto* c : comps)
            if (!c->dead_) DestroyComponentNow(c);
        for (auto* g : objs) DestroyNow(g);
    }
}

// Frees memory that the raw pointer lists refer to, so it must not run while one of them is being
// walked. It is called at the end of a frame and when a scene is unloaded.
void Engine::Compact() {
    if (needsCompact_) {
        needsCompact_ = false;
        auto deadComp = [](Component* c) { return c->dead_; };
        for (auto* list : {&behaviours_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) std::erase_if(*list, deadComp);
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), deadComp), pendingStart_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), deadComp), pendingAwake_.end());
        // Components destroyed on their own leave their object.
        for (auto& go : objects_) {
            if (go->dead_) continue;
            auto& cs = go->components_;
            const auto gone = std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return c->dead_; });
            if (gone == cs.end()) continue;
            cs.erase(gone, cs.end());
            go->ComponentsChanged();
        }
        std::vector<std::unique_ptr<GameObject>> graveyard;
        // The partition is stable because objects() promises creation order. The dead move to a
        // separate list first, so objects_ is whole again before any destructor runs.
        auto mid = std::stable_partition(objects_.begin(), objects_.end(),
                                         [](const std::unique_ptr<GameObject>& g) { return !g->dead_; });
        std::move(mid, objects_.end(), std::back_inserter(graveyard));
        objects_.erase(mid, objects_.end());
        graveyard.clear();  // Refs to these read as none from here on
    }
    // Done on every call, as routines also finish in frames where nothing is destroyed.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& s) { return s->done; }),
                    routines_.end());
}

// ---- Routines ----

RoutineHandle Engine::StartRoutine(Component* owner, const std::string& name, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    if (!owner || owner->dead_ || !owner->gameObject_->activeInHierarchy_) {
        Log::Warning("Routine " + name + " cannot start: its object " +
                     (owner && owner->gameObject_ ? owner->gameObject_->name : std::string("?")) + " is inactive");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->owner = owner;
    s->name = name;
    s->root = std::make_unique<Routine>(std::move(routine));
    // The promise gets a plain pointer to the state. That holds because the state owns the
    // coroutine through root and so outlives it.
    s->root->handle().promise().state = s.get();
    s->current = s->root->handle();
    // Listed in both places before the first Resume, so that a routine which ends or is stopped in
    // its first stretch can be found and removed.
    owner->routines_.push_back(s);
    routines_.push_back(s);
    // The body runs up to its first wait inside this call, so the routine may already be finished
    // when the caller gets the handle.
    Resume(s);
    return RoutineHandle(s);
}

void Engine::Resume(const std::shared_ptr<RoutineState>& s) {
    // While this is set, FinishRoutine does not free the coroutine, since its frame is the one
    // executing.
    s->running = true;
    // The old wait is cleared before resuming, so that the next suspension records a fresh one.
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->operation.reset();
    s->current.resume();
    s->running = false;
    // A stop that came from within the body takes effect here, now that the coroutine is suspended
    // and can be freed.
    if (s->done || s->stopped) FinishRoutine(s);
}

void Engine::FinishRoutine(const std::shared_ptr<RoutineState>& s) {
    s->done = true;
    if (s->running) return;  // freed once it has suspended
    s->root.reset();
    if (Component* o = s->owner) {
        auto& v = o->routines_;
        // Only the owner's list is updated. The engine's own entry stays until Compact, because
        // ResumeRoutines may be in the middle of a pass.
        v.erase(std::remove(v.begin(), v.end(), s), v.end());
    }
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || (s->done && !s->root)) return;
    s->stopped = true;
    FinishRoutine(s);
}

void Engine::ResumeRoutines(bool endOfFrame) {
    const long long f = Time::frameCount;
    // Ready routines are collected first and resumed afterwards, because resuming may start new
    // ones and grow routines_.
    auto& ready = readyScratch_;
    ready.clear();
    for (auto& s : routines_) {
        if (s->done || s->running) continue;
        bool go = false;
        if (endOfFrame) {
            go = s->wait == WaitKind::EndOfFrame;
        } else {
            switch (s->wait) {
                case WaitKind::NextFrame: go = f > s->setFrame; break;
                // The frame test makes even a wait of zero seconds last until the next frame. With
                // until at 2.1, and time at 2.0 in frame 10 growing by 1/30, frames 11 and 12
                // reach about 2.033 and 2.067, and frame 13 resumes.
                case WaitKind::Seconds: go = f > s->setFrame && Time::time + kTimeEpsilon >= s->until; break;
                case WaitKind::RealSeconds: go = f > s->setFrame && Time::unscaledTime + kTimeEpsilon >= s->until; break;
                case WaitKind::Until: go = f > s->setFrame && (!s->predicate || s->predicate()); break;
                // No frame test: jobs complete at the end of a frame, after this pass, so their
                // waiters go on in the next frame anyway.
                case WaitKind::Async: go = !s->operation || s->operation->isDone(); break;
                default: break;
            }
        }
        if (go) ready.push_back(s);
    }
    // The second test of done matters because a routine resumed earlier in this loop may have
    // stopped a later one.
    for (size_t i = 0; i < ready.size(); ++i)
        if (!ready[i]->done) Resume(ready[i]);
    ready.clear();
}

// ---- Async operations and scenes ----

AsyncOperationPtr Engine::QueueAsync(std::function<void()> job) {
    auto op = std::make_shared<AsyncOperation>();
    asyncJobs_.push_back({op, std::move(job)});
    return op;
}

AsyncOperationPtr Engine::QueueSceneLoad(const std::string& name, LoadSceneMode mode) {
    AsyncOperationPtr op = std::make_shared<AsyncOperation>();
    // The builder is looked up when the job runs, so a name registered later in the same frame
    // still loads.
    asyncJobs_.push_back({op, [this, name, mode, op] { BuildScene(name, mode, op); }});
    return op;
}

AsyncOperationPtr Engine::QueueSceneUnload(const std::string& name) {
    AsyncOperationPtr op = std::make_shared<AsyncOperation>();
    asyncJobs_.push_back({op, [this, name, op] {
                              Scene* s = SceneByName(name);
                              if (!s || s->dontDestroyOnLoad) {
                                  Log::Warning("Cannot unload scene \"" + name + "\": it is not loaded");
                                  // ProcessAsync marks the operation done all the same, so waiters
                                  // are released and have to ask failed() for the outcome.
                                  op->failed_ = true;
                                  return;
                              }
                              UnloadSceneNow(s);
                          }});
    return op;
}

void Engine::BuildScene(const std::string& name, LoadSceneMode mode, const AsyncOperationPtr& op) {
    const SceneRegistry::Builder* builder = sceneRegistry_.Find(name);
    // Tested before anything is unloaded: an unknown name leaves the present scenes as they are.
    if (!builder) {
        Log::Error("Scene \"" + name + "\" cannot be loaded: no scene of that name is registered");
        op->failed_ = true;
        return;
    }
    // Collected before the new scene is appended, so that it is not among those unloaded.
    std::vector<Scene*> old;
    if (mode == LoadSceneMode::Single)
        for (auto& s : scenes_)
            if (!s->dontDestroyOnLoad) old.push_back(s.get());
    auto scene = std::make_unique<Scene>();
    Scene* raw = scene.get();
    raw->name = name;
    raw->handle = nextSceneHandle_++;
    scenes_.push_back(std::move(scene));
    // The new scene is active before the old ones go, so what their OnDestroys make joins it.
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = raw;
    for (auto* s : old) UnloadSceneNow(s);
    Scene* prev = buildingScene_;
    // Set only after the old scenes have gone, and the earlier value is put back afterwards.
    buildingScene_ = raw;
    BeginBuild();
    try {
        (*builder)(*raw);
    } catch (const std::exception& ex) {
        Log::Exception("Exception building scene \"" + name + "\": " + ex.what());
    }
    // Runs while buildingScene_ is still set, so roots made in an Awake join the new scene too.
    // isLoaded is still false then, and SceneByName does not find the scene until all the Awakes
    // are done.
    EndBuild();
    buildingScene_ = prev;
    raw->isLoaded = true;
    sceneLoaded_.Raise(raw, mode);
}

void Engine::UnloadSceneNow(Scene* scene) {
    // What the OnDestroys make joins the scene that stays, never this one.
    if (activeScene_ == scene) activeScene_ = NextActiveScene(scene);
    // Tells SceneForNewRoot to turn this scene down while its objects are going.
    unloading_ = scene;
    // By index: an OnDestroy that makes an object grows the list under the walk.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go->scene_ == scene && !go->transform()->parent() && !go->dead_) DestroyNow(go);
    }
    // Emptied before Compact, so the queues hold no pointers to objects about to be freed.
    ProcessDestroys();
    unloading_ = nullptr;
    scene->isLoaded = false;
    // Handlers can still read the scene here; the pointer is invalid once this method has erased
    // it.
    if (!inDestroy_) sceneUnloaded_.Raise(scene);
    // Objects already dead keep a pointer to the scene until they are freed; free them first.
    Compact();
    // An OnDestroy may have made this scene active again, as it still counted as loaded then.
    if (activeScene_ == scene) activeScene_ = nullptr;
    if (ddolScene_ == scene) ddolScene_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; }),
                  scenes_.end());
    if (!activeScene_) activeScene_ = NextActiveScene(nullptr);
}

void Engine::ProcessAsync() {
    // Jobs queued by these jobs or by completion handlers go into the fresh list and run at the
    // end of the next frame.
    auto jobs = std::move(asyncJobs_);
    asyncJobs_.clear();
    for (auto& j : jobs) {
        try {
            if (j.job) j.job();
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Exception in an async operation: ") + ex.what());
            j.op->failed_ = true;
        }
        // Set for failed jobs as well, and before completed is raised, so handlers see isDone() as
        // true.
        j.op->done_ = true;
        j.op->doneFrame_ = Time::frameCount;
        j.op->completed.Raise();
    }
}

// ---- Systems and the frame ----

int Engine::AddSystem(FramePhase phase, std::function<void()> fn, int order) {
    int id = nextSystemId_++;
    System sys{id, phase, order, std::make_shared<std::function<void()>>(std::move(fn))};
    // The upper bound puts a new system behind those of equal phase and order. With orders 0, 0
    // and 5 in a phase, another 0 becomes the third.
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), sys, [](const System& a, const System& b) {
        if (a.phase != b.phase) return a.phase < b.phase;
        return a.order < b.order;
    });
    systems_.insert(pos, std::move(sys));
    return id;
}

void Engine::RemoveSystem(int id) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; }),
                   systems_.end());
}

void Engine::RunSystems(FramePhase phase) {
    // A snapshot: systems may be added or removed by the ones that run.
    auto& fns = systemScratch_;
    fns.clear();
    for (auto& s : systems_)
        if (s.phase == phase) fns.push_back(s.fn);
    // A system removed by an earlier one still runs this time, kept alive by its shared_ptr; an
    // added one waits for the next run. The scratch list is shared, so a system must not run a
    // phase itself.
    for (size_t i = 0; i < fns.size(); ++i) (*fns[i])();
    fns.clear();
}

void Engine::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // Starts may add components; they join the list and start in this pass when eligible. Those
    // left to start later are kept in place, at the front (the list keeps its room).
    size_t kept = 0;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->dead_ || c->started_) continue;
        if (c->destroying_) continue;
        if (c->enabled_ && c->awoken_ && c->gameObject_->activeInHierarchy_) {
            c->started_ = true;
            CallSafely("Start", c, &Component::Start);
        } else {
            // kept never exceeds i, so no unread entry is overwritten. If A and C can start and B
            // is disabled, B moves to slot 0 and the resize to 1 leaves just B.
            pendingStart_[kept++] = c;
        }
    }
    pendingStart_.resize(kept);
}

void Engine::RunPhase(const std::vector<Component*>& list, const char* what, void (Component::*fn)()) {
    // By index: components added meanwhile join the list (they start in a later frame).
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Entries leave these lists only in Compact, so the pointers hold during the walk, and the
        // flags are read afresh because an earlier callback may have changed them.
        if (c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy_) CallSafely(what, c, fn);
    }
}

double Engine::AdvanceTime(double dt) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    // Capped first, then scaled, and only game time is affected. With dt 2, a maximum of 0.1 and a
    // scale of 0.5, game time gains 0.05 and unscaled time gains 2.
    const double scaled = std::min(dt, Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = scaled;
    Time::time += scaled;
    return scaled;
}

void Engine::RunFixedSteps(double scaled) {
    // At 50 Hz of game time; none while the time scale is 0.
    fixedAccumulator_ += scaled;
    int steps = 0;
    // The remainder carries over between frames. With steps of 0.02 and frames of 1/30, three
    // frames run 1, 2 and 2 steps, which makes 0.1 seconds. The small slack keeps rounding from
    // pushing the fifth step into a later frame.
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime && steps < 10) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        ++steps;
        Time::inFixedStep = true;
        const double saved = Time::deltaTime;
        // Code in a fixed step reads the step's length as deltaTime; the frame's own value is put
        // back afterwards.
        Time::deltaTime = Time::fixedDeltaTime;
        RunPhase(fixedUpdaters_, "FixedUpdate", &Component::FixedUpdate);
        RunSystems(FramePhase::FixedStep);
        Time::deltaTime = saved;
        Time::inFixedStep = false;
    }
    if (steps == 10) fixedAccumulator_ = 0;  // too far behind: drop the rest rather than spiral
}

void Engine::RunInput() {
    backend_->PollEvents(*this);
    RunSystems(FramePhase::Input);
    // A second pass in the frame, so that what fixed steps or input created gets its Start before
    // this frame's Update.
    RunPendingStarts();
}

void Engine::RunAnimationAndTweens() {
    RunSystems(FramePhase::Animation);
    RunSystems(FramePhase::Tweens);
}

void Engine::RunDraw() {
    RunSystems(FramePhase::LateSystems);
    RunSystems(FramePhase::Draw);
    backend_->Present(*this);
}

void Engine::EndFrame() {
    ResumeRoutines(true);
    ProcessDestroys();
    ProcessAsync();
    // Takes what the jobs and their completion handlers destroyed, so that Compact can free it in
    // the same frame.
    ProcessDestroys();
    Compact();
}

void Engine::Frame() { Frame(backend_->FrameDelta()); }

void Engine::Frame(double dt) {
    const double scaled = AdvanceTime(dt);
    // Comes before the fixed steps, so a scene built at the end of the last frame has its Starts
    // before its first FixedUpdate.
    RunPendingStarts();
    RunFixedSteps(scaled);
    RunInput();
    RunUpdates();
    ResumeRoutines(false);
    RunAnimationAndTweens();
    RunLateUpdates();
    RunDraw();
    EndFrame();
}

int Engine::Run(long long maxFrames) {
    long long n = 0;
    // Quitting is tested between frames, so the current frame runs to its end. A limit of 0 runs
    // none, and OnApplicationQuit is sent whichever way the loop ends.
    while (!quitRequested_ && (maxFrames < 0 || n < maxFrames)) {
        Frame();
        ++n;
    }
    SendApplicationQuit();
    return exitCode_;
}

void Engine::RequestQuit(int exitCode) {
    // The first request decides the exit code; later ones do not change it.
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
}

void Engine::SendApplicationFocus(bool focus) {
    Application::isFocused = focus;
    // A copy, because a handler may add components; those added meanwhile are not told. The copied
    // pointers stay valid, as dead components are only freed by Compact.
    auto list = behaviours_;
    for (auto* c : list)
        if (!c->dead_ && c->isActiveAndEnabled()) {
            try {
                c->OnApplicationFocus(focus);
            } catch (const std::exception& ex) {
                Log::Exception(std::string("Exception in OnApplicationFocus: ") + ex.what());
            }
        }
}

void Engine::SendApplicationPause(bool paused) {
    auto list = behaviours_;
    for (auto* c : list)
        if (!c->dead_ && c->isActiveAndEnabled()) {
            try {
                c->OnApplicationPause(paused);
            } catch (const std::exception& ex) {
                Log::Exception(std::string("Exception in OnApplicationPause: ") + ex.what());
            }
        }
}

void Engine::SendApplicationQuit() {
    auto list = behaviours_;
    for (auto* c : list)
        if (!c->dead_ && c->isActiveAndEnabled()) CallSafely("OnApplicationQuit", c, &Component::OnApplicationQuit);
}

}  // namespace wbn::platform
