// The drawing model: drawing order, what sprites and world texts put in the
// frame, pictures, the animator-like state holder and particles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/Animator.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Resources.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TextRenderer.h"
#include "platform/object/Time.h"
#include "platform/store/Files.h"
#include "support/TestSupport.h"
#include "tests/platform/InputTestHelpers.h"

using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// Fixture for the drawing tests. Sprite builds an object with one SpriteRenderer and Names reduces
// a sorted renderer list to object names, so a test can state the expected drawing order as plain
// strings.
class DrawingTest : public wbn::testing::FixtureAssetsTest {
protected:
    // Inside the fixture this method hides the platform type of the same name, which is why tests
    // that need the type write wbn::platform::Sprite in full. The object has no parent, so z is
    // also its world depth.
    SpriteRenderer* Sprite(const std::string& name, const std::string& layer, int order, float z = 0) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = {0, 0, z};
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }
    // Keeps the order of the given list, so comparing the result checks the drawing order as well
    // as which renderers are present.
    static std::vector<std::string> Names(const std::vector<Renderer*>& rs) {
        std::vector<std::string> out;
        for (auto* r : rs) out.push_back(r->gameObject()->name);
        return out;
    }
};

// The sprites are made in an order unlike the expected one, so creation order can't produce the
// result by chance. The layer outranks the order number: fg at -100 still comes last, and default
// at 1000 still comes before every layer above it. Within Midground, order 1 precedes order 2, and
// the two sprites of order 2 are split by z, with 5 behind -5.
TEST_F(DrawingTest, RenderersDrawBackToFrontByLayerOrderThenFartherZ) {
    Sprite("fg", "Foreground", -100);
    Sprite("mid_near", "Midground", 2, -5);
    Sprite("mid_far", "Midground", 2, 5);
    Sprite("mid_low", "Midground", 1);
    Sprite("default", "Default", 1000);
    Sprite("below", "Below", 0);
    Sprite("wbn", "Wumbelin", 0);
    Sprite("npc", "NPC", -3);
    Sprite("bg", "Background", 7);
    Sprite("unknown_layer", "NoSuchLayer", 0);  // counts as "Default"
    EXPECT_EQ(Names(Drawing::SortedRenderers()),
              (std::vector<std::string>{"unknown_layer", "default", "below", "bg", "mid_low", "mid_far", "mid_near",
                                        "wbn", "npc", "fg"}));
}

