#pragma once
// The engine: owns every object and scene, runs the frame loop, schedules
// routines and async operations.
//
// Frame order: fixed steps (0..n at 50 Hz of game time; none at time scale 0),
// input, Update, routines (next frame, elapsed waits, predicates, async
// operations), animation systems (clips), tweens, LateUpdate, drawing,
// end-of-frame routines, deferred destroys, async operations completed
// (their waiters resume in the next frame).
//
// Update, LateUpdate and FixedUpdate reach only the components whose class
// overrides them (see FrameWork in Object.h). Game code reaches the engine
// through GameObject, Component, SceneManager and the free functions; the
// entry points those use are private to them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "platform/object/Time.h"

namespace wbn::platform {

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    bool failed() const { return failed_; }
    long long doneFrame() const { return doneFrame_; }
    Event<> completed;

private:
    friend class Engine;
    bool done_ = false;
    bool failed_ = false;
    long long doneFrame_ = -1;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

struct Scene {
    std::string name;
    int handle = 0;
    bool isLoaded = false;
    bool dontDestroyOnLoad = false;
    std::vector<GameObject*> GetRootGameObjects() const;
};

enum class LoadSceneMode { Single, Additive };

// Scene builders by name: a builder makes the scene's objects and wires their fields.
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;
    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    const Builder* Find(const std::string& name) const;
    static SceneRegistry& Current();

private:
    std::map<std::string, Builder> builders_;
};

// Object templates ("prefabs") by resource path.
class TemplateRegistry {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    void Register(const std::string& path, Builder builder);
    bool Has(const std::string& path) const { return builders_.count(path) != 0; }
    const Builder* Find(const std::string& path) const;
    static TemplateRegistry& Current();

private:
    std::map<std::string, Builder> builders_;
};

// Unloading a scene runs OnDestroy on its objects; objects made meanwhile join the scene that
// stays (for a single load, the new one), or a fresh one when none stays.
class SceneManager {
public:
    // Loads at the end of this frame; the operation is done from then on.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();
};

enum class FramePhase { FixedStep, Input, Animation, Tweens, LateSystems, Draw };

