// The clip file format: labels, frames, placements, and files that are broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClipTestFixture.h"

using namespace wbn::platform;
using wbn::testing::ClipTest;

namespace {

// Adds nothing to the fixture but a suite name of its own; the logs, players and frame stepping
// used below are inherited.
class ClipAssetTest : public ClipTest {};

// Frames count from 1, so 0 is free to mean "no such label". An unknown name, a name in other case
// and an empty name get that same answer.
TEST_F(ClipAssetTest, LabelsAnswerTheirFramesAndAMissingLabelAnswersZero) {
    auto clip = ClipLibrary::Load("clips/counter");
    ASSERT_TRUE(clip);
    const ClipDefinition& d = *clip->root;
    EXPECT_EQ(d.frameCount, 10);
    EXPECT_FLOAT_EQ(d.frameRate, 30);  // the default
    EXPECT_EQ(d.FrameOfLabel("walk"), 3);
    EXPECT_EQ(d.FrameOfLabel("walk_end"), 6);
    EXPECT_EQ(d.FrameOfLabel("run"), 0);
    EXPECT_EQ(d.FrameOfLabel("Walk"), 0);  // exact names only
    EXPECT_EQ(d.FrameOfLabel(""), 0);
    EXPECT_FLOAT_EQ(ClipLibrary::Load("clips/slow")->root->frameRate, 15);
}

TEST_F(ClipAssetTest, TheCurrentLabelIsTheLastAtOrBeforeTheFrame) {
    // The pointer that Load returns is gone after this line, and d stays valid because the
    // library's cache holds the clip. Clearing the cache during this test would leave d dangling.
    const ClipDefinition& d = *ClipLibrary::Load("clips/counter")->root;
    // The pairs sit on and around the places where the label changes. Frame 5 comes after "walk"
    // at 3 and before "walk_end" at 6, so it still answers "walk"; frame 0 precedes all labels and
    // answers an empty text.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},         {1, "start"},   {2, "start"},    {3, "walk"},      {5, "walk"},
        {6, "walk_end"}, {7, "hello*2"}, {8, "hello*2"},  {9, "hello_end"}, {10, "hello_end"},
    };
    for (auto& [frame, label] : cases) EXPECT_EQ(d.LabelAt(frame), label) << "frame " << frame;
}

TEST_F(ClipAssetTest, KeysPlaceLayersHoldBlendAndEmpty) {
    const ClipDefinition& d = *ClipLibrary::Load("clips/layout")->root;
    // Finds what layer 0 shows on a frame, or null when it shows nothing there. The pointer leads
    // into the definition's own list, so it can be used after the lambda returns.
    auto back = [&](int frame) -> const ClipLayerFrame* {
        for (auto& lf : d.PlacementsAt(frame))
            if (lf.layer == 0) return &lf;
        return nullptr;
    };
    EXPECT_EQ(back(1), nullptr);  // before its first key
    EXPECT_EQ(back(2), nullptr);
    // ASSERT rather than EXPECT, since the lines after it dereference the pointer and a null would
    // crash the whole run.
    ASSERT_TRUE(back(3));
    EXPECT_EQ(back(3)->placement.position, Vector2(10, 20));
    EXPECT_FLOAT_EQ(back(3)->placement.rotation, 90);
    EXPECT_EQ(back(3)->placement.scale, Vector2(2, 1));
    EXPECT_FLOAT_EQ(back(3)->placement.alpha, 0.5f);
    ASSERT_TRUE(back(4));
    EXPECT_EQ(back(4)->placement.position, Vector2(10, 20));  // held, no blend on that key
    // Frames 5..7 blend y 30 -> 50 and alpha 0.5 -> 1; the rest is inherited.
    ASSERT_TRUE(back(6));
    EXPECT_FLOAT_EQ(back(5)->placement.position.y, 30);
    // Frame 6 is halfway between the keys on 5 and 7: y is 30 + (50 - 30) / 2 = 40, and alpha is
    // 0.5 + (1 - 0.5) / 2 = 0.75.
    EXPECT_FLOAT_EQ(back(6)->placement.position.y, 40);
    EXPECT_FLOAT_EQ(back(6)->placement.alpha, 0.75f);
    EXPECT_FLOAT_EQ(back(6)->placement.position.x, 10);
    EXPECT_FLOAT_EQ(back(6)->placement.rotation, 90);
    EXPECT_FLOAT_EQ(back(7)->placement.position.y, 50);
    EXPECT_EQ(back(8), nullptr);  // the empty key

    // The front layer switches its symbol on frame 4 and stays drawn in front.
    auto& f3 = d.PlacementsAt(3);
    ASSERT_EQ(f3.size(), 2u);
    EXPECT_EQ(f3[0].layer, 0);
    // A placement holds its symbol as an index into symbolNames, so the name has to be looked up
    // through the definition.
    EXPECT_EQ(d.symbolNames[static_cast<size_t>(f3[1].symbol)], "front");
    auto& f4 = d.PlacementsAt(4);
    EXPECT_EQ(d.symbolNames[static_cast<size_t>(f4[1].symbol)], "front_alt");
    EXPECT_FLOAT_EQ(f4[1].placement.position.x, -4);
    EXPECT_TRUE(d.PlacementsAt(0).empty());
    EXPECT_TRUE(d.PlacementsAt(9).empty());
}

