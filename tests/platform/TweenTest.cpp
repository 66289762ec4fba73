// Tweens: moves by time and by speed, smooth paths, eases, value tweens,
// glows, fades, stopping, time scale and named paths.
#include <gtest/gtest.h>

#include <cmath>

#include "ClipTestFixture.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Time.h"
#include "platform/tweens/Tween.h"

using namespace wbn::platform;
using wbn::testing::ClipTest;

namespace {

// Starts tweens on freshly made objects, steps the engine by hand and compares positions,
// handed-over values and callback counts with numbers worked out beforehand. A test fills a
// TweenOptions, passes it to a static Tween call and then uses RunFrames to let time pass, so
// nothing moves between two RunFrames calls. A frame is a thirtieth of a second: a tween of 0.5 s
// takes 15 frames. Callbacks write into locals of the test, which are read back after the frames
// have run.
class TweenTest : public ClipTest {
protected:
    GameObject* Object(const std::string& name = "mover", Vector3 at = {0, 0, 0}) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = at;
        return go;
    }
};

// The way is 1000 units at 500 a second, so 2 s or 60 frames. The object already stands on the
// first point, so no stretch leading to the path is added to the length.
TEST_F(TweenTest, AMoveBySpeedTakesLengthOverSpeed) {
    auto* go = Object();
    // Stays negative until onComplete runs, which lets the check after 59 frames tell "not yet"
    // from any real time.
    double doneAt = -1;
    int updates = 0;
    RunFrames(1);
    // Read after a frame has run, so the tween's first step falls one whole frame later and the
    // end comes exactly 60 steps after this moment.
    const double start = Time::time;
    TweenOptions o;
    o.speed = 500;
    o.onUpdate = [&] { ++updates; };
    o.onComplete = [&] { doneAt = Time::time; };
    Tween::MoveAlongPath(go, {{0, 0, 0}, {1000, 0, 0}}, o);
    RunFrames(59);
    EXPECT_LT(doneAt, 0);  // not yet after 1.97 s
    EXPECT_NEAR(go->transform()->position().x, 1000.0f * 59 / 60, 0.01);
    RunFrames(1);
    EXPECT_NEAR(doneAt - start, 2.0, 1e-6);
    EXPECT_EQ(go->transform()->position(), Vector3(1000, 0, 0));
    EXPECT_EQ(updates, 60);  // every frame up to the end
    RunFrames(5);
    // The finishing frame was the 60th update; five more frames must add none.
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(Tween::Count(go), 0);
}

// Linear at half the time gives x = 100 of 200, EaseInCubic 0.5 cubed = 0.125, so x = 25. Start
// and target share y and z, so those must not drift whatever the ease does.
TEST_F(TweenTest, AMoveByTimeFollowsItsEase) {
    struct Case {
        EaseType ease;
        // The circular ease is 1 - sqrt(1 - t * t), which at t = 0.5 is 1 - sqrt(0.75), about
        // 0.134.
        float atHalf;  // share of the way at half the time
    };
    const std::vector<Case> cases = {
        {EaseType::Linear, 0.5f},
        {EaseType::EaseInCubic, 0.125f},
        {EaseType::EaseInExpo, std::pow(2.0f, -5.0f)},
        {EaseType::EaseOutExpo, 1 - std::pow(2.0f, -5.0f)},
        {EaseType::EaseInCirc, 1 - std::sqrt(0.75f)},
    };
    for (const Case& c : cases) {
        auto* go = Object("mover", {0, 100, 5});
        TweenOptions o;
        o.time = 1;
        o.ease = c.ease;
        bool done = false;
        o.onComplete = [&] { done = true; };
        Tween::MoveTo(go, {200, 100, 5}, o);
        RunFrames(15);  // half a second
        EXPECT_NEAR(go->transform()->position().x, 200 * c.atHalf, 0.01) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(go->transform()->position().y, 100);
        RunFrames(15);
        EXPECT_TRUE(done);
        // Compared exactly, not nearly: the last step has to land on the target itself and not on
        // a rounded sum.
        EXPECT_EQ(go->transform()->position(), Vector3(200, 100, 5));
        Destroy(go);
    }
}

