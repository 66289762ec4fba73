// Assets by resource path: exact paths, missing assets, folders, freeing, JSON read ahead and
// JSON documents kept for a module.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/Files.h"
#include "platform/clips/ClipAsset.h"
#include "platform/object/JsonDocument.h"
#include "platform/object/Resources.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;

// These tests run the static Resources store and JsonDocument against a temporary folder that
// serves as the resource root for one test. Files are written with Put and loaded by path, and the
// outcome is judged by the returned pointer, the contents and the captured log. Equal pointers
// mean that a cached object was handed out again, different ones that the file was read anew. The
// root is static state, so it is set after the engine's own setup and cleared before its teardown.
class ResourcesTest : public wbn::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(root.path());
    }
    void TearDown() override {
        Resources::SetRoot("");
        EngineTest::TearDown();
    }
    // Takes the path with its extension, while loading names it without. ASSERT_TRUE leaves only
    // this helper: a failed write is recorded as a failure, but the calling test goes on.
    void Put(const std::string& rel, const std::string& text) {
        ASSERT_TRUE(Files::WriteAllTextAtomic(Files::Combine(root.path(), rel), text));
    }
    wbn::testing::TempDir root;
};

TEST_F(ResourcesTest, LoadsADataAssetByItsPathWithoutExtension) {
    Put("Main/GameStrings.json", R"({"Start_Btn": ["Start", "Empezar"]})");
    auto a = Resources::Load<TextAsset>("Main/GameStrings");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->path, "Main/GameStrings");
    EXPECT_EQ(a->Json()["Start_Btn"][1], "Empezar");
    EXPECT_EQ(Resources::Load<TextAsset>("Main/GameStrings"), a);  // cached: one asset per path
}

TEST_F(ResourcesTest, AnUnknownOrMiswrittenPathGivesNoneAndAWarning) {
    Put("Main/GameStrings.json", "{}");
    // Letter case must match, just one extension is left off, and a path with ".." is refused even
    // where it leads back to an existing file, as Main/../Main/GameStrings does.
    for (const char* path : {"Main/Missing", "main/gamestrings", "Main/GameStrings.json.json", "", "../outside",
                             "/etc/passwd", "Main/../Main/GameStrings"}) {
        logs().Clear();
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        // Looks for the path in its quotes, so that the empty path has to show up in the warning
        // too, as a bare pair of quotes.
        EXPECT_TRUE(logs().Contains(LogType::Warning, std::string("\"") + path + "\"")) << path << "\n" << logs().Dump();
    }
}

TEST_F(ResourcesTest, AJsonAssetReadAheadIsHandedOverOnceAndWhatIsNotJsonIsLeftToItsReader) {
    Put("scenes/Layout.json", R"({"objects": [{"name": "a"}]})");
    Put("scenes/Broken.json", "{ \"objects\": [");
    for (const char* path : {"scenes/Layout", "scenes/Broken", "scenes/Missing"}) Resources::ReadJsonAhead(path);
    // Reading ahead stays silent about the broken and the missing file. Taking them later gives
    // nothing, and the ordinary load is left to report what is wrong.
    EXPECT_EQ(logs().CountOfType(LogType::Error) + logs().CountOfType(LogType::Warning), 0) << logs().Dump();
    auto taken = Resources::TakeJsonReadAhead("scenes/Layout");
    ASSERT_TRUE(taken);
    EXPECT_EQ((*taken)["objects"][0]["name"], "a");
    EXPECT_FALSE(Resources::TakeJsonReadAhead("scenes/Layout")) << "handed over once";
    EXPECT_FALSE(Resources::TakeJsonReadAhead("scenes/Broken"));
    EXPECT_FALSE(Resources::TakeJsonReadAhead("scenes/Missing"));
    // What nobody takes is forgotten at the next module change, and never served stale.
    Resources::ReadJsonAhead("scenes/Layout");
    Resources::DropJsonReadAhead();
    EXPECT_FALSE(Resources::TakeJsonReadAhead("scenes/Layout"));
}

