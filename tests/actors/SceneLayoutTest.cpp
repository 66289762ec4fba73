// Scene layouts: objects, pictures, clips, hit areas, paths and slot groups built from a data
// asset, broken entries named and left out without costing the rest, and a layout read again
// (kept, read ahead, or changed on disk) building what its file says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TextRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/JsonDocument.h"
#include "platform/object/Resources.h"
#include "platform/tweens/Tween.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using nlohmann::json;
using namespace platform;

// Writes small layout files into a temporary folder, builds them and checks both the objects that
// come out and the complaints in the log. Build stores its list as "scenes/Sample", which is why
// the expected complaints start with that path and the entry's index. Describe turns a built tree
// into text, so that whole builds can be compared as strings. The last fixture leaves the resource
// root alone and compares the two ways of reading the game's own layouts.
class SceneLayoutTest : public testing::EngineTest {
protected:
    // The root can only be moved to the folder once the base class has set up the engine. TearDown
    // goes the other way round, and the folder, being a member, outlives both.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(assets_.path());
    }
    void TearDown() override {
        Resources::SetRoot("");
        EngineTest::TearDown();
    }
    void Write(const std::string& resource, const std::string& text) {
        const std::filesystem::path file = assets_.path() + "/" + resource + ".json";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the caller's next line reads it.
        std::ofstream(file) << text;
    }
    // Each call overwrites the same asset and builds it without a parent. The result is null when
    // the builder refuses the file.
    GameObject* Build(const json& objects) {
        Write("scenes/Sample", json{{"objects", objects}}.dump());
        return BuildSceneLayout("scenes/Sample", nullptr);
    }
    testing::TempDir assets_;
};

// Everything the builder sets on a built object and its children, as text, for comparing builds.
std::string Describe(GameObject* go) {
    std::ostringstream out;
    Transform* t = go->transform();
    // Position, turn and scale are the local ones, so a child's text does not depend on where its
    // parents stand.
    const Vector3 p = t->localPosition, s = t->localScale;
    out << go->name << (go->activeSelf() ? "" : " off") << " layer " << go->layer << " at " << p.x << "," << p.y
        << "," << p.z << " turn " << static_cast<float>(t->localRotation) << " scale " << s.x << "," << s.y;
    // A component that is absent writes nothing, so a build that lacks one, or has one too many,
    // gives a different text.
    if (auto* r = go->GetComponent<SpriteRenderer>())
        out << " picture " << r->spritePath() << " " << r->sortingLayerName << " " << r->sortingOrder << " "
            << r->color.r << r->color.a << r->flipX << " " << r->size.x << "x" << r->size.y;
    if (auto* c = go->GetComponent<ClipPlayer>()) out << " clip " << c->clipPath() << " " << c->sortingOrder;
    if (auto* x = go->GetComponent<TextRenderer>()) out << " text " << x->fontSize << " " << x->sortingOrder;
    // Boxes are the one collider an object may carry several of, so they are all written, in the
    // order GetComponents gives them.
    for (auto* b : go->GetComponents<BoxCollider2D>())
        out << " box " << b->size.x << "x" << b->size.y << "+" << b->offset.x << "," << b->offset.y << b->isTrigger;
    if (auto* c = go->GetComponent<CircleCollider2D>()) out << " circle " << c->radius << c->isTrigger;
    if (auto* c = go->GetComponent<PolygonCollider2D>()) out << " polygon " << c->points.size();
    if (auto* path = go->GetComponent<TweenPath>()) out << " path " << path->pathName << " " << path->nodes.size();
    if (auto* g = go->GetComponent<DestinationGroup>())
        for (const auto& slot : g->_slots) out << " slot " << slot.pathName << " " << slot.customSortOrder;
    // The braces keep the nesting in the text. Without them a child and a sibling that follows
    // would read the same.
    out << " {";
    for (Transform* child : t->children()) out << " " << Describe(child->gameObject());
    out << " }";
    return out.str();
}

