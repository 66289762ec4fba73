// The drawing order a frame keeps for the next: after a change to a renderer's layer, order or
// depth (its own or a parent's, set directly), to what is live, or to the set of renderers, the
// next frame draws in the order a fresh sort of every live renderer gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/draw/SpriteRenderer.h"
#include "support/TestSupport.h"

using namespace wbn::platform;

namespace {

const char* const kLayers[] = {"Background", "Midground", "Wumbelin", "Foreground"};

class DrawOrderTest : public wbn::testing::EngineTest {
public:
    // Public because the changes in kCases are lambdas outside the class and some need a frame to
    // pass.
    void NextFrame() { RunFrames(1); }

protected:
    // 40 sprites over four layers, a few orders and depths; the last ten under one group.
    void Build() {
        group_ = GameObject::Create("group")->transform();
        // Layer, order and depth repeat every 4, 5 and 3 sprites, so a combination comes back only
        // after 60. With 40 sprites no two share all three, and each starts with a clear place in
        // the order.
        for (int i = 0; i < 40; ++i) {
            auto* go = GameObject::Create("s" + std::to_string(i), i >= 30 ? group_ : nullptr);
            go->transform()->localPosition = {0, 0, static_cast<float>(i % 3)};
            auto* r = go->AddComponent<SpriteRenderer>();
            r->sortingLayerName = kLayers[i % 4];
            r->sortingOrder = i % 5;
            r->label = go->name;  // no picture: drawn as an outline with its name
            sprites_.push_back(r);
        }
    }

    // The names in the order the frame draws them, into a list kept from frame to frame.
    std::vector<std::string> Drawn() {
        // The same list is passed every time, as a game would do, so an order kept from the last
        // frame has its chance to be wrong.
        Drawing::BuildFrame(list_);
        std::vector<std::string> out;
        // Each sprite has a label and no picture, so it yields one text item; the items for its
        // outline are passed over.
        for (const DrawItem& it : list_.items)
            if (it.kind == DrawKind::Text) out.push_back(it.text);
        return out;
    }
    // The yardstick for Drawn: the names as sorted anew from the live renderers, without the frame
    // list.
    static std::vector<std::string> FreshOrder() {
        std::vector<std::string> out;
        for (Renderer* r : Drawing::SortedRenderers()) out.push_back(r->gameObject()->name);
        return out;
    }