TEST_F(ResourcesTest, AJsonDocumentIsReusedOnlyWhileItsFileSaysTheSameAndUntilTheModuleChanges) {
    Put("scenes/Prop.json", R"({"objects": [], "wumbelinScale": 0.5})");
    const auto first = Resources::LoadJsonDocument("scenes/Prop");
    ASSERT_TRUE(first && first->flat());
    EXPECT_EQ(first->TopLevelNumber("wumbelinScale"), 0.5f);
    EXPECT_EQ(Resources::LoadJsonDocument("scenes/Prop"), first) << "the same text: its reading reused";
    // Only 0.5 becomes 0.7, so the file keeps its length and a comparison by size would miss the
    // change.
    Put("scenes/Prop.json", R"({"objects": [], "wumbelinScale": 0.7})");
    const auto changed = Resources::LoadJsonDocument("scenes/Prop");
    ASSERT_TRUE(changed);
    // The old document is still held by `first`, so a new one cannot lie at the same address and
    // the pointers are a sound test.
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->TopLevelNumber("wumbelinScale"), 0.7f);
    // Drops the kept documents as well as the JSON read ahead.
    Resources::DropJsonReadAhead();
    EXPECT_NE(Resources::LoadJsonDocument("scenes/Prop"), changed) << "forgotten at the module change";
    // A large document (a module's own layout, built once) is not kept.
    Put("scenes/Large.json", "{\"objects\": [], \"about\": \"" +
                                 std::string(Resources::kKeptJsonDocumentBytes, 'a') + "\"}");
    // The filler alone is as long as the limit, so with the keys and braces around it the file is
    // over.
    const auto large = Resources::LoadJsonDocument("scenes/Large");
    ASSERT_TRUE(large);
    EXPECT_NE(Resources::LoadJsonDocument("scenes/Large"), large);
    EXPECT_EQ(Resources::LoadJsonDocument("scenes/Missing"), nullptr);
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
}

TEST_F(ResourcesTest, AJsonDocumentTheFlatReaderLeavesToTheParserReadsAsTheParserHasIt) {
    struct Case {
        const char* text;
        bool flat;
        const char* error;  // a part of it; null when read
    };
    // A null flat() means that the general parser had to take over: for an escape, a repeated key
    // or a byte order mark. The number must be 2 by either way, and of two "scale" members the
    // last one counts.
    const Case cases[] = {
        {R"({"scale": 2})", true, nullptr},
        {R"({"scale": 2, "name": "\u0041"})", false, nullptr},
        {R"({"scale": 1, "scale": 2})", false, nullptr},
        {"\xEF\xBB\xBF{\"scale\": 2}", false, nullptr},
        {R"({"scale": )", false, "parse error"},
        {"", false, "parse error"},
    };
    for (const Case& c : cases) {
        const auto doc = JsonDocument::Read(c.text);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->flat() != nullptr, c.flat) << c.text;
        if (c.error) {
            EXPECT_NE(doc->error().find(c.error), std::string::npos) << c.text << ": " << doc->error();
            // A failed read still gives a document, one with an error text and no parsed tree.
            // Asking it for a number gives nothing instead of failing.
            EXPECT_EQ(doc->general(), nullptr);
            EXPECT_FALSE(doc->TopLevelNumber("scale"));
        } else {
            EXPECT_TRUE(doc->error().empty()) << c.text << ": " << doc->error();
            EXPECT_EQ(doc->TopLevelNumber("scale"), 2.0f) << c.text;
        }
    }
    // The string "2" is not converted to a number, and a document that is an array has no
    // top-level members to find.
    EXPECT_FALSE(JsonDocument::Read(R"({"scale": "2"})")->TopLevelNumber("scale"));
    EXPECT_FALSE(JsonDocument::Read("[2]")->TopLevelNumber("scale"));
}

TEST_F(ResourcesTest, ATopLevelMemberComesBackAsTheGeneralParserReadsItByEitherReading) {
    // The first text mixes the JSON value types, with an escape inside a string and
    // 18446744073709551615, the largest unsigned 64-bit number, which a signed integer could not
    // hold.
    const char* texts[] = {
        R"({"t": {"a": [1, -2, 0.5, 1e3, true, false, null, "x\ny"], "b": {}, "c": 18446744073709551615}})",
        R"({"t": {"a": [1, -2, 0.5], "\u0041": "y"}})",  // left to the general parser
    };
    for (const char* text : texts) {
        const auto doc = JsonDocument::Read(text);
        ASSERT_TRUE(doc && doc->error().empty()) << text;
        EXPECT_EQ(doc->TopLevelJson("t"), nlohmann::json::parse(text)["t"]) << text;
        EXPECT_TRUE(doc->TopLevelJson("missing").is_null()) << text;
    }
    EXPECT_TRUE(JsonDocument::Read("[2]")->TopLevelJson("t").is_null());
    EXPECT_TRUE(JsonDocument::Read("{")->TopLevelJson("t").is_null());
}