TEST_F(DrawingTest, HiddenAndDisabledRenderersAreNotDrawn) {
    Sprite("shown", "Default", 0);
    // Covers both ways out of the frame: this one turns off the renderer component, the next one
    // deactivates the whole object.
    Sprite("off", "Default", 1)->SetEnabled(false);
    Sprite("hidden", "Default", 2)->gameObject()->SetActive(false);
    EXPECT_EQ(Names(Drawing::SortedRenderers()), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawingTest, ASpriteDrawsItsPictureWithColourTintFlipAndBlur) {
    auto* r = Sprite("boat", "Midground", 0);
    r->SetSprite("art/red_square");
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite->size, (Vector2{400, 400}));
    r->transform()->localPosition = {100, 50, 0};
    // The size of the scale stretches the picture and its sign mirrors it: 400 * 0.5 gives a width
    // of 200, 400 * 2 a height of 800, and the negative x sets flipX instead of giving a negative
    // width.
    r->transform()->localScale = {-0.5f, 2, 1};  // facing left
    r->color = {1, 1, 1, 0.5f};
    // The tint multiplies the renderer's colour channel by channel: red is 1 * 0.5 = 0.5 and alpha
    // is 0.5 * 1 = 0.5, which gives the colour expected below.
    r->material().SetColor("_Color", {0.5f, 1, 1, 1});
    r->material().SetFloat("_Distance", 0.01f);
    const DrawList list = Drawing::BuildFrame();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& it = list.items[0];
    EXPECT_EQ(it.kind, DrawKind::Picture);
    EXPECT_EQ(it.center, (Vector2{100, 50}));
    EXPECT_EQ(it.size, (Vector2{200, 800}));
    EXPECT_TRUE(it.flipX);
    EXPECT_FALSE(it.flipY);
    EXPECT_EQ(it.color, (Color{0.5f, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(it.blur, 0.01f);
    // The renderer's own flip is combined with the mirrored scale as an exclusive or. BuildFrame
    // reads the renderer afresh, so the change shows in the next list without running a frame.
    r->flipX = true;  // flipped twice is unflipped
    EXPECT_FALSE(Drawing::BuildFrame().items[0].flipX);
}

TEST_F(DrawingTest, AnObjectWithoutItsPictureDrawsALabelledOutlineTheSizeOfItsArea) {
    auto* r = Sprite("Captain", "NPC", 0);
    // With no picture to give a size, the outline takes this collider's size.
    r->gameObject()->AddComponent<BoxCollider2D>()->size = {300, 120};
    r->SetSprite("art/missing_captain");
    EXPECT_FALSE(r->sprite);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "art/missing_captain"));
    const DrawList list = Drawing::BuildFrame();
    // A missing picture costs two items, the outline first and its label after it, so the label is
    // drawn on top. Other tests that count items rely on this pair.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].kind, DrawKind::OutlineRect);
    EXPECT_EQ(list.items[0].size, (Vector2{300, 120}));
    EXPECT_EQ(list.items[1].kind, DrawKind::Text);
    EXPECT_EQ(list.items[1].text, "art/missing_captain");
    r->SetSprite("");
    // The label is now the object's name instead of the path that could not be loaded.
    EXPECT_EQ(Drawing::BuildFrame().items[1].text, "Captain");
}

TEST_F(DrawingTest, PictureSizesComeFromTheSvgAndABrokenOneIsReported) {
    // The first four heads can be measured: from width and height in either kind of quotes and
    // with a px suffix, or from the last two viewBox numbers when width and height are absent or
    // percentages. The last three fail: a height whose quote is not closed, a tag with no size at
    // all, and text with no svg tag.
    struct {
        const char* svg;
        bool ok;
        Vector2 size;
    } cases[] = {
        {"<svg width=\"120px\" height='80'>", true, {120, 80}},
        {"<?xml?><svg xmlns='x' viewBox=\"0 0 64.5 32\">", true, {64.5f, 32}},
        {"<svg width=\"100%\" height=\"100%\" viewBox=\"0,0,10,20\">", true, {10, 20}},
        // A longer name that ends in one of ours is not it; spaces may stand around "=".
        {"<svg stroke-width=\"3\" data-height='9'\n width = \"50\" height=\t'40'>", true, {50, 40}},
        {"<svg width=\"7\" height=\"8", false, {}},
        {"<svg>", false, {}},
        {"no picture", false, {}},
    };
    for (auto& c : cases) {
        Vector2 size;
        EXPECT_EQ(wbn::platform::Sprite::ParseSvgSize(c.svg, size), c.ok) << c.svg;
        // The size is compared only on success; what a failed parse leaves in it is not part of
        // the contract checked here.
        if (c.ok) {
            EXPECT_EQ(size, c.size) << c.svg;
        }
    }
    auto broken = Resources::Load<wbn::platform::Sprite>("art/broken");
    // A picture that can't be measured still loads, at a fallback size of 100 by 100, and the
    // warning names it. Callers therefore get a usable sprite instead of null.
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->size, (Vector2{100, 100}));
    EXPECT_TRUE(logs().Contains(LogType::Warning, "art/broken"));
}

// A picture's size is read from the head of its file; an opening tag that starts late or runs
// past the head is still read whole.
TEST_F(DrawingTest, PictureSizesAreReadWhereverTheOpeningTagStands) {
    // The comment marks add 7 bytes to the filler. With 2030 the opening tag starts at byte offset
    // 2037 and is 63 bytes long, so it ends at offset 2099; with 5000 it starts at offset 5007.
    struct Case {
        const char* name;
        size_t before;  // bytes of comment ahead of the opening tag
        Vector2 size;
    } cases[] = {
        {"small", 0, {12, 34}},
        {"tag_across_head", 2030, {56, 78}},
        {"tag_after_head", 5000, {90, 12}},
    };
    wbn::testing::TempDir root;
    // Points loading at the temporary directory, so a bare name such as "small" finds the
    // small.svg written there. It must come before the first Load.
    Resources::SetRoot(root.path());
    for (const Case& c : cases) {
        const std::string comment = c.before ? "<!--" + std::string(c.before, 'c') + "-->" : "";
        // The casts to int make to_string write "12" and not "12.000000", which keeps the tag's
        // length predictable.
        const std::string svg = comment + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                                std::to_string(static_cast<int>(c.size.x)) + "\" height=\"" +
                                std::to_string(static_cast<int>(c.size.y)) + "\"><rect/></svg>";
        ASSERT_TRUE(Files::WriteAllTextAtomic(Files::Combine(root.path(), std::string(c.name) + ".svg"), svg));
        auto picture = Resources::Load<wbn::platform::Sprite>(c.name);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->size, c.size) << c.name;
    }
    // Checked once after the loop, so it covers all three pictures: a size that came from a
    // fallback would have left this warning.
    EXPECT_FALSE(logs().Contains(LogType::Warning, "names no width"));
}

