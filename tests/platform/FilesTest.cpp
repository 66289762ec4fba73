// The data folder and whole-file text access.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/Files.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;
using wbn::testing::ScopedEnv;
using wbn::testing::LogCapture;
using wbn::testing::TempDir;
namespace fs = std::filesystem;


// Checks where the data folder resolves and how folders and whole texts are made, written and read
// back, against real files in a temporary folder. The folder cases come from a table of
// environment variables, and they first clear the path given to SetDataPath, since that path is
// shared by the whole process and wins over the environment. The writing cases compare the text
// read back, and some also count what lies in the folder, so that a leftover temporary file shows.
// The last case forks a writer and kills it while it replaces one text with another.
struct DataPathCase {
    const char* name;
    // std::nullopt means the variable is absent, "" that it is there but empty. The table keeps
    // the two apart because both must fall through to the next source.
    std::optional<std::string> dataDir, xdg, home;
    std::string expected;
};

class DataPathResolution : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(DataPathResolution, FollowsTheEnvironment) {
    const auto& c = GetParam();
    Files::SetDataPath("");
    // All three are set or removed for each case, so that the environment the tests are started
    // from cannot decide a result.
    ScopedEnv a("WBN_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
    EXPECT_EQ(Files::DataPath(), c.expected);
}

// The override is used exactly as given, while the other two are extended: "/x" becomes
// "/x/wumbelins" and "/h" becomes "/h/.local/share/wumbelins".
INSTANTIATE_TEST_SUITE_P(
    Cases, DataPathResolution,
    ::testing::Values(DataPathCase{"Override", "/d/wbn", "/x", "/h", "/d/wbn"},
                      DataPathCase{"Xdg", std::nullopt, "/x", "/h", "/x/wumbelins"},
                      DataPathCase{"EmptyOverrideIsIgnored", "", "/x", "/h", "/x/wumbelins"},
                      DataPathCase{"Home", std::nullopt, std::nullopt, "/h", "/h/.local/share/wumbelins"},
                      DataPathCase{"EmptyXdgIsIgnored", std::nullopt, "", "/h", "/h/.local/share/wumbelins"}),
    wbn::testing::CaseName());

TEST(DataPathOverride, WinsOverTheEnvironmentUntilCleared) {
    ScopedEnv a("WBN_DATA_DIR", "/from/env");
    Files::SetDataPath("/from/test");
    EXPECT_EQ(Files::DataPath(), "/from/test");
    Files::SetDataPath("");
    EXPECT_EQ(Files::DataPath(), "/from/env");
}

TEST(Folders, AreMadeWithTheirParentsAndTested) {
    TempDir dir;
    // Three folders are missing at once here, "grids", "v2" and "more", so a call that makes just
    // the last one would fail.
    const std::string deep = Files::Combine(Files::Combine(dir.path(), "grids"), "v2/more");
    EXPECT_FALSE(Files::DirectoryExists(deep));
    EXPECT_TRUE(Files::CreateDirectories(deep));
    EXPECT_TRUE(Files::DirectoryExists(deep));
    EXPECT_TRUE(Files::CreateDirectories(deep));  // already there
    EXPECT_FALSE(Files::FileExists(deep));
    // A file in the way of a folder: reported, not replaced.
    ASSERT_TRUE(Files::WriteAllTextAtomic(Files::Combine(dir.path(), "plain"), "x"));
    EXPECT_FALSE(Files::CreateDirectories(Files::Combine(dir.path(), "plain/sub")));
    EXPECT_EQ(Files::ReadAllText(Files::Combine(dir.path(), "plain")), "x");
}

TEST(WholeFileText, AShorterTextReplacesALongerOneExactly) {
    TempDir dir;
    const std::string path = Files::Combine(dir.path(), "grids/grids.json");  // folder made on the way
    // 10000 characters are followed by 5: a write that did not cut the old text would leave 9995
    // of them behind "short".
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, std::string(10000, 'L')));
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "short"));
    EXPECT_EQ(Files::ReadAllText(path), "short");
    // An empty text still makes a file that is there, so it reads as "" and not as none, which is
    // the answer for a missing file.
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, ""));
    EXPECT_EQ(Files::ReadAllText(path), "");
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path() + "/grids")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// Whole texts past any one read's size, heads of them, and a file that says it is empty while it
// has text (as the kernel's own files do) all read exactly.
TEST(WholeFileText, ReadsWholeTextsAndHeadsExactly) {
    TempDir dir;
    std::string big;
    // Neighbouring characters differ and the pattern repeats every 26, so a block lost or read
    // twice at a round size shifts the letters after it.
    for (int i = 0; i < 9000; ++i) big += static_cast<char>('a' + i % 26);
    const std::string path = Files::Combine(dir.path(), "big.txt");
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, big));
    struct Case {
        size_t limit;
        size_t expected;
    } cases[] = {{0, 0}, {1, 1}, {2048, 2048}, {8999, 8999}, {9000, 9000}, {50000, 9000}};
    // The limit caps the answer without having to be reached: 50000 gives the 9000 characters
    // there are, and 0 gives an empty text rather than none.
    for (const Case& c : cases) {
        auto head = Files::ReadHead(path, c.limit);
        ASSERT_TRUE(head.has_value()) << c.limit;
        EXPECT_EQ(*head, big.substr(0, c.expected)) << c.limit;
    }
    EXPECT_EQ(Files::ReadAllText(path), big);
    EXPECT_FALSE(Files::ReadHead(Files::Combine(dir.path(), "nothing.txt"), 10).has_value());
    auto status = Files::ReadAllText("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Name:"), std::string::npos) << *status;
}

