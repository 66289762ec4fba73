// Frame-data animation data: lookups, the text form, the asset reader's errors and the committed recordings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "actors/CustomWumbelinAnimations.h"
#include "platform/object/Resources.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using nlohmann::json;

// Builds numbered frames whose x is x0 + i, so Animation("cross", 2) has x 1 and 2. The tests
// around it feed the frame-data classes from memory, from json and from a temporary folder, then
// look sets and animations up by name and check both the result and the logged errors. The last
// test loads the committed asset and walks through every recording the puzzles need, down to the
// sound files.
std::shared_ptr<WumbelinAnimation> Animation(const std::string& name, int frames, float x0 = 0) {
    auto a = std::make_shared<WumbelinAnimation>(name);
    for (int i = 1; i <= frames; ++i) a->AddFrame(WumbelinAnimationFrame(i, x0 + i, 0, i, 0, false, 0, 0, "", ""));
    return a;
}

// One frame as the asset stores it, a plain array of ten values whose meaning depends on position.
// The action text sits at index 4 here, while the WumbelinAnimationFrame constructor takes it
// last.
json Row(int frame, float x = 0) { return json::array({frame, x, 0, 3, "", 0, false, 0, 0, ""}); }

json AssetWith(json sets) {
    // The reader refuses an asset whose "frameFields" differ from its own, so the list is taken
    // from the class and these tests keep to the layout it expects.
    return json{{"frameFields", CustomWumbelinAnimations::FrameFields()}, {"sets", std::move(sets)}};
}

TEST(FrameData, TheFirstOfTwoEqualKeysWinsAndLetterCaseCounts) {
    CustomWumbelinAnimations data;
    auto first = std::make_shared<WumbelinAnimationSet>();
    auto second = std::make_shared<WumbelinAnimationSet>();
    data.AddAnimationSet("wbn_Bridge_shoes", first);
    data.AddAnimationSet("wbn_Bridge_shoes", second);
    // Compares the pointers, not the contents: both sets are empty, and only identity tells which
    // one was kept.
    EXPECT_EQ(data.GetAnimationSet("wbn_Bridge_shoes"), first);
    EXPECT_EQ(data.GetAnimationSet("wbn_bridge_shoes"), nullptr);
    // The whole key has to match; a leading part of a held key finds nothing.
    EXPECT_EQ(data.GetAnimationSet("wbn_Bridge"), nullptr);
}

TEST(FrameData, AnAnimationNameHeldTwiceGivesTheEarlierOne) {
    WumbelinAnimationSet set;
    auto earlier = Animation("cross", 2);
    set.AddAnimation(earlier);
    // The later animation differs in length, but the check below is again on the pointer, so the
    // earlier object itself must come back.
    set.AddAnimation(Animation("cross", 5));
    EXPECT_EQ(set.GetAnimation("cross"), earlier);
    EXPECT_EQ(set.GetAnimation("Cross"), nullptr);
}

TEST(FrameData, AFrameReadsOutAllTenFieldsForTheLog) {
    WumbelinAnimationFrame f(3, 12.5f, -2000, 84, 90, true, 1.5f, 0, "audio/sfx/frames/Hop", "ouchEvent");
    // Whole numbers print without decimals, and the flag prints as True with a capital.
    EXPECT_EQ(f.ToString(), "f:3, x:12.5, y:-2000, s:84, r:90, f:True, sx:1.5, sy:0, a:audio/sfx/frames/Hop, act:ouchEvent");
    // The -2000 in y alone is enough to make the frame count as unpositioned, although x is a real
    // 12.5.
    EXPECT_FALSE(f.HasPosition());
}

TEST(FrameData, TheReaderLeavesOutOnlyWhatDoesNotRead) {
    // Has to exist before FromJson runs, since the errors checked below are logged during that
    // call.
    testing::LogCapture logs;
    json badRow = Row(2);
    badRow[4] = 7;  // an action that is no text
    auto asset = CustomWumbelinAnimations::FromJson(
        AssetWith(json::array({
            {{"key", "good"},
             {"animations", json::array({{{"name", "whole"}, {"frames", json::array({Row(1), Row(2, 5)})}},
                                         {{"name", "broken"}, {"frames", json::array({Row(1), badRow})}},
                                         {{"name", "empty"}, {"frames", json::array()}}})}},
            {{"animations", json::array()}},
        })),
        "test asset");
    ASSERT_NE(asset, nullptr);
    // The second set has no key to be listed under, so it is dropped while the first one stays.
    ASSERT_EQ(asset->Keys(), std::vector<std::string>{"good"});
    auto set = asset->GetAnimationSet("good");
    ASSERT_NE(set->GetAnimation("whole"), nullptr);
    EXPECT_EQ(set->GetAnimation("whole")->Frames().size(), 2u);
    EXPECT_FLOAT_EQ(set->GetAnimation("whole")->Frames()[1].X(), 5);
    // One unreadable row costs the whole animation, not just that frame; its good first row is not
    // kept as a shortened recording. Its neighbours are unaffected.
    EXPECT_EQ(set->GetAnimation("broken"), nullptr);
    EXPECT_EQ(set->GetAnimation("empty"), nullptr);
    // Set, animation and frame are counted from 0 in the message, so the second row of the second
    // animation reads as animation 1, frame 1.
    EXPECT_TRUE(logs.Contains(platform::LogType::Error, "test asset set 0 (\"good\") animation 1 (\"broken\") frame 1"));
    EXPECT_TRUE(logs.Contains(platform::LogType::Error, "(\"empty\") has no frames"));
    EXPECT_TRUE(logs.Contains(platform::LogType::Error, "test asset set 1 has no text \"key\""));
}