TEST_F(ResourcesTest, ABrokenJsonAssetGivesNullWithAnErrorAndNoCrash) {
    Put("Levels/Broken.json", "{ \"rows\": [1, 2, ");
    auto a = Resources::Load<TextAsset>("Levels/Broken");
    ASSERT_TRUE(a);
    // The asset loads because its text can be read; only the parsed view is a JSON null, which
    // callers have to expect.
    EXPECT_TRUE(a->Json().is_null());
    EXPECT_TRUE(logs().Contains(LogType::Error, "Levels/Broken")) << logs().Dump();
}

TEST_F(ResourcesTest, JsonNestedTooDeeplyIsRefusedWithoutACrash) {
    // nested(3) gives [[[]]].
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    // 50 levels, a string of brackets behind an escaped quote, then `deeper` levels more beside it.
    auto withString = [&nested](int deeper) {
        // withString(50) is 50 + 50 = 100 levels deep. The string opens with an escaped quote and
        // ends in an escaped backslash: a counter that took the first for the string's end would
        // subtract the 60 brackets, and one that took the closing quote for an escaped one would
        // miss the levels after it.
        return std::string(50, '[') + R"("\")" + std::string(60, ']') + R"(\\",)" + nested(deeper) +
               std::string(50, ']');
    };
    struct Case {
        std::string what, text;
        bool read;
    };
    const Case cases[] = {
        {"100 levels", nested(100), true},
        {"101 levels", nested(101), false},
        {"20000 levels", nested(20000), false},
        {"100 levels beside brackets in strings", withString(50), true},
        {"101 levels beside brackets in strings", withString(51), false},
    };
    for (const Case& c : cases) {
        // All rows use one path, so the asset cached for the row before would otherwise be served
        // again.
        Resources::ClearCache();
        Put("Levels/Deep.json", c.text);
        logs().Clear();
        auto a = Resources::Load<TextAsset>("Levels/Deep");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Json().is_array(), c.read) << c.what;
        EXPECT_EQ(logs().Contains(LogType::Error, "nested deeper than 100"), !c.read) << c.what << logs().Dump();
    }
    std::string error;
    // Clips are held to a depth limit as well, reported through the error argument.
    EXPECT_EQ(ClipAsset::Parse("{\"layers\": " + nested(20000) + "}", "Clips/Deep", error), nullptr);
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST_F(ResourcesTest, LoadAllFindsEveryAssetUnderAFolderInOrder) {
    Put("Levels/Toads/b.json", "2");
    Put("Levels/Toads/a.json", "1");
    Put("Levels/Toads/deeper/c.json", "3");
    Put("Levels/Toads/notes.md", "skip me");
    Put("Levels/Other/x.json", "9");
    auto all = Resources::LoadAll<TextAsset>("Levels/Toads", {".json"});
    // Sorted by path although b was written before a. The subfolder is searched too, while
    // notes.md and the sibling folder Other stay out.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->path, "Levels/Toads/a");
    EXPECT_EQ(all[1]->path, "Levels/Toads/b");
    EXPECT_EQ(all[2]->path, "Levels/Toads/deeper/c");
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Levels/Nothing", {".json"}).empty());
}

TEST_F(ResourcesTest, UnloadingUnusedAssetsIsAnAsyncOperationThatKeepsHeldOnes) {
    Put("A.json", "1");
    Put("B.json", "2");
    auto held = Resources::Load<TextAsset>("A");
    static_cast<void>(Resources::Load<TextAsset>("B"));  // nobody keeps it
    ASSERT_EQ(Resources::CachedCount(), 2);

    auto op = Resources::UnloadUnusedAssets();
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Resources::CachedCount(), 2);  // nothing happens before the end of the frame
    // The unload is done within this frame. A survives because `held` still points to it; B has no
    // holder besides the cache and goes, which takes the count from 2 to 1.
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Resources::CachedCount(), 1);
    EXPECT_EQ(Resources::Load<TextAsset>("A"), held);

    // A changed file is read anew once its asset was freed.
    Put("B.json", "3");
    EXPECT_EQ(Resources::Load<TextAsset>("B")->text, "3");
}

TEST_F(ResourcesTest, UnloadAssetDropsItFromTheCacheOnly) {
    Put("A.json", "1");
    auto a = Resources::Load<TextAsset>("A");
    Resources::UnloadAsset(a);
    EXPECT_EQ(a->text, "1");  // the holder keeps it
    // `a` is still alive, so a newly loaded asset must have another address.
    EXPECT_NE(Resources::Load<TextAsset>("A"), a);
    // Null is accepted.
    Resources::UnloadAsset(nullptr);
    Resources::CollectGarbage();
}

}  // namespace
