// Lifecycle order, activation, destruction and scenes of the engine core.
#include <gtest/gtest.h>

#include <stdexcept>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "support/TestSupport.h"

using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// Points at the running test's trace, so tracers can report without knowing the fixture. It is
// null outside a test, and Note then drops the entry.
std::vector<std::string>* g_trace = nullptr;

// Records every callback it receives, tagged with its object's name.
class Tracer : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (traceUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Switched off where a test compares the whole trace or its last entry, since one Update entry
    // per frame would get in the way.
    bool traceUpdates = true;

private:
    // Entries look like "a.Awake". The object's name is read at the time of the call, so even in
    // OnDestroy the component must still have its object.
    void Note(const char* what) {
        if (g_trace) g_trace->push_back(gameObject()->name + "." + what);
    }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace = &trace;
    }
    // The base class goes first, while g_trace is still set, so callbacks raised during its
    // teardown write to a trace that still exists. The pointer is cleared before the fixture and
    // its trace are gone.
    void TearDown() override {
        EngineTest::TearDown();
        g_trace = nullptr;
    }
    // Gives the first place an entry appears, or -1. As -1 is below every real index, a check that
    // one entry precedes another says something only when the earlier one is known to be present.
    int IndexOf(const std::string& s) const {
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace[i] == s) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, EveryAwakeOfASceneRunsBeforeAnyStartAndStartBeforeUpdate) {
    LoadScene("Fixture", [](Scene&) {
        for (const char* n : {"a", "b", "c"}) GameObject::Create(n)->AddComponent<Tracer>();
    });
    RunFrames(2);
    for (const char* n : {"a", "b", "c"}) {
        std::string name(n);
        ASSERT_GE(IndexOf(name + ".Awake"), 0) << name;
        // Each Awake is compared with the Start of both the first and the last object, so the
        // check doesn't depend on which of them starts first.
        EXPECT_LT(IndexOf(name + ".Awake"), IndexOf("a.Start"));
        EXPECT_LT(IndexOf(name + ".Awake"), IndexOf("c.Start"));
        EXPECT_LT(IndexOf(name + ".Start"), IndexOf(name + ".Update"));
    }
}

