// WumbelinController's looks, lock-step animations, idles, facing and sorting,
// and its template.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "tests/actors/ActorsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ActorsTest;

namespace {

using A = WumbelinAnimations;

// Checks a creature made of six separately drawn parts, which must look, animate, sort and flip as
// one. Tests make a creature through the fixture, usually run one frame, issue a command, and then
// compare the parts' pictures, positions or frame numbers with each other and with the labels on
// the body's timeline. Idle behaviour depends on an earlier animation having completed, so the
// idle tests first bring the creature to that state. Helpers gather the six parts in a fixed order
// with the body first.
class CreatureTest : public ActorsTest {
protected:
    static std::vector<EntityAnimationController*> Parts(WumbelinController* wc) {
        return {wc->BodyController(), wc->FeetController(),  wc->NoseController(),
                wc->EyesController(), wc->HairController(), wc->NoseBehindController()};
    }
    // The body's frame comes first, so tests use front() as the reference for the other five.
    static std::vector<int> Frames(WumbelinController* wc) {
        std::vector<int> out;
        for (auto* p : Parts(wc)) out.push_back(p->Clip()->currentFrame());
        return out;
    }
    // Only the body is asked, yet tests compare the result with all six parts: the parts have to
    // share one frame numbering.
    static int LabelFrame(WumbelinController* wc, const std::string& label) {
        return wc->BodyController()->GetIndexOfFrameName(label);
    }
    // The picture a part shows now, and where.
    static ShownSymbol Shown(const Ref<ClipPlayer>& part) {
        auto shown = part->WorldSymbols();
        return shown.empty() ? ShownSymbol{} : shown.front();
    }
    // A creature whose first animation has completed, so that it may idle.
    WumbelinController* SettledCreature() {
        WumbelinController* wc = MakeCreature();
        RunFrames(1);
        wc->PlayAnimation(A::FRONT34, false);
        RunFrames(10);
        // An animation that does not loop ends at NONE, not back at FRONT, and the idle tests rely
        // on starting from there.
        EXPECT_EQ(wc->CurrentAnimation(), A::NONE);
        return wc;
    }
    static bool IsIdle(A a) { return a == A::IDLE_BLINK || a == A::IDLE_BOP || a == A::IDLE_TURN; }
};

TEST_F(CreatureTest, EachPartShowsThePictureOfItsTraitDrawnForTheView) {
    struct Case {
        int hair, eyes, nose, feet;
    } cases[] = {{0, 0, 0, 0}, {4, 1, 2, 3}, {2, 4, 4, 1}, {1, 3, 0, 2}};
    for (const Case& c : cases) {
        WumbelinController* wc = MakeCreature(c.hair, c.eyes, c.nose, c.feet);
        RunFrames(1);
        // Labels a failure with the four traits, for example 4123 for hair 4, eyes 1, nose 2, feet
        // 3.
        const std::string at = std::to_string(c.hair) + std::to_string(c.eyes) + std::to_string(c.nose) +
                               std::to_string(c.feet);
        // The propeller's ground shadow is a layer of its own under the feet: the feet are the other one.
        std::vector<std::string> feet;
        for (const auto& s : wc->_feet->WorldSymbols())
            if (s.picture != "art/Wumbelin/feet/1_shadow") feet.push_back(s.picture);
        // Comparing the whole list also proves that exactly one layer besides the shadow is drawn.
        EXPECT_EQ(feet, std::vector<std::string>{"art/Wumbelin/feet/" + std::to_string(c.feet) + "_front"}) << at;
        EXPECT_EQ(Shown(wc->_body).picture, "art/Wumbelin/body/0_front") << at;
        EXPECT_EQ(Shown(wc->_eyes).picture, "art/Wumbelin/eyes/" + std::to_string(c.eyes) + "_front") << at;
        EXPECT_EQ(Shown(wc->_hair).picture, "art/Wumbelin/hair/" + std::to_string(c.hair) + "_front") << at;
        EXPECT_EQ(Shown(wc->_nose).picture, "art/Wumbelin/nose/" + std::to_string(c.nose) + "_front") << at;
        EXPECT_EQ(Shown(wc->_noseBehind).picture, "art/Wumbelin/nose_behind/" + std::to_string(c.nose) + "_front")
            << at;
        Destroy(wc->gameObject());
    }
}

TEST_F(CreatureTest, TheFeetLiftEveryPartAboveThemByTheirPicturesLift) {
    // The lifts the pictures leave room for (assets/art/Wumbelin/README.md): the propeller
    // hovers, the spring stands tall, shoes and skates a little.
    const float lift[5] = {0, 30, 26, 10, 16};
    for (int feet = 0; feet < 5; ++feet) {
        WumbelinController* wc = MakeCreature(1, 2, 3, feet);
        RunFrames(1);
        EXPECT_FLOAT_EQ(Shown(wc->_feet).matrix.position().y, 116) << "feet " << feet;  // the feet stay
        // For example, feet 2 put every other part at 116 + 26 = 142. All five are checked, so a
        // part left at the old height shows up.
        for (auto* part : {&wc->_body, &wc->_eyes, &wc->_hair, &wc->_nose, &wc->_noseBehind})
            EXPECT_FLOAT_EQ(Shown(*part).matrix.position().y, 116 + lift[feet]) << "feet " << feet;
        Destroy(wc->gameObject());
    }
}

TEST_F(CreatureTest, TheSquashedSpringLowersThePartsAboveIt) {
    WumbelinController* wc = MakeCreature(0, 0, 0, 2);
    RunFrames(1);
    wc->PlayAnimation(A::WALK_PROFILE, true);
    int squashed = 0;
    for (int i = 0; i < 12; ++i) {
        RunFrames(1);
        const ShownSymbol feet = Shown(wc->_feet), body = Shown(wc->_body);
        // Pictures ending in "_b" are the squashed ones. The size test comes first because size()
        // - 2 would wrap round on an empty name and compare would throw.
        const bool b = feet.picture.size() > 2 && feet.picture.compare(feet.picture.size() - 2, 2, "_b") == 0;
        squashed += b;
        // The body stands on the coil: 26 up on a full coil, 12 on a squashed one (plus the bob).
        EXPECT_NEAR(body.matrix.position().y - feet.matrix.position().y, b ? 12 : 26, 16.5) << i;
        // The tolerance above lets a squashed coil reach 12 + 16.5 = 28.5, which is higher than a
        // full one, so this stricter limit is what proves that the body came down.
        if (b) {
            EXPECT_LT(body.matrix.position().y - feet.matrix.position().y, 26) << i;
        }
    }
    // Without a squashed frame the check inside the loop would never have run.
    EXPECT_GT(squashed, 0);
}

TEST_F(CreatureTest, ChangingOneTraitChangesOnlyThatPart) {
    WumbelinController* wc = MakeCreature(0, 1, 2, 3);
    RunFrames(1);
    std::vector<std::string> before;
    // The hair is left out because it is the one part meant to change.
    for (auto* p : {&wc->_feet, &wc->_body, &wc->_eyes, &wc->_nose, &wc->_noseBehind}) before.push_back(Shown(*p).picture);
    // The appearance is a base-5 number with the digits hair, eyes, nose, feet: 500 + 25 + 10 + 3
    // = 538 reads as 4, 1, 2, 3. Only the first digit differs from the creature made above. The
    // pictures are read again without running a frame, so the change must take effect at once.
    wc->InitWithData(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(4 * 125 + 1 * 25 + 2 * 5 + 3)), true);
    std::vector<std::string> after;
    for (auto* p : {&wc->_feet, &wc->_body, &wc->_eyes, &wc->_nose, &wc->_noseBehind}) after.push_back(Shown(*p).picture);
    EXPECT_EQ(before, after);
    EXPECT_EQ(Shown(wc->_hair).picture, "art/Wumbelin/hair/4_front");
}

