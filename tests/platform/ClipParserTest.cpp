// The clip loader's three readers: every shipped clip reads the same straight from its text, through
// the flat reader and through the general parser (and the direct reader decides it), and a text a
// quicker reader leaves to a slower one still reads, with the same clip, warnings and errors.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipParser.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"

using namespace wbn::platform;
using detail::ClipJsonReader;
using detail::ClipParse;
using detail::ParseClipText;

namespace {

// To the bit: a negative zero or an infinity read another way is a different number.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Goes number by number through the bitwise Same, so a blended value that differs in its last bit
// counts as a difference.
bool SamePlacement(const ClipPlacement& a, const ClipPlacement& b) {
    return Same(a.position.x, b.position.x) && Same(a.position.y, b.position.y) && Same(a.rotation, b.rotation) &&
           Same(a.scale.x, b.scale.x) && Same(a.scale.y, b.scale.y) && Same(a.alpha, b.alpha);
}

::testing::AssertionResult SameClip(const ClipDefinition& a, const ClipDefinition& b, const std::string& at) {
    auto differ = [&](const std::string& what) { return ::testing::AssertionFailure() << what << " differ in " << at; };
    // The frame counts must agree before the frame loop below, which takes its range from a alone.
    if (a.name != b.name || a.frameCount != b.frameCount || !Same(a.frameRate, b.frameRate)) return differ("the heads");
    if (a.labels() != b.labels()) return differ("the labels");
    // The lists were just found equal, but the lookup by name is a separate answer of the clip, so
    // it is asked of both as well.
    for (const auto& [label, frame] : a.labels())
        if (a.FrameOfLabel(label) != b.FrameOfLabel(label)) return differ("the frame of label " + label);
    if (a.symbolNames != b.symbolNames || a.symbolPictures != b.symbolPictures) return differ("the symbols");
    for (int s = 0; s < static_cast<int>(a.symbolNames.size()); ++s)
        if (a.DefaultPicture(s) != b.DefaultPicture(s) || a.SymbolName(s) != b.SymbolName(s))
            return differ("the pictures of symbol " + std::to_string(s));
    if (a.layers.size() != b.layers.size()) return differ("the layer counts");
    for (size_t i = 0; i < a.layers.size(); ++i)
        if (a.layers[i].name != b.layers[i].name || a.layers[i].child != b.layers[i].child)
            return differ("layer " + std::to_string(i));
    // Runs one frame past either end, so the answers for frames outside the clip are compared too:
    // a clip of 4 frames is asked for 0 to 5.
    for (int f = 0; f <= a.frameCount + 1; ++f) {
        const std::string frame = "frame " + std::to_string(f);
        if (a.LabelAt(f) != b.LabelAt(f) || a.EventsAt(f) != b.EventsAt(f)) return differ("the labels or events of " + frame);
        const auto &sa = a.SoundsAt(f), &sb = b.SoundsAt(f);
        if (sa.size() != sb.size()) return differ("the sounds of " + frame);
        for (size_t i = 0; i < sa.size(); ++i)
            if (sa[i].path != sb[i].path || !Same(sa[i].volume, sb[i].volume) || sa[i].music != sb[i].music)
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
        // Checked on both sides before the call below dereferences them.
        if (!a.children[i] || !b.children[i]) return differ("child " + std::to_string(i));
        // Goes down into nested clips and adds the child's name to the place, so a failure names
        // the path to the clip that differs.
        if (auto r = SameClip(*a.children[i], *b.children[i], at + "/" + a.children[i]->name); !r) return r;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameParse(const ClipParse& flat, const ClipParse& general, const std::string& what) {
    // Callers pass the result of the direct reader here as well as the flat one, so the first text
    // in the message belongs to the quicker reader and the second to the general one.
    if (flat.error != general.error)
        return ::testing::AssertionFailure() << what << ": \"" << flat.error << "\" against \"" << general.error << "\"";
    if (flat.warnings != general.warnings) return ::testing::AssertionFailure() << what << ": the warnings differ";
    // The ! turns each pointer into a bool, so this holds when exactly one side has a clip.
    if (!flat.asset != !general.asset) return ::testing::AssertionFailure() << what << ": only one read";
    // Both refused the text, with the same error and warnings as checked above, and that counts as
    // agreement.
    if (!flat.asset) return ::testing::AssertionSuccess();
    if (!flat.asset->root || !general.asset->root) return ::testing::AssertionFailure() << what << ": no root clip";
    return SameClip(*flat.asset->root, *general.asset->root, what);
}

TEST(ClipParserTest, EveryShippedClipReadsTheSameThroughEveryReaderAndTheDirectOneDecidesIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::Root() + "/clips")) {
        if (entry.path().extension() != ".json") continue;
        auto text = Files::ReadAllText(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        const std::string path = entry.path().string();
        // All three get the same path, because the path is written into the warnings and a
        // different one would make them differ.
        const ClipParse direct = ParseClipText(*text, path, ClipJsonReader::Direct);
        const ClipParse flat = ParseClipText(*text, path, ClipJsonReader::Flat);
        const ClipParse general = ParseClipText(*text, path, ClipJsonReader::General);
        // The general parser settles what counts as a clip. Files it refuses are left out of the
        // count too, so the minimum at the end counts real clips.
        if (!general.asset) continue;  // a symbol table beside the clips, not a clip
        EXPECT_TRUE(direct.asset) << path << ": " << direct.error;
        // Naming a reader only says where to start: a text it cannot take goes on to a slower one,
        // and decidedBy tells which gave the answer. A shipped clip that needs the fallback fails
        // here even if it reads correctly.
        EXPECT_EQ(direct.decidedBy, ClipJsonReader::Direct) << path;
        EXPECT_EQ(flat.decidedBy, ClipJsonReader::Flat) << path;
        EXPECT_TRUE(SameParse(direct, general, path));
        EXPECT_TRUE(SameParse(flat, general, path));
        ++files;
    }
    EXPECT_GT(files, 100) << "the clips under " << Resources::Root() << " were not found";
}

// The expected decidedBy is the reader that settles the text when the direct one is asked first;
// reads tells whether a clip comes out at all.
struct Case {
    const char* what;
    std::string text;
    ClipJsonReader decidedBy;
    bool reads;
};

// A clip whose one layer has a key per number, each written as the x of its key.
std::string KeysAtX(const std::vector<std::string>& numbers) {
    // The numbers go in as raw text, so the reader meets the exact spelling. For "0.1" and "1e22"
    // this gives a clip of 2 frames with a key on frame 1 at x 0.1 and one on frame 2 at x 1e22;
    // frames rise by one because keys out of order are refused.
    std::string keys;
    for (size_t i = 0; i < numbers.size(); ++i)
        keys += (i ? ", " : "") + std::string(R"({"frame": )") + std::to_string(i + 1) + R"(, "x": )" + numbers[i] + "}";
    return R"({"frameCount": )" + std::to_string(numbers.size()) + R"(, "layers": [{"symbol": "a", "keys": [)" + keys +
           "]}]}";
}

// Child clips nested `levels` deep, the innermost showing a symbol.
std::string Nested(int levels) {
    // Starts from the innermost clip and wraps it once per level, so Nested(0) is one plain clip.
    // A wrap adds an object, an array and a layer object around the text: 24 levels put the
    // innermost layer 75 brackets deep, and 40 levels put it 123 deep.
    std::string text = R"({"frameCount": 1, "layers": [{"symbol": "a"}]})";
    for (int i = 0; i < levels; ++i)
        text = R"({"frameCount": 2, "layers": [{"name": "c", "clip": )" + text + R"(, "keys": [{"frame": 1}]}]})";
    return text;
}

// Also the text that the byte-by-byte test below changes. The order of members matters: the frame
// count stands before the labels, a symbol before its keys and a name before its child clip, since
// the direct reader leaves other orders to the flat one. It must stay above kCases, whose entries
// are built from it when the program starts.
const std::string kPlain = R"({"about": "a clip", "frameCount": 4, "fps": 12.5, "labels": {"go": 1, "stop": 3},)"
                           R"( "events": [{"frame": 3, "name": "stopped"}], "sounds": [{"frame": 1, "path": "audio/a",)"
                           R"( "volume": 0.5, "music": true}, {"frame": 1, "path": "audio/b"}],)"
                           R"( "symbols": {"s": "art/s"}, "layers": [{"symbol": "s", "keys": [{"frame": 1, "tween": true,)"
                           R"( "x": 1, "y": -2.5, "rotation": 90, "scaleX": 2, "scaleY": 0.5, "alpha": 0},)"
                           R"( {"frame": 3, "symbol": "t", "x": 5}, {"frame": 4, "empty": true}]},)"
                           R"( {"name": "kid", "clip": {"frameCount": 2, "layers": [{"symbol": "u"}]}}]})";

const Case kCases[] = {
    {"a plain clip", R"({"frameCount": 3, "layers": [{"symbol": "a", "keys": [{"frame": 2, "x": 1.5}]}]})",
     ClipJsonReader::Direct, true},
    {"every member a clip has", kPlain, ClipJsonReader::Direct, true},
    {"escapes in texts", R"({"frameCount": 2, "symbols": {"a": "art\/x\\y\"z"}, "layers": [{"symbol": "a\tb"}]})",
     ClipJsonReader::Direct, true},
    {"numbers at the edges of the quick conversion",
     KeysAtX({"1e-7", "-0.0", "-0", "0.1", "1e22", "1e23", "1E+2", "2.5e-3", "9007199254740993.0", "0.30000000000000004",
              "123456789.123456789123", "4.9e-324", "1.7976931348623157e308", "1e39", "-1e39", "123456789012345678",
              "1e-22", "5e-23", "12345678901234567890e-5", "0.0000000000000000000001", "-2147483649",
              "123456789012345", "1234567890123456", "0.12345678901234", "0.123456789012345", "999999999999999.9",
              "16777217", "0.1e1", "-0e0"}),
     ClipJsonReader::Direct, true},
    {"a number with a leading zero", KeysAtX({"00.5"}), ClipJsonReader::General, false},
    {"a number cut at its point", KeysAtX({"1."}), ClipJsonReader::General, false},
    {"an integer of 19 digits", KeysAtX({"1234567890123456789"}), ClipJsonReader::Flat, true},
    {"an integer past the signed range", KeysAtX({"18446744073709551615"}), ClipJsonReader::General, true},
    {"a number too small for a double", KeysAtX({"1e-400"}), ClipJsonReader::General, true},
    {"a member the direct reader does not know",
     R"({"frameCount": 2, "colour": "red", "layers": [{"symbol": "a", "keys": [{"frame": 1, "z": 3}]}]})",
     ClipJsonReader::Flat, true},
    {"a null for a value left out", R"({"frameCount": 2, "fps": null, "layers": [{"symbol": "a", "name": null}]})",
     ClipJsonReader::Flat, true},
    {"labels before the frame count", R"({"labels": {"a": 1}, "frameCount": 2, "layers": [{"symbol": "a"}]})",
     ClipJsonReader::Flat, true},
    {"a layer's symbol after its keys", R"({"frameCount": 2, "layers": [{"keys": [{"frame": 2}], "symbol": "a"}]})",
     ClipJsonReader::Flat, true},
    {"a child clip before its name",
     R"({"frameCount": 2, "layers": [{"clip": {"frameCount": 1, "layers": []}, "name": "c"}]})",
     ClipJsonReader::Flat, true},
    {"a child clip's layer with a symbol too",
     R"({"frameCount": 2, "layers": [{"name": "c", "symbol": "a", "clip": {"frameCount": 1}}]})",
     ClipJsonReader::Flat, true},
    {"a label in UTF-8", "{\"frameCount\": 2, \"labels\": {\"caf\xc3\xa9\": 2}}", ClipJsonReader::Flat, true},
    {"child clips nested deep", Nested(24), ClipJsonReader::Direct, true},
    {"child clips nested past the depth limit", Nested(40), ClipJsonReader::General, false},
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
    {"a key without a frame", R"({"frameCount": 2, "layers": [{"symbol": "a", "keys": [{"x": 1}]}]})",
     ClipJsonReader::General, false},
    {"keys out of order", R"({"frameCount": 3, "layers": [{"symbol": "a", "keys": [{"frame": 2}, {"frame": 1}]}]})",
     ClipJsonReader::General, false},
    {"an event without a name", R"({"frameCount": 2, "events": [{"frame": 1, "name": ""}]})",
     ClipJsonReader::General, false},
    {"a clip cut off among its keys", kPlain.substr(0, kPlain.find("{\"frame\": 3")), ClipJsonReader::General, false},
    {"a child clip without frames", R"({"frameCount": 2, "layers": [{"name": "c", "clip": {"layers": []}}]})",
     ClipJsonReader::General, false},
    {"a sound without a path", R"({"frameCount": 2, "sounds": [{"frame": 1}]})", ClipJsonReader::General, false},
    {"not JSON", R"({"frameCount": 2,)", ClipJsonReader::General, false},
    {"a frame count too large for a whole number", R"({"frameCount": 18446744073709551615})",
     ClipJsonReader::General, false},
};