    Transform* group_ = nullptr;
    std::vector<SpriteRenderer*> sprites_;
    DrawList list_;
};

// One change made between two frames. A change that makes or destroys sprites must keep the vector
// in step, because the cleanup afterwards follows every pointer in it.
struct Case {
    const char* what;
    std::function<void(DrawOrderTest&, std::vector<SpriteRenderer*>&, Transform* group)> change;
};

const Case kCases[] = {
    {"one order raised past the rest of its layer", [](auto&, auto& s, auto*) { s[4]->sortingOrder = 99; }},
    {"one order lowered below the rest", [](auto&, auto& s, auto*) { s[37]->sortingOrder = -99; }},
    {"a layer name set directly", [](auto&, auto& s, auto*) { s[0]->sortingLayerName = "Foreground"; }},
    {"a layer name no one knows (drawn as Default)", [](auto&, auto& s, auto*) { s[6]->sortingLayerName = "Nowhere"; }},
    {"one sprite's own depth set directly", [](auto&, auto& s, auto*) { s[9]->transform()->localPosition.z = -40; }},
    {"the group moved farther, its ten sprites with it", [](auto&, auto&, auto* g) { g->localPosition.z = 50; }},
    {"one sprite moved under the group", [](auto&, auto& s, auto* g) { s[2]->transform()->SetParent(g, false); }},
    {"one disabled", [](auto&, auto& s, auto*) { s[12]->SetEnabled(false); }},
    {"the group hidden", [](auto&, auto&, auto* g) { g->gameObject()->SetActive(false); }},
    {"a sprite made in front of everything", [](auto&, auto& s, auto*) {
         auto* r = GameObject::Create("late")->AddComponent<SpriteRenderer>();
         r->sortingLayerName = "Foreground";
         r->sortingOrder = 1000;
         r->label = "late";
         // Listed with the others so that the cleanup destroys it too.
         s.push_back(r);
     }},
    {"a sprite made behind everything", [](auto&, auto& s, auto*) {
         auto* r = GameObject::Create("early")->AddComponent<SpriteRenderer>();
         r->sortingLayerName = "Default";
         r->sortingOrder = -1000;
         r->label = "early";
         s.push_back(r);
     }},
    {"one destroyed", [](auto& test, auto& s, auto*) {
         Destroy(s[20]->gameObject());
         // Taken out of the list at once, since the pointer must not be used after the frame that
         // follows.
         s.erase(s.begin() + 20);
         test.NextFrame();
     }},
    {"thirty destroyed at once, then one made (perhaps where a freed one was)", [](auto& test, auto& s, auto*) {
         // These are s0 to s29, all the sprites without a parent; the ten left are the group's
         // children. A new renderer may get the address of a freed one, so an order that knows
         // renderers by address alone could take it for the old one.
         for (int i = 0; i < 30; ++i) Destroy(s[static_cast<size_t>(i)]->gameObject());
         s.erase(s.begin(), s.begin() + 30);
         test.NextFrame();
         auto* r = GameObject::Create("reborn")->AddComponent<SpriteRenderer>();
         r->sortingLayerName = "Midground";
         r->label = "reborn";
         s.push_back(r);
     }},
    {"hundreds made and destroyed over frames that draw nothing", [](auto& test, auto& s, auto*) {
         // Three rounds of 100 come and go between two drawn frames, so the drawing sees none of
         // them, only the one made at the end.
         for (int round = 0; round < 3; ++round) {
             std::vector<GameObject*> made;
             for (int i = 0; i < 100; ++i) {
                 made.push_back(GameObject::Create("passing"));
                 made.back()->AddComponent<SpriteRenderer>()->label = "passing";
             }
             test.NextFrame();
             for (auto* go : made) Destroy(go);
             test.NextFrame();
         }
         auto* r = GameObject::Create("stayer")->AddComponent<SpriteRenderer>();
         r->label = "stayer";
         s.push_back(r);
     }},
    {"every order turned round at once", [](auto&, auto& s, auto*) {
         // Sprite i gets order -i, from 0 for s0 down to -39 for s39, so within each layer the
         // later sprites now come first.
         for (size_t i = 0; i < s.size(); ++i) s[i]->sortingOrder = -static_cast<int>(i);
     }},
    {"every depth made equal (creation order decides)", [](auto&, auto& s, auto*) {
         for (auto* r : s) {
             r->sortingOrder = 0;
             r->sortingLayerName = "Midground";
             // Off the group, so that its depth no longer counts. With layer, order and depth all
             // equal, only the tie-break is left to decide.
             r->transform()->SetParent(nullptr, false);
             r->transform()->localPosition.z = 0;
         }
     }},
};

TEST_F(DrawOrderTest, AChangeIsDrawnInTheOrderAFreshSortGives) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Build();
        // This draw also gives the change an earlier order to upset. It is an assertion because a
        // wrong start would make the checks after the change meaningless.
        ASSERT_EQ(Drawn(), FreshOrder()) << "before the change";
        c.change(*this, sprites_, group_);
        EXPECT_EQ(Drawn(), FreshOrder());
        EXPECT_EQ(Drawn(), FreshOrder()) << "a second frame with nothing changed";
        // For a sprite under the group the root is the group itself, so the group is destroyed by
        // way of its children, more than once. The line after the loop is still needed: when a
        // case has moved the sprites out, none of them leads to it.
        for (auto* r : sprites_) Destroy(r->transform()->root()->gameObject());
        Destroy(group_->gameObject());
        sprites_.clear();
        // Lets the destruction finish before the next case builds its own sprites with the same
        // names.
        RunFrames(1);
    }
}

TEST_F(DrawOrderTest, AHiddenSpriteShownAgainTakesItsPlaceAsItNowStands) {
    Build();
    (void)Drawn();
    sprites_[5]->gameObject()->SetActive(false);
    EXPECT_EQ(Drawn(), FreshOrder());
    // Changed while hidden: it comes back where its new order puts it, not where it was.
    sprites_[5]->sortingOrder = -7;
    sprites_[5]->sortingLayerName = "Foreground";
    // Layer and order were set directly while the sprite was hidden, so showing it must read them
    // afresh.
    sprites_[5]->gameObject()->SetActive(true);
    const std::vector<std::string> drawn = Drawn();
    EXPECT_EQ(drawn, FreshOrder());
    ASSERT_EQ(drawn.size(), 40u);
    // The first of the eleven in Foreground now.
    EXPECT_EQ(drawn[29], "s5");
}

}  // namespace
