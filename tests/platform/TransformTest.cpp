// The transform's one world matrix: pictures, clip symbols, hit areas and
// reparenting agree with TransformPoint under turned and mirrored parents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Drawing.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Resources.h"
#include "support/TestSupport.h"
#include "tests/platform/ClipTestFixture.h"
#include "tests/platform/InputTestHelpers.h"

using namespace wbn::platform;

namespace {

// The local pose of one transform, as Place sets it: the turn is in degrees, and a negative scale
// is a mirror along that axis.
struct Pose {
    Vector3 position;
    float rotation;
    Vector3 scale;
};

struct Case {
    const char* what;
    Pose parent, child;
};

// Turns and mirrors do not commute: a child turned 30 degrees under a parent mirrored in x shows
// as mirrored and turned by -30. Every parent here scales x and y by the same amount apart from
// the sign. A turned child under an uneven scale would be sheared, which a picture with one size
// and one turn cannot show.
const Case kCases[] = {
    {"a child turned 30 degrees under a parent mirrored left to right", {{0, 0, 0}, 0, {-1, 1, 1}},
     {{100, 0, 0}, 30, {1, 1, 1}}},
    {"a mirrored child turned under a turned, scaled parent", {{50, -20, 0}, 90, {2, 2, 1}},
     {{10, 5, 0}, 30, {-1, 1, 1}}},
    {"a child under a parent turned and upside down", {{0, 0, 0}, 45, {1, -1, 1}}, {{30, 0, 0}, -20, {1, 1, 1}}},
    {"nothing mirrored", {{-40, 0, 0}, 40, {1.5f, 1.5f, 1}}, {{0, 20, 0}, 30, {1, 1, 1}}},
};

// The points lie off the centre and on no common line, so a wrong turn, scale or mirror moves at
// least one of them; the centre alone would show none of these.
const Vector2 kProbes[] = {{100, 0}, {0, 50}, {-80, -60}, {150, 120}};

void Place(Transform* t, const Pose& p) {
    t->localPosition = p.position;
    t->localRotation = p.rotation;
    t->localScale = p.scale;
}

// Where a picture item puts a point given in the picture's own units (origin at its centre).
Vector2 Drawn(const DrawItem& it, Vector2 pictureSize, Vector2 p) {
    // The order is mirror, scale, turn, move. For a picture 400 wide drawn 800 wide with flipX,
    // point (100, 0) becomes (-200, 0); a turn of 90 degrees then puts it 200 below the centre.
    const Vector2 scaled{(it.flipX ? -p.x : p.x) * it.size.x / pictureSize.x,
                         (it.flipY ? -p.y : p.y) * it.size.y / pictureSize.y};
    const float r = it.rotation * Mathf::Deg2Rad;
    return {it.center.x + scaled.x * std::cos(r) - scaled.y * std::sin(r),
            it.center.y + scaled.x * std::sin(r) + scaled.y * std::cos(r)};
}

void ExpectNear(Vector2 a, Vector2 b, const std::string& where) {
    // The tolerance leaves room for float rounding in sines and cosines multiplied by coordinates
    // in the hundreds.
    EXPECT_NEAR(a.x, b.x, 1e-2) << where;
    EXPECT_NEAR(a.y, b.y, 1e-2) << where;
}

class TransformTest : public wbn::testing::FixtureAssetsTest {
protected:
    // A parent and a child in the poses of the case.
    GameObject* Build(const Case& c) {
        GameObject* parent = GameObject::Create("parent");
        Place(parent->transform(), c.parent);
        // The child is created under the parent before it is placed, so its pose is relative to
        // the parent. Only the child is returned; tests reach the parent through its transform.
        GameObject* child = GameObject::Create("child", parent->transform());
        Place(child->transform(), c.child);
        return child;
    }
    // The child's square picture as drawn (the picture is 400 x 400).
    DrawItem DrawSquare(GameObject* child, Vector2& pictureSize) {
        auto* sprite = child->AddComponent<SpriteRenderer>();
        sprite->SetSprite("art/red_square");
        DrawList list;
        sprite->Draw(list);
        // These are EXPECT checks because ASSERT cannot be used in a function that returns a
        // value. A missing picture therefore falls through to size 1 x 1, which keeps Drawn from
        // dividing by zero.
        EXPECT_TRUE(sprite->sprite);
        EXPECT_EQ(list.items.size(), 1u);
        pictureSize = sprite->sprite ? sprite->sprite->size : Vector2{1, 1};
        return list.items.empty() ? DrawItem{} : list.items[0];
    }
    // Lets the case's objects go before the next case.
    void Clear(GameObject* child) {
        // Going by the root removes the whole tree from any child, also after the child was moved
        // under another parent. The former parent is then outside that tree and needs its own
        // Destroy.
        Destroy(child->transform()->root()->gameObject());
        RunFrames(1);
    }
};

// Two separate routes must meet: the item handed to the draw list, worked out by Drawn, and the
// transform's own TransformPoint.
TEST_F(TransformTest, APictureIsDrawnWhereTheTransformPutsItsPoints) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        GameObject* child = Build(c);
        Vector2 size;
        const DrawItem drawn = DrawSquare(child, size);
        for (Vector2 p : kProbes)
            ExpectNear(Drawn(drawn, size, p), child->transform()->TransformPoint(p).xy(),
                       "point " + std::to_string(p.x) + ", " + std::to_string(p.y));
        Clear(child);
    }
}

