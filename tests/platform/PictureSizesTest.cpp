// The index of picture sizes: the committed index against the pictures themselves, when the picture's
// own file is read instead, one index per assets folder, and what a broken index gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/PictureSizes.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;

// The index is remembered between calls, so it is forgotten before and after each test. Otherwise
// a test could see sizes read for an earlier one.
class PictureSizesTest : public wbn::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PictureSizes::Forget();
    }
    void TearDown() override {
        // The root is set back before the index is forgotten, so nothing read from a test's folder
        // is left for whatever runs next.
        Resources::SetRoot("");
        PictureSizes::Forget();
        EngineTest::TearDown();
    }
    // A failed ASSERT returns only from this helper. The test is marked as failed, but the caller
    // carries on with its next line.
    static void Put(const wbn::testing::TempDir& root, const std::string& rel, const std::string& text) {
        ASSERT_TRUE(Files::WriteAllTextAtomic(Files::Combine(root.path(), rel), text));
    }
    // A picture with just enough in it to state its size, through the width and height attributes.
    static std::string Svg(int w, int h) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"><rect/></svg>";
    }
};

// The game trusts the index without looking at the pictures: a picture drawn at another size than
// its own, or one taken to be there that is not, is a fault a player sees. The committed index must
// say what every picture says of itself.
TEST_F(PictureSizesTest, TheCommittedIndexGivesEveryPictureItsOwnSize) {
    Resources::SetRoot("");
    auto indexFile = Resources::FindFile(PictureSizes::kIndexPath, {""});
    ASSERT_TRUE(indexFile) << "no " << PictureSizes::kIndexPath << " under " << Resources::Root()
                           << ": run scripts/make-picture-sizes";
    auto indexText = Files::ReadAllText(*indexFile);
    ASSERT_TRUE(indexText);
    // Starting from -1 makes the check fail if Parse does not set the count at all, which a start
    // from 0 would hide.
    int skipped = -1;
    const auto entries = PictureSizes::Parse(*indexText, skipped);
    EXPECT_EQ(skipped, 0) << "the index has lines it cannot read: run scripts/make-picture-sizes";

    const auto pictures = Resources::ListFolder("art", {".svg"});
    // With no pictures found, the loop below would have nothing to compare and the test would pass
    // without checking anything.
    ASSERT_FALSE(pictures.empty());
    std::vector<std::string> wrong;
    for (const std::string& path : pictures) {
        auto file = Resources::FindFile(path, {".svg"});
        ASSERT_TRUE(file) << path;
        auto text = Files::ReadAllText(*file);
        ASSERT_TRUE(text) << path;
        Vector2 own, indexed;
        std::string indexedFile;
        const bool sized = wbn::platform::Sprite::ParseSvgSize(*text, own);
        const bool listed = PictureSizes::Find(path, indexed, indexedFile);
        // The two answers are compared before the sizes are. A picture that names no size and is
        // not listed is in order: both are false, and the later branches, which need it listed,
        // pass it by. One that is sized but not listed is missing from the index.
        if (sized != listed)
            wrong.push_back(path + (sized ? " (missing)" : " (listed, but names no size)"));
        else if (listed && !(indexed == own))
            wrong.push_back(path + " (another size)");
        else if (listed && indexedFile != *file)
            wrong.push_back(path + " (another file: " + indexedFile + ")");
    }
    // The loop above starts from the pictures, so it cannot see an entry whose picture has been
    // deleted. This one starts from the entries to catch those.
    for (const auto& e : entries)
        if (!Resources::FindFile(e.path, {".svg"})) wrong.push_back(e.path + " (no such picture)");
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " pictures are not as the index says, the first "
                               << (wrong.empty() ? "" : wrong.front()) << ": run scripts/make-picture-sizes";
}