TEST(ClipParserTest, WhatAQuickerReaderLeavesReadsAsTheGeneralParserReadsIt) {
    for (const Case& c : kCases) {
        const ClipParse direct = ParseClipText(c.text, "clips/case", ClipJsonReader::Direct);
        const ClipParse flat = ParseClipText(c.text, "clips/case", ClipJsonReader::Flat);
        const ClipParse general = ParseClipText(c.text, "clips/case", ClipJsonReader::General);
        // Checked for the direct start alone; what the flat reader makes of the text is covered by
        // comparing it with the general result below.
        EXPECT_EQ(direct.decidedBy, c.decidedBy) << c.what;
        EXPECT_EQ(direct.asset != nullptr, c.reads) << c.what << ": " << direct.error;
        // Together with the line above this says that a parse gives either a clip or an error, not
        // both and not neither.
        EXPECT_EQ(direct.error.empty(), c.reads) << c.what;
        EXPECT_TRUE(SameParse(direct, general, c.what));
        EXPECT_TRUE(SameParse(flat, general, c.what));
    }
}

// A clip of every member, changed at each of its bytes in turn (the byte left out, or another in its
// place): whatever the change makes of it, every reader reads it as the general parser does.
TEST(ClipParserTest, AClipChangedAnywhereReadsAsTheGeneralParserReadsIt) {
    // Characters that mean something in JSON: a quote, a digit, the parts of a number, a space and
    // a closing brace. Put in place of another byte they can end a text early, change a number or
    // break the structure.
    const std::string kInPlace = "\"1-.e }";
    int decidedDirectly = 0;
    for (size_t at = 0; at < kPlain.size(); ++at) {
        // The first variant leaves the byte out. At the last byte the second substr starts right
        // at the end of the text, which is allowed and gives an empty string.
        std::vector<std::string> texts = {kPlain.substr(0, at) + kPlain.substr(at + 1)};
        // A character equal to the one already there is skipped, as it would give back the
        // unchanged clip. That leaves up to 8 texts for a position, counting the one with the byte
        // left out.
        for (char c : kInPlace)
            if (c != kPlain[at]) texts.push_back(kPlain.substr(0, at) + c + kPlain.substr(at + 1));
        for (const std::string& text : texts) {
            const ClipParse direct = ParseClipText(text, "clips/case", ClipJsonReader::Direct);
            const ClipParse general = ParseClipText(text, "clips/case", ClipJsonReader::General);
            // Stops at the first difference and prints the changed text itself, which is all that
            // is needed to repeat the failure.
            ASSERT_TRUE(SameParse(direct, general, text));
            // The comparison adds 1 when the direct reader settled the text and 0 otherwise.
            decidedDirectly += direct.decidedBy == ClipJsonReader::Direct;
        }
    }
    // If the direct reader gave up on each change, the loop would merely compare the general
    // parser with itself and pass; this count rules that out.
    EXPECT_GT(decidedDirectly, 100) << "changes the direct reader should take (a digit for a digit) went elsewhere";
}