TEST(Files, OnlyARegularFileOrALinkToOneExists) {
    TempDir dir;
    const std::string file = Files::Combine(dir.path(), "plain.txt");
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "x"));
    ASSERT_TRUE(Files::CreateDirectories(Files::Combine(dir.path(), "folder")));
    fs::create_symlink(file, Files::Combine(dir.path(), "to-file"));
    // The link's target is never made. A link can be created without one, and following it must
    // then answer that no file exists.
    fs::create_symlink(Files::Combine(dir.path(), "gone.txt"), Files::Combine(dir.path(), "dangling"));
    struct Case {
        const char* name;
        bool exists;
    } cases[] = {{"plain.txt", true}, {"to-file", true}, {"folder", false}, {"dangling", false},
                 {"missing.txt", false}, {"plain.txt/below", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Files::FileExists(Files::Combine(dir.path(), c.name)), c.exists) << c.name;
}

TEST(WholeFileText, AMissingFileReadsAsNone) {
    TempDir dir;
    EXPECT_FALSE(Files::ReadAllText(Files::Combine(dir.path(), "nothing.txt")).has_value());
}

TEST(WholeFileText, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    // The target is a folder: the rename over it fails after the temporary file was written.
    const std::string target = Files::Combine(dir.path(), "taken");
    fs::create_directories(target + "/inside");
    LogCapture logs;
    EXPECT_FALSE(Files::WriteAllTextAtomic(target, "new text"));
    EXPECT_TRUE(Files::DirectoryExists(target + "/inside"));
    EXPECT_TRUE(logs.Contains(LogType::Error, target)) << logs.Dump();
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    // The one entry is the folder "taken" itself. The iterator does not descend, so "inside" is
    // not counted and a second entry would be the temporary file.
    EXPECT_EQ(entries, 1);
}

TEST(WholeFileText, AWriterKilledMidWayLeavesTheOldOrTheNewTextNeverAPart) {
    TempDir dir;
    const std::string path = Files::Combine(dir.path(), "save.txt");
    // The two texts differ in letter and in length (3 MiB and 5 MiB), so a cut or mixed file
    // equals neither. Their size makes each write long enough to be interrupted.
    const std::string a(3 << 20, 'a');
    const std::string b(5 << 20, 'b');
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, a));

    // The pipe has to exist before the fork, so that both processes hold its ends.
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(progress[0]);
        for (int i = 0;; ++i) {
            // The first round writes b over the a already on disk, then they alternate, so each
            // write really changes the file.
            Files::WriteAllTextAtomic(path, i % 2 ? a : b);
            char c = 'w';
            // The child leaves by _exit, which skips destructors: the temporary folder belongs to
            // the parent.
            if (write(progress[1], &c, 1) != 1) _exit(1);
        }
    }
    // With its own write end still open, the parent's read would wait forever if the child died.
    // Closed, the read ends and the assertion fails.
    close(progress[1]);
    // Let it finish a few writes, then kill it wherever it is.
    char c;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(read(progress[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    // Once the child is reaped it can no longer touch the file, so what is read next is final.
    waitpid(pid, &status, 0);
    close(progress[0]);

    auto text = Files::ReadAllText(path);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(*text == a || *text == b) << "a partial file of " << text->size() << " bytes";
}

}  // namespace