TEST_F(TransformTest, AHitAreaCoversWhatItsPictureShows) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        GameObject* child = Build(c);
        auto* area = child->AddComponent<BoxCollider2D>();
        // The bar reaches 200 along x but only 30 to each side, so the points at 180 are inside it
        // only if the turn is right. In the first case, a turn of 30 instead of -30 would put them
        // about 156 from the bar's axis.
        area->size = {400, 60};  // a bar along the picture's x axis
        Vector2 size;
        const DrawItem drawn = DrawSquare(child, size);
        // The bar's ends as drawn are hit; the ends a picture turned the wrong way would show are not.
        for (float x : {180.0f, -180.0f}) EXPECT_EQ(Physics2D::OverlapPoint(Drawn(drawn, size, {x, 0})), area) << x;
        // An area left over from this case could be found in place of the next one's.
        Clear(child);
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceTurnAndMirror) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        GameObject* child = Build(c);
        GameObject* parent = child->transform()->parent()->gameObject();
        GameObject* other = GameObject::Create("other");
        // This parent is turned, mirrored and scaled at once, but evenly, so the child's world
        // shape can still be made from a local turn and scale.
        Place(other->transform(), {{-300, 200, 0}, -60, {-2, 2, 1}});
        std::vector<Vector2> before;
        for (Vector2 p : kProbes) before.push_back(child->transform()->TransformPoint(p).xy());
        // The child goes to the root first and from there under `other`. Both results are compared
        // with the points taken before the first move, so an error made in the first step is still
        // seen in the second. The cast gives both list entries one type.
        for (Transform* to : {static_cast<Transform*>(nullptr), other->transform()}) {
            child->transform()->SetParent(to, true);
            for (size_t i = 0; i < before.size(); ++i)
                ExpectNear(child->transform()->TransformPoint(kProbes[i]).xy(), before[i],
                           to ? "under the other parent" : "at the root");
        }
        // The child has left this parent by now, so destroying it does not take the child along.
        Destroy(parent);
        Clear(child);  // under the other parent now
    }
}

TEST_F(TransformTest, TheWorldMatrixFollowsChangesToAnyTransformAbove) {
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    leaf->transform()->localPosition = {10, 0, 1};
    // Reading the position before anything changes matters: a matrix remembered from this read and
    // not renewed would show up in the checks below.
    EXPECT_EQ(leaf->transform()->position(), (Vector3{10, 0, 1}));
    top->transform()->localPosition = {100, 0, 2};  // set directly, as game code does
    EXPECT_EQ(leaf->transform()->position(), (Vector3{110, 0, 3}));
    mid->transform()->localScale = {-1, 1, 1};
    // The mirror in `mid` turns the leaf's 10 into -10, and the 100 of `top` is added: 90. Depth
    // is not mirrored and stays 1 + 2 = 3.
    EXPECT_EQ(leaf->transform()->position(), (Vector3{90, 0, 3}));
    mid->transform()->SetParent(nullptr, false);
    // With false, `mid` keeps its local values and loses what `top` gave it, so the leaf goes from
    // (90, 0, 3) to (-10, 0, 1).
    EXPECT_EQ(leaf->transform()->position(), (Vector3{-10, 0, 1}));
}