TEST_F(DrawingTest, OverlaysDrawAfterTheWorldInTheirOrder) {
    Sprite("world", "Foreground", 99);
    // Added first but with the higher order, so the expected result, hud before the rectangle, can
    // come only from the order number and not from the order of adding.
    Drawing::AddOverlay(5, [](DrawList& l) { l.AddRect(DrawSpace::Frame, {0, 0, 10, 10}, Color::black()); });
    const int id = Drawing::AddOverlay(-1, [](DrawList& l) { l.AddText(DrawSpace::Frame, {0, 0, 10, 10}, "hud", 20, Color::white()); });
    DrawList list = Drawing::BuildFrame();
    ASSERT_EQ(list.items.size(), 4u);  // outline + label, then the two overlays
    EXPECT_EQ(list.items[2].text, "hud");
    EXPECT_EQ(list.items[3].kind, DrawKind::FillRect);
    // The id returned by AddOverlay is the handle for removal. Taking out the text leaves the
    // outline, the label and the rectangle, which makes 3 items.
    Drawing::RemoveOverlay(id);
    EXPECT_EQ(Drawing::BuildFrame().items.size(), 3u);
}

TEST_F(DrawingTest, TheFrameIsSeenThroughTheMainCamera) {
    auto* cam = GameObject::Create("cam");
    cam->transform()->localPosition = {300, 0, -10};
    cam->AddComponent<Camera>()->backgroundColor = {0, 1, 0, 1};
    const DrawList list = Drawing::BuildFrame();
    // The view is centred on the camera: x runs from 300 - 1024 = -724 over a width of 2048, and y
    // from -768 over 1536. The camera's z of -10 plays no part.
    EXPECT_EQ(list.worldView, (Rect{300 - 1024, -768, 2048, 1536}));
    EXPECT_EQ(list.background, (Color{0, 1, 0, 1}));
}

// The window builds every frame into one kept list; nothing of an earlier frame may show.
TEST_F(DrawingTest, AFrameBuiltIntoAKeptListIsTheSameAsAFreshOne) {
    // Compares two lists item by item. The size check is an ASSERT so that indexing b stays in
    // range; it leaves only this lambda, and that works because the lambda returns void.
    auto same = [](const DrawList& a, const DrawList& b) {
        ASSERT_EQ(a.items.size(), b.items.size());
        EXPECT_EQ(a.background, b.background);
        EXPECT_EQ(a.worldView, b.worldView);
        for (size_t i = 0; i < a.items.size(); ++i) {
            const DrawItem &x = a.items[i], &y = b.items[i];
            EXPECT_EQ(x.kind, y.kind) << i;
            EXPECT_EQ(x.text, y.text) << i;
            EXPECT_EQ(x.picture, y.picture) << i;
            EXPECT_EQ(x.flipX, y.flipX) << i;
            EXPECT_EQ(x.rotation, y.rotation) << i;
            EXPECT_EQ(x.color, y.color) << i;
            EXPECT_EQ(x.center, y.center) << i;
            EXPECT_EQ(x.wrap, y.wrap) << i;
        }
    };
    DrawList kept;
    auto* boat = Sprite("boat", "Midground", 0);
    boat->SetSprite("art/red_square");
    // Mirroring and rotation are set here and put back or dropped later, so a flag or angle left
    // over in a reused item would show up as a difference.
    boat->transform()->localScale = {-1, 1, 1};
    boat->transform()->localRotation = 20;
    auto* cam = GameObject::Create("cam");
    cam->AddComponent<Camera>()->backgroundColor = {0, 1, 0, 1};
    const int overlay = Drawing::AddOverlay(0, [](DrawList& l) {
        l.AddText(DrawSpace::Frame, {0, 0, 300, 40}, "a caption long enough to need its own storage", 20,
                  Color::white(), TextAlign::Center, TextVAlign::Middle, true);
    });
    Drawing::BuildFrame(kept);
    same(kept, Drawing::BuildFrame());

    // Fewer items, other kinds in the same places, no camera.
    Drawing::RemoveOverlay(overlay);
    // Destroy takes effect at the end of a frame, so the RunFrames below is needed before the
    // camera is really gone and the second comparison means what it says.
    Destroy(cam);
    boat->SetSprite("");
    boat->transform()->localScale = {1, 1, 1};
    // The Default layer sorts before Midground, so this object takes the front of the list, where
    // the boat's picture stood in the first frame.
    Sprite("label only", "Default", 0)->label = "x";
    RunFrames(1);
    Drawing::BuildFrame(kept);
    same(kept, Drawing::BuildFrame());
}