TEST_F(ClipAssetTest, BrokenFilesAreRefusedWithAnErrorNamingThem) {
    // Each reason is just a fragment of the expected message, so the wording around it can change
    // without touching this table.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"clips/broken/notjson", "not valid JSON"},
        {"clips/broken/noframes", "frameCount"},
        {"clips/broken/labeltext", "label \"a\""},
        {"clips/broken/keytext", "\"x\" must be a number"},
        {"clips/broken/nosymbol", "shows no symbol"},
        {"clips/broken/childfps", "\"fps\" must be above 0"},
        {"clips/broken/keyorder", "does not follow"},
        {"clips/broken/array", "JSON object"},
    };
    for (auto& [path, why] : cases) {
        // Cleared on each turn, otherwise a message logged for an earlier file could satisfy the
        // checks for this one.
        logs().Clear();
        EXPECT_FALSE(ClipLibrary::Load(path)) << path;
        EXPECT_TRUE(logs().Contains(LogType::Error, "\"" + path + "\"")) << logs().Dump();
        EXPECT_TRUE(logs().Contains(why)) << path << "\n" << logs().Dump();
    }
}

// An entry outside the clip costs only itself: the load succeeds, its neighbours are kept, and the
// label "late" answers 0 as if it had not been written.
TEST_F(ClipAssetTest, EntriesOutsideTheFramesAreSkippedWithAWarning) {
    auto clip = ClipLibrary::Load("clips/skipped");
    ASSERT_TRUE(clip);
    const ClipDefinition& d = *clip->root;
    EXPECT_EQ(d.FrameOfLabel("fine"), 2);
    EXPECT_EQ(d.FrameOfLabel("late"), 0);
    EXPECT_EQ(d.EventsAt(3), std::vector<std::string>{"kept"});
    EXPECT_EQ(d.PlacementsAt(5).size(), 1u);  // the first key holds to the end
    EXPECT_EQ(logs().CountOfType(LogType::Warning), 3) << logs().Dump();
    EXPECT_TRUE(logs().Contains("frame 9 is outside 1..5"));
}

// The second Load finds nothing either but logs nothing new, so code that asks for a missing clip
// again and again does not flood the log.
TEST_F(ClipAssetTest, AMissingClipIsNoneWithAWarningOnce) {
    EXPECT_FALSE(ClipLibrary::Load("clips/nothing"));
    EXPECT_FALSE(ClipLibrary::Load("clips/nothing"));
    EXPECT_EQ(logs().Count("no clip at \"clips/nothing\""), 1) << logs().Dump();
    auto* player = MakePlayer("clips/nothing");
    EXPECT_EQ(player->clip(), nullptr);
    RunFrames(2);  // a player without a clip just stands
}