TEST_F(CreatureTest, TheSixPartsPlayAJumpInLockStepAndItsEndClearsTheAnimation) {
    WumbelinController* wc = MakeCreature(3, 2, 1, 2);
    RunFrames(1);
    const int start = LabelFrame(wc, "jump"), end = LabelFrame(wc, "jump_end");
    wc->PlayAnimation(A::JUMP, false);
    int frames = 0;
    // The limit of 60 turns a jump that never completes into a failed expectation instead of an
    // endless loop.
    while (wc->CurrentAnimation() == A::JUMP && frames < 60) {
        // Read before the frame is run, so the starting frame set by PlayAnimation is checked too.
        const std::vector<int> f = Frames(wc);
        for (int x : f) {
            EXPECT_EQ(x, f.front()) << "frame " << frames;
            EXPECT_GE(x, start);
            EXPECT_LE(x, end);
        }
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(wc->CurrentAnimation(), A::NONE);
    // Labels at 10 and 19, for instance, would span ten frames and give a count of 11.
    EXPECT_EQ(frames, end - start + 2);  // every frame shown once, then the step that completes it
    // Completion clears the animation but leaves the parts resting on the last frame, with no jump
    // back to the start.
    for (int x : Frames(wc)) EXPECT_EQ(x, end);
    for (auto* p : Parts(wc)) EXPECT_FALSE(p->IsPlaying());
}

TEST_F(CreatureTest, TheSixPartsLoopAWalkCycleInLockStep) {
    WumbelinController* wc = MakeCreature(1, 1, 1, 1);
    RunFrames(1);
    const int start = LabelFrame(wc, "walk_profile"), end = LabelFrame(wc, "walk_profile_end");
    wc->PlayAnimation(A::WALK_PROFILE, true);
    int wraps = 0, last = start;
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        const std::vector<int> f = Frames(wc);
        for (int x : f) {
            EXPECT_EQ(x, f.front());
            EXPECT_GE(x, start);
            EXPECT_LE(x, end);
        }
        // A frame number lower than the last one means that the cycle has started again.
        if (f.front() < last) ++wraps;
        last = f.front();
    }
    // Starting at offset 0, the wraps fall on steps 12, 24 and 36, and the run stops at offset 4
    // of the fourth cycle.
    EXPECT_EQ(wraps, 3);  // 40 frames of a 12-frame cycle
    EXPECT_EQ(wc->CurrentAnimation(), A::WALK_PROFILE);
}

