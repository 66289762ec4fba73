// The transform's kept world matrix: after any write to a local field (set directly, through a
// held field, compounded, copied from another transform) or a reparenting, every query above and
// below answers what a transform built afresh with the same values answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/object/Random.h"
#include "support/TestSupport.h"

using namespace wbn::platform;

namespace {

// top -> mid -> leaf, mid's sibling side, and a second root, other.
struct Tree {
    Transform *top, *mid, *leaf, *side, *other;
    std::vector<Transform*> all() const { return {top, mid, leaf, side, other}; }
};

void Pose(Transform* t, Vector3 position, float rotation, Vector3 scale) {
    t->localPosition = position;
    t->localRotation = rotation;
    t->localScale = scale;
}

class TransformWorldCacheTest : public wbn::testing::EngineTest {
protected:
    Tree Build() {
        Tree t{};
        t.top = GameObject::Create("top")->transform();
        t.mid = GameObject::Create("mid", t.top)->transform();
        t.leaf = GameObject::Create("leaf", t.mid)->transform();
        t.side = GameObject::Create("side", t.top)->transform();
        t.other = GameObject::Create("other")->transform();
        Pose(t.top, {100, -50, 1}, 30, {2, 2, 1});
        Pose(t.mid, {40, 10, 2}, -45, {-1, 1, 1});
        Pose(t.leaf, {5, 25, 3}, 10, {1, 0.5f, 2});
        Pose(t.side, {-30, 0, 0}, 90, {1, 1, 1});
        Pose(t.other, {-200, 300, 4}, 180, {1, -1, 3});
        return t;
    }

    // The same chain of local values made anew: what `t` must answer.
    Transform* Fresh(const Transform* t) {
        Transform* parent = t->parent() ? Fresh(t->parent()) : nullptr;
        Transform* copy = GameObject::Create("fresh " + t->gameObject()->name, parent)->transform();
        Pose(copy, t->localPosition, t->localRotation, t->localScale);
        made_.push_back(copy);
        return copy;
    }

    void ExpectCurrent(const Tree& tree, const std::string& after) {
        for (Transform* t : tree.all()) {
            const Transform* want = Fresh(t);
            const std::string where = t->gameObject()->name + " after " + after;
            EXPECT_EQ(t->localToWorldMatrix(), want->localToWorldMatrix()) << where;
            EXPECT_EQ(t->position(), want->position()) << where;
            EXPECT_EQ(t->lossyScale(), want->lossyScale()) << where;
            EXPECT_EQ(t->TransformPoint({7, -3, 1}), want->TransformPoint({7, -3, 1})) << where;
        }
        for (Transform* t : made_)
            if (!t->parent()) Destroy(t->gameObject());
        made_.clear();
    }

    // Every transform asked once, so every one keeps a world matrix.
    static void AskAll(const Tree& tree) {
        for (Transform* t : tree.all()) (void)t->position();
    }

private:
    std::vector<Transform*> made_;
};

struct Case {
    const char* what;
    std::function<void(Tree&)> write;
};

const Case kCases[] = {
    {"one coordinate of the top set directly", [](Tree& t) { t.top->localPosition.x = 5; }},
    {"the top's turn compounded", [](Tree& t) { t.top->localRotation += 60; }},
    {"the middle mirrored by a whole scale", [](Tree& t) { t.mid->localScale = {1, -1, 1}; }},
    {"the middle's depth moved", [](Tree& t) { t.mid->localPosition.z += 5; }},
    {"the leaf's scale multiplied", [](Tree& t) { t.leaf->localScale.y *= 4; }},
    {"the top's scale through a held field", [](Tree& t) {
         auto& scale = t.top->localScale;
         scale.x = -scale.x;
     }},
    {"the middle's position copied from another transform",
     [](Tree& t) { t.mid->localPosition = t.other->localPosition; }},
    {"the top moved by a vector", [](Tree& t) { t.top->localPosition += Vector3{3, 4, 5}; }},
    {"the top's world position set", [](Tree& t) { t.top->SetPosition({0, 0, 0}); }},
    {"the leaf's world turn set", [](Tree& t) { t.leaf->SetRotation(-20); }},
    {"the middle moved under the other root", [](Tree& t) { t.mid->SetParent(t.other, false); }},
    {"the middle moved under the other root, staying in place", [](Tree& t) { t.mid->SetParent(t.other, true); }},
    {"the middle taken to the root", [](Tree& t) { t.mid->SetParent(nullptr, false); }},
    {"the side object's values written back unchanged", [](Tree& t) {
         t.side->localPosition = Vector3(t.side->localPosition);
         t.side->localRotation = static_cast<float>(t.side->localRotation);
     }},
};

TEST_F(TransformWorldCacheTest, EveryQueryFollowsAWriteAboveOrBelow) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Tree tree = Build();
        AskAll(tree);
        c.write(tree);
        ExpectCurrent(tree, c.what);
        // Asked again with no write between: the same answers.
        ExpectCurrent(tree, std::string(c.what) + ", asked again");
        for (Transform* root : {tree.top, tree.other}) Destroy(root->gameObject());
        RunFrames(1);
    }
}

TEST_F(TransformWorldCacheTest, AWriteAboveReachesAChildThatWasNotAskedSince) {
    Tree tree = Build();
    AskAll(tree);
    tree.top->localPosition.y = 400;
    (void)tree.mid->position();  // the middle is remade; the leaf is not asked
    tree.top->localRotation = -15;  // the top changes again while the leaf still waits
    ExpectCurrent(tree, "two writes to the top with only the middle asked between");
    tree.leaf->localPosition.x = 1;
    (void)tree.leaf->position();
    tree.mid->localScale.x = 3;  // a write to a parent after its child was remade alone
    ExpectCurrent(tree, "a write to the leaf, then to the middle");
}

TEST_F(TransformWorldCacheTest, AChildMadeUnderAKeptParentStartsFromItsWorld) {
    Tree tree = Build();
    AskAll(tree);
    Transform* late = GameObject::Create("late", tree.leaf)->transform();
    Pose(late, {10, 10, 1}, 45, {2, 1, 1});
    const Transform* want = Fresh(late);
    EXPECT_EQ(late->localToWorldMatrix(), want->localToWorldMatrix());
    EXPECT_EQ(late->position(), want->position());
}

// Writes and queries in a random order over the whole tree, as a frame's updates make them.
TEST_F(TransformWorldCacheTest, AnyMixOfWritesAndQueriesAnswersAsAFreshTransform) {
    Tree tree = Build();
    RandomGenerator random(49);
    const std::vector<Transform*> all = tree.all();
    for (int step = 0; step < 400; ++step) {
        Transform* t = all[static_cast<size_t>(random.Range(0, static_cast<int>(all.size())))];
        const float v = random.Range(-100.0f, 100.0f);
        switch (random.Range(0, 8)) {
            case 0: t->localPosition.x = v; break;
            case 1: t->localPosition.y += v; break;
            case 2: t->localPosition.z = v / 10; break;
            case 3: t->localRotation = v; break;
            case 4: t->localScale.x = v / 50; break;
            case 5: t->localScale = {1, v / 50, 1}; break;
            case 6: {
                // Reparent within the tree, never under its own child.
                Transform* to = all[static_cast<size_t>(random.Range(0, static_cast<int>(all.size())))];
                t->SetParent(to == t || to->IsChildOf(t) ? nullptr : to, random.Range(0, 2) == 0);
                break;
            }
            default: (void)t->position(); break;
        }
        if (step % 20 == 19) ExpectCurrent(tree, "step " + std::to_string(step));
    }
}

}  // namespace
