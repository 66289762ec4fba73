// MultipartBodyController: the neutral answers of a body that overrides nothing,
// its log location, and the end of its walks when it is destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/MultipartBodyController.h"
#include "platform/tweens/Tween.h"
#include "tests/actors/ActorsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ActorsTest;

namespace {

// Drives bare bodies through the fixture's scene and reads back what they answer. MakeBody puts a
// controller on a fresh object, and the record comes later through InitWithData, so a test that
// skips that call works with a body that has none. Anything timed moves on through RunFrames,
// which a test calls before it looks for movement or a completion.
class BodyTest : public ActorsTest {
protected:
    MultipartBodyController* MakeBody(Vector3 at = {0, 0, 0}) {
        auto* go = GameObject::Create("body");
        go->transform()->localPosition = at;
        return go->AddComponent<MultipartBodyController>();
    }
};

TEST_F(BodyTest, ABodyThatOverridesNothingAnswersNeutrallyAndKeepsItsRecord) {
    MultipartBodyController* body = MakeBody();
    auto record = std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(312));
    body->InitWithData(record, true);
    body->Draggable(true);
    body->Speed(300);
    body->LastSlot(4);
    body->Walking(true);
    // This path leads to x = 100, so the origin expected further down shows that the call moved
    // nothing.
    body->TweenAlongPath({{100, 0, 0}}, 2, 1);
    body->PlayAnimation(WumbelinAnimations::JUMP, true);
    // The frames give a walk time to show itself. Checked at once, even a body that had started
    // one would still stand at the origin.
    RunFrames(40);
    EXPECT_FALSE(body->Draggable());
    EXPECT_FALSE(body->Walking());
    EXPECT_EQ(body->Speed(), 0);
    EXPECT_EQ(body->LastSlot(), -1);
    EXPECT_EQ(body->transform()->position(), Vector3(0, 0, 0));
    for (EntityAnimationController* part :
         {body->BodyController(), body->HairController(), body->NoseController(), body->EyesController(),
          body->FeetController(), body->NoseBehindController(), body->FootBackController(),
          body->FootFrontController(), body->ShadowController()})
        EXPECT_EQ(part, nullptr);
    EXPECT_EQ(body->Data(), record);
}

TEST_F(BodyTest, ThePreciseLocationCutsTowardZero) {
    struct Case {
        Vector3 at;
        // The cases tell cutting from rounding down: -12.7 becomes -12, where a floor would give
        // -13.
        Vector2 want;
    } cases[] = {{{-12.7f, 300.9f, 5}, {-12, 300}}, {{0.4f, -0.4f, 0}, {0, 0}}, {{1023.99f, -767.5f, 0}, {1023, -767}}};
    for (const Case& c : cases) {
        MultipartBodyController* body = MakeBody(c.at);
        EXPECT_EQ(body->GetPreciseLocation(), c.want) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(BodyTest, TheLastKnownLocationIsKeptForTheLogRecords) {
    MultipartBodyController* body = MakeBody();
    EXPECT_EQ(static_cast<int>(body->LastKnownLocation()), 0);
    body->LastKnownLocation(static_cast<WBNLogLocation>(170));
    EXPECT_EQ(static_cast<int>(body->LastKnownLocation()), 170);
}

TEST_F(BodyTest, DestroyingABodyInMidWalkStopsItsTweenSoNoCompletionComes) {
    MultipartBodyController* body = MakeBody();
    bool completed = false;
    TweenOptions o;
    o.time = 1;
    o.onComplete = [&] { completed = true; };
    Tween::MoveTo(body->gameObject(), {500, 0, 0}, o);
    RunFrames(5);
    // Only the component is destroyed. The tween's target object stays, so the end of the tween
    // has to come from the body's own destruction.
    Destroy(body);
    RunFrames(60);
    EXPECT_FALSE(completed);
}

TEST_F(BodyTest, BodiesJoinTheCreatureListHelpers) {
    std::vector<MultipartBodyController*> bodies;
    for (int code : {7, 7, 8}) {
        bodies.push_back(MakeBody());
        bodies.back()->InitWithData(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(code)), true);
    }
    bodies.push_back(MakeBody());  // no record yet: left out
    EXPECT_EQ(Wumbelin::CountDuplicates(Wumbelin::DecodeAppearance(7), bodies), 2);
    // CountDuplicates is given raw pointers and GetListAsString a vector of Ref, hence the copy.
    std::vector<Ref<MultipartBodyController>> refs(bodies.begin(), bodies.end());
    EXPECT_EQ(Wumbelin::GetListAsString(refs), "w1123_w1123_w1124");
}

}  // namespace
