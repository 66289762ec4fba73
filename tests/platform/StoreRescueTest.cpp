// The rescue of a damaged store file: what comes back when each leaf page of a
// store of 40 players is damaged in turn (or several at once), and what the
// store says it could not read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "support/TestSupport.h"
#include "tests/platform/FileBytes.h"
#include "tests/platform/StorePages.h"

namespace {

using namespace wbn::platform;
using wbn::testing::LeafPage;
using wbn::testing::LogCapture;
using wbn::testing::ReadBytes;
using wbn::testing::TempDir;
using wbn::testing::WriteBytes;
namespace fs = std::filesystem;

// The loops below number the players 0 to 39. The number also sets how far the table spreads: the
// tests need more than 8 leaves, so a much smaller store would fail their first assertions.
constexpr int kPlayers = 40;
constexpr const char* kList = "usernames";

std::string PlayerKey(int i) { return "user_" + std::to_string(i); }

// Text of `size` characters, as a saved game's Base64 text is.
std::string SavedGame(std::mt19937& rng, size_t size) {
    // There are 26 + 26 + 10 + 2 = 64 characters here, so a remainder of 64 reaches each one and
    // never the closing null of the literal.
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s(size, 'A');
    for (auto& c : s) c = kAlphabet[rng() % 64];
    return s;
}

// MakePlayedStore must run first: it leaves the undamaged file in `bytes`, the expected values in
// `texts` and the row ids in `keyOfRow`. Leaves and KeysOn then turn pages into the keys a case
// should lose, OpenDamaged opens a damaged copy, and ExpectAllBut compares that store with
// `texts`.
class StoreRescue : public ::testing::Test {
protected:
    // The function that names the keys is static, so it would outlive the test that set it and
    // change what later tests see.
    void TearDown() override { SqliteKeyValueStore::SetKeysNamedBy(nullptr); }

    // A store of 40 players as a game leaves it after a while of play: each player added in
    // turn (the list rewritten each time), saved games of 2 to 40 KB saved again and again,
    // and the version stamp written at every start, each write a new last row of the table.
    void MakePlayedStore() {
        std::mt19937 rng(103);
        auto s = SqliteKeyValueStore::Open(master);
        // ASSERT macros return from the function they stand in, which is why this helper returns
        // void.
        ASSERT_TRUE(s);
        std::string list;
        for (int i = 0; i < kPlayers; ++i) {
            if (i % 8 == 0) s->SetFloat("saveVersion", 0.4938f);  // a start
            // The comma goes before each name but the first, giving "user_0,user_1". The player
            // list test splits the text at these commas.
            list += (i ? "," : "") + PlayerKey(i);
            s->SetString(kList, list);
            s->SetString(PlayerKey(i), SavedGame(rng, 2000 + rng() % 38000));
            ASSERT_TRUE(s->Flush());
        }
        // These saves pick players at random, so rows end up out of player order and one leaf can
        // hold players with distant numbers. A player may be picked several times or not at all.
        for (int save = 0; save < 60; ++save) {
            if (save % 10 == 0) s->SetFloat("saveVersion", 0.4938f);
            s->SetString(PlayerKey(static_cast<int>(rng() % kPlayers)), SavedGame(rng, 2000 + rng() % 38000));
            ASSERT_TRUE(s->Flush());
        }
        // The texts are read back because the saves above replaced some of them. "saveVersion" is
        // a float and stays out of the map, so the table holds texts.size() + 1 keys: 40 players,
        // the list and the stamp make 42.
        for (int i = 0; i < kPlayers; ++i) texts[PlayerKey(i)] = s->GetString(PlayerKey(i));
        texts[kList] = list;
        // The store has to be closed before its file is copied: the copy takes the main file
        // alone, and rows still in a log beside it would be missing.
        s.reset();
        bytes = ReadBytes(master);
        ReadRowKeys();
    }