TEST_F(TweenTest, EveryEaseStartsAtZeroEndsAtOneAndNeverGoesBack) {
    // Walks the enum by number, so it relies on the eases being numbered without gaps from 0. An
    // ease placed after EaseInOutCirc would not be covered until this bound is moved.
    for (int e = 0; e <= static_cast<int>(EaseType::EaseInOutCirc); ++e) {
        const auto type = static_cast<EaseType>(e);
        EXPECT_FLOAT_EQ(Ease(type, 0), 0) << e;
        EXPECT_FLOAT_EQ(Ease(type, 1), 1) << e;
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = Ease(type, static_cast<float>(i) / 100);
            // The small allowance absorbs float rounding between neighbouring samples where the
            // curve is almost flat.
            EXPECT_GE(v + 1e-6f, last) << e << " at " << i;
            last = v;
        }
    }
    // The bare formula t * (2 - t) would give 0 for an input of 2, so a result of 1 shows that the
    // input is limited first.
    EXPECT_FLOAT_EQ(Ease(EaseType::EaseOutQuad, 2), 1);  // held to 0..1
}

// Checks the path by itself first, then a tween running along it. Both use the same zigzag, whose
// straight pieces are each 141.4 long.
TEST_F(TweenTest, ASmoothPathPassesThroughEveryPoint) {
    const std::vector<Vector3> zigzag = {{0, 0, 0}, {100, 100, 0}, {200, 0, 0}, {300, 100, 0}, {400, 0, 0}};
    SmoothPath path(zigzag);
    for (size_t i = 0; i < zigzag.size(); ++i) {
        const Vector3 p = path.PointAtDistance(path.DistanceOfPoint(i));
        EXPECT_NEAR(p.x, zigzag[i].x, 1e-3) << i;
        EXPECT_NEAR(p.y, zigzag[i].y, 1e-3) << i;
    }
    // A curve, not the straight zigzag: the peaks are rounded, so the way is longer than 4 x 141.4 and
    // halfway between two points it bulges past the straight line.
    EXPECT_GT(path.length(), 4 * std::sqrt(2.0f) * 100);
    // The straight line from (0, 0) to (100, 100) has y equal to x everywhere, so the difference
    // of the two measures how far the curve leaves it.
    const Vector3 mid = path.PointAtDistance((path.DistanceOfPoint(0) + path.DistanceOfPoint(1)) / 2);
    EXPECT_GT(std::fabs(mid.y - mid.x), 1.0f);

    // A tween along it comes by every point, at an even pace.
    auto* go = Object();
    TweenOptions o;
    o.speed = 300;
    Tween::MoveAlongPath(go, zigzag, o);
    Vector3 last = go->transform()->position();
    std::vector<float> nearest;
    // Seeded with the distances from the starting place, because the loop first measures after a
    // frame, when the object has already left point 0.
    for (auto& z : zigzag) nearest.push_back(Vector3::Distance(last, z));
    std::vector<float> steps;
    // The cap of 200 frames keeps a tween that never ends from hanging the test. At 10 units a
    // frame the path of somewhat over 566 units needs far fewer.
    for (int f = 0; f < 200 && Tween::Count(go) > 0; ++f) {
        RunFrames(1);
        const Vector3 p = go->transform()->position();
        for (size_t i = 0; i < zigzag.size(); ++i) nearest[i] = std::min(nearest[i], Vector3::Distance(p, zigzag[i]));
        steps.push_back(Vector3::Distance(p, last));
        last = p;
    }
    // Speed divided by frames per second: 10 units a frame.
    const float step = 300.0f / 30;
    // Positions are sampled every 10 units, so a point on the path can lie at most 5 from the
    // nearest sample. The extra 0.5 is tolerance.
    for (size_t i = 0; i < zigzag.size(); ++i) EXPECT_LE(nearest[i], step / 2 + 0.5f) << "point " << i;
    // The first and last steps are left out; the last covers only what remains of the path. The
    // distances are straight chords across a curve, slightly shorter than the way travelled, hence
    // the tolerance.
    for (size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_NEAR(steps[i], step, 0.5f) << "step " << i;
}

// Object a keeps its place and travels -100 to 0 to 100, a way of 200. Object b is put on the
// first point and travels only 100. Both take 2 s, so after one frame a is at -96.67 and b at
// 1.67.
TEST_F(TweenTest, AMoveBeginsWhereTheObjectStandsOrAtTheFirstPoint) {
    auto* a = Object("a", {-100, 0, 0});
    auto* b = Object("b", {-100, 0, 0});
    TweenOptions o;
    o.time = 2;
    Tween::MoveAlongPath(a, {{0, 0, 0}, {100, 0, 0}}, o);
    // The same options serve both calls, changed in between. The values expected of a hold only if
    // its tween keeps the setting it was started with.
    o.moveToPathStart = false;
    Tween::MoveAlongPath(b, {{0, 0, 0}, {100, 0, 0}}, o);
    RunFrames(1);  // 1/60 of the time
    EXPECT_NEAR(a->transform()->position().x, -100 + 200.0f / 60, 0.01);
    EXPECT_NEAR(b->transform()->position().x, 100.0f / 60, 0.01);
    RunFrames(29);
    EXPECT_NEAR(a->transform()->position().x, 0, 0.01);  // half of the way -100 .. 100
    EXPECT_NEAR(b->transform()->position().x, 50, 0.01);
}

// Stopping by object must end both the move and the named glow on it, without completing either,
// and leave the other object's tween alone.
TEST_F(TweenTest, AStoppedTweenNeverCompletes) {
    auto* go = Object();
    auto* other = Object("other");
    int doneGo = 0, doneOther = 0, glowUpdates = 0;
    TweenOptions o;
    o.time = 0.5f;
    o.onComplete = [&] { ++doneGo; };
    Tween::MoveTo(go, {100, 0, 0}, o);
    TweenOptions glow;
    glow.name = "glow";
    glow.loop = LoopType::PingPong;
    glow.time = 0.5f;
    glow.onUpdate = [&] { ++glowUpdates; };
    // No receiver for the value is given; the tween still runs and reports through onUpdate, which
    // is what gets counted.
    Tween::ValueTo(go, 0, 1, glow, nullptr);
    TweenOptions p;
    p.time = 0.5f;
    p.onComplete = [&] { ++doneOther; };
    const TweenId otherId = Tween::MoveTo(other, {0, 100, 0}, p);
    RunFrames(5);
    // Five of the move's 15 frames have passed, so the object halts about a third of the way and
    // the glow has updated five times.
    Tween::Stop(go);
    const Vector3 stoppedAt = go->transform()->position();
    RunFrames(30);
    EXPECT_EQ(doneGo, 0);
    EXPECT_EQ(glowUpdates, 5);
    EXPECT_EQ(go->transform()->position(), stoppedAt);
    EXPECT_EQ(doneOther, 1);  // the other object's tween ran to its end
    EXPECT_FALSE(Tween::IsRunning(otherId));

    // A tween may stop itself from its own update.
    int selfDone = 0;
    TweenOptions s;
    s.time = 0.2f;
    // The stop arrives while the tween is being stepped, so stepping must cope with a tween that
    // vanishes during its own callback.
    s.onUpdate = [&] { Tween::Stop(go); };
    s.onComplete = [&] { ++selfDone; };
    Tween::MoveTo(go, {0, 0, 0}, s);
    // A tween of 0.2 s would end after 6 frames, so 10 are enough to expose a completion that
    // should not come.
    RunFrames(10);
    EXPECT_EQ(selfDone, 0);
}

TEST_F(TweenTest, NamedTweensStopByName) {
    auto* a = Object("a");
    auto* b = Object("b");
    std::vector<std::string> ran;
    auto start = [&](GameObject* go, const std::string& name) {
        TweenOptions o;
        o.name = name;
        o.loop = LoopType::PingPong;
        // The object pointer and the name are captured by value because they are parameters of
        // start and gone once it returns; ran outlives the frames and is taken by reference.
        o.onUpdate = [&ran, go, name] { ran.push_back(go->name + ":" + name); };
        Tween::ValueTo(go, 0, 1, o, nullptr);
    };
    start(a, "glow");
    start(a, "fade");
    start(b, "glow");
    EXPECT_EQ(Tween::Count(a, "glow"), 1);
    Tween::StopByName(a, "glow");  // only a's glow
    RunFrames(1);
    // Comparing whole lists also fixes the order: updates run in the order in which the tweens
    // were started.
    EXPECT_EQ(ran, (std::vector<std::string>{"a:fade", "b:glow"}));
    Tween::StopByName("glow");  // every glow
    ran.clear();
    RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a:fade"}));
    EXPECT_EQ(Tween::Count(a), 1);
    Tween::StopAll();
    EXPECT_EQ(Tween::Count(a), 0);
}

// The first tween is started before ignoreTimeScale is set, the second after it, so they differ in
// that setting. At scale 0 only the real-time one covers 150 of its 300 units in 15 frames.
TEST_F(TweenTest, GameTimeTweensWaitAtTimeScaleZeroAndRealTimeOnesGoOn) {
    auto* scaled = Object("scaled");
    auto* real = Object("real");
    TweenOptions o;
    o.time = 1;
    Tween::MoveTo(scaled, {300, 0, 0}, o);
    o.ignoreTimeScale = true;
    bool realDone = false;
    o.onComplete = [&] { realDone = true; };
    Tween::MoveTo(real, {300, 0, 0}, o);
    Time::timeScale = 0;
    RunFrames(15);
    EXPECT_EQ(scaled->transform()->position().x, 0);
    EXPECT_NEAR(real->transform()->position().x, 150, 0.01);
    RunFrames(15);
    EXPECT_TRUE(realDone);
    // The scale is static state shared by everything in the program. Once it is back, the waiting
    // tween goes on from 0 and reaches 150 after 15 frames, with none of the halted time made up.
    Time::timeScale = 1;
    RunFrames(15);
    EXPECT_NEAR(scaled->transform()->position().x, 150, 0.01);
}

// One way takes 15 frames, a full round 30. Value 19 comes after 20 frames, 5 into the way back,
// so it is 1 - 5/15 = 0.667. The 61 frames span two rounds and one frame more.
TEST_F(TweenTest, AGlowGoesBackAndForthWithoutEnd) {
    auto* go = Object();
    std::vector<float> values;
    bool done = false;
    TweenOptions o;
    o.name = "glow";
    o.time = 0.5f;  // 15 frames each way
    o.loop = LoopType::PingPong;
    o.onComplete = [&] { done = true; };
    Tween::ValueTo(go, 0, 1, o, [&](float v) { values.push_back(v); });
    RunFrames(61);
    ASSERT_EQ(values.size(), 61u);  // value i after i + 1 frames
    EXPECT_NEAR(values[0], 1.0f / 15, 1e-4);
    EXPECT_NEAR(values[14], 1, 1e-4);
    EXPECT_NEAR(values[29], 0, 1e-4);
    EXPECT_NEAR(values[44], 1, 1e-4);
    EXPECT_NEAR(values[19], 1 - 5.0f / 15, 1e-4);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tween::Count(go, "glow"), 1);
}