TEST_F(ClipAssetTest, ClearingTheContextCacheFreesOnlyClipsNobodyShows) {
    auto* player = MakePlayer("clips/counter");
    auto first = ClipLibrary::Load("clips/counter");
    // A weak pointer, so the test holds no share of this clip and the cache is its last owner. The
    // counter clip, by contrast, is also held by first.
    std::weak_ptr<const ClipAsset> unused = ClipLibrary::Load("clips/slow");
    EXPECT_EQ(ClipLibrary::CachedCount(), 2);
    ClipLibrary::ClearContextCache();
    // The count covers what the cache holds, not what is alive: the counter clip has left the
    // cache yet lives on through its other owners.
    EXPECT_EQ(ClipLibrary::CachedCount(), 0);
    EXPECT_TRUE(unused.expired());
    ASSERT_TRUE(player->clip());
    EXPECT_EQ(player->clip()->totalFrames(), 10);  // still shown
    auto again = ClipLibrary::Load("clips/counter");
    // Comparing addresses is sound because first still holds the old clip; had it been freed, the
    // new one could have landed at the same address.
    EXPECT_NE(again.get(), first.get());  // read anew
}

TEST_F(ClipAssetTest, AKeptClipStaysThroughClearingAndIsNotReadAgain) {
    wbn::testing::TempDir dir;
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "clips");
    // The stream is a temporary that closes at the end of its statement, so the file is fully
    // written before the library reads it.
    for (const char* name : {"kept", "other"})
        std::ofstream(std::filesystem::path(dir.path()) / "clips" / (std::string(name) + ".json")) << R"({"frameCount": 3})";
    Resources::SetRoot(dir.path());
    // Keeping is asked for by path and before the clip has been loaded; the Load that follows is
    // the one whose result must survive.
    ClipLibrary::KeepThroughClearing("clips/kept");
    // A raw pointer on purpose: a shared one would keep the clip alive by itself and hide whether
    // the library does.
    const ClipAsset* kept = ClipLibrary::Load("clips/kept").get();
    std::weak_ptr<const ClipAsset> other = ClipLibrary::Load("clips/other");
    ASSERT_TRUE(kept);
    ClipLibrary::ClearContextCache();  // a module change: nobody holds either
    EXPECT_EQ(ClipLibrary::CachedCount(), 1);
    EXPECT_TRUE(other.expired());
    // Even with its file gone, the kept clip is served as it was read.
    std::filesystem::remove(std::filesystem::path(dir.path()) / "clips" / "kept.json");
    EXPECT_EQ(ClipLibrary::Load("clips/kept").get(), kept);
    // Clearing everything drops kept clips too. With the file already removed, the Load below can
    // succeed only from memory, so its failure shows that nothing was left there.
    ClipLibrary::ClearAll();
    EXPECT_EQ(ClipLibrary::CachedCount(), 0);
    EXPECT_FALSE(ClipLibrary::Load("clips/kept")) << "read anew after everything was cleared";
    // The resource root is shared by all tests of the program, so it is set back to the fixture
    // folder for those that follow.
    Resources::SetRoot(wbn::testing::ClipFixtureRoot());
}

// Looks the file up through Resources by its resource path and answers 0 when there is none, which
// the caller's ASSERT_GT then catches for the third clip.
size_t FileSize(const std::string& resourcePath) {
    auto file = Resources::FindFile(resourcePath, {".json"});
    return file ? static_cast<size_t>(std::filesystem::file_size(*file)) : 0;
}