TEST(ClipParserTest, ALabelWrittenTwiceKeepsItsFirstPlaceAndItsLastFrame) {
    // Parsing starts at the flat reader, but the same text in kCases is settled by the general
    // one, so this fixes the answer after the fallback.
    const ClipParse parse =
        ParseClipText(R"({"frameCount": 5, "labels": {"a": 1, "b": 2, "a": 4}})", "clips/case", ClipJsonReader::Flat);
    ASSERT_TRUE(parse.asset && parse.asset->root) << parse.error;
    const ClipDefinition& d = *parse.asset->root;
    EXPECT_EQ(d.FrameOfLabel("a"), 4);
    ASSERT_EQ(d.labels().size(), 2u);
    EXPECT_EQ(d.labels()[0].first, "a");
    // The first writing of "a" put it on frame 1, but the later one moved it to 4. With "b" on 2,
    // nothing is left at or before frame 1, so the answer is empty, although "a" still comes first
    // in the list.
    EXPECT_EQ(d.LabelAt(1), "");
    EXPECT_EQ(d.LabelAt(4), "a");
}

// A label, an event and a key each fall outside a clip of 2 frames. The parse still succeeds and
// hands the warnings back in its result, where the test can check their number and order.
TEST(ClipParserTest, SkippedEntriesAreWarnedOfOnceEachInFileOrder) {
    const ClipParse parse = ParseClipText(
        R"({"frameCount": 2, "labels": {"late": 9}, "events": [{"frame": 0, "name": "e"}],)"
        R"( "layers": [{"symbol": "a", "keys": [{"frame": 1}, {"frame": 3}]}]})",
        "clips/case", ClipJsonReader::Flat);
    ASSERT_TRUE(parse.asset) << parse.error;
    // An ASSERT, because the lines below index the list up to 2.
    ASSERT_EQ(parse.warnings.size(), 3u);
    EXPECT_NE(parse.warnings[0].find("label \"late\": frame 9 is outside 1..2"), std::string::npos) << parse.warnings[0];
    // Entries are numbered from 1 in the messages: the sole event is "event 1", and the second key
    // of the first layer is "layer 1: key 2".
    EXPECT_NE(parse.warnings[1].find("event 1: frame 0"), std::string::npos) << parse.warnings[1];
    EXPECT_NE(parse.warnings[2].find("layer 1: key 2: frame 3"), std::string::npos) << parse.warnings[2];
    EXPECT_NE(parse.warnings[2].find("Clip \"clips/case\""), std::string::npos) << parse.warnings[2];
}

}  // namespace