TEST_F(LifecycleTest, ObjectsMadeAtRunTimeWakeAtOnceAndStartBeforeTheirFirstUpdate) {
    RunFrames(1);
    GameObject::Create("late")->AddComponent<Tracer>();
    // Awake and OnEnable have already run inside AddComponent, with no frame in between. Start
    // waits for the next frame and comes just ahead of that frame's Update.
    EXPECT_EQ(trace, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = nullptr;
    LoadScene("Fixture", [&](Scene&) {
        parent = GameObject::Create("parent");
        // The parent is switched off before the child exists, so the tracer is added under an
        // inactive object and gets no Awake, even after three frames.
        parent->SetActive(false);
        GameObject::Create("child", parent->transform())->AddComponent<Tracer>()->traceUpdates = false;
    });
    RunFrames(3);
    EXPECT_TRUE(trace.empty());
    parent->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start"}));
    parent->SetActive(false);
    // No frame runs between SetActive and this check: deactivating a parent calls OnDisable on the
    // components below it at once.
    EXPECT_EQ(trace.back(), "child.OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
    auto* t = GameObject::Create("x")->AddComponent<Tracer>();
    // The component woke when it was added, so disabling it gives OnDisable at once. Its Start is
    // still owed and is paid on the first frame after it is enabled again; Awake is not repeated.
    t->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.OnDisable"}));
    trace.clear();
    t->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"x.OnEnable", "x.Start", "x.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadAsNone) {
    GameObject* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform())->AddComponent<Tracer>();
    child->traceUpdates = false;
    Ref<GameObject> refParent(parent);
    Ref<Tracer> refChild(child);
    RunFrames(1);

    // Destroy from inside a frame, as game code does.
    class Killer : public Component {
    public:
        GameObject* target = nullptr;
        // A reference to the child's tracer, not to the target itself, so the test also sees that
        // things below the target outlive the Destroy call.
        Ref<Tracer> watched;
        bool stillThereAfterCall = false;
        void Update() override {
            if (!target) return;
            Destroy(target);
            // Read straight after Destroy, in the same Update, because by the time the test could
            // look, the frame has ended and the reference reads as none.
            stillThereAfterCall = static_cast<bool>(watched);
            // Clearing the raw pointer makes later Updates return early; from the end of this
            // frame it would point to an object that is gone.
            target = nullptr;
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = parent;
    killer->watched = refChild;
    RunFrames(1);  // killer starts and destroys in its first Update
    EXPECT_TRUE(killer->stillThereAfterCall);
    EXPECT_EQ(refParent, nullptr);
    EXPECT_EQ(refChild, nullptr);
    // Only the parent was passed to Destroy. The child's OnDestroy shows that the whole subtree
    // goes with it.
    EXPECT_EQ(trace.back(), "c.OnDestroy");
    EXPECT_EQ(GameObject::Find("p"), nullptr);
}

TEST_F(LifecycleTest, ADestroyedComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("x");
    auto* t = go->AddComponent<Tracer>();
    Ref<Tracer> ref(t);
    RunFrames(1);
    Destroy(t);
    EXPECT_TRUE(ref);  // still there until the frame ends
    RunFrames(1);
    EXPECT_FALSE(ref);
    // The object outlives its component, and the lookup on it answers null instead of returning
    // the old pointer.
    EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
}

TEST_F(LifecycleTest, FindSeesActiveObjectsAndChildPaths) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject::Create("B", a->transform());
    // GameObject::Find takes a bare name at any depth or a path from the root, while
    // Transform::Find takes a path relative to the transform it is called on.
    EXPECT_EQ(GameObject::Find("B"), root->transform()->Find("A/B")->gameObject());
    EXPECT_NE(GameObject::Find("Root/A/B"), nullptr);
    // Switching off A also hides B from the global search, because B counts as active only while
    // its parents are.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_NE(root->transform()->Find("A/B"), nullptr);  // child lookup sees inactive ones
    EXPECT_EQ(root->transform()->Find("A/C"), nullptr);
}

TEST_F(LifecycleTest, ComponentsAreFoundOnChildrenAndParents) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    auto* t = mid->AddComponent<Tracer>();
    EXPECT_EQ(root->GetComponentInChildren<Tracer>(), t);
    EXPECT_EQ(leaf->GetComponentInParent<Tracer>(), t);
    // The lookup below a root passes over inactive objects unless true is passed. Mid itself holds
    // the component, so turning it off is enough to hide it.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Tracer>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Tracer>(true), t);
    EXPECT_EQ(root->GetComponentsInChildren<Tracer>(true).size(), 1u);
}

TEST_F(LifecycleTest, WorldPositionFollowsParentsAndSurvivesReparenting) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->localPosition = {100, 50, 0};
    parent->transform()->localRotation = 90;
    parent->transform()->localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->localPosition = {10, 0, 0};
    // The child's (10, 0) is scaled to (20, 0), turned by 90 degrees to (0, 20) and then moved by
    // (100, 50), which gives (100, 70). InverseTransformPoint undoes the same steps.
    Vector3 w = child->transform()->position();
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, 70, 1e-3);
    EXPECT_NEAR(parent->transform()->InverseTransformPoint(w).x, 10, 1e-3);
    // With true the world placement is kept, so the local values have to take over what the parent
    // gave: y becomes 70 and the scale 2.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->localPosition.y, 70, 1e-3);
    EXPECT_NEAR(child->transform()->localScale.x, 2, 1e-3);
}