TEST_F(TweenTest, AValueTweenHandsOverItsValuesAndEnds) {
    auto* owner = Object("owner");
    std::vector<float> values;
    int done = 0;
    TweenOptions o;
    o.time = 0.1f;  // 3 frames
    o.onComplete = [&] { ++done; };
    // The receiver is first called after a step has been made, so the values are 20, 30 and 40,
    // and the starting 10 is not among them.
    Tween::ValueTo(owner, 10, 40, o, [&](float v) { values.push_back(v); });
    RunFrames(6);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_NEAR(values.front(), 20, 1e-3);
    EXPECT_FLOAT_EQ(values.back(), 40);
    EXPECT_EQ(done, 1);

    // No time at all: done at its first step.
    TweenOptions zero;
    // A duration of zero must not be divided by; the tween counts as finished when first stepped.
    // The counter is shared with the tween above, so it goes from 1 to 2.
    zero.time = 0;
    zero.onComplete = [&] { ++done; };
    Tween::ValueTo(owner, 0, 1, zero, nullptr);
    RunFrames(1);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, EveryTweenBelongsToAnObjectAndEndsWithItOrByItsHandle) {
    // A glow started by a component that then goes: nothing may call back into it afterwards.
    class Glower : public Component {
    public:
        int* calls = nullptr;
        GameObject* owner = nullptr;
        TweenId Glow() {
            TweenOptions o;
            o.loop = LoopType::PingPong;
            o.time = 0.2f;
            // Copies the pointer so that the callback holds nothing of the component. Capturing
            // the component itself would leave a dangling pointer once it is destroyed.
            int* c = calls;
            return Tween::ValueTo(owner, 0, 1, o, [c](float) { ++*c; });
        }
    };
    struct Case {
        const char* what;
        bool withOwner;
        bool stopByHandle;
        int callsAfter;  // over the frames after the creator went
    };
    for (const Case& c : {Case{"no owner: refused", false, false, 0},
                          Case{"owned by its creator's object", true, false, 0},
                          Case{"stopped by its handle", true, true, 0}}) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        auto* glower = Object("glower")->AddComponent<Glower>();
        glower->calls = &calls;
        glower->owner = c.withOwner ? glower->gameObject() : nullptr;
        const TweenId id = glower->Glow();
        // An id of 0 means that no tween was started, which is the answer to a null owner.
        EXPECT_EQ(id != 0, c.withOwner);
        RunFrames(3);
        if (c.stopByHandle) {
            Tween::Stop(id);
            EXPECT_FALSE(Tween::IsRunning(id));
        } else {
            Destroy(glower->gameObject());
        }
        // Lets the destruction take effect before the counter is cleared, so that only calls made
        // afterwards are counted.
        RunFrames(1);
        calls = 0;
        RunFrames(20);
        EXPECT_EQ(calls, c.callsAfter);
        if (!c.withOwner) {
            EXPECT_TRUE(logs().Contains(LogType::Warning, "owner"));
        }
        // In the other two cases the object has already been destroyed above; here it was kept so
        // that only the handle ended the tween.
        if (c.stopByHandle) Destroy(glower->gameObject());
        RunFrames(1);
    }
}