// A layout with a bit of everything the builder reads.
const char* const kFullLayout = R"({"objects": [
  {"name": "Boat", "x": 620, "y": -240.5, "z": 3, "rotation": 10, "scaleX": 0.5, "scaleY": 2,
   "picture": "art/Sample/Boat", "sorting": "Midground", "order": 3, "color": "#ff000080", "flipX": true,
   "w": 300, "h": 100, "box": {"w": 300, "h": 160, "y": 20, "trigger": true},
   "children": [{"name": "Seat", "x": 100, "y": 40, "active": false, "circle": {"r": 50}}]},
  {"name": "Troll", "layer": "Ignore Raycast", "boxes": [{"w": 40, "h": 40, "x": -200}, {"w": 4, "h": 4}]},
  {"name": "Sign", "sorting": "Foreground", "order": 8, "text": {"size": 44, "align": "right"}},
  {"name": "Fence", "polygon": [[0, 0], [10, 0], [10, 10]]},
  {"name": "IntroPath0", "path": [[-1200, -420], [-600, -400, 2]]},
  {"name": "IntroGroup", "group": {"sorting": "CUSTOM", "baseOrder": 10,
     "slots": [{"x": -300, "y": -420, "path": "IntroPath0", "order": 4}, {"x": -150, "y": -420}]}}
]})";

TEST_F(SceneLayoutTest, ObjectsStandWhereTheLayoutPutsThemWithTheirLooksAndHitAreas) {
    GameObject* root = Build(json::array({
        {{"name", "Boat"}, {"x", 620}, {"y", -240}, {"scale", 0.5}, {"picture", "art/Sample/Boat"},
         {"sorting", "Midground"}, {"order", 3}, {"color", "#ff000080"},
         {"box", {{"w", 300}, {"h", 160}, {"y", 20}}},
         {"children", json::array({{{"name", "Seat"}, {"x", 100}, {"y", 40}}})}},
        {{"name", "Bridge"}, {"layer", "DropTarget"}, {"circle", {{"r", 50}, {"trigger", true}}}},
        {{"name", "Hidden"}, {"active", false}},
    }));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Sample");

    auto* boat = FindComponentInLayout<SpriteRenderer>(root, "Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->spritePath(), "art/Sample/Boat");
    EXPECT_EQ(boat->sortingLayerName, "Midground");
    EXPECT_EQ(boat->sortingOrder, 3);
    EXPECT_FLOAT_EQ(boat->color.r, 1.0f);
    // The last two hex digits are the alpha: 0x80 is 128 of 255, about half transparent.
    EXPECT_NEAR(boat->color.a, 128 / 255.0f, 1e-6);
    // A child's position is local: the seat is 100 x 40 units of the half-size boat away.
    const Vector3 seat = FindInLayout(root, "Boat/Seat")->transform()->position();
    // Worked out: 620 + 100 x 0.5 = 670 across, and -240 + 40 x 0.5 = -220 up.
    EXPECT_FLOAT_EQ(seat.x, 670);
    EXPECT_FLOAT_EQ(seat.y, -220);
    // The box is scaled with the boat: 150 x 80 around (620, -230).
    EXPECT_NE(Physics2D::OverlapPoint({690, -195}), nullptr);
    // The scaled box reaches 75 to either side, so its right edge is at 620 + 75 = 695. The point
    // at 690 was inside, and this one at 700 is just past the edge.
    EXPECT_EQ(Physics2D::OverlapPoint({700, -230}), nullptr);

    GameObject* bridge = FindInLayout(root, "Bridge");
    EXPECT_EQ(bridge->layer, LayerMask::NameToLayer("DropTarget"));
    EXPECT_TRUE(bridge->GetComponent<CircleCollider2D>()->isTrigger);
    EXPECT_FALSE(FindInLayout(root, "Hidden")->activeSelf());
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
}

TEST_F(SceneLayoutTest, AnObjectCanCarrySeveralBoxesAndABrokenOneIsLeftOut) {
    // The third entry of "boxes" is a bare 7, which cannot be read as a box and must not cost the
    // two before it.
    GameObject* root = Build(json::array({
        {{"name", "Troll"}, {"x", 100}, {"layer", "Ignore Raycast"},
         {"boxes", json::array({{{"w", 40}, {"h", 40}, {"x", -200}, {"trigger", true}},
                                {{"w", 40}, {"h", 40}, {"x", 200}, {"trigger", true}}, 7})}},
    }));
    GameObject* troll = FindInLayout(root, "Troll");
    ASSERT_NE(troll, nullptr);
    const auto boxes = troll->GetComponents<BoxCollider2D>();
    // An assertion rather than an expectation, because the lines below index both boxes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->isTrigger && boxes[1]->isTrigger);
    // Each stands where its offset puts it, either side of the object.
    EXPECT_NEAR(boxes[0]->bounds().center.x, -100, 1e-3);
    EXPECT_NEAR(boxes[1]->bounds().center.x, 300, 1e-3);
    // The index in the complaint is the entry's place in the file's list, not among the boxes that
    // were built.
    EXPECT_TRUE(logs().Contains(LogType::Error, "scenes/Sample[0] Troll boxes[2]: a box must be an object"));
}

TEST_F(SceneLayoutTest, PathsAreNamedAndSlotGroupsGetTheirMarkers) {
    // The second path point gives a third number, its z, while the first leaves it out. The second
    // slot names neither a path nor an order.
    GameObject* root = Build(json::array({
        {{"name", "IntroPath0"}, {"path", json::array({json::array({-1200, -420}), json::array({-600, -400, 2})})}},
        {{"name", "IntroGroup"}, {"x", 50},
         {"group", {{"sorting", "CUSTOM"}, {"baseOrder", 10},
                    {"slots", json::array({{{"x", -300}, {"y", -420}, {"path", "IntroPath0"}, {"order", 4}},
                                           {{"x", -150}, {"y", -420}}})}}}},
    }));
    // The path is looked up by its name alone, without the root, so building the layout must have
    // registered it.
    const auto path = TweenPath::GetPath("IntroPath0");
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(path->size(), 2u);
    EXPECT_FLOAT_EQ((*path)[1].z, 2);

    auto* group = FindComponentInLayout<DestinationGroup>(root, "IntroGroup");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->_sortingType, DestinationGroup::SortingType::CUSTOM);
    EXPECT_EQ(group->baseSortingOrder, 10);
    // The group stands at x = 50 and its first slot at -300. The position read below must be -300,
    // where a local reading would give -250.
    ASSERT_EQ(group->CountAllSlots(), 2);
    // Slot points are places in the frame, whatever the group's own offset.
    EXPECT_FLOAT_EQ(group->GetSlotPosition(0).x, -300);
    EXPECT_EQ(group->_slots[0].pathName, "IntroPath0");
    EXPECT_EQ(group->_slots[0].customSortOrder, 4);
    // The markers are numbered from zero, so the second slot's is Slot1.
    EXPECT_EQ(group->_slots[1].marker->name, "Slot1");
}

