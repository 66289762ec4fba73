#pragma once
// The settings store on disk: one SQLite file in the data folder, in WAL mode.
//
// Every value lives in memory; writes collect there and reach the file on
// Flush, in one transaction that is fully synced before Flush returns. So a
// flushed value survives a killed process or a lost power supply, and an
// unflushed one is committed by the flush at a normal exit (FlushStoreAtExit,
// the destructor).
//
// A store file that cannot be opened or is not a usable database is never
// deleted: it is renamed aside with a timestamp, the log says so, and a fresh
// store takes its place.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/store/KeyValueStore.h"

struct sqlite3;

namespace wbn::platform {

void FlushStoreAtExit();

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens the store file, making it (and its folder) when missing. None when no
    // usable file can be had even after moving a broken one aside (the log says why).
    static std::shared_ptr<SqliteKeyValueStore> Open(const std::string& path);
    ~SqliteKeyValueStore() override;

    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Commits every write so far and syncs it to the disk. A failed commit keeps
    // the writes pending (they are tried again by the next flush) and logs why.
    void Flush() override;
    std::string CopyAside(const std::string& label) override;

    const std::string& path() const { return path_; }
    // Writes not yet committed to the file.
    bool HasPendingWrites() const { return deleteAll_ || !dirty_.empty(); }
    // Where a broken store file was moved to when this store was opened; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }

    // The file name of the game's store in the data folder.
    static constexpr const char* kFileName = "settings.db";

private:
    friend void FlushStoreAtExit();
    enum class Kind { Text = 0, Float = 1, Int = 2 };
    struct Value {
        Kind kind = Kind::Text;
        std::string text;
        double number = 0;
        long long integer = 0;
    };

    SqliteKeyValueStore() = default;
    bool Commit(bool quiet);
    void Touch(const std::string& key) { dirty_.insert(key); }

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string movedAside_;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys written or deleted since the last commit
    bool deleteAll_ = false;       // DeleteAll since the last commit
};

// Called by the app at start: opens the store in the data folder and makes it the
// current store (an in-memory store, with an error in the log, when no file can be
// had). Also arranges for FlushStoreAtExit at a normal exit.
std::shared_ptr<KeyValueStore> InstallDataFolderStore();
// Called by the app on its way out: flushes the current store.
void FlushStoreAtExit();

}  // namespace wbn::platform