TEST_F(PictureSizesTest, PicturesTheIndexLacksAreReadFromTheirFiles) {
    struct Case {
        const char* name;
        const char* index;  // nullptr writes no index at all
        Vector2 size;
    } cases[] = {
        // What the index says stands without the file being looked at, even where the file differs.
        {"listed", "art/p 10 20\n", {10, 20}},
        {"listed at a fractional size", "art/q 1 1\nart/p 10.5 0.25\n", {10.5f, 0.25f}},
        {"missing from it", "art/q 10 20\n", {30, 40}},
        {"a broken line", "art/p ten 20\n", {30, 40}},
        {"an empty index", "", {30, 40}},
        {"no index", nullptr, {30, 40}},
    };
    for (const Case& c : cases) {
        // Each case gets a folder of its own, so no index or picture carries over. Nothing is
        // forgotten between cases either: the change of root alone has to bring in the new index.
        wbn::testing::TempDir root;
        ASSERT_TRUE(Files::CreateDirectories(Files::Combine(root.path(), "art")));
        // The file always says 30 by 40, a size no index here gives for it, so the loaded size
        // shows which of the two was used. In the first case 10 by 20 must come back from the
        // index.
        Put(root, "art/p.svg", Svg(30, 40));
        if (c.index) Put(root, PictureSizes::kIndexPath, c.index);
        Resources::SetRoot(root.path());
        auto picture = Resources::Load<wbn::platform::Sprite>("art/p");
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->size, c.size) << c.name;
        // Wherever the size came from, the picture still has to point at the real file under the
        // current root.
        EXPECT_EQ(picture->file.str(), Files::Combine(root.path(), "art/p.svg")) << c.name;
        // This one is neither listed nor on disk, so loading it gives nothing.
        EXPECT_FALSE(Resources::Load<wbn::platform::Sprite>("art/none")) << c.name;
    }
    // The warning comes from the case with the word ten in place of a number. It has the only line
    // in the table that cannot be read, hence the count of 1.
    EXPECT_TRUE(logs().Contains(LogType::Warning, "1 lines it cannot read"));
}

TEST_F(PictureSizesTest, EachAssetsFolderIsSeenThroughItsOwnIndex) {
    wbn::testing::TempDir first, second;
    // Both folders hold the same picture under the same path and differ only in their index, so a
    // size of 1 by 2 or 3 by 4 tells which index was asked.
    for (auto* root : {&first, &second}) {
        ASSERT_TRUE(Files::CreateDirectories(Files::Combine(root->path(), "art")));
        Put(*root, "art/p.svg", Svg(30, 40));
    }
    Put(first, PictureSizes::kIndexPath, "art/p 1 2\n");
    Put(second, PictureSizes::kIndexPath, "art/p 3 4\n");
    Resources::SetRoot(first.path());
    auto a = Resources::Load<wbn::platform::Sprite>("art/p");
    Resources::SetRoot(second.path());
    // The path was already loaded under the first root. A picture or index remembered by path
    // alone would give 1 by 2 here again.
    auto b = Resources::Load<wbn::platform::Sprite>("art/p");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size, (Vector2{1, 2}));
    EXPECT_EQ(b->size, (Vector2{3, 4}));
}

TEST_F(PictureSizesTest, AnIndexTextIsReadLineByLine) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> paths;
        int skipped;
    } cases[] = {
        {"sorted on reading", "art/b 1 2\nart/a 4 5\n", {"art/a", "art/b"}, 0},
        {"Windows line ends, blank lines, no last line end", "art/a 1 2\r\n\n  \nart/b 1 2", {"art/a", "art/b"}, 0},
        {"too few numbers", "art/a 1\nart/b 1 2\n", {"art/b"}, 1},
        {"one too many", "art/a 1 2 3\n", {}, 1},
        {"a size that is no size", "art/a 0 2\nart/b 1 -2\n", {}, 2},
        {"words for numbers", "art/a one 2\nart/b 1 2x\n", {}, 2},
        {"a path out of the assets folder", "art/../../secret 1 2\n/etc/picture 1 2\n", {}, 2},
    };
    // A bad line is counted and left out without harming its neighbours: of "art/a 1" and "art/b 1
    // 2", only art/b is kept and the count is 1. Blank lines, even those holding spaces, are not
    // counted. A width of 0 or a height of -2 makes a line bad, as does a path leading out of the
    // folder.
    for (const Case& c : cases) {
        int skipped = -1;
        std::vector<std::string> paths;
        for (const auto& e : PictureSizes::Parse(c.text, skipped)) paths.push_back(e.path);
        EXPECT_EQ(paths, c.paths) << c.name;
        EXPECT_EQ(skipped, c.skipped) << c.name;
    }
    int skipped = -1;
    // A repeated path leaves one entry, not two, so a lookup cannot depend on which of them it
    // meets first.
    const auto twice = PictureSizes::Parse("art/a 1 2\nart/a 7 8\n", skipped);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].size, (Vector2{7, 8})) << "of two lines for one picture the later one stands";
}

}  // namespace