    void ReadRowKeys() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(master.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // NOT INDEXED makes SQLite read the table itself; it could otherwise answer from an index
        // that holds both columns.
        sqlite3_prepare_v2(db, "SELECT rowid, key FROM prefs NOT INDEXED", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            keyOfRow[sqlite3_column_int64(st, 0)] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    std::vector<LeafPage> Leaves(const std::string& tree) const {
        return wbn::testing::LeavesOf(bytes, wbn::testing::RootPageOf(master, tree));
    }

    // The keys whose rows sit on the pages.
    std::set<std::string> KeysOn(const std::vector<LeafPage>& pages) const {
        // A row id that is not in the map makes at() throw, so a misread page ends the test
        // instead of shrinking the set of lost keys.
        std::set<std::string> keys;
        for (const auto& page : pages)
            for (auto rowid : page.rowids) keys.insert(keyOfRow.at(rowid));
        return keys;
    }

    // The store file with these pages zeroed, opened in a folder of its own.
    std::shared_ptr<SqliteKeyValueStore> OpenDamaged(const std::vector<LeafPage>& pages) {
        // Each case starts again from the undamaged bytes, so damage does not add up from one case
        // to the next.
        std::string damaged = bytes;
        for (const auto& page : pages) damaged = wbn::testing::WithPageZeroed(damaged, page.number);
        const std::string folder = dir.path() + "/case-" + std::to_string(++cases);
        fs::create_directories(folder);
        WriteBytes(folder + "/settings.db", damaged);
        return SqliteKeyValueStore::Open(folder + "/settings.db");
    }

    // Every value comes back but those of `lost`, as it was.
    void ExpectAllBut(KeyValueStore& s, const std::set<std::string>& lost) {
        // A lost key must be absent, not present with an empty or partial text. The fallback has
        // parentheses, which no saved text contains, so a missing key cannot pass for a value.
        for (const auto& [key, text] : texts) {
            if (lost.count(key)) {
                EXPECT_FALSE(s.HasKey(key)) << key << " sat on a damaged page";
            } else {
                EXPECT_EQ(s.GetString(key, "(missing)"), text) << key;
            }
        }
        if (!lost.count("saveVersion")) {
            EXPECT_EQ(s.GetFloat("saveVersion"), 0.4938f);
        }
    }

    static int SavedGamesIn(const KeyValueStore& s) {
        int n = 0;
        for (int i = 0; i < kPlayers; ++i) n += s.HasKey(PlayerKey(i)) ? 1 : 0;
        return n;
    }

    TempDir dir;
    // The initializer calls dir.path(), so `dir` has to stay declared above this member.
    const std::string master = dir.path() + "/master.db";
    std::string bytes;
    std::map<std::string, std::string> texts;
    std::map<std::int64_t, std::string> keyOfRow;
    int cases = 0;
};

TEST_F(StoreRescue, EachDamagedLeafPageCostsOnlyTheValuesWhoseRowsSitOnIt) {
    MakePlayedStore();
    const auto table = Leaves("prefs");
    const auto index = Leaves("sqlite_autoindex_prefs_1");
    ASSERT_GT(table.size(), 8u) << "the store spreads over many leaves";
    ASSERT_FALSE(index.empty());
    // 41 texts and the stamp make 42 keys. A smaller set would mean that the page reader missed
    // rows, and the losses expected below would be wrong.
    ASSERT_EQ(KeysOn(table).size(), texts.size() + 1) << "every row sits on a leaf";

    for (const auto& page : table) {
        SCOPED_TRACE("table leaf page " + std::to_string(page.number));
        const std::set<std::string> lost = KeysOn({page});
        LogCapture logs;
        auto s = OpenDamaged({page});
        ASSERT_TRUE(s) << logs.Dump();
        ExpectAllBut(*s, lost);
        // A leaf may also hold the player list or the stamp, so only the "user_" keys are counted
        // against the 40 players.
        const int playersLost = static_cast<int>(std::count_if(lost.begin(), lost.end(), [](const std::string& k) {
            return k.starts_with("user_");
        }));
        EXPECT_EQ(SavedGamesIn(*s), kPlayers - playersLost);
        EXPECT_TRUE(s->rescue().rescued);
        EXPECT_FALSE(s->rescue().complete);
        // With 42 keys in the table, a leaf that holds 3 of them must leave 39 kept.
        EXPECT_EQ(s->rescue().kept, texts.size() + 1 - lost.size());
        // The set is in text order, so the first name is "user_10" rather than "user_2" when both
        // are lost, and the log must list that name first. Reading lost.begin() needs at least one
        // key on the leaf.
        EXPECT_TRUE(logs.Contains(LogType::Error, "started with the " + std::to_string(s->rescue().kept) +
                                                      " values that could be read; the values of \"" + *lost.begin()))
            << logs.Dump();
        EXPECT_TRUE(s->health().kept());
    }
    // An index leaf holds no values of its own, so nothing may be lost, yet the store must still
    // report that a rescue took place.
    for (const auto& page : index) {
        SCOPED_TRACE("index leaf page " + std::to_string(page.number));
        auto s = OpenDamaged({page});
        ASSERT_TRUE(s);
        ExpectAllBut(*s, {});
        EXPECT_TRUE(s->rescue().rescued);
        EXPECT_TRUE(s->rescue().complete) << "the table itself was read whole";
    }
}

TEST_F(StoreRescue, SeveralDamagedPagesCostOnlyTheirOwnRows) {
    MakePlayedStore();
    const auto table = Leaves("prefs");
    ASSERT_GT(table.size(), 8u);
    const auto index = Leaves("sqlite_autoindex_prefs_1");
    // More than 8 leaves keep the picks below apart and in range: with 9, they are 0 and 8, 3 and
    // 6, 4 and 5, and every third gives 1, 4 and 7.
    const size_t n = table.size();
    struct Case {
        const char* name;
        std::vector<LeafPage> pages;
    };
    std::vector<LeafPage> everyThird;
    for (size_t i = 1; i < n; i += 3) everyThird.push_back(table[i]);
    const Case cases[] = {
        {"the first and the last", {table[0], table[n - 1]}},
        {"two apart in the middle", {table[n / 3], table[2 * n / 3]}},
        {"two side by side", {table[n / 2], table[n / 2 + 1]}},
        {"every third", everyThird},
        {"a leaf and the index", {table[n / 2], index.front()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = OpenDamaged(c.pages);
        ASSERT_TRUE(s);
        ExpectAllBut(*s, KeysOn(c.pages));
        // Each case damages at least one table leaf, so none of these rescues can be complete.
        EXPECT_FALSE(s->rescue().complete);
    }
}

TEST_F(StoreRescue, ThePlayerListNamesTheSavedGamesThatCouldNotBeReadWhenTheIndexIsLostToo) {
    MakePlayedStore();
    // The game names the saved games of its player list; here the list is the keys themselves.
    SqliteKeyValueStore::SetKeysNamedBy([](const std::function<std::string(const std::string&)>& textOf) {
        std::vector<std::string> keys;
        // "user_0,user_1" gives two keys; an empty text gives none, because the first getline
        // already fails.
        std::stringstream list(textOf(kList));
        for (std::string key; std::getline(list, key, ',');) keys.push_back(key);
        return keys;
    });
    const auto table = Leaves("prefs");
    const auto index = Leaves("sqlite_autoindex_prefs_1");
    // A leaf that holds saved games but not the list itself.
    const LeafPage* page = nullptr;
    // The loop runs on, so the last fitting leaf is taken. The list must stay readable because the
    // names come from it, and a leaf with "saveVersion" is passed over because the list does not
    // name that key.
    for (const auto& leaf : table)
        if (!KeysOn({leaf}).empty() && !KeysOn({leaf}).count(kList) && !KeysOn({leaf}).count("saveVersion"))
            page = &leaf;
    ASSERT_NE(page, nullptr);
    // All index leaves are damaged along with the one table leaf, so the index cannot supply the
    // lost names.
    std::vector<LeafPage> pages(index.begin(), index.end());
    pages.push_back(*page);
    const std::set<std::string> lost = KeysOn({*page});

    LogCapture logs;
    auto s = OpenDamaged(pages);
    ASSERT_TRUE(s);
    ExpectAllBut(*s, lost);
    EXPECT_FALSE(s->rescue().complete);
    EXPECT_TRUE(logs.Contains(LogType::Error, "the values of \"" + *lost.begin() + "\"")) << logs.Dump();
}

}  // namespace