TEST(DrawingText, TheApproximateMeasureWrapsAtWordsAndCountsLines) {
    // The estimate gives each character half the font size, so four characters at size 20 are 4 *
    // 10 = 40 wide. A wrap width of 0 means no wrapping; explicit line breaks still count, as the
    // next check shows.
    const TextMetrics one = Drawing::ApproximateText("abcd", 20, 0);
    EXPECT_FLOAT_EQ(one.size.x, 4 * 10);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(Drawing::ApproximateText("ab\ncd", 20, 0).lineCount, 2);
    // Words of 40 units with 10-unit spaces: two fit in 90, not in 89.
    EXPECT_EQ(Drawing::ApproximateText("aaaa bbbb cccc", 20, 90).lineCount, 2);
    // Two words need 40 + 10 + 40 = 90 units, so at 89 each word gets its own line. The reported
    // width is that of the widest line, 40, and not the limit that was passed in.
    const TextMetrics wrapped = Drawing::ApproximateText("aaaa bbbb cccc", 20, 89);
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_FLOAT_EQ(wrapped.size.x, 40);
    EXPECT_EQ(Drawing::ApproximateText("héé", 20, 0).size.x, 3 * 10);  // code points, not bytes
}

// ---- World text ----

TEST_F(DrawingTest, WorldTextSortsWithTheSpritesByLayerAndOrder) {
    Sprite("under", "Foreground", 99);
    Sprite("over", "Foreground", 101);
    Sprite("wbn", "Wumbelin", 500);
    // Text at order 100 has to land between the sprites at 99 and 101, which shows that both kinds
    // of renderer are sorted in one list. The sprite at order 500 still comes first because its
    // layer is lower.
    auto* count = GameObject::Create("count")->AddComponent<TextRenderer>();
    count->text = "3";
    count->sortingLayerName = "Foreground";
    count->sortingOrder = 100;
    EXPECT_EQ(Names(Drawing::SortedRenderers()), (std::vector<std::string>{"wbn", "under", "count", "over"}));
}

