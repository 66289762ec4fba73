// Routines: waits, nesting, ownership and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "support/TestSupport.h"

using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// These tests attach coroutines to components, drive them through engine frames and check in which
// frame each one resumes. Host is both owner and notebook: Mark stores a name with the current
// Time::frameCount, and frameOf looks that frame up afterwards. A routine runs inside
// StartCoroutine up to its first wait, and RunFrames then carries it on. The lambdas that are
// routines capture nothing and take what they need as parameters, since a coroutine keeps copies
// of its parameters but not of its lambda's captures.
class Host : public Component {
public:
    std::vector<std::string> log;
    // Gives the frame of the first mark with this name; later marks of the same name are not seen.
    // A result of -1 means not marked yet, which the tests use to show that a wait is still on.
    long long frameOf(const std::string& s) const {
        for (auto& [what, f] : frames)
            if (what == s) return f;
        return -1;
    }
    void Mark(const std::string& s) {
        log.push_back(s);
        frames.push_back({s, Time::frameCount});
    }
    std::vector<std::pair<std::string, long long>> frames;
};

class RoutineTest : public EngineTest {
protected:
    Host* MakeHost(const std::string& name = "host") {
        auto* h = GameObject::Create(name)->AddComponent<Host>();
        return h;
    }
};

// Never ends by itself, so the count shows how often the routine was resumed and stands still once
// something has stopped it.
Routine Ticker(Host*, int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
    Host* h = MakeHost();
    int ticks = 0;
    h->StartCoroutine(Ticker(h, &ticks));
    EXPECT_EQ(ticks, 1);
    RunFrames(3);
    // One tick from the start and one for each frame: 1 + 3 = 4.
    EXPECT_EQ(ticks, 4);
}

Routine WaitSeconds(Host* h, double s) {
    h->Mark("begin");
    co_await Seconds(s);
    h->Mark("end");
}

