// Scene layouts: objects, pictures, clips, hit areas, paths and slot groups built from a data
// asset, and broken entries named and left out without costing the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TextRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Resources.h"
#include "platform/tweens/Tween.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using nlohmann::json;
using namespace platform;

class SceneLayoutTest : public testing::EngineTest {
protected:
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
        std::ofstream(file) << text;
    }
    GameObject* Build(const json& objects) {
        Write("scenes/Sample", json{{"objects", objects}}.dump());
        return BuildSceneLayout("scenes/Sample", nullptr);
    }
    testing::TempDir assets_;
};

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
    EXPECT_NEAR(boat->color.a, 128 / 255.0f, 1e-6);
    // A child's position is local: the seat is 100 x 40 units of the half-size boat away.
    const Vector3 seat = FindInLayout(root, "Boat/Seat")->transform()->position();
    EXPECT_FLOAT_EQ(seat.x, 670);
    EXPECT_FLOAT_EQ(seat.y, -220);
    // The box is scaled with the boat: 150 x 80 around (620, -230).
    EXPECT_NE(Physics2D::OverlapPoint({690, -195}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({700, -230}), nullptr);

    GameObject* bridge = FindInLayout(root, "Bridge");
    EXPECT_EQ(bridge->layer, LayerMask::NameToLayer("DropTarget"));
    EXPECT_TRUE(bridge->GetComponent<CircleCollider2D>()->isTrigger);
    EXPECT_FALSE(FindInLayout(root, "Hidden")->activeSelf());
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
}

TEST_F(SceneLayoutTest, AnObjectCanCarrySeveralBoxesAndABrokenOneIsLeftOut) {
    GameObject* root = Build(json::array({
        {{"name", "Troll"}, {"x", 100}, {"layer", "Ignore Raycast"},
         {"boxes", json::array({{{"w", 40}, {"h", 40}, {"x", -200}, {"trigger", true}},
                                {{"w", 40}, {"h", 40}, {"x", 200}, {"trigger", true}}, 7})}},
    }));
    GameObject* troll = FindInLayout(root, "Troll");
    ASSERT_NE(troll, nullptr);
    const auto boxes = troll->GetComponents<BoxCollider2D>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->isTrigger && boxes[1]->isTrigger);
    // Each stands where its offset puts it, either side of the object.
    EXPECT_NEAR(boxes[0]->bounds().center.x, -100, 1e-3);
    EXPECT_NEAR(boxes[1]->bounds().center.x, 300, 1e-3);
    EXPECT_TRUE(logs().Contains(LogType::Error, "scenes/Sample[0] Troll boxes[2]: a box must be an object"));
}

TEST_F(SceneLayoutTest, PathsAreNamedAndSlotGroupsGetTheirMarkers) {
    GameObject* root = Build(json::array({
        {{"name", "IntroPath0"}, {"path", json::array({json::array({-1200, -420}), json::array({-600, -400, 2})})}},
        {{"name", "IntroGroup"}, {"x", 50},
         {"group", {{"sorting", "CUSTOM"}, {"baseOrder", 10},
                    {"slots", json::array({{{"x", -300}, {"y", -420}, {"path", "IntroPath0"}, {"order", 4}},
                                           {{"x", -150}, {"y", -420}}})}}}},
    }));
    const auto path = TweenPath::GetPath("IntroPath0");
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(path->size(), 2u);
    EXPECT_FLOAT_EQ((*path)[1].z, 2);

    auto* group = FindComponentInLayout<DestinationGroup>(root, "IntroGroup");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->_sortingType, DestinationGroup::SortingType::CUSTOM);
    EXPECT_EQ(group->baseSortingOrder, 10);
    ASSERT_EQ(group->CountAllSlots(), 2);
    // Slot points are places in the frame, whatever the group's own offset.
    EXPECT_FLOAT_EQ(group->GetSlotPosition(0).x, -300);
    EXPECT_EQ(group->_slots[0].pathName, "IntroPath0");
    EXPECT_EQ(group->_slots[0].customSortOrder, 4);
    EXPECT_EQ(group->_slots[1].marker->name, "Slot1");
}

TEST_F(SceneLayoutTest, AClipIsShownStoppedAtItsFrame) {
    Write("clips/Sample/Flag",
          R"({"frameCount": 4, "labels": {"wave": 2}, "layers": [{"symbol": "art/Sample/Flag"}]})");
    GameObject* root = Build(json::array({{{"name", "Flag"}, {"clip", "clips/Sample/Flag"}, {"clipFrame", 3},
                                           {"sorting", "Foreground"}}}));
    auto* player = FindComponentInLayout<ClipPlayer>(root, "Flag");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->clip(), nullptr);
    EXPECT_EQ(player->clip()->currentFrame(), 3);
    EXPECT_FALSE(player->clip()->isPlaying());
    EXPECT_EQ(player->sortingLayerName, "Foreground");
}

TEST_F(SceneLayoutTest, BrokenEntriesAreNamedAndLeftOutWhileTheRestIsBuilt) {
    struct Case {
        json entry;
        const char* logged;
    };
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
    objects.push_back({{"name", "Survivor"}});
    GameObject* root = Build(objects);
    ASSERT_NE(root, nullptr);
    for (const Case& c : cases) EXPECT_TRUE(logs().Contains(c.logged)) << c.logged << "\n" << logs().Dump();
    EXPECT_NE(FindInLayout(root, "Survivor"), nullptr);
    EXPECT_NE(FindInLayout(root, "A"), nullptr);  // a bad field costs only the field
    EXPECT_TRUE(logs().Contains("scenes/Sample[8] G: a slot group needs at least one slot"));
}

TEST_F(SceneLayoutTest, AMissingOrShapelessAssetBuildsNothing) {
    EXPECT_EQ(BuildSceneLayout("scenes/Nowhere", nullptr), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Error, "Scene layout scenes/Nowhere not found"));
    Write("scenes/Shapeless", R"({"things": []})");
    EXPECT_EQ(BuildSceneLayout("scenes/Shapeless", nullptr), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Error, "needs an \"objects\" list"));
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
    EXPECT_EQ(sign->text, "");
    EXPECT_FLOAT_EQ(sign->fontSize, 44);
    EXPECT_EQ(sign->alignment, TextAlign::Left);
    EXPECT_EQ(sign->sortingLayerName, "Midground");
    EXPECT_EQ(sign->sortingOrder, 8);
    EXPECT_NEAR(sign->color.r, 0x2b / 255.0f, 1e-6);
    // A bad alignment is named and the text keeps the centre; a picture keeps its object to itself.
    auto* odd = FindComponentInLayout<TextRenderer>(root, "Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->alignment, TextAlign::Center);
    EXPECT_TRUE(logs().Contains(LogType::Error, "\"align\""));
    EXPECT_EQ(FindInLayout(root, "Both")->GetComponent<TextRenderer>(), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Error, "\"text\""));
}

}  // namespace
}  // namespace wbn