TEST_F(DrawingTest, WorldTextStandsAtItsObjectAndTurnsAndScalesWithIt) {
    struct Case {
        TextAlign align;
        float rotation;
        Vector2 offset;  // of the text box's centre from the object, in units of half its width
    } cases[] = {{TextAlign::Center, 0, {0, 0}},
                 {TextAlign::Left, 0, {1, 0}},
                 {TextAlign::Right, 0, {-1, 0}},
                 {TextAlign::Left, 90, {0, 1}},
                 {TextAlign::Center, 30, {0, 0}}};
    for (const Case& c : cases) {
        auto* parent = GameObject::Create("parent");
        // The parent's scale must reach the label's place and its size: local (100, 150) becomes
        // world (200, 300), and font size 40 is drawn at 80.
        parent->transform()->localScale = {2, 2, 1};
        auto* go = GameObject::Create("label", parent->transform());
        go->transform()->localPosition = {100, 150, 0};
        go->transform()->localRotation = c.rotation;
        auto* t = go->AddComponent<TextRenderer>();
        t->text = "12";
        t->fontSize = 40;
        t->color = Color{0.2f, 0.4f, 0.6f, 1};
        t->alignment = c.align;
        const DrawList list = Drawing::BuildFrame();
        ASSERT_EQ(list.items.size(), 1u);
        const DrawItem& it = list.items[0];
        // Measured at the unscaled size of 40. The drawn text is twice as wide, so half of its
        // width equals m.size.x, and that is the unit the offsets in the table are multiplied by.
        const TextMetrics m = Drawing::MeasureText("12", 40);
        EXPECT_EQ(it.kind, DrawKind::Text);
        EXPECT_EQ(it.space, DrawSpace::World);
        EXPECT_EQ(it.text, "12");
        EXPECT_FLOAT_EQ(it.fontSize, 80);
        EXPECT_NEAR(it.size.x, m.size.x * 2, 1e-3);
        EXPECT_NEAR(it.rotation, c.rotation, 1e-3);
        EXPECT_EQ(it.align, c.align);
        EXPECT_EQ(it.valign, TextVAlign::Middle);
        EXPECT_EQ(it.color, t->color);
        // Left-aligned text starts at the object, so its centre lies half a width to the right;
        // right-aligned text mirrors that. At 90 degrees the offset turns with the text, from (1,
        // 0) to (0, 1), which puts the centre above the object.
        EXPECT_NEAR(it.center.x, 200 + c.offset.x * m.size.x, 1e-2);
        EXPECT_NEAR(it.center.y, 300 + c.offset.y * m.size.x, 1e-2);
        Rect bounds;
        ASSERT_TRUE(t->WorldBounds(bounds));
        EXPECT_TRUE(bounds.Contains(it.center));
        // Destroying the parent takes the label with it, but only once a frame has ended. Without
        // the RunFrames the next case would find two texts and fail its count of one.
        Destroy(parent);
        RunFrames(1);
    }
    // A mirrored object's text still reads from left to right.
    auto* go = GameObject::Create("mirrored");
    go->transform()->localScale = {-1.5f, 1.5f, 1};
    go->AddComponent<TextRenderer>()->text = "12";
    const DrawList list = Drawing::BuildFrame();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_GT(list.items[0].size.x, 0);
    // The size of the scale applies without its sign: 72 is 1.5 times the default font size of 48.
    EXPECT_FLOAT_EQ(list.items[0].fontSize, 72);
    EXPECT_FALSE(list.items[0].flipX);
}

TEST_F(DrawingTest, WorldTextDrawsNothingWhenEmptyHiddenOrClear) {
    auto* go = GameObject::Create("count");
    auto* t = go->AddComponent<TextRenderer>();
    Rect bounds;
    EXPECT_TRUE(Drawing::BuildFrame().items.empty());  // no text yet
    // With nothing to draw there is also no area, and WorldBounds says so through its return
    // value. A caller must check that before reading the rectangle.
    EXPECT_FALSE(t->WorldBounds(bounds));
    t->text = "5";
    EXPECT_EQ(Drawing::BuildFrame().items.size(), 1u);
    go->SetActive(false);  // the map hides the banner and its count
    EXPECT_TRUE(Drawing::BuildFrame().items.empty());
    go->SetActive(true);
    // A fully transparent text is left out of the list altogether instead of being added as an
    // item nobody can see.
    t->color = Color::clear();
    EXPECT_TRUE(Drawing::BuildFrame().items.empty());
}

// ---- Animator ----

TEST_F(DrawingTest, AnimatorRaisesChangesOnlyForNewValuesAndKeepsTriggersUntilConsumed) {
    auto* a = GameObject::Create("target")->AddComponent<Animator>();
    std::vector<std::string> changes;
    a->parameterChanged.Add([&](const std::string& p) { changes.push_back(p); });
    a->SetBool("blinking", true);
    a->SetBool("blinking", true);  // unchanged: no hook
    a->SetBool("solid", false);    // a new parameter counts as a change
    a->SetFloat("FallValue", 0.5f);
    a->SetTrigger("Launch");
    // Five set calls give four changes, because the repeated blinking is dropped. The comparison
    // stands before the trigger is consumed or reset, so it says nothing about whether those raise
    // the event.
    EXPECT_EQ(changes, (std::vector<std::string>{"blinking", "solid", "FallValue", "Launch"}));
    EXPECT_TRUE(a->GetBool("blinking"));
    EXPECT_FALSE(a->GetBool("never_set"));
    EXPECT_FLOAT_EQ(a->GetFloat("FallValue"), 0.5f);
    EXPECT_TRUE(a->IsTriggerSet("Launch"));
    // Consuming reads and clears in one step, so a trigger is answered once; the second call
    // returns false.
    EXPECT_TRUE(a->ConsumeTrigger("Launch"));
    EXPECT_FALSE(a->ConsumeTrigger("Launch"));
    a->SetTrigger("rise");
    a->ResetTrigger("rise");
    EXPECT_FALSE(a->IsTriggerSet("rise"));
}