TEST_F(LifecycleTest, AdditiveLoadIsNotDoneInTheFrameItWasAsked) {
    engine().scenes().Register("Extra", [](Scene&) { GameObject::Create("extraObject"); });
    class Asker : public Component {
    public:
        AsyncOperationPtr op;
        bool doneInSameFrame = true;
        void Update() override {
            // The operation doubles as the marker that the load was asked for, so later Updates
            // don't load the scene again.
            if (op) return;
            op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
            // Sampled inside the asking Update. It would be true if either the operation claimed
            // to be done or the new scene's object could already be found.
            doneInSameFrame = op->isDone() || GameObject::Find("extraObject") != nullptr;
        }
    };
    auto* asker = GameObject::Create("asker")->AddComponent<Asker>();
    RunFrames(1);
    ASSERT_TRUE(asker->op);
    EXPECT_FALSE(asker->doneInSameFrame);
    EXPECT_TRUE(asker->op->isDone());  // done at the end of that frame
    EXPECT_NE(GameObject::Find("extraObject"), nullptr);
    EXPECT_NE(GameObject::Find("asker"), nullptr);  // additive: the first scene stays
    // The two are the scene the fixture started with and Extra.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(LifecycleTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoad) {
    LoadScene("First", [](Scene&) {
        GameObject* keep = GameObject::Create("keeper");
        GameObject::Create("keeperChild", keep->transform())->AddComponent<Tracer>()->traceUpdates = false;
        // The mark is put on the root, and its child is carried along: keeperChild survives the
        // next load without being marked itself.
        DontDestroyOnLoad(keep);
        GameObject::Create("transient")->AddComponent<Tracer>()->traceUpdates = false;
    });
    LoadScene("Second", [](Scene&) { GameObject::Create("second"); });
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeperChild"), nullptr);
    EXPECT_EQ(GameObject::Find("transient"), nullptr);
    EXPECT_NE(IndexOf("transient.OnDestroy"), -1);
    EXPECT_EQ(IndexOf("keeperChild.OnDestroy"), -1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Second");
}

TEST_F(LifecycleTest, ASceneReplacedSaysGoodbyeToEachOfItsObjectsOnceAndTheirRefsReadNone) {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Tracer>> tracers;
    Ref<Tracer> kept;
    LoadScene("Old", [&](Scene&) {
        GameObject* keep = GameObject::Create("keeper");
        kept = keep->AddComponent<Tracer>();
        kept->traceUpdates = false;
        DontDestroyOnLoad(keep);
        for (int r = 0; r < 3; ++r) {
            GameObject* root = GameObject::Create("root" + std::to_string(r));
            for (int c = 0; c < 2; ++c) {
                GameObject* child = GameObject::Create(root->name + "child" + std::to_string(c), root->transform());
                GameObject* leaf = GameObject::Create(child->name + "leaf", child->transform());
                // Three roots with two children each, and a leaf under every child, make 12 traced
                // objects. With the roots themselves, objects holds 15 references.
                for (GameObject* go : {child, leaf}) {
                    tracers.emplace_back(go->AddComponent<Tracer>());
                    tracers.back()->traceUpdates = false;
                    objects.emplace_back(go);
                }
            }
            objects.emplace_back(root);
        }
    });
    // Drops what building the scene wrote, so everything found below was caused by replacing it.
    trace.clear();
    LoadScene("New", [](Scene&) { GameObject::Create("new"); });
    for (const auto& t : {"root0child0", "root0child0leaf", "root1child1", "root2child1leaf"})
        EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string(t) + ".OnDestroy"), 1) << t;
    // The total of 12 rules out extra calls, while the loop above checks that chosen objects at
    // different depths got exactly one each.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& s) { return s.ends_with(".OnDestroy"); }),
              12);
    for (size_t i = 0; i < trace.size(); ++i)
        if (trace[i].ends_with(".OnDestroy")) {
            // Cuts the 9 letters of OnDestroy and puts OnDisable in their place, so
            // "root0child0.OnDestroy" is compared with "root0child0.OnDisable".
            const std::string disable = trace[i].substr(0, trace[i].size() - 9) + "OnDisable";
            EXPECT_LT(IndexOf(disable), static_cast<int>(i)) << "OnDisable comes before OnDestroy: " << trace[i];
        }
    for (const auto& r : objects) EXPECT_EQ(r, nullptr);
    for (const auto& r : tracers) EXPECT_EQ(r, nullptr);
    ASSERT_NE(kept, nullptr) << "what was kept across the load is still there";
    EXPECT_EQ(IndexOf("keeper.OnDestroy"), -1);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
}

TEST_F(LifecycleTest, ARefTakenLateOrCopiedStillReadsNoneOnceItsObjectGoes) {
    GameObject* go = GameObject::Create("late");
    auto* t = go->AddComponent<Tracer>();
    t->traceUpdates = false;
    RunFrames(2);
    // Refs first taken long after the object was made, and copies of them.
    Ref<GameObject> first(go);
    Ref<Tracer> component(t);
    Ref<GameObject> copy = first;
    Destroy(go);
    EXPECT_EQ(first.get(), go) << "still there until the end of the frame";
    // Taken after Destroy was called but before the frame ended. It has to read as none afterwards
    // just like the references taken earlier.
    Ref<GameObject> duringTheFrame(go);
    RunFrames(1);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(duringTheFrame, nullptr);
    // A new object, perhaps where the old one was, is not the old one's.
    GameObject* next = GameObject::Create("next");
    // A reference must go by identity and not by address alone, or it could come back to life on
    // an object made in the same memory.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(Ref<GameObject>(next).get(), next);
}