TEST_F(ClipAssetTest, ReadingAheadTakesAFramesShareOfBytesAndGoesOnWhereItStopped) {
    const std::vector<std::string> paths = {"clips/counter", "clips/layout", "clips/nested"};
    // Exactly the size of the first two files, so the test also fixes the edge: a clip that fills
    // the share to its last byte is still read.
    const size_t two = FileSize(paths[0]) + FileSize(paths[1]);
    ASSERT_GT(FileSize(paths[2]), 0u);
    // The result is the index to go on from: 2 means that paths 0 and 1 are dealt with. It is
    // passed back as the start below, and 3, the size of the list, means the end was reached.
    EXPECT_EQ(ClipLibrary::ReadAhead(paths, 0, two), 2u) << "the third would pass the share";
    EXPECT_TRUE(ClipLibrary::IsCached("clips/counter"));
    EXPECT_TRUE(ClipLibrary::IsCached("clips/layout"));
    EXPECT_FALSE(ClipLibrary::IsCached("clips/nested"));
    // Without this rule a clip larger than the share would be put off on each frame, and reading
    // ahead would stay stuck on it.
    EXPECT_EQ(ClipLibrary::ReadAhead(paths, 2, 1), 3u) << "a frame reads its first clip whatever its size";
    EXPECT_TRUE(ClipLibrary::IsCached("clips/nested"));
    // Clips already cached take none of a share.
    EXPECT_EQ(ClipLibrary::ReadAhead(paths, 0, 1), 3u);
    EXPECT_EQ(logs().CountOfType(LogType::Warning) + logs().CountOfType(LogType::Error), 0) << logs().Dump();
}

TEST_F(ClipAssetTest, AClipReadAheadIsTheOneLoadServesWithoutReadingItAgain) {
    wbn::testing::TempDir dir;
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "clips");
    const auto file = std::filesystem::path(dir.path()) / "clips" / "ahead.json";
    std::ofstream(file) << R"({"frameCount": 4, "labels": {"go": 3}})";
    Resources::SetRoot(dir.path());
    EXPECT_EQ(ClipLibrary::ReadAhead({"clips/ahead"}, 0, 1024), 1u);
    // With the file gone, Load can answer only with what was read ahead.
    std::filesystem::remove(file);
    auto clip = ClipLibrary::Load("clips/ahead");
    ASSERT_TRUE(clip && clip->root) << logs().Dump();
    EXPECT_EQ(clip->root->FrameOfLabel("go"), 3);
    Resources::SetRoot(wbn::testing::ClipFixtureRoot());
}

TEST_F(ClipAssetTest, WhatIsNoClipIsLeftToLoadWhichSaysSoOnceAndSkippedEntriesAreWarnedOfOnce) {
    const std::vector<std::string> paths = {"clips/broken/noframes", "clips/broken/notjson", "clips/nothing",
                                            "clips/skipped"};
    // Paths that give no clip are passed over rather than stopping the walk, so the answer is the
    // full size of the list.
    EXPECT_EQ(ClipLibrary::ReadAhead(paths, 0, 1 << 20), paths.size());
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << "nobody asked for them yet\n" << logs().Dump();
    EXPECT_EQ(logs().CountOfType(LogType::Warning), 3) << "the skipped clip's entries\n" << logs().Dump();
    EXPECT_FALSE(ClipLibrary::IsCached("clips/broken/noframes"));
    EXPECT_TRUE(ClipLibrary::IsCached("clips/skipped"));
    // From here on the log holds only what Load itself says, which is what the counts below rely
    // on.
    logs().Clear();
    // The first round makes Load report the bad paths; the second must add nothing, so a count of
    // 1 proves both halves.
    for (int twice = 0; twice < 2; ++twice)
        for (const std::string& path : paths) (void)ClipLibrary::Load(path);
    EXPECT_EQ(logs().Count("clip \"clips/broken/noframes\" cannot be used"), 1) << logs().Dump();
    EXPECT_EQ(logs().Count("clip \"clips/broken/notjson\" cannot be used"), 1) << logs().Dump();
    EXPECT_EQ(logs().Count("no clip at \"clips/nothing\""), 1) << logs().Dump();
    EXPECT_FALSE(logs().Contains("is outside")) << "warned of when it was read ahead\n" << logs().Dump();
}

}  // namespace