TEST_F(DrawingTest, AnimatorStatesEndOnGameTimeAndChainToTheirNext) {
    auto* a = GameObject::Create("boulder")->AddComponent<Animator>();
    std::vector<std::string> ended;
    a->stateEnded.Add([&](const std::string& s) { ended.push_back(s); });
    // The third argument names the state that follows when this one's time is up. The fall state
    // below is given none, so the chain stops there.
    a->DefineState("launch", 0.5, "fall");
    a->DefineState("fall", 0.2);
    RunFrames(1);
    a->Play("launch");
    // State time is game time: 60 frames at scale 0 add nothing to it. The scale is a shared
    // static, so it has to go back to 1 before the timed part below.
    Time::timeScale = 0;
    RunFrames(60);  // paused: nothing ends
    EXPECT_TRUE(ended.empty());
    Time::timeScale = 1;
    RunFrames(14);  // 14 / 30 s
    EXPECT_TRUE(ended.empty());
    RunFrames(1);  // 0.5 s
    EXPECT_EQ(ended, (std::vector<std::string>{"launch"}));
    EXPECT_EQ(a->currentState(), "fall");
    // The fall state counts from the moment launch ended: 5 frames are 0.167 s, short of 0.2, and
    // the sixth reaches 0.2 s and ends it.
    RunFrames(5);
    EXPECT_EQ(ended.size(), 1u);
    RunFrames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"launch", "fall"}));
    EXPECT_EQ(a->currentState(), "");
}

// ---- Particles ----

TEST_F(DrawingTest, ParticlesPlayStopAndRepeatTheSameWayForTheSameSeed) {
    // Both systems get the same settings and seed, so whatever is random in them has to come out
    // alike. A burst of 5 plus 30 particles a second for one second, each living half a second,
    // sets the times used below.
    auto make = [&](const char* name) {
        auto* p = GameObject::Create(name)->AddComponent<ParticleSystem>();
        p->burstCount = 5;
        p->emissionRate = 30;
        p->duration = 1;
        p->lifetime = 0.5f;
        p->seed = 7;
        return p;
    };
    auto* a = make("a");
    auto* b = make("b");
    RunFrames(1);
    // A frame has passed without Play, so a system does not start by itself.
    EXPECT_FALSE(a->isPlaying());
    a->Play();
    b->Play();
    // The burst appears inside Play itself, before any frame has run.
    EXPECT_EQ(a->particleCount(), 5);
    // Ten frames are a third of a second, inside the 1 s of emission and the 0.5 s lifetime, so
    // both burst and emitted particles are in the frame.
    RunFrames(10);
    EXPECT_TRUE(a->isEmitting());
    const DrawList list = Drawing::BuildFrame();
    std::vector<DrawItem> fromA, fromB;
    const size_t n = static_cast<size_t>(a->particleCount());
    ASSERT_EQ(list.items.size(), 2 * n);
    for (size_t i = 0; i < n; ++i) {
        // The list holds a's n particles followed by b's n, so item i and item n + i are the same
        // particle of the two systems.
        EXPECT_EQ(list.items[i].center, list.items[n + i].center) << i;
        EXPECT_EQ(list.items[i].kind, DrawKind::FillCircle);
    }
    // Stop ends the emission but leaves living particles to finish. The 0.6 s that follow outlast
    // the 0.5 s lifetime, and only then does isPlaying turn false.
    a->Stop();
    RunSeconds(0.6);  // the living ones fade out
    EXPECT_EQ(a->particleCount(), 0);
    EXPECT_FALSE(a->isPlaying());
    // By now b has run for about 1.93 s, more than its 1 s of emission plus the 0.5 s its last
    // particles live, so it ends without a call to Stop.
    RunSeconds(1);  // b's emission ran its duration and its particles died
    EXPECT_FALSE(b->isPlaying());
}

}  // namespace