TEST_F(LifecycleTest, UnloadDestroysTheScenesObjectsAndUnknownScenesFailCleanly) {
    LoadScene("Main", [](Scene&) { GameObject::Create("main"); });
    engine().scenes().Register("Module", [](Scene&) {
        GameObject::Create("module")->AddComponent<Tracer>()->traceUpdates = false;
    });
    auto load = SceneManager::LoadSceneAsync("Module", LoadSceneMode::Additive);
    RunFrames(1);
    ASSERT_TRUE(load->isDone());
    auto unload = SceneManager::UnloadSceneAsync("Module");
    // Unloading is deferred like loading: the operation is still open after the call and done once
    // the frame has ended.
    EXPECT_FALSE(unload->isDone());
    RunFrames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(GameObject::Find("module"), nullptr);
    EXPECT_NE(IndexOf("module.OnDestroy"), -1);
    EXPECT_NE(GameObject::Find("main"), nullptr);

    auto bad = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
    RunFrames(1);
    // A scene that isn't registered still completes its operation, so code waiting for isDone
    // doesn't hang. It has to ask failed() to tell the two outcomes apart.
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->failed());
    EXPECT_TRUE(logs().Contains(LogType::Error, "Nowhere"));
}

TEST_F(LifecycleTest, TemplatesInstantiateUnderTheirParentAndWakeTogether) {
    // The builder hangs what it makes under the given parent and returns its top object, which is
    // what Instantiate hands back to the caller.
    engine().templates().Register("Props/Pair", [](Transform* parent) {
        GameObject* a = GameObject::Create("pairA", parent);
        GameObject::Create("pairB", a->transform())->AddComponent<Tracer>()->traceUpdates = false;
        a->AddComponent<Tracer>()->traceUpdates = false;
        return a;
    });
    GameObject* holder = GameObject::Create("holder");
    GameObject* made = Instantiate("Props/Pair", holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), holder->transform());
    EXPECT_LT(IndexOf("pairB.Awake"), IndexOf("pairA.OnEnable") + 1);
    // No frame has run since Instantiate, so Start is still to come although the objects are
    // awake.
    EXPECT_EQ(IndexOf("pairA.Start"), -1);
    // An unknown path gives null and a warning that names it, so callers have to check the result.
    EXPECT_EQ(Instantiate("Props/Missing"), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "Props/Missing"));
}

TEST_F(LifecycleTest, ObjectsBuiltTogetherWakeOnceAllAreBuiltAndABuildThatThrowsStillEnds) {
    engine().BuildTogether([] {
        GameObject::Create("first")->AddComponent<Tracer>()->traceUpdates = false;
        EXPECT_EQ(g_trace->size(), 0u) << "woken before the build ended";
        GameObject::Create("second")->AddComponent<Tracer>()->traceUpdates = false;
    });
    EXPECT_NE(IndexOf("first.Awake"), -1);
    EXPECT_NE(IndexOf("second.Awake"), -1);
    // The exception reaches the caller, yet the object made before the throw is still woken. The
    // check on "after" shows that the build was closed too, as objects made later would otherwise
    // wait for it to end.
    EXPECT_THROW(engine().BuildTogether([] {
        GameObject::Create("broken")->AddComponent<Tracer>()->traceUpdates = false;
        throw std::runtime_error("a builder failed");
    }),
                 std::runtime_error);
    EXPECT_NE(IndexOf("broken.Awake"), -1) << "what the failed build made never woke";
    GameObject::Create("after")->AddComponent<Tracer>()->traceUpdates = false;
    EXPECT_NE(IndexOf("after.Awake"), -1) << "the failed build was left open";
}