TEST_F(CreatureTest, SwappingKeepsTheOffsetWithinTheRange) {
    WumbelinController* wc = MakeCreature();
    RunFrames(1);
    wc->PlayAnimation(A::FRONT34, false);
    const int from = LabelFrame(wc, "34front");
    // An ASSERT, because the comparison after the swap means nothing unless the creature really
    // stood at offset 3.
    ASSERT_TRUE(RunUntil([&] { return Frames(wc).front() == from + 3; }, 10));
    wc->SwapAnimation(A::JUMP, false);
    const int jump = LabelFrame(wc, "jump");
    // No frame has run since the swap, so the offset of 3 is carried over immediately and in all
    // six parts. PlayAnimation would be the wrong call here, as it is not the one that promises to
    // keep the offset.
    for (int x : Frames(wc)) EXPECT_EQ(x, jump + 3);
    EXPECT_EQ(wc->CurrentAnimation(), A::JUMP);
}

TEST_F(CreatureTest, ANewCreatureIgnoresFrontAndDoesNotIdleUntilAnAnimationCompletes) {
    WumbelinController* wc = MakeCreature();
    RunFrames(1);
    wc->PlayAnimation(A::FRONT, false);  // FRONT is already current
    EXPECT_FALSE(wc->BodyController()->IsPlaying());
    // As long as the stretch in which a busy creature is watched further down, so idles would have
    // had time to fall due.
    RunSeconds(45);
    EXPECT_EQ(wc->CurrentAnimation(), A::FRONT);

    wc->PlayAnimation(A::FRONT34, false);
    bool idled = false;
    // Bounded at 45 * 30 = 1350 frames so that a creature which never idles fails the test. The
    // loop stops at the first idle seen, before it can finish and clear itself.
    for (int i = 0; i < 45 * 30 && !idled; ++i) {
        RunFrames(1);
        idled = IsIdle(wc->CurrentAnimation());
    }
    EXPECT_TRUE(idled);
}