TEST_F(SceneLayoutTest, AClipIsShownStoppedAtItsFrame) {
    // The clip has to be on disk before the layout that names it is built, since the checks below
    // expect the clip to be loaded already.
    Write("clips/Sample/Flag",
          R"({"frameCount": 4, "labels": {"wave": 2}, "layers": [{"symbol": "art/Sample/Flag"}]})");
    GameObject* root = Build(json::array({{{"name", "Flag"}, {"clip", "clips/Sample/Flag"}, {"clipFrame", 3},
                                           {"sorting", "Foreground"}}}));
    auto* player = FindComponentInLayout<ClipPlayer>(root, "Flag");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->clip(), nullptr);
    // The frame comes back as the layout gave it, 3 of 4, and the player holds it there instead of
    // running on.
    EXPECT_EQ(player->clip()->currentFrame(), 3);
    EXPECT_FALSE(player->clip()->isPlaying());
    EXPECT_EQ(player->sortingLayerName, "Foreground");
}

TEST_F(SceneLayoutTest, BrokenEntriesAreNamedAndLeftOutWhileTheRestIsBuilt) {
    struct Case {
        json entry;
        const char* logged;
    };
    // Each entry's place in this table is the index in its complaint, so a case added in the
    // middle shifts the numbers of those after it.
    const Case cases[] = {
        {json{{"x", 3}}, "scenes/Sample[0]: an object needs a \"name\""},
        {json::array({1, 2}), "scenes/Sample[1]: an object needs a \"name\""},
        {json{{"name", "A"}, {"x", "far"}}, "scenes/Sample[2] A: \"x\" must be a number"},
        {json{{"name", "B"}, {"colour", "#fff"}}, "scenes/Sample[3] B: unknown field \"colour\""},
        {json{{"name", "C"}, {"picture", "art/C"}, {"color", "red"}}, "scenes/Sample[4] C: \"color\" must be"},
        {json{{"name", "D"}, {"layer", "Clouds"}}, "scenes/Sample[5] D: \"layer\" must be a physics layer"},
        {json{{"name", "E"}, {"order", 2}}, "scenes/Sample[6] E: \"order\" must be given with a \"picture\""},
        {json{{"name", "F"}, {"path", json::array({json::array({1})})}}, "scenes/Sample[7] F: a point must be"},
        {json{{"name", "G"}, {"group", {{"sorting", "SIDEWAYS"}, {"slots", json::array()}}}},
         "scenes/Sample[8] G group: \"sorting\" must be"},
    };
    json objects = json::array();
    for (const Case& c : cases) objects.push_back(c.entry);
    // The sound entry comes last, so it is built only if none of the broken ones before it ended
    // the reading.
    objects.push_back({{"name", "Survivor"}});
    GameObject* root = Build(objects);
    ASSERT_NE(root, nullptr);
    for (const Case& c : cases) EXPECT_TRUE(logs().Contains(c.logged)) << c.logged << "\n" << logs().Dump();
    EXPECT_NE(FindInLayout(root, "Survivor"), nullptr);
    EXPECT_NE(FindInLayout(root, "A"), nullptr);  // a bad field costs only the field
    // Entry G has two faults, an unknown sorting and an empty slot list, and each gets its own
    // complaint.
    EXPECT_TRUE(logs().Contains("scenes/Sample[8] G: a slot group needs at least one slot"));
}