TEST_F(TransformTest, AWorldTurnIsSetAsItIsDrawn) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        GameObject* child = Build(c);
        // The angle is the one seen in the world, so a mirror above reverses the local turn: under
        // the parent mirrored in x, the child needs a local turn of -70 to show 70.
        child->transform()->SetRotation(70);
        EXPECT_NEAR(child->transform()->rotation(), 70, 1e-3);
        Clear(child);
    }
}

class ClipTransformTest : public wbn::testing::ClipTest {};

TEST_F(ClipTransformTest, ClipSymbolsAreDrawnWhereTheTransformPutsThem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("parent");
        Place(parent->transform(), c.parent);
        ClipPlayer* player = MakePlayer("clips/counter");
        player->transform()->SetParent(parent->transform(), false);
        Place(player->transform(), c.child);
        RunFrames(3);
        // The symbols and the draw list are read with no frame run between them, so both describe
        // the same moment of the clip.
        const std::vector<ShownSymbol> local = player->clip()->ShownSymbols();
        ASSERT_EQ(local.size(), 1u);
        auto picture = Resources::Load<Sprite>(local[0].picture);
        ASSERT_TRUE(picture);
        DrawList list;
        player->Draw(list);
        ASSERT_EQ(list.items.size(), 1u);
        // A point passes through the symbol's matrix into the clip's space first and only then
        // through the player's transform.
        for (Vector2 p : {Vector2{20, 0}, Vector2{0, 10}, Vector2{-15, -8}})
            ExpectNear(Drawn(list.items[0], picture->size, p),
                       player->transform()->TransformPoint(local[0].matrix.Apply(p)).xy(), "symbol point");
        Destroy(parent);
        RunFrames(1);
    }
}

}  // namespace

namespace {

// A picture is drawn by the move, turn and scale its matrix comes apart into: made again they give
// the same matrix, and a picture that is not turned is drawn at exactly no turn.
TEST(MatrixParts, AMatrixComesApartIntoAMoveTurnAndScaleThatMakeItAgain) {
    // Several sets of parts can make the same matrix, so the table fixes which one is expected: y
    // scale is never negative, and a mirror in y becomes one in x with a half turn. Scale (2, -3)
    // comes back as (-2, 3) at -180 degrees, since a half turn negates both axes.
    struct Case {
        const char* what;
        float rotation;
        Vector2 scale;
        float partsRotation;  // what Decompose gives back (a mirror in y is one in x, turned half round)
        Vector2 partsScale;
    } cases[] = {
        {"scaled", 0, {2, 3}, 0, {2, 3}},
        {"mirrored in x", 0, {-2, 3}, 0, {-2, 3}},
        {"mirrored in y", 0, {2, -3}, -180, {-2, 3}},
        {"mirrored in both", 0, {-2, -3}, -180, {2, 3}},
        {"flattened", 0, {1, 0}, 0, {1, 0}},
        {"turned", 30, {1, 1}, 30, {1, 1}},
        {"turned and mirrored", -45, {-1, 2}, -45, {-1, 2}},
    };
    for (const Case& c : cases) {
        const Matrix2D m = Matrix2D::TRS({10, 20}, c.rotation, c.scale);
        const Matrix2D::Parts p = m.Decompose();
        EXPECT_EQ(p.position, (Vector2{10, 20})) << c.what;
        // The sign of the half turn counts here: 180 in place of -180 would be 360 off and fail.
        EXPECT_NEAR(p.rotation, c.partsRotation, 1e-4) << c.what;
        EXPECT_NEAR(p.scale.x, c.partsScale.x, 1e-5) << c.what;
        EXPECT_NEAR(p.scale.y, c.partsScale.y, 1e-5) << c.what;
        if (c.rotation == 0 && c.partsRotation == 0) {
            EXPECT_EQ(p.rotation, 0.0f) << c.what;
            // 0.0f and -0.0f compare equal, so the check above cannot tell them apart; the sign
            // bit can.
            EXPECT_FALSE(std::signbit(p.rotation)) << c.what;
        }
        const Matrix2D again = Matrix2D::TRS(p.position, p.rotation, p.scale);
        // Position was compared exactly above, so only the four entries for turn and scale are
        // left to check. Naming std::pair on the first entry lets the compiler work out the type
        // of the list.
        for (auto [got, want] : {std::pair{again.a, m.a}, {again.b, m.b}, {again.c, m.c}, {again.d, m.d}})
            EXPECT_NEAR(got, want, 1e-5) << c.what;
    }
}

}  // namespace