TEST_F(CreatureTest, AnIdleIsChosenByWhereTheDrawFallsAmongTheChances) {
    WumbelinController* wc = MakeCreature();
    // Each upper limit belongs to its own range: up to 0.5 blinks, up to 0.75 bops, up to 1 turns.
    // A draw of exactly 0 chooses nothing. The values just past a limit, such as 0.5001, pin down
    // which side the limit falls on.
    struct Case {
        float v;
        A want;
    } cases[] = {{0.0f, A::NONE},         {0.01f, A::IDLE_BLINK}, {0.5f, A::IDLE_BLINK}, {0.5001f, A::IDLE_BOP},
                 {0.75f, A::IDLE_BOP},    {0.7501f, A::IDLE_TURN}, {1.0f, A::IDLE_TURN}};
    // The draw is passed in, so this test does not depend on the random generator.
    for (const Case& c : cases) EXPECT_EQ(wc->ChooseIdle(c.v), c.want) << c.v;
}

TEST_F(CreatureTest, IdlesComeByTheirChancesAndOnlyTheTurnMutters) {
    // A fixed seed makes the sampled shares below repeatable from run to run.
    Random::InitState(2024);
    WumbelinController* wc = SettledCreature();
    std::map<A, int> played;
    A previous = wc->CurrentAnimation();
    int gapsTooShort = 0;
    // Far enough in the past that the first idle is not counted as coming too soon.
    double lastStart = -100;
    while (played[A::IDLE_BLINK] + played[A::IDLE_BOP] + played[A::IDLE_TURN] < 300) {
        // Steps of a third of a second keep the simulated time needed for 300 idles affordable.
        engine().Frame(1.0 / 3.0);
        const A now = wc->CurrentAnimation();
        // Counts an idle once, at the step where it appears, however many steps it stays current.
        if (now != previous && IsIdle(now)) {
            ++played[now];
            // The half second of slack covers the coarse steps: a start is only noticed at a
            // step's end, up to a third of a second late.
            if (Time::time - lastStart < WumbelinController::MIN_IDLE_TIME - 0.5) ++gapsTooShort;
            lastStart = Time::time;
        }
        previous = now;
    }
    // Of 300 idles, 126 to 174 may be blinks, and 54 to 96 each may be bops and turns.
    EXPECT_NEAR(played[A::IDLE_BLINK] / 300.0, 0.5, 0.08);
    EXPECT_NEAR(played[A::IDLE_BOP] / 300.0, 0.25, 0.07);
    EXPECT_NEAR(played[A::IDLE_TURN] / 300.0, 0.25, 0.07);
    EXPECT_EQ(gapsTooShort, 0);
    // An exact match: one mutter for each turn, and none for blinks or bops.
    EXPECT_EQ(SoundsPlayed("audio/wbn/Mutter"), played[A::IDLE_TURN]);
}

TEST_F(CreatureTest, ABusyCreatureSkipsTheIdlesThatFallDue) {
    struct Case {
        const char* busy;
    } cases[] = {{"walking"}, {"animating"}, {"idles off"}};
    for (const Case& c : cases) {
        WumbelinController* wc = SettledCreature();
        if (std::string(c.busy) == "walking") wc->Walking(true);
        if (std::string(c.busy) == "animating") wc->PlayAnimation(A::DANGLE, true);
        if (std::string(c.busy) == "idles off") wc->IdleAllowed(false);
        // Taken after the creature was made busy, so the looping DANGLE is the state to keep in
        // the second case.
        const A before = wc->CurrentAnimation();
        // 135 steps of a third of a second make 45 seconds. Checking at every step catches an idle
        // that starts and ends in between.
        for (int i = 0; i < 45 * 3; ++i) {
            engine().Frame(1.0 / 3.0);
            EXPECT_EQ(wc->CurrentAnimation(), before) << c.busy;
        }
        Destroy(wc->gameObject());
    }
}

TEST_F(CreatureTest, ASingleFrameStopsThePartsButKeepsTheCurrentAnimation) {
    WumbelinController* wc = SettledCreature();
    wc->PlayAnimation(A::DANGLE, true);
    RunFrames(3);
    wc->ShowSingleFrame(A::FLY);
    const int fly = LabelFrame(wc, "fly");
    // The single frame shows at once in all six parts, without a frame being run.
    for (int x : Frames(wc)) EXPECT_EQ(x, fly);
    EXPECT_EQ(wc->CurrentAnimation(), A::DANGLE);
    wc->PlayAnimation(A::DANGLE, true);  // ignored: still current
    RunSeconds(45);
    // The ignored call must not restart the parts, and no idle may move them either, since DANGLE
    // still counts as current.
    for (int x : Frames(wc)) EXPECT_EQ(x, fly);
}