TEST_F(LifecycleTest, FixedStepsRunAtFiftyHertzOfGameTimeAndNotWhenPaused) {
    class Counter : public Component {
    public:
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    RunFrames(1);
    // The first frame, in which the component starts, is left out of the count.
    c->fixed = 0;
    RunFrames(30);  // one second
    // Thirty frames of 1/30 s hold 50 steps of 0.02 s, or about 1.67 steps a frame. Whether a step
    // falls just inside or outside the second depends on the remainder, hence the tolerance of 1.
    EXPECT_NEAR(c->fixed, 50, 1);
    Time::timeScale = 0;
    int before = c->fixed;
    RunFrames(30);
    EXPECT_EQ(c->fixed, before);
}

TEST_F(LifecycleTest, ApplicationCallbacksReachActiveComponents) {
    class App : public Component {
    public:
        std::vector<std::string> got;
        void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { got.push_back("quit"); }
    };
    auto* a = GameObject::Create("a")->AddComponent<App>();
    auto* hidden = GameObject::Create("h")->AddComponent<App>();
    // Deactivated before anything is sent, so an empty list at the end shows that inactive objects
    // are passed over for focus, pause and quit alike.
    hidden->gameObject()->SetActive(false);
    engine().SendApplicationFocus(false);
    engine().SendApplicationPause(true);
    Application::Quit();
    // Quit was asked for before Run, and Run still returns normally with 0. The list below shows
    // that the component heard of it once, after the other two.
    EXPECT_EQ(engine().Run(5), 0);
    EXPECT_EQ(a->got, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(hidden->got.empty());
}

}  // namespace

// Leaves an object behind when it goes, as a component that hands its work on does.
class LeavesOneBehind : public Component {
public:
    // Reads the dying object's name, so the object must still be intact here. The new one gets no
    // parent, which leaves the choice of its scene to the engine.
    void OnDestroy() override { GameObject::Create("left by " + gameObject()->name); }
};

TEST_F(LifecycleTest, ObjectsMadeWhileASceneUnloadsJoinTheSceneThatStays) {
    // The two cases are the two ways a scene can go while its objects still create new ones:
    // replaced by a load, or unloaded while it is the active scene.
    struct Case {
        const char* what;
        bool singleLoad;  // else the additive scene, made active, is unloaded
    };
    for (const Case& c : {Case{"a single load replaces the scene", true},
                          Case{"the active additive scene is unloaded", false}}) {
        SCOPED_TRACE(c.what);
        auto stays = [](Scene&) { GameObject::Create("resident"); };
        // Enough objects that the ones their OnDestroy makes must grow the engine's storage.
        auto goes = [](Scene&) {
            for (int i = 0; i < 64; ++i) GameObject::Create("leaver" + std::to_string(i))->AddComponent<LeavesOneBehind>();
        };
        if (c.singleLoad) {
            LoadScene("Goes", goes);
            LoadScene("Stays", stays);
        } else {
            // In the second case this load also clears away what the first one left behind;
            // otherwise the count of 64 below would include the earlier objects.
            LoadScene("Stays", stays);
            engine().scenes().Register("Goes", goes);
            auto load = SceneManager::LoadSceneAsync("Goes", LoadSceneMode::Additive);
            RunFrames(1);
            ASSERT_TRUE(load->isDone());
            // New objects normally join the active scene. Making the leaving scene active sets up
            // the case in which they would land in the very scene that is being taken down.
            ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Goes")));
            SceneManager::UnloadSceneAsync("Goes");
            RunFrames(1);
        }
        ASSERT_EQ(SceneManager::GetSceneByName("Goes"), nullptr);
        Scene* staying = SceneManager::GetSceneByName("Stays");
        ASSERT_NE(staying, nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene(), staying);
        int left = 0;
        // Picks out the objects by the start of their name; rfind with position 0 can match only
        // at the beginning. Each must belong to the scene that stays, and there must be one for
        // each of the 64 leavers.
        for (auto& go : engine().objects())
            if (go->name.rfind("left by leaver", 0) == 0) {
                ++left;
                EXPECT_EQ(go->scene(), staying) << go->name;
            }
        EXPECT_EQ(left, 64);
        RunFrames(1);
    }
}

TEST_F(LifecycleTest, WhatAnOnDestroyHangsUnderADyingObjectGoesWithIt) {
    class LeavesAChild : public Component {
    public:
        // The new object hangs under a transform that is itself being destroyed, so it can't
        // outlive it and has to be taken down as well.
        void OnDestroy() override { GameObject::Create("orphan", transform()); }
    };
    GameObject* parent = GameObject::Create("parent");
    GameObject::Create("child", parent->transform())->AddComponent<LeavesAChild>();
    RunFrames(1);
    Destroy(parent);
    RunFrames(2);
    // Walks the engine's own list instead of using Find, which passes over inactive objects and
    // could miss one left behind.
    for (auto& go : engine().objects()) EXPECT_NE(go->name, "orphan");
}

TEST_F(LifecycleTest, WhatIsLeftBehindWhenTheLastSceneGoesLandsInAFreshScene) {
    LoadScene("Only", [](Scene&) { GameObject::Create("leaver")->AddComponent<LeavesOneBehind>(); });
    // No other scene is there to take the object made in OnDestroy. It must still end up in a
    // loaded scene, and that scene must be the active one.
    SceneManager::UnloadSceneAsync("Only");
    RunFrames(1);
    GameObject* left = GameObject::Find("left by leaver");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left->scene(), nullptr);
    EXPECT_TRUE(left->scene()->isLoaded);
    EXPECT_EQ(left->scene(), SceneManager::GetActiveScene());
}