TEST_F(SceneLayoutTest, AMissingOrShapelessAssetBuildsNothing) {
    EXPECT_EQ(BuildSceneLayout("scenes/Nowhere", nullptr), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Error, "Scene layout scenes/Nowhere not found"));
    // This is valid JSON with the wrong shape, so the complaint has to come from the builder and
    // not from the parser.
    Write("scenes/Shapeless", R"({"things": []})");
    EXPECT_EQ(BuildSceneLayout("scenes/Shapeless", nullptr), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Error, "needs an \"objects\" list"));
    // A null root is accepted and finds nothing, so the result of a failed build can be searched
    // without a check.
    EXPECT_EQ(FindInLayout(nullptr, "Boat"), nullptr);
}

TEST_F(SceneLayoutTest, ATextObjectGetsWorldTextInItsSortingForTheBuilderToFill) {
    GameObject* root = Build(json::array({
        {{"name", "Sign"}, {"sorting", "Midground"}, {"order", 8},
         {"text", {{"size", 44}, {"color", "#2b2340"}, {"align", "left"}}}},
        {{"name", "Odd"}, {"text", {{"size", 30}, {"align", "justified"}}}},
        {{"name", "Both"}, {"picture", "art/Sample/Boat"}, {"text", {{"size", 30}}}},
    }));
    ASSERT_NE(root, nullptr);
    auto* sign = FindComponentInLayout<TextRenderer>(root, "Sign");
    ASSERT_NE(sign, nullptr);
    // The layout sets the look only. The text stays empty until the code that builds the scene
    // fills it in.
    EXPECT_EQ(sign->text, "");
    EXPECT_FLOAT_EQ(sign->fontSize, 44);
    EXPECT_EQ(sign->alignment, TextAlign::Left);
    EXPECT_EQ(sign->sortingLayerName, "Midground");
    EXPECT_EQ(sign->sortingOrder, 8);
    // 0x2b is 43, so the red part is 43 / 255, about 0.169.
    EXPECT_NEAR(sign->color.r, 0x2b / 255.0f, 1e-6);
    // A bad alignment is named and the text keeps the centre; a picture keeps its object to itself.
    auto* odd = FindComponentInLayout<TextRenderer>(root, "Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->alignment, TextAlign::Center);
    EXPECT_TRUE(logs().Contains(LogType::Error, "\"align\""));
    EXPECT_EQ(FindInLayout(root, "Both")->GetComponent<TextRenderer>(), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Error, "\"text\""));
}