TEST(FrameData, AnAssetInAnotherFrameLayoutIsRefusedWhole) {
    testing::LogCapture logs;
    // No sets at all, so the field list is the only possible reason for the refusal.
    json j = AssetWith(json::array());
    j["frameFields"] = json::array({"frame", "x", "y"});
    EXPECT_EQ(CustomWumbelinAnimations::FromJson(j, "old asset"), nullptr);
    EXPECT_TRUE(logs.Contains(platform::LogType::Error, "old asset: \"frameFields\" must be"));
    // The right field list is not enough: an asset without "sets" gives null too, where an empty
    // list of sets would be a different case.
    EXPECT_EQ(CustomWumbelinAnimations::FromJson(json{{"frameFields", CustomWumbelinAnimations::FrameFields()}}, "x"),
              nullptr);
}

// A data folder of its own for the asset reader, given back afterwards.
class FrameDataFiles : public ::testing::Test {
protected:
    void SetUp() override { platform::Resources::SetRoot(dir_.path()); }
    // Runs before dir_ is destroyed, so the shared resource root has moved off the folder by the
    // time its owner goes.
    void TearDown() override { platform::Resources::SetRoot(""); }
    void Write(const std::string& resource, const json& j) {
        // An output stream does not create folders, so the parent must exist first. The stream is
        // a temporary that closes at the end of its statement, which puts the file on disk before
        // anything loads it.
        std::filesystem::create_directories(std::filesystem::path(dir_.path() + "/" + resource).parent_path());
        std::ofstream(dir_.path() + "/" + resource + ".json") << j.dump();
    }
    testing::TempDir dir_;
};

TEST_F(FrameDataFiles, ASetKeptInAFileOfItsOwnIsReadWhenFirstAskedFor) {
    testing::LogCapture logs;
    // These entries name a file in place of animations. Three share one file, and the fourth names
    // a file that is never written.
    Write("Anim/Index", AssetWith(json::array({{{"key", "a_shoes"}, {"file", "Anim/Scene"}},
                                               {{"key", "a_skates"}, {"file", "Anim/Scene"}},
                                               {{"key", "a_wheels"}, {"file", "Anim/Scene"}},
                                               {{"key", "b_shoes"}, {"file", "Anim/Missing"}}})));
    // Lists the sets in the opposite order to the index and leaves out a_wheels, so a lookup by
    // position would return the wrong set.
    Write("Anim/Scene", AssetWith(json::array({
        {{"key", "a_skates"}, {"animations", json::array({{{"name", "glide"}, {"frames", json::array({Row(1, 9)})}}})}},
        {{"key", "a_shoes"}, {"animations", json::array({{{"name", "walk"}, {"frames", json::array({Row(1, 4)})}}})}},
    })));
    auto data = platform::Resources::Load<CustomWumbelinAnimations>("Anim/Index");
    ASSERT_NE(data, nullptr);
    // The keys come from the index alone, so even the two sets that cannot be delivered are
    // counted.
    EXPECT_EQ(data->Keys().size(), 4u);
    auto shoes = data->GetAnimationSet("a_shoes");
    ASSERT_NE(shoes, nullptr);
    // The x of 4 marks the shoes recording; the skates one in the same file has 9.
    EXPECT_FLOAT_EQ(shoes->GetAnimation("walk")->Frames()[0].X(), 4);
    EXPECT_NE(data->GetAnimationSet("a_skates")->GetAnimation("glide"), nullptr);
    EXPECT_EQ(data->GetAnimationSet("a_wheels"), nullptr);
    EXPECT_TRUE(logs.Contains(platform::LogType::Error, "Anim/Scene holds no set \"a_wheels\""));
    EXPECT_EQ(data->GetAnimationSet("b_shoes"), nullptr);
    EXPECT_TRUE(logs.Contains(platform::LogType::Error, "The frame-data set file Anim/Missing cannot be read"));
    // A file that failed is not read again at every ask.
    logs.Clear();
    // Still null, but now without a message, which shows that the failure was remembered.
    EXPECT_EQ(data->GetAnimationSet("b_shoes"), nullptr);
    EXPECT_EQ(logs.CountOfType(platform::LogType::Error), 0);
}