TEST_F(CreatureTest, FacingFlipsTheHorizontalScaleOfTheTemplate) {
    WumbelinController* wc = MakeCreature();
    // A size other than 1 shows that facing changes only the sign of x and keeps the magnitude.
    wc->transform()->localScale = {1.2f, 1.2f, 1};
    struct Step {
        Orient o;
        float want;
    } steps[] = {{Orient::LEFT, -1.2f}, {Orient::LEFT, -1.2f}, {Orient::RIGHT, 1.2f}, {Orient::RIGHT, 1.2f}};
    // Each direction is set twice because a repeated call must not flip the creature back.
    for (const Step& s : steps) {
        wc->SetOrientation(s.o);
        EXPECT_FLOAT_EQ(wc->transform()->localScale.x, s.want);
        EXPECT_FLOAT_EQ(wc->transform()->localScale.y, 1.2f);
        EXPECT_EQ(wc->CurrentOrientation(), s.o);
    }
}

TEST_F(CreatureTest, SortingMovesAllSixPartsAndRemembersOnlyDefaults) {
    WumbelinController* wc = MakeCreature();
    RunFrames(1);
    auto layers = [&] {
        std::vector<std::string> out;
        for (auto* p : {&wc->_body, &wc->_feet, &wc->_nose, &wc->_eyes, &wc->_hair, &wc->_noseBehind})
            out.push_back((*p)->sortingLayerName + "/" + std::to_string((*p)->sortingOrder));
        return out;
    };
    auto all = [](const std::string& v) { return std::vector<std::string>(6, v); };
    EXPECT_EQ(layers(), all("Wumbelin/0"));
    // With false the change is temporary: the default stays as it was, and the two return calls
    // below restore it.
    wc->SetSortingLayer("Midground", false);
    wc->SetSortingOrder(9, false);
    EXPECT_EQ(layers(), all("Midground/9"));
    wc->ReturnToDefaultSortLayer();
    wc->ReturnToDefaultSortOrder();
    EXPECT_EQ(layers(), all("Wumbelin/0"));
    // With true the new value is also stored as the default, which the last check reads back as
    // NPC.
    wc->SetSortingLayer("NPC", true);
    wc->SetSortingOrder(5, true);
    wc->MoveToDragLayer(true);
    // Dragging changes the layer alone; the order of 5 set before stays.
    EXPECT_EQ(layers(), all("Foreground/5"));
    wc->MoveToDragLayer(false);  // the normal layer, not the default one
    EXPECT_EQ(layers(), all("Wumbelin/5"));
    wc->ReturnToDefaultSortLayer();
    EXPECT_EQ(layers(), all("NPC/5"));
}

TEST_F(CreatureTest, PartsStackBackToFrontAndTwoCreaturesNeverInterleave) {
    WumbelinController* a = MakeCreature();
    // Close enough to overlap the first creature, where mixed parts would be visible.
    WumbelinController* b = MakeCreature(1, 1, 1, 1, {40, 0, 0});
    RunFrames(1);
    std::vector<std::string> order;
    for (Renderer* r : Drawing::SortedRenderers()) {
        // The parts are children of the creature, so the parent tells whose part a renderer is.
        const GameObject* owner = r->transform()->parent() ? r->transform()->parent()->gameObject() : nullptr;
        // A renderer belonging to neither creature is marked "?." and makes the comparison fail
        // instead of being skipped.
        const char* who = owner == a->gameObject() ? "a." : owner == b->gameObject() ? "b." : "?.";
        order.push_back(who + r->gameObject()->name);
    }
    // All of the first creature comes before any of the second, although both keep the same layer
    // and order.
    EXPECT_EQ(order, (std::vector<std::string>{"a.feet", "a.body", "a.eyes", "a.nose_behind", "a.nose", "a.hair",
                                               "b.feet", "b.body", "b.eyes", "b.nose_behind", "b.nose", "b.hair"}));
}

TEST_F(CreatureTest, AMissingTemplateGivesNoCreature) {
    engine().templates().Register(WumbelinController::kTemplatePath, [](Transform*) { return nullptr; });
    // The factory's null has to come through as a null controller, which callers can test for.
    EXPECT_EQ(WumbelinController::InstantiateNewController(), nullptr);
}

}  // namespace