TEST_F(SceneLayoutTest, AnUnknownFieldIsWarnedAboutOnceWhereverItStandsAndAKnownOneNever) {
    // Nine unknown fields are planted at different depths. Whether a field is known depends on
    // where it stands: "trigger" belongs to a hit area but not to the object itself, and "w" to a
    // box but not to a circle.
    GameObject* root = Build(json::array({
        {{"name", "Boat"}, {"x", 1}, {"colour", "#fff"}, {"zeta", 1}, {"alpha", 2},
         {"box", {{"w", 3}, {"depth", 4}}},
         {"children", json::array({{{"name", "Seat"}, {"trigger", true}, {"circle", {{"r", 1}, {"w", 2}}}}})}},
        {{"name", "Group"}, {"group", {{"slots", json::array({{{"x", 1}, {"path", "P"}, {"speed", 2}}})}, {"kind", 1}}}},
        {{"name", "Sign"}, {"text", {{"size", 30}, {"font", "big"}}}},
        {{"name", "Plain"}, {"x", 1}, {"y", 2}, {"z", 3}, {"scale", 2}, {"active", true}, {"layer", "DropTarget"}},
    }));
    ASSERT_NE(root, nullptr);
    struct Case {
        const char* logged;
    };
    const Case cases[] = {
        {"scenes/Sample[0] Boat: unknown field \"colour\""},
        {"scenes/Sample[0] Boat: unknown field \"zeta\""},
        {"scenes/Sample[0] Boat: unknown field \"alpha\""},
        {"scenes/Sample[0] Boat box: unknown field \"depth\""},
        {"scenes/Sample[0] Boat[0] Seat: unknown field \"trigger\""},
        {"scenes/Sample[0] Boat[0] Seat circle: unknown field \"w\""},
        {"scenes/Sample[1] Group group: unknown field \"kind\""},
        {"scenes/Sample[1] Group slot 0: unknown field \"speed\""},
        {"scenes/Sample[2] Sign text: unknown field \"font\""},
    };
    for (const Case& c : cases) EXPECT_EQ(logs().Count(c.logged), 1) << c.logged << "\n" << logs().Dump();
    // The total must equal the length of the table, so a warning that no row expects fails here. A
    // further planted field needs a row of its own.
    EXPECT_EQ(logs().CountOfType(LogType::Warning), static_cast<int>(std::size(cases))) << logs().Dump();
    EXPECT_EQ(logs().Count("Plain"), 0) << "every field of it is known";
    // Named in the order of their keys, whatever order the file gives them.
    logs().Clear();
    // Written as raw text because nlohmann's json object sorts its keys, and dumping one would
    // lose the unsorted order this check depends on.
    Write("scenes/Unsorted", R"({"objects": [{"name": "Odd", "zeta": 1, "x": 0, "alpha": 2, "mid": 3}]})");
    ASSERT_NE(BuildSceneLayout("scenes/Unsorted", nullptr), nullptr);
    // There are four keys besides the name's but only three lines, since "x" is known. The
    // assertion guards the indexing below.
    ASSERT_EQ(logs().lines().size(), 3u) << logs().Dump();
    EXPECT_NE(logs().lines()[0].text.find("\"alpha\""), std::string::npos) << logs().Dump();
    EXPECT_NE(logs().lines()[1].text.find("\"mid\""), std::string::npos) << logs().Dump();
    EXPECT_NE(logs().lines()[2].text.find("\"zeta\""), std::string::npos) << logs().Dump();
}