// What the puzzles ask of the shared asset: set prefixes (completed by every foot name) and animations.
struct Wanted {
    const char* prefix;
    std::vector<std::string> animations;
    // An entry with only two members gets these five feet; a third member replaces the whole list.
    std::vector<std::string> feet = {"wheels", "propeller", "spring", "shoes", "skates"};
};

// Both ends are included: Numbered("position3_", 1, 3, "_exit") gives position3_1_exit,
// position3_2_exit and position3_3_exit. It is empty when from is above to.
std::vector<std::string> Numbered(const std::string& head, int from, int to, const std::string& tail = "") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(head + std::to_string(i) + tail);
    return out;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameData, TheCommittedAssetHoldsEveryRecordingThePuzzlesPlay) {
    testing::LogCapture logs;
    auto data = platform::Resources::Load<CustomWumbelinAnimations>("CustomAnimations/CustomWumbelinAnimations");
    ASSERT_NE(data, nullptr) << logs.Dump();
    EXPECT_EQ(logs.CountOfType(platform::LogType::Error), 0) << logs.Dump();
    // Every animation of an entry must exist for every foot of that entry. That is why "pizza_"
    // appears twice: "wobble" is asked for only under the key pizza_wobble.
    const std::vector<Wanted> wanted = {
        {"wbn_ZodidivoZavidi_", {"bridge1_success", "bridge1_failure1", "bridge1_failure2", "bridge2_success",
                                 "bridge2_failure1", "bridge2_failure2"}},
        {"wbn_RizudEzerArira_", {"path1_1", "path2_1", "path3_1", "path4_1", "path1_2", "path4_2", "path3_2", "path2_2"}},
        {"wbn_DovavOzav_", {"walkWithPizza", "pizzaToss", "punch2", "punchSoft"}},
        {"pizza_", {"walkWithPizza", "pizzaToss"}},
        {"pizza_", {"wobble"}, {"wobble"}},
        {"wbn_ruvazUzuz_", {"fly_up", "land"}},
        {"wbn_DezUvurAzer_", {"hopToCatapult", "catapult"}},
        {"ravezu_custom_", Joined(Numbered("jumpOffBranch_slot", 1, 3), {"jumpOffPlatform", "land",
                                                                          "jumpAfterWumbelin", "wumbelinFall"}),
         {"boots", "heels", "rocket", "tank", "wheels"}},
        {"wbn_ravezu_", {"fallOnDurur"}},
        {"wbn_izudivur_", Numbered("reject_row", 1, 5)},
        {"wbn_ZerurAved_", {"tile_fallThrough", "tile_popUp"}},
        {"wbn_VivireDirodiz_",
         Joined(Joined(Numbered("start_through_position3_", 1, 16), Numbered("position3_", 1, 3, "_exit")),
                {"enter_through_position2", "enter_through_position1", "position1_through_position2",
                 "start_failure_through_start_failure"})},
        {"bigGem_", {"ascend", "ascend_return", "descend", "descend_return"}, {"ani"}},
        {"wbn_bubble_", {"blow_right", "blow_up", "travel_right", "travel_up", "vortex", "pop_fall", "collide"}},
    };
    for (const auto& w : wanted) {
        for (const auto& foot : w.feet) {
            const std::string key = w.prefix + foot;
            auto set = data->GetAnimationSet(key);
            // ASSERT rather than EXPECT, because the set is dereferenced next and a null would
            // crash the run instead of naming the key.
            ASSERT_NE(set, nullptr) << key;
            for (const auto& name : w.animations) {
                auto a = set->GetAnimation(name);
                ASSERT_NE(a, nullptr) << key << " " << name;
                ASSERT_FALSE(a->Frames().empty()) << key << " " << name;
                for (std::size_t i = 0; i < a->Frames().size(); ++i) {
                    const auto& f = a->Frames()[i];
                    // Frames must count 1, 2, 3 without a gap, so the record at index 2 carries
                    // number 3. Playback places records by this number, so a gap would shift what
                    // follows.
                    EXPECT_EQ(f.Frame(), static_cast<int>(i) + 1) << key << " " << name;
                    if (!f.Audio().empty()) {
                        // The recording names its sound without an extension, and either file type
                        // will do.
                        EXPECT_TRUE(platform::Resources::FindFile(f.Audio(), {".ogg", ".wav"}).has_value())
                            << key << " " << name << " plays a sound that is not there: " << f.Audio();
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace wbn
