// The sprite and canvas-group faders: the looping glow, its stop, the single blink and their clocks.
#include <gtest/gtest.h>

#include "actors/CanvasGroupFader.h"
#include "actors/SpriteFader.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Time.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Canvas.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// Puts a sprite fader or a canvas-group fader on a fresh object, runs frames up to chosen moments
// of game time and compares the alpha it finds with the expected point of the glow or blink.
// MakeSpriteFader and MakeGroupFader leave the faded component in sprite_ or group_, where the
// tests read it. A second call overwrites that pointer, so a test with two sprites must copy the
// first one before making the next.
class FaderTest : public EngineTest {
protected:
    SpriteFader* MakeSpriteFader() {
        GameObject* go = GameObject::Create("Marker");
        sprite_ = go->AddComponent<SpriteRenderer>();
        return go->AddComponent<SpriteFader>();
    }
    CanvasGroupFader* MakeGroupFader() {
        GameObject* go = GameObject::Create("Arrow");
        group_ = go->AddComponent<CanvasGroup>();
        return go->AddComponent<CanvasGroupFader>();
    }
    // Runs frames until game time has moved on by `seconds` since `from`.
    void RunTo(double from, double seconds) {
        // Measuring from a fixed start keeps the overshoot of one wait out of the next. The 1e-6
        // absorbs rounding in summed frame times, and the cap of 1000 frames ends the wait if game
        // time stands still; a timeout then shows only in the checks that follow.
        RunUntil([&] { return Time::time >= from + seconds - 1e-6; }, 1000);
    }
    SpriteRenderer* sprite_ = nullptr;
    CanvasGroup* group_ = nullptr;
};