// What a frame needs from the outside world: events, pacing, drawing.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool IsHeadless() const = 0;
    // Called at the start of each frame: feed input, report quit requests.
    virtual void PollEvents(Engine& engine) = 0;
    // Real seconds this frame stands for (headless: exactly 1/30 unless set).
    virtual double FrameDelta() = 0;
    virtual void Present(Engine& /*engine*/) {}
    // The drawable size in pixels of a backend that has a screen; false for one without (the
    // screen is then the frame's size). Read when an engine's screen state is made, so a window
    // opened before its engine still sizes the screen and the pointer from the first frame.
    virtual bool ScreenSize(int& /*width*/, int& /*height*/) const { return false; }
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    static Engine& Require();

    Backend& backend() { return *backend_; }
    SceneRegistry& scenes() { return sceneRegistry_; }
    TemplateRegistry& templates() { return templateRegistry_; }

    // One frame, with the backend's delta or with `dt` real seconds.
    void Frame();
    void Frame(double dt);
    // Runs until quit (or `maxFrames` frames when >= 0); returns the exit code.
    int Run(long long maxFrames = -1);
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // Engine systems hooked into a phase of the frame, called in order of `order`, then of adding.
    int AddSystem(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveSystem(int id);

    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Objects built between these are woken together when the outermost ends.
    void BeginBuild();
    void EndBuild();
    // Runs `build` between the two (EndBuild also when it throws): what it makes wakes together.
    void BuildTogether(const std::function<void()>& build);

    // Every live object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<Scene*> loadedScenes();
    Scene* buildingScene() const { return buildingScene_; }
    Scene* activeScene() const { return activeScene_; }

    long long frame() const { return Time::frameCount; }

private:
    // The entry points the object model, scenes, routines, resources and per-engine state use;
    // game code goes through them (GameObject::Create, Destroy, SceneManager, StartCoroutine).
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend class Resources;
    template <typename T>
    friend class EngineLocal;
    friend void Destroy(GameObject* object);
    friend void Destroy(Component* component);
    friend void DontDestroyOnLoad(GameObject* object);

    GameObject* NewObject(const std::string& name, Transform* parent);
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject* go);
    void OnEnabledChanged(Component* c);
    void DestroyObject(GameObject* go);
    void DestroyComponent(Component* c);
    void MoveToScene(GameObject* go, Scene* scene);
    Scene* DontDestroyOnLoadScene();
    AsyncOperationPtr QueueSceneLoad(const std::string& name, LoadSceneMode mode);
    AsyncOperationPtr QueueSceneUnload(const std::string& name);
    // Runs `job` at the end of this frame, then marks the operation done.
    AsyncOperationPtr QueueAsync(std::function<void()> job);
    Scene* SceneByName(const std::string& name);
    bool SetActiveScene(Scene* scene);
    // Keeps per-engine state (EngineLocal) until the engine goes, after its objects.
    void KeepLocal(std::shared_ptr<void> state) { locals_.push_back(std::move(state)); }
    RoutineHandle StartRoutine(Component* owner, const std::string& name, Routine routine);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);

    Event<Scene*, LoadSceneMode> sceneLoaded_;
    Event<Scene*> sceneUnloaded_;

    struct System {
        int id;
        FramePhase phase;
        int order;
        std::shared_ptr<std::function<void()>> fn;
    };
    struct AsyncJob {
        AsyncOperationPtr op;
        std::function<void()> job;
    };

    // The frame's steps, in order.
    double AdvanceTime(double dt);  // returns the game time the frame adds
    void RunFixedSteps(double scaled);
    void RunInput();
    void RunUpdates() { RunPhase(updaters_, "Update", &Component::Update); }
    void RunAnimationAndTweens();
    void RunLateUpdates() { RunPhase(lateUpdaters_, "LateUpdate", &Component::LateUpdate); }
    void RunDraw();
    void EndFrame();

    // Calls `fn` on the started, enabled, active components of a phase's list.
    void RunPhase(const std::vector<Component*>& list, const char* what, void (Component::*fn)());
    void RunSystems(FramePhase phase);
    void RunPendingStarts();
    void ResumeRoutines(bool endOfFrame);
    void Resume(const std::shared_ptr<RoutineState>& s);
    void FinishRoutine(const std::shared_ptr<RoutineState>& s);
    void ProcessDestroys();
    void ProcessAsync();
    void Compact();
    void WakeComponent(Component* c);
    void Deactivate(Component* c);
    void SetHierarchyActive(GameObject* go, bool parentActive);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void UnloadSceneNow(Scene* scene);
    Scene* SceneForNewRoot();
    Scene* AddLoadedScene(const std::string& name);
    Scene* NextActiveScene(const Scene* leaving) const;
    void BuildScene(const std::string& name, LoadSceneMode mode, const AsyncOperationPtr& op);
    void CallSafely(const char* what, Component* c, void (Component::*fn)());

    std::unique_ptr<Backend> backend_;
    // Per-engine state: freed last (declared first), after the objects and the systems.
    std::vector<std::shared_ptr<void>> locals_;
    SceneRegistry sceneRegistry_;
    TemplateRegistry templateRegistry_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;  // every component but transforms (lifecycle and application calls)
    // The components whose class overrides Update, LateUpdate, FixedUpdate, in creation order.
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<AsyncJob> asyncJobs_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<System> systems_;
    // Reused each frame so that the per-frame walks allocate nothing once warmed up.
    std::vector<std::shared_ptr<std::function<void()>>> systemScratch_;
    std::vector<std::shared_ptr<RoutineState>> readyScratch_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    Scene* ddolScene_ = nullptr;
    Scene* unloading_ = nullptr;  // the scene whose objects are going now
    int buildDepth_ = 0;
    int nextSceneHandle_ = 1;
    int nextSystemId_ = 1;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool needsCompact_ = false;
    bool inDestroy_ = false;
    double fixedAccumulator_ = 0;
};

}  // namespace wbn::platform