// Each part fades from its own alpha: after half the time the sprite is at 0.5, while the clip on
// the child, which began at 0.5, is at 0.25.
TEST_F(TweenTest, FadesTakeTheAlphaOfSpritesAndClipsUnderTheObject) {
    auto* go = Object("panel");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* child = GameObject::Create("child", go->transform());
    auto* clip = child->AddComponent<ClipPlayer>("clips/counter");
    clip->color.a = 0.5f;
    TweenOptions o;
    o.time = 1;
    Tween::FadeTo(go, 0, o);
    RunFrames(15);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(clip->color.a, 0.25f, 1e-4);
    RunFrames(15);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    EXPECT_FLOAT_EQ(clip->color.a, 0);
}

// Both tweens share one counter. It must stay 0 while one object is gone and the other inactive,
// so the final 1 can only come from the waiting one.
TEST_F(TweenTest, ATweenOnAGoneObjectEndsSilentlyAndOnAnInactiveOneWaits) {
    auto* gone = Object("gone");
    auto* waiting = Object("waiting");
    int done = 0;
    TweenOptions o;
    o.time = 0.2f;
    o.onComplete = [&] { ++done; };
    Tween::MoveTo(gone, {10, 0, 0}, o);
    Tween::MoveTo(waiting, {10, 0, 0}, o);
    RunFrames(1);
    Destroy(gone);
    waiting->SetActive(false);
    RunFrames(20);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tween::Count(waiting), 1);
    waiting->SetActive(true);
    // One of the 6 frames ran before the pause, so five are left and 10 suffice.
    RunFrames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, NamedPathsAreFoundByNameWhileTheirObjectLives) {
    auto* holder = GameObject::Create("paths");
    holder->AddComponent<TweenPath>("pathToStand2", std::vector<Vector3>{{0, 0, 0}, {50, 10, 0}});
    auto* second = holder->AddComponent<TweenPath>();
    // This path gets its name and nodes after it was added, so the lookup has to go by the field's
    // current value and not by what the component was created with.
    second->pathName = "entry";
    second->nodes = {{1, 2, 3}};
    auto p = TweenPath::GetPath("pathToStand2");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), 2u);
    EXPECT_EQ(TweenPath::GetPath("entry")->front(), Vector3(1, 2, 3));
    // Only the first letter's case differs: names are matched exactly.
    EXPECT_FALSE(TweenPath::GetPath("PathToStand2"));
    EXPECT_FALSE(TweenPath::GetPath("nowhere"));
    Destroy(holder);
    // Checked before any frame runs, so a path must stop being found at the call to Destroy and
    // not only when the object is really removed.
    EXPECT_FALSE(TweenPath::GetPath("entry"));  // on its way out
    RunFrames(1);
    EXPECT_FALSE(TweenPath::GetPath("pathToStand2"));
}

}  // namespace