TEST_F(FaderTest, SpriteGlowShowsTheSpriteAndFadesItUpAndDownEveryHalfSecond) {
    SpriteFader* f = MakeSpriteFader();
    // Starting from an inactive object proves that StartFadeLoop itself switches it on.
    f->gameObject()->SetActive(false);
    f->StartFadeLoop(false);
    EXPECT_TRUE(f->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(sprite_->color.a, 0);
    const double t0 = Time::time;
    RunTo(t0, 0.5);
    // At 30 frames a second one frame moves a half-second fade by about 0.067, so 0.07 allows for
    // being one frame off.
    EXPECT_NEAR(sprite_->color.a, 1, 0.07);
    RunTo(t0, 1.0);
    EXPECT_NEAR(sprite_->color.a, 0, 0.07);
    // Half way through the third leg, which only exists if the glow loops: 0 to 1, 1 to 0, then up
    // again to 0.5.
    RunTo(t0, 1.25);
    EXPECT_NEAR(sprite_->color.a, 0.5, 0.07);
}

TEST_F(FaderTest, StoppingTheSpriteGlowHidesTheSprite) {
    SpriteFader* f = MakeSpriteFader();
    // A tint other than white, so that a fader writing a whole new colour would be noticed.
    sprite_->color = Color(0.2f, 0.4f, 0.6f, 1);
    f->StartFadeLoop(false);
    RunFrames(5);
    f->StopFadeLoop();
    EXPECT_FALSE(f->gameObject()->activeSelf());
    // A hidden object could still carry a live tween, so the count is checked as well as the
    // active flag.
    EXPECT_EQ(Tween::Count(f->gameObject(), SpriteFader::GLOW), 0);
    // The colour is kept; only its alpha ever changes.
    EXPECT_FLOAT_EQ(sprite_->color.r, 0.2f);
    EXPECT_FLOAT_EQ(sprite_->color.b, 0.6f);
}

// Wraps the blink so that a test can see when it ends. The results go through pointers to the
// caller's variables, written only once the awaited blink has returned.
Routine Blink(SpriteFader* fader, bool* finished, double* at) {
    co_await fader->DoSingleBlink();
    *finished = true;
    *at = Time::time;
}

TEST_F(FaderTest, StoppingOneGlowStopsItOnItsOwnObjectOnly) {
    // Every glow is a tween of the same name; a stop by name everywhere would end all of them.
    SpriteFader* first = MakeSpriteFader();
    // Copied now because the next MakeSpriteFader call points sprite_ at the second sprite.
    SpriteRenderer* firstSprite = sprite_;
    SpriteFader* second = MakeSpriteFader();
    SpriteRenderer* secondSprite = sprite_;
    CanvasGroupFader* arrow = MakeGroupFader();
    first->StartFadeLoop(false);
    second->StartFadeLoop(false);
    arrow->StartFadeLoop(false);
    RunFrames(3);
    first->StopFadeLoop();
    // Three frames in, and again four frames later, each glow is still on its first leg, so a
    // running one must show a different alpha.
    const float before = secondSprite->color.a;
    const float groupBefore = group_->alpha;
    RunFrames(4);
    EXPECT_EQ(Tween::Count(first->gameObject(), SpriteFader::GLOW), 0);
    EXPECT_FALSE(firstSprite->gameObject()->activeSelf());
    EXPECT_EQ(Tween::Count(second->gameObject(), SpriteFader::GLOW), 1);
    EXPECT_NE(secondSprite->color.a, before);
    EXPECT_EQ(Tween::Count(arrow->gameObject(), CanvasGroupFader::GLOW), 1);
    EXPECT_NE(group_->alpha, groupBefore);
}

TEST_F(FaderTest, ABlinkFadesOutBrieflyComesBackAndPauses) {
    SpriteFader* f = MakeSpriteFader();
    bool done = false;
    double endedAt = -1;
    const double t0 = Time::time;
    f->StartCoroutine(Blink(f, &done, &endedAt));
    RunTo(t0, 0.25);
    EXPECT_NEAR(sprite_->color.a, 0, 0.07);
    // The way back starts at 0.25 + 0.1 = 0.35 s and takes another 0.25 s, so full alpha is due at
    // 0.6 s.
    RunTo(t0, 0.35 + 0.25);
    EXPECT_NEAR(sprite_->color.a, 1, 0.07);
    ASSERT_TRUE(RunUntil([&] { return done; }, 100));
    // 0.25 out, 0.1 gap, 0.25 in, 0.5 pause, then one frame.
    EXPECT_NEAR(endedAt - t0, 1.1 + 1.0 / 30, 0.05);
    EXPECT_TRUE(f->gameObject()->activeSelf());
}

TEST_F(FaderTest, StoppingTheGlowLeavesABlinkOnTheSameObject) {
    SpriteFader* f = MakeSpriteFader();
    bool done = false;
    double endedAt = -1;
    f->StartFadeLoop(false);
    f->StartCoroutine(Blink(f, &done, &endedAt));
    // No frame has run since the blink began, so its tween must already exist here; the stop has
    // to pick out the glow by name and leave the other one.
    f->StopFadeLoop();
    EXPECT_EQ(Tween::Count(f->gameObject(), SpriteFader::GLOW), 0);
    EXPECT_EQ(Tween::Count(f->gameObject(), SpriteFader::FADE), 1);
}

TEST_F(FaderTest, GroupGlowFadesFromFullToNoneAndBackEverySecond) {
    CanvasGroupFader* f = MakeGroupFader();
    // Neither end of the fade, so the 1 expected below can only come from StartFadeLoop.
    group_->alpha = 0.3f;
    f->StartFadeLoop(false);
    EXPECT_FLOAT_EQ(group_->alpha, 1);
    const double t0 = Time::time;
    RunTo(t0, 1.0);
    EXPECT_NEAR(group_->alpha, 0, 0.05);
    RunTo(t0, 2.0);
    EXPECT_NEAR(group_->alpha, 1, 0.05);
}

TEST_F(FaderTest, StoppingTheGroupGlowLeavesThePanelFullyVisible) {
    CanvasGroupFader* f = MakeGroupFader();
    f->StartFadeLoop(false);
    RunSeconds(0.6);
    // About 0.6 s into the one-second fade the alpha is near 0.4; without this check the stop
    // might have nothing to restore.
    ASSERT_LT(group_->alpha, 0.9f);
    f->StopFadeLoop();
    EXPECT_FLOAT_EQ(group_->alpha, 1);
    EXPECT_TRUE(f->gameObject()->activeSelf());
    EXPECT_FALSE(f->IsFading());
    // Time goes on after the stop to catch a leftover tween that would still write the alpha.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(group_->alpha, 1);
}

TEST_F(FaderTest, StoppingTheGlowLeavesOtherTweensOnTheObjectRunning) {
    CanvasGroupFader* f = MakeGroupFader();
    TweenOptions o;
    o.name = "slide";
    o.time = 5;
    Tween::MoveTo(f->gameObject(), Vector3(100, 0, 0), o);
    f->StartFadeLoop(false);
    f->StopFadeLoop();
    EXPECT_EQ(Tween::Count(f->gameObject(), "slide"), 1);
}

TEST_F(FaderTest, AGroupFaderAskedBeforeItsObjectWokeStillReachesItsGroup) {
    GameObject* go = GameObject::Create("Sleeping");
    // Switched off before the components are added, so the fader has to find its group without
    // having been woken first.
    go->SetActive(false);
    group_ = go->AddComponent<CanvasGroup>();
    auto* f = go->AddComponent<CanvasGroupFader>();
    group_->alpha = 0.2f;
    f->StopFadeLoop();
    EXPECT_FLOAT_EQ(group_->alpha, 1);
}

// Both faders run on game time unless asked to ignore the time scale.
struct ClockCase {
    const char* name;
    bool sprite;
    bool ignoreTimescale;
};

class FaderClock : public FaderTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(FaderClock, TheGlowStandsStillWhileTimeIsStoppedUnlessItIgnoresTheTimeScale) {
    const ClockCase& c = GetParam();
    // Points at the live field, so one check serves both kinds of fader.
    float* alpha = nullptr;
    if (c.sprite) {
        MakeSpriteFader()->StartFadeLoop(c.ignoreTimescale);
        alpha = &sprite_->color.a;
    } else {
        MakeGroupFader()->StartFadeLoop(c.ignoreTimescale);
        alpha = &group_->alpha;
    }
    RunFrames(2);
    const float before = *alpha;
    Time::timeScale = 0;
    // Six frames are about 0.2 s of real time. With the two before them the glow stays short of
    // its first turning point, so it cannot come back to the old value by chance.
    RunFrames(6);
    if (c.ignoreTimescale)
        EXPECT_NE(*alpha, before);
    else
        EXPECT_FLOAT_EQ(*alpha, before);
    // The time scale is static and outlives this test. The checks above are EXPECT, not ASSERT, so
    // this line is reached even when one fails.
    Time::timeScale = 1;
}

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Faders, FaderClock,
                         ::testing::Values(ClockCase{"SpriteOnGameTime", true, false},
                                           ClockCase{"SpriteOnRealTime", true, true},
                                           ClockCase{"GroupOnGameTime", false, false},
                                           ClockCase{"GroupOnRealTime", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
