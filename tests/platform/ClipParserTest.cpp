// The clip loader's two readers: every shipped clip reads the same through the flat reader as
// through the general parser (and the flat reader decides it), and a text the flat reader leaves to
// the general parser still reads, with the same clip, warnings and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipParser.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"

using namespace wbn::platform;
using detail::ClipJsonReader;
using detail::ClipParse;
using detail::ParseClipText;

namespace {

bool SamePlacement(const ClipPlacement& a, const ClipPlacement& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale && a.alpha == b.alpha;
}

::testing::AssertionResult SameClip(const ClipDefinition& a, const ClipDefinition& b, const std::string& at) {
    auto differ = [&](const std::string& what) { return ::testing::AssertionFailure() << what << " differ in " << at; };
    if (a.name != b.name || a.frameCount != b.frameCount || a.frameRate != b.frameRate) return differ("the heads");
    if (a.labels() != b.labels()) return differ("the labels");
    if (a.symbolNames != b.symbolNames || a.symbolPictures != b.symbolPictures) return differ("the symbols");
    for (int s = 0; s < static_cast<int>(a.symbolNames.size()); ++s)
        if (a.DefaultPicture(s) != b.DefaultPicture(s) || a.SymbolName(s) != b.SymbolName(s))
            return differ("the pictures of symbol " + std::to_string(s));
    if (a.layers.size() != b.layers.size()) return differ("the layer counts");
    for (size_t i = 0; i < a.layers.size(); ++i)
        if (a.layers[i].name != b.layers[i].name || a.layers[i].child != b.layers[i].child)
            return differ("layer " + std::to_string(i));
    for (int f = 0; f <= a.frameCount + 1; ++f) {
        const std::string frame = "frame " + std::to_string(f);
        if (a.LabelAt(f) != b.LabelAt(f) || a.EventsAt(f) != b.EventsAt(f)) return differ("the labels or events of " + frame);
        const auto &sa = a.SoundsAt(f), &sb = b.SoundsAt(f);
        if (sa.size() != sb.size()) return differ("the sounds of " + frame);
        for (size_t i = 0; i < sa.size(); ++i)
            if (sa[i].path != sb[i].path || sa[i].volume != sb[i].volume || sa[i].music != sb[i].music)
                return differ("the sounds of " + frame);
        const auto &pa = a.PlacementsAt(f), &pb = b.PlacementsAt(f);
        if (pa.size() != pb.size()) return differ("the placements of " + frame);
        for (size_t i = 0; i < pa.size(); ++i)
            if (pa[i].layer != pb[i].layer || pa[i].symbol != pb[i].symbol || pa[i].child != pb[i].child ||
                !SamePlacement(pa[i].placement, pb[i].placement))
                return differ("placement " + std::to_string(i) + " of " + frame);
    }
    if (a.children.size() != b.children.size()) return differ("the child counts");
    for (size_t i = 0; i < a.children.size(); ++i) {
        if (!a.children[i] || !b.children[i]) return differ("child " + std::to_string(i));
        if (auto r = SameClip(*a.children[i], *b.children[i], at + "/" + a.children[i]->name); !r) return r;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameParse(const ClipParse& flat, const ClipParse& general, const std::string& what) {
    if (flat.error != general.error)
        return ::testing::AssertionFailure() << what << ": \"" << flat.error << "\" against \"" << general.error << "\"";
    if (flat.warnings != general.warnings) return ::testing::AssertionFailure() << what << ": the warnings differ";
    if (!flat.asset != !general.asset) return ::testing::AssertionFailure() << what << ": only one read";
    if (!flat.asset) return ::testing::AssertionSuccess();
    if (!flat.asset->root || !general.asset->root) return ::testing::AssertionFailure() << what << ": no root clip";
    return SameClip(*flat.asset->root, *general.asset->root, what);
}

TEST(ClipParserTest, EveryShippedClipReadsTheSameThroughBothReadersAndTheFlatOneDecidesIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::Root() + "/clips")) {
        if (entry.path().extension() != ".json") continue;
        auto text = Files::ReadAllText(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        const std::string path = entry.path().string();
        const ClipParse flat = ParseClipText(*text, path, ClipJsonReader::Flat);
        const ClipParse general = ParseClipText(*text, path, ClipJsonReader::General);
        if (!general.asset) continue;  // a symbol table beside the clips, not a clip
        EXPECT_TRUE(flat.asset) << path << ": " << flat.error;
        EXPECT_EQ(flat.decidedBy, ClipJsonReader::Flat) << path;
        EXPECT_TRUE(SameParse(flat, general, path));
        ++files;
    }
    EXPECT_GT(files, 100) << "the clips under " << Resources::Root() << " were not found";
}

struct Case {
    const char* what;
    std::string text;
    ClipJsonReader decidedBy;
    bool reads;
};

const Case kCases[] = {
    {"a plain clip", R"({"frameCount": 3, "layers": [{"symbol": "a", "keys": [{"frame": 2, "x": 1.5}]}]})",
     ClipJsonReader::Flat, true},
    {"a label written twice (the last frame wins)", R"({"frameCount": 5, "labels": {"a": 1, "b": 2, "a": 4}})",
     ClipJsonReader::General, true},
    {"a key's field written twice (the last wins)",
     R"({"frameCount": 3, "layers": [{"symbol": "a", "keys": [{"frame": 1, "x": "no", "x": 7}]}]})",
     ClipJsonReader::General, true},
    {"a \\u escape in a picture path", R"({"frameCount": 2, "symbols": {"a": "art/\u0041"}, "layers": [{"symbol": "a"}]})",
     ClipJsonReader::General, true},
    {"frames outside the clip, warned of",
     R"({"frameCount": 2, "labels": {"late": 9}, "events": [{"frame": 0, "name": "e"}],)"
     R"( "layers": [{"symbol": "a", "keys": [{"frame": 1}, {"frame": 3}]}]})",
     ClipJsonReader::Flat, true},
    {"a broken key after a skipped frame",
     R"({"frameCount": 2, "labels": {"late": 9}, "layers": [{"symbol": "a", "keys": [{"frame": 1, "y": true}]}]})",
     ClipJsonReader::General, false},
    {"a child clip without frames", R"({"frameCount": 2, "layers": [{"name": "c", "clip": {"layers": []}}]})",
     ClipJsonReader::General, false},
    {"a sound without a path", R"({"frameCount": 2, "sounds": [{"frame": 1}]})", ClipJsonReader::General, false},
    {"not JSON", R"({"frameCount": 2,)", ClipJsonReader::General, false},
    {"a frame count too large for a whole number", R"({"frameCount": 18446744073709551615})",
     ClipJsonReader::General, false},
};

TEST(ClipParserTest, WhatTheFlatReaderLeavesReadsAsTheGeneralParserReadsIt) {
    for (const Case& c : kCases) {
        const ClipParse flat = ParseClipText(c.text, "clips/case", ClipJsonReader::Flat);
        const ClipParse general = ParseClipText(c.text, "clips/case", ClipJsonReader::General);
        EXPECT_EQ(flat.decidedBy, c.decidedBy) << c.what;
        EXPECT_EQ(flat.asset != nullptr, c.reads) << c.what << ": " << flat.error;
        EXPECT_EQ(flat.error.empty(), c.reads) << c.what;
        EXPECT_TRUE(SameParse(flat, general, c.what));
    }
}

TEST(ClipParserTest, ALabelWrittenTwiceKeepsItsFirstPlaceAndItsLastFrame) {
    const ClipParse parse =
        ParseClipText(R"({"frameCount": 5, "labels": {"a": 1, "b": 2, "a": 4}})", "clips/case", ClipJsonReader::Flat);
    ASSERT_TRUE(parse.asset && parse.asset->root) << parse.error;
    const ClipDefinition& d = *parse.asset->root;
    EXPECT_EQ(d.FrameOfLabel("a"), 4);
    ASSERT_EQ(d.labels().size(), 2u);
    EXPECT_EQ(d.labels()[0].first, "a");
    EXPECT_EQ(d.LabelAt(1), "");
    EXPECT_EQ(d.LabelAt(4), "a");
}

TEST(ClipParserTest, SkippedEntriesAreWarnedOfOnceEachInFileOrder) {
    const ClipParse parse = ParseClipText(
        R"({"frameCount": 2, "labels": {"late": 9}, "events": [{"frame": 0, "name": "e"}],)"
        R"( "layers": [{"symbol": "a", "keys": [{"frame": 1}, {"frame": 3}]}]})",
        "clips/case", ClipJsonReader::Flat);
    ASSERT_TRUE(parse.asset) << parse.error;
    ASSERT_EQ(parse.warnings.size(), 3u);
    EXPECT_NE(parse.warnings[0].find("label \"late\": frame 9 is outside 1..2"), std::string::npos) << parse.warnings[0];
    EXPECT_NE(parse.warnings[1].find("event 1: frame 0"), std::string::npos) << parse.warnings[1];
    EXPECT_NE(parse.warnings[2].find("layer 1: key 2: frame 3"), std::string::npos) << parse.warnings[2];
    EXPECT_NE(parse.warnings[2].find("Clip \"clips/case\""), std::string::npos) << parse.warnings[2];
}

}  // namespace
