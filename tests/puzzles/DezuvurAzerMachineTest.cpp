// Dezuvur Azer's machine and props in their scene: the ball's id and toggles per level, the forming
// chain's end, the disk's shots, the catapult's labels, the boulder's parameters, and the flying ball
// with its splat and stamp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clips/ClipPlayer.h"
#include "platform/clips/MovieClip.h"
#include "platform/draw/Animator.h"
#include "platform/draw/SpriteRenderer.h"
#include "puzzles/dezuvur_azer/Mudball.h"
#include "puzzles/dezuvur_azer/MudballClip.h"
#include "puzzles/dezuvur_azer/MudballLaunchProps.h"
#include "tests/puzzles/DezuvurAzerFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::DezuvurAzerTest;

namespace {

// Shared by both level suites below; the name becomes part of the test's name.
struct LevelCase {
    std::string name;
    int level;
};

class DezuvurAzerMachineLevels : public DezuvurAzerTest, public ::testing::WithParamInterface<LevelCase> {};

// The ball's id is three digits: colour, shape and fill, each one above its enum value, with 0 in
// the last place for no fill. Colour 2 with shape 0 reads "310" at an easy level, and "311" at a
// hard one with fill 0.
TEST_P(DezuvurAzerMachineLevels, TheBallCarriesAFillOnlyAtTheHardLevels) {
    const int level = GetParam().level;
    const bool hard = level >= 2;
    StartAndWaitForTheArrow(level, 4);
    MudballMachineController& m = machine();
    const std::string id = m.BallToTraceHavenID();
    // Must stop the test on failure, since the next lines index all three characters.
    ASSERT_EQ(id.size(), 3u);
    EXPECT_EQ(id[0] - '1', static_cast<int>(m.Color()));
    EXPECT_EQ(id[1] - '1', static_cast<int>(m.Shape()));
    // Holds in both directions: an easy level must end in 0 and a hard one must not.
    EXPECT_EQ(id[2] == '0', !hard);
    if (hard) {
        EXPECT_EQ(id[2] - '1', static_cast<int>(m.ShapeColor()));
    }
    EXPECT_EQ(m.hardButtonCoverUp->enabled(), !hard);
    // Shown and switched on are counted apart. The number switched on is checked only at the hard
    // levels, where the row can be seen and exactly one fill must be chosen.
    int fillsShown = 0, fillsOn = 0;
    for (Toggle* t : MudballMachineController::Toggles(m.shapeColorGroup)) {
        fillsShown += t->gameObject()->activeSelf() ? 1 : 0;
        fillsOn += t->isOn() ? 1 : 0;
    }
    EXPECT_EQ(fillsShown, hard ? 5 : 0) << "the easy levels cover the fill row";
    if (hard) {
        EXPECT_EQ(fillsOn, 1);
    }
    // The ball on the machine shows what will fly: its colour layer and its stamp.
    MudballClipController& ball = *da()._mudballClipController;
    EXPECT_EQ(static_cast<int>(ball._baseController->ShownColor()), static_cast<int>(m.Color()));
    MudballShapeController& stamp = *ball._shapeController;
    EXPECT_EQ(stamp.Shape(), m.Shape());
    // At the easy levels the stamp must be None whatever the machine's hidden fill row says, so
    // m.ShapeColor() is consulted only when hard.
    EXPECT_EQ(stamp.Color(), hard ? m.ShapeColor() : DezuvurAzerColors::None);
    EXPECT_EQ(stamp.Clip()->currentLabel(), stamp.Label(m.Shape(), stamp.Color()));
    EXPECT_TRUE(m.MachineButtonsOn());
}

INSTANTIATE_TEST_SUITE_P(DezuvurAzer, DezuvurAzerMachineLevels,
                         ::testing::Values(LevelCase{"Level0", 0}, LevelCase{"Level1", 1}, LevelCase{"Level2", 2},
                                           LevelCase{"Level3", 3}),
                         wbn::testing::CaseName());

// The stamp is built without a scene or a game object, so Label has to work from its two arguments
// alone.
TEST(DezuvurAzerProps, AStampReadsShapeThenColourAndNoneNoneForNothing) {
    MudballShapeController stamp;
    EXPECT_EQ(stamp.Label(DezuvurAzerShapes::Star, DezuvurAzerColors::Green), "star_green");
    EXPECT_EQ(stamp.Label(DezuvurAzerShapes::Square, DezuvurAzerColors::None), "square_none");
    EXPECT_EQ(stamp.Label(DezuvurAzerShapes::None, DezuvurAzerColors::None), "none_none");
}

TEST(DezuvurAzerProps, TheDiskTurnsToTheHatchAndTheCatapultFlipsTheSeatOfTheLaunch) {
    struct ShotCase {
        int hatch;
        std::string label;
    };
    // The hatches tried sit on both sides of each change of label: 0 to 1 goes from left to
    // centre, 3 to 4 from centre to right. -1 shoots left like hatch 0.
    for (const ShotCase& c : {ShotCase{-1, "shoot_left"}, ShotCase{0, "shoot_left"}, ShotCase{1, "shoot_center"},
                              ShotCase{3, "shoot_center"}, ShotCase{4, "shoot_right"}, ShotCase{7, "shoot_right"}})
        EXPECT_EQ(MudBallMachineDiskController::ShootLabel(c.hatch), c.label) << c.hatch;
    struct LaunchCase {
        int boulder, platform;
        std::string label;
    };
    // Seats count against the catapult numbers, 3 - platform, while boulders simply count from
    // one. Boulder 1 on platform 2 therefore reads catapult1_boulder2.
    MudballCatapultController catapult;
    for (const LaunchCase& c : {LaunchCase{0, 0, "catapult3_boulder1"}, LaunchCase{2, 0, "catapult3_boulder3"},
                                LaunchCase{0, 1, "catapult2_boulder1"}, LaunchCase{1, 2, "catapult1_boulder2"}})
        EXPECT_EQ(catapult.CatapultLabel(c.boulder, c.platform), c.label) << c.boulder << " " << c.platform;
    EXPECT_EQ(catapult.GetAnimationSetFromFoot(3), "wbn_DezUvurAzer_shoes");
    EXPECT_EQ(catapult.GetAnimationSetFromFoot(9), "wbn_DezUvurAzer_wheels");
}

TEST_F(DezuvurAzerTest, TheBoulderTakesItsHatchSeatAndPictureAndLandsOnce) {
    StartAndWaitForTheArrow(0, 16);
    DezuvurAzerBoulderController& boulder = *da()._boulderController;
    Animator& animator = *boulder.animator();
    MovieClip* clip = boulder.gameObject()->GetComponent<ClipPlayer>()->clip();
    ASSERT_NE(clip, nullptr);
    int landed = 0;
    // The arguments are hatch, seat, picture and the landing callback. Pictures count from zero,
    // so 2 shows _boulder3. The parameters and the picture are set at once, but the animator needs
    // a frame before its state reads h4_p0.
    boulder.LaunchBoulder(4, 0, 2, [&landed] { ++landed; });
    EXPECT_FLOAT_EQ(animator.GetFloat("LaunchValue"), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("FallValue"), 0.0f);
    EXPECT_EQ(clip->SymbolPicture("boulder"), boulder._boulder3);
    RunFrames(1);
    EXPECT_EQ(animator.currentState(), "h4_p0");
    ASSERT_TRUE(RunUntil([&] { return landed > 0; }, 120));
    // A further second after landing would bring out a callback that repeats.
    RunSeconds(1);
    EXPECT_EQ(landed, 1);
    // The same boulder is launched again, so seat and picture must replace those of the first
    // launch: seat 1 moves FallValue from 0 to 0.5, and picture 0 brings back _boulder1.
    boulder.LaunchBoulder(4, 1, 0, [&landed] { ++landed; });
    EXPECT_FLOAT_EQ(animator.GetFloat("FallValue"), 0.5f);
    EXPECT_EQ(clip->SymbolPicture("boulder"), boulder._boulder1);
    RunFrames(1);
    EXPECT_EQ(animator.currentState(), "h4_p1");
}

class DezuvurAzerSplats : public DezuvurAzerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DezuvurAzerSplats, AFlyingBallLandsInAnEighthOfASecondAndItsSplatStays) {
    const int level = GetParam().level;
    StartAndWaitForTheArrow(level, 4);
    const bool hard = level >= 2;
    Mudball* ball =
        MudballController::CreateMudball(DezuvurAzerColors::Red, DezuvurAzerShapes::Star,
                                         hard ? DezuvurAzerColors::Green : DezuvurAzerColors::None, {0, 0}, {400, 300});
    ASSERT_NE(ball, nullptr);
    // The object and its two renderers are fetched while the ball flies, because the Mudball
    // component goes after landing. From then on the test reaches the splat through these pointers
    // and leaves ball alone.
    GameObject* go = ball->gameObject();
    SpriteRenderer* body = ball->_base.get();
    SpriteRenderer* stamp = ball->_shape.get();
    EXPECT_EQ(body->spritePath(), "art/DezuvurAzer/BallRed");
    EXPECT_EQ(stamp->spritePath(), hard ? "art/DezuvurAzer/StampStarGreen" : "art/DezuvurAzer/StampStarNone");
    EXPECT_EQ(body->sortingLayerName, "Background");
    EXPECT_EQ(body->sortingOrder, 1);
    // One above the body in order, so the stamp is drawn over the ball's colour.
    EXPECT_EQ(stamp->sortingOrder, 2);
    // An eighth of a second is 3.75 frames at 30 a second, so the ball is still flying after three
    // frames and has arrived after the fourth.
    RunFrames(3);  // 0.1 s
    EXPECT_NE(go->GetComponent<Mudball>(), nullptr) << "still flying";
    RunFrames(1);  // 0.133 s
    // The body's own renderer changes picture from ball to splat: small at the hard level, large
    // at the easy one.
    EXPECT_EQ(body->spritePath(), hard ? "art/DezuvurAzer/SplatSmallRed" : "art/DezuvurAzer/SplatLargeRed");
    EXPECT_NEAR(go->transform()->position().x, 400, 0.01);
    EXPECT_NEAR(go->transform()->position().y, 300, 0.01);
    RunFrames(2);
    EXPECT_EQ(go->GetComponent<Mudball>(), nullptr) << "landed: the flying part of it goes";
    // A second ball to the other side of the wall. Ten frames are more than the six the first one
    // was given to land and lose its flying part, so the first splat is checked after another ball
    // has come down.
    MudballController::CreateMudball(DezuvurAzerColors::Blue, DezuvurAzerShapes::Square, DezuvurAzerColors::None,
                                     {0, 0}, {-400, 300});
    RunFrames(10);
    EXPECT_TRUE(body->IsLive()) << "the first splat stays on the wall";
}

// One easy and one hard level are enough, as the test branches only on level >= 2.
INSTANTIATE_TEST_SUITE_P(DezuvurAzer, DezuvurAzerSplats,
                         ::testing::Values(LevelCase{"EasyWall", 1}, LevelCase{"HardWall", 3}),
                         wbn::testing::CaseName());

}  // namespace