TEST_F(RoutineTest, ZeroSecondsStillResumesInALaterFrame) {
    Host* h = MakeHost();
    RunFrames(1);
    class Starter : public Component {
    public:
        Host* host = nullptr;
        bool resumedSameFrame = false;
        void Update() override {
            if (!host) return;
            // Starts the routine in the middle of a frame, where a wait of zero seconds could
            // wrongly be over at once or before the frame ends.
            host->StartCoroutine(WaitSeconds(host, 0));
            resumedSameFrame = !host->log.empty() && host->log.back() == "end";
            // Makes this a single start; otherwise the next Update would start a second routine
            // and add marks to the log.
            host = nullptr;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    s->host = h;
    RunFrames(1);
    EXPECT_FALSE(s->resumedSameFrame);
    RunFrames(1);
    ASSERT_EQ(h->log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(h->frameOf("end"), h->frameOf("begin") + 1);
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeWaitsDoNot) {
    Host* h = MakeHost();
    h->StartCoroutine(WaitSeconds(h, 1.0));
    int realDone = 0;
    auto real = [](int* done) -> Routine {
        co_await RealSeconds(1.0);
        *done = 1;
    };
    h->StartCoroutine(real(&realDone));
    Time::timeScale = 0;
    // Ninety frames of 1/30 s are three seconds: plenty for the real-time wait, and nothing for
    // the wait in game time.
    RunFrames(90);
    EXPECT_EQ(h->frameOf("end"), -1);
    EXPECT_EQ(realDone, 1);
    Time::timeScale = 1;
    // The game-time wait still has its whole second to go, which is 30 frames. After 29 it must
    // hold, and two more take it past the end.
    RunFrames(29);
    EXPECT_EQ(h->frameOf("end"), -1);
    RunFrames(2);
    EXPECT_NE(h->frameOf("end"), -1);
}

TEST_F(RoutineTest, SecondsWaitEndsAfterItsGameTime) {
    Host* h = MakeHost();
    h->StartCoroutine(WaitSeconds(h, 1.0));
    RunFrames(29);
    EXPECT_EQ(h->frameOf("end"), -1);
    RunFrames(1);
    // Started at frame 0, so 30 frames of 1/30 s end it in frame 30.
    EXPECT_EQ(h->frameOf("end"), 30);
}

Routine Inner(Host* h) {
    h->Mark("inner-start");
    co_await NextFrame();
    co_await NextFrame();
    h->Mark("inner-end");
}

Routine Outer(Host* h) {
    h->Mark("outer-start");
    co_await Inner(h);
    h->Mark("outer-after");
}

TEST_F(RoutineTest, NestedRoutineIsAwaitedBeforeTheOuterGoesOn) {
    Host* h = MakeHost();
    h->StartCoroutine(Outer(h));
    // Awaiting a routine starts it on the spot, so both start marks are there before a frame has
    // passed.
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer-start", "inner-start"}));
    RunFrames(1);
    EXPECT_EQ(h->log.size(), 2u);
    RunFrames(1);
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-after"}));
    // The end of the inner routine resumes the outer one in the same frame; nesting costs no
    // additional frame.
    EXPECT_EQ(h->frameOf("inner-end"), h->frameOf("outer-after"));
    EXPECT_EQ(h->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, RoutineDiesWhenItsObjectIsDeactivatedOrDestroyed) {
    Host* h = MakeHost("a");
    int ticks = 0;
    RoutineHandle handle = h->StartCoroutine(Ticker(h, &ticks));
    RunFrames(2);
    h->gameObject()->SetActive(false);
    // Deactivation stops the routine at once, without a frame in between.
    EXPECT_FALSE(handle.IsRunning());
    int at = ticks;
    h->gameObject()->SetActive(true);
    RunFrames(3);
    EXPECT_EQ(ticks, at);  // reactivation does not bring it back

    Host* b = MakeHost("b");
    int bticks = 0;
    RoutineHandle bh = b->StartCoroutine(Ticker(b, &bticks));
    Destroy(b->gameObject());
    RunFrames(1);
    EXPECT_FALSE(bh.IsRunning());
    // Read after the frame of the destruction, so a last tick within that frame would not matter.
    int bat = bticks;
    RunFrames(3);
    EXPECT_EQ(bticks, bat);
}

TEST_F(RoutineTest, RoutinesStopByHandleByNameAndAll) {
    Host* h = MakeHost();
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = h->StartCoroutine(Ticker(h, &a));
    h->StartCoroutine("named", Ticker(h, &b));
    h->StartCoroutine(Ticker(h, &c));
    h->StopCoroutine(ha);
    h->StopCoroutine("named");
    RunFrames(2);
    // a and b keep the single tick of their start, while c goes on for two frames: 1 + 2 = 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 3);
    h->StopAllCoroutines();
    RunFrames(2);
    EXPECT_EQ(c, 3);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndFreesItsNestedFrames) {
    Host* h = MakeHost();
    bool innerDestroyed = false;
    // The routine holding this guard loops forever, so the destructor can run only when the
    // coroutine's frame itself is destroyed.
    struct Flag {
        bool* f;
        ~Flag() { *f = true; }
    };
    auto inner = [](bool* flag) -> Routine {
        Flag guard{flag};
        for (;;) co_await NextFrame();
    };
    auto outer = [](Host* host, bool* flag, decltype(inner) in) -> Routine {
        co_await NextFrame();
        // The routine is running while it is stopped, so its frame has to outlast this call. The
        // code goes on to the next co_await and still starts the inner routine, whose frame must
        // then be freed along with the outer one.
        host->StopAllCoroutines();  // from inside itself
        co_await in(flag);
    };
    h->StartCoroutine(outer(h, &innerDestroyed, inner));
    RunFrames(2);
    EXPECT_TRUE(innerDestroyed);
    EXPECT_EQ(h->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    class Late : public Component {
    public:
        std::vector<std::string>* out = nullptr;
        void LateUpdate() override { out->push_back("late"); }
    };
    std::vector<std::string> order;
    auto* l = GameObject::Create("l")->AddComponent<Late>();
    l->out = &order;
    auto eof = [](std::vector<std::string>* o) -> Routine {
        co_await NextFrame();
        o->push_back("next");
        co_await EndOfFrame();
        o->push_back("eof");
    };
    l->StartCoroutine(eof(&order));
    RunFrames(1);
    // Within one frame, NextFrame waits resume before LateUpdate and EndOfFrame waits after it.
    EXPECT_EQ(order, (std::vector<std::string>{"next", "late", "eof"}));
}

TEST_F(RoutineTest, UntilAndAsyncWaitsResumeInTheFrameAfterTheirCondition) {
    Host* h = MakeHost();
    bool flag = false;
    auto waitFlag = [](Host* host, bool* f) -> Routine {
        co_await Until([f] { return *f; });
        host->Mark("flag");
    };
    h->StartCoroutine(waitFlag(h, &flag));
    RunFrames(3);
    EXPECT_EQ(h->frameOf("flag"), -1);
    // Setting the flag resumes nothing by itself; the next frame finds the condition true and
    // carries the routine on.
    flag = true;
    RunFrames(1);
    EXPECT_NE(h->frameOf("flag"), -1);

    engine().scenes().Register("Side", [](Scene&) { GameObject::Create("side"); });
    auto load = [](Host* host) -> Routine {
        host->Mark("asked");
        co_await SceneManager::LoadSceneAsync("Side", LoadSceneMode::Additive);
        host->Mark("loaded");
    };
    h->StartCoroutine(load(h));
    RunFrames(1);
    EXPECT_EQ(h->frameOf("loaded"), -1);  // done at the end of the frame
    RunFrames(1);
    // Asked in frame N, loaded at the end of frame N + 1, seen by the routine in frame N + 2.
    EXPECT_EQ(h->frameOf("loaded"), h->frameOf("asked") + 2);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLine) {
    Host* h = MakeHost("thrower");
    auto bad = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("broken asset");
    };
    RoutineHandle rh = h->StartCoroutine("bad", bad());
    // The throw happens while the engine resumes the routine. It has to end up as a log line of
    // type Exception and must not leave RunFrames.
    RunFrames(2);
    EXPECT_FALSE(rh.IsRunning());
    EXPECT_TRUE(logs().Contains(LogType::Exception, "broken asset"));
}

}  // namespace