TEST_F(SceneLayoutTest, AComplaintNamesTheObjectsPathDownToTheField) {
    // The faults sit at several depths. A complaint adds each child's index in brackets and then
    // its name, so the nameless 7 in Deck ends at "Deck[0]" while its neighbour goes on as
    // "Deck[1] Seat".
    GameObject* root = Build(json::array({
        {{"name", "Boat"},
         {"children", json::array({{{"name", "Deck"},
                                    {"children", json::array({7, {{"name", "Seat"}, {"x", "far"},
                                                                  {"boxes", json::array({{{"w", 1}}, {{"h", "tall"}}})},
                                                                  {"polygon", json::array({json::array({1})})}}})}}})}},
        {{"name", "Group"}, {"group", {{"baseOrder", "first"}, {"slots", json::array({{{"x", 1}}, "here"})}}}},
    }));
    ASSERT_NE(root, nullptr);
    const char* const expected[] = {
        "scenes/Sample[0] Boat[0] Deck[0]: an object needs a \"name\"",
        "scenes/Sample[0] Boat[0] Deck[1] Seat: \"x\" must be a number; left out",
        "scenes/Sample[0] Boat[0] Deck[1] Seat boxes[1]: \"h\" must be a number",
        "scenes/Sample[0] Boat[0] Deck[1] Seat polygon: a point must be [x, y] or [x, y, z]",
        "scenes/Sample[1] Group group: \"baseOrder\" must be a number",
        "scenes/Sample[1] Group slot 1: a slot must be an object",
    };
    for (const char* line : expected) EXPECT_TRUE(logs().Contains(LogType::Error, line)) << line << "\n" << logs().Dump();
    // The exact count also shows what is allowed in silence: the box with only a width and the
    // slot with only an x bring no error.
    EXPECT_EQ(logs().CountOfType(LogType::Error), static_cast<int>(std::size(expected))) << logs().Dump();
    // Seat has three faults, in its position, a box and its polygon, and still has to be built.
    EXPECT_NE(FindInLayout(root, "Boat/Deck/Seat"), nullptr);
}