TEST_F(LifecycleTest, ComponentLookupsFollowComponentsAddedAndDestroyed) {
    class Other : public Component {};
    GameObject* go = GameObject::Create("x");
    EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);  // asked (and remembered) before it exists
    auto* first = go->AddComponent<Tracer>();
    first->traceUpdates = false;
    EXPECT_EQ(go->GetComponent<Tracer>(), first);
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    auto* second = go->AddComponent<Tracer>();
    second->traceUpdates = false;
    // With two components of the same type, the lookup returns the one added first.
    EXPECT_EQ(go->GetComponent<Tracer>(), first);
    Destroy(first);
    // The lookup moves on as soon as Destroy is called, while a reference taken earlier stays
    // valid until the frame ends. The remembered answer therefore has to be dropped at the call
    // and not at the end of the frame.
    EXPECT_EQ(go->GetComponent<Tracer>(), second);  // a component being destroyed is not found
    RunFrames(1);
    EXPECT_EQ(go->GetComponent<Tracer>(), second);
    Destroy(second);
    RunFrames(1);
    EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
    // Every object has a transform, which is a component too, so asking for the base type still
    // finds it after the others are gone.
    EXPECT_EQ(go->GetComponent<Component>(), go->transform());
}

// Per-frame callbacks reach every class that overrides them, however it does, and only those.
class UpdatesDirectly : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Overrides nothing itself. It stands for a class whose Update comes from its base and which still
// has to be called each frame.
class UpdatesThroughItsBase : public UpdatesDirectly {};
class OnlyFixed : public Component {
public:
    int fixeds = 0;
    void FixedUpdate() override { ++fixeds; }
};
class LateAndOverloaded : public Component {
public:
    int lates = 0, updates = 0;
    void LateUpdate() override { ++lates; }
    void Update() override { ++updates; }
    // A second function called Update makes the bare name ambiguous. The class must still be
    // recognised as having per-frame work, and this overload must not be taken for the callback.
    void Update(int n) { updates += n; }
};
class Idle : public Component {};

// These checks run at compile time: the kinds of per-frame work are worked out from the class
// alone, without an instance. A class that overrides none of the callbacks gets no work.
static_assert(FrameWorkOf<Idle>() == kNoFrameWork);
static_assert(FrameWorkOf<UpdatesThroughItsBase>() == kUpdates);
static_assert(FrameWorkOf<OnlyFixed>() == kFixedUpdates);
// Masks the result down to the two flags of interest and requires both, so one of them alone would
// not pass.
static_assert((FrameWorkOf<LateAndOverloaded>() & (kUpdates | kLateUpdates)) == (kUpdates | kLateUpdates));

TEST_F(LifecycleTest, PerFrameCallbacksReachEveryClassThatOverridesThem) {
    auto* direct = GameObject::Create("direct")->AddComponent<UpdatesDirectly>();
    auto* inherited = GameObject::Create("inherited")->AddComponent<UpdatesThroughItsBase>();
    auto* fixed = GameObject::Create("fixed")->AddComponent<OnlyFixed>();
    auto* both = GameObject::Create("both")->AddComponent<LateAndOverloaded>();
    GameObject::Create("idle")->AddComponent<Idle>();
    RunFrames(1);  // they start
    RunFrames(30);
    // One update in the frame they start plus 30 more makes 31. The fixed steps are 31/30 s at 50
    // a second, about 51.7, hence 51 with a tolerance of 1.
    EXPECT_EQ(direct->updates, 31);
    EXPECT_EQ(inherited->updates, 31);
    EXPECT_NEAR(fixed->fixeds, 51, 1);
    EXPECT_EQ(both->updates, 31);
    EXPECT_EQ(both->lates, 31);
    // Disabled and inactive ones are passed over; destroyed ones leave the lists.
    direct->SetEnabled(false);
    inherited->gameObject()->SetActive(false);
    Destroy(both);
    RunFrames(2);
    // Two frames later the counts still stand at 31, whether the component or its object was
    // switched off. The destroyed one is not read here, because its pointer is no longer valid.
    EXPECT_EQ(direct->updates, 31);
    EXPECT_EQ(inherited->updates, 31);
}
