#pragma once
// What the store file tests share: a store file in a folder of its own, and the
// names beside it that are none of the store's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "support/TestSupport.h"

namespace wbn::testing {

// Names in the folder other than the store file and the lock.
inline std::vector<std::string> OtherFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name != "settings.db" && name != "settings.db-wal" && name != "settings.db-shm" && name != "wumbelins.lock")
            out.push_back(name);
    }
    return out;
}

class StoreDamage : public ::testing::Test {
protected:
    std::string Path() const { return dir.path() + "/settings.db"; }
    // A store file holding `values`, flushed and closed.
    void MakeStore(const std::map<std::string, std::string>& values) {
        auto s = platform::SqliteKeyValueStore::Open(Path());
        ASSERT_TRUE(s);
        for (auto& [k, v] : values) s->SetString(k, v);
        ASSERT_TRUE(s->Flush());
    }
    void ExpectValues(platform::KeyValueStore& s, const std::map<std::string, std::string>& values) {
        for (auto& [k, v] : values) EXPECT_EQ(s.GetString(k, "(missing)"), v) << k;
    }
    TempDir dir;
};

}  // namespace wbn::testing