TEST_F(SceneLayoutTest, ALayoutBuiltTwiceOrReadByEitherParserBuildsTheSameObjects) {
    Write("scenes/Full", kFullLayout);
    GameObject* first = BuildSceneLayout("scenes/Full", nullptr);
    // The second build finds the file unchanged, and must match the first even if the builder uses
    // a reading it kept.
    GameObject* second = BuildSceneLayout("scenes/Full", nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::string built = Describe(first);
    EXPECT_EQ(Describe(second), built);
    // A \u escape and a key written twice are left to the general parser: the same objects come of it.
    std::string general = kFullLayout;
    general.replace(general.find("\"art/Sample/Boat\""), 17, "\"art/Sample/\\u0042oat\"");
    // Of two equal keys the later one counts, so the object must still be called Troll. The 15 is
    // again the length of the text searched for.
    general.replace(general.find("\"name\": \"Troll\""), 15, "\"name\": \"Trill\", \"name\": \"Troll\"");
    Write("scenes/Full", general);
    GameObject* third = BuildSceneLayout("scenes/Full", nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Describe(third), built);
    // Equal texts alone would not show that anything was read, so this and the next two checks
    // look for details that must be in them.
    EXPECT_NE(built.find("picture art/Sample/Boat Midground 3"), std::string::npos) << built;
    EXPECT_NE(built.find("Seat off"), std::string::npos) << built;
    // The second slot has no path name, which leaves two spaces before its order of 0.
    EXPECT_NE(built.find("slot IntroPath0 4 slot  0"), std::string::npos) << built;
    EXPECT_EQ(logs().Count("Scene layout"), 0) << logs().Dump();
}

TEST_F(SceneLayoutTest, ALayoutChangedOnDiskOrAfterItsModuleWentIsReadAnew) {
    auto layout = [](const char* name) { return json{{"objects", json::array({{{"name", name}}})}}.dump(); };
    // Gives the name of the layout's single object. A failed build or any other number of children
    // gives a text that matches none of the names used here.
    auto built = [] {
        GameObject* root = BuildSceneLayout("scenes/Prop", nullptr);
        return root && root->transform()->childCount() == 1 ? root->transform()->GetChild(0)->gameObject()->name
                                                            : std::string("nothing built");
    };
    Write("scenes/Prop", layout("Old"));
    EXPECT_EQ(built(), "Old");
    Write("scenes/Prop", layout("New"));
    EXPECT_EQ(built(), "New") << "the kept reading of the old text";
    // Read ahead (the module's own layout), the reading is what its first build gets, once.
    Resources::ReadJsonAhead("scenes/Prop");
    // The file changes after it was read ahead, so the two builds below show their source: the
    // first still gets "New" from the reading, the second "Newer" from the disk.
    Write("scenes/Prop", layout("Newer"));
    EXPECT_EQ(built(), "New");
    EXPECT_EQ(built(), "Newer");
    // A module change forgets what was read ahead and kept.
    Write("scenes/Prop", layout("Ahead"));
    Resources::ReadJsonAhead("scenes/Prop");
    Resources::DropJsonReadAhead();
    // With the reading dropped, the build has to go to the disk. "Ahead" would mean that the old
    // reading had survived.
    Write("scenes/Prop", layout("After"));
    EXPECT_EQ(built(), "After");
}

TEST_F(SceneLayoutTest, ALayoutThatIsNotJsonIsNamedAtEveryBuildAndBuildsNothing) {
    // The list and the outer object are never closed, so the parser fails at the end of the text.
    Write("scenes/Broken", R"({"objects": [{"name": "A"})");
    // The 200 brackets are balanced, which leaves the depth as the only thing to complain about.
    Write("scenes/Deep", R"({"objects": )" + std::string(200, '[') + std::string(200, ']') + "}");
    // Two rounds, with counts that must grow by one each time, show that a failed reading is
    // reported again and not passed over on the second build.
    for (int build = 1; build <= 2; ++build) {
        EXPECT_EQ(BuildSceneLayout("scenes/Broken", nullptr), nullptr);
        EXPECT_EQ(BuildSceneLayout("scenes/Deep", nullptr), nullptr);
        EXPECT_EQ(logs().Count("Asset \"scenes/Broken\" is not valid JSON"), build) << logs().Dump();
        EXPECT_EQ(logs().Count("Asset \"scenes/Deep\" is not valid JSON: objects and arrays are nested deeper"), build)
            << logs().Dump();
        // After the parser's complaint the builder adds its own, since it is left without an
        // "objects" list.
        EXPECT_EQ(logs().Count("Scene layout scenes/Broken: needs an \"objects\" list"), build);
    }
}

// Every layout the game ships, read flat and read by the general parser (a byte-order mark leaves
// the text to it), builds the same objects with the same complaints.
class ShippedLayoutTest : public testing::EngineTest {};

TEST_F(ShippedLayoutTest, EveryShippedLayoutBuildsTheSameObjectsByEitherReading) {
    const std::vector<std::string> layouts = Resources::ListFolder("scenes", {".json"});
    int checked = 0;
    for (const std::string& path : layouts) {
        const auto text = TextAsset::LoadAsset(path);
        ASSERT_TRUE(text) << path;
        // Some are a module's other data (its settings, its props' measures), built by no one.
        const auto probe = JsonDocument::Read(text->text);
        // A flat reading must exist for every file in the folder, including those skipped on the
        // next line. Without one there would be nothing to compare with the general parser.
        ASSERT_NE(probe->flat(), nullptr) << path << ": " << probe->error();
        if (!probe->flat()->Root().Find("objects").IsArray()) continue;
        ++checked;
        // Index 0 holds the flat reading's result and index 1 the general parser's.
        std::string built[2], said[2];
        for (int general = 0; general < 2; ++general) {
            const auto doc = JsonDocument::Read((general ? "\xEF\xBB\xBF" : "") + text->text);
            // Makes sure the two passes really took different parsers. If the mark stopped having
            // its effect, the comparison below would set one reading against itself.
            ASSERT_EQ(doc->flat() == nullptr, general == 1) << path;
            // Cleared for each pass, so that the complaints gathered below belong to this build
            // alone.
            logs().Clear();
            GameObject* root = BuildSceneLayout(doc.get(), path, nullptr);
            built[general] = root ? Describe(root) : "nothing";
            // Only the builder's own lines are compared, so anything else logged during a build
            // does not count as a difference.
            for (const auto& line : logs().lines())
                if (line.text.find("Scene layout") != std::string::npos) said[general] += line.text + "\n";
        }
        // Two failed builds would be equal to each other, so a failure is ruled out before the
        // texts are compared.
        EXPECT_NE(built[0], "nothing") << path;
        EXPECT_EQ(built[0], built[1]) << path;
        EXPECT_EQ(said[0], said[1]) << path;
    }
    // With an empty or misplaced folder the loop would check nothing and pass, and this lower
    // limit makes that a failure.
    EXPECT_GE(checked, 20);
}

}  // namespace
}  // namespace wbn
