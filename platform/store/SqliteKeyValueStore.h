#pragma once
// The settings store on disk: one SQLite file in the data folder, in WAL mode.
//
// Every value lives in memory; writes collect there and reach the file on
// Flush, in one transaction that is fully synced (and checkpointed into the
// main file) before Flush returns. So a flushed value survives a killed
// process or a lost power supply, and an unflushed one is committed by the
// flush at a normal exit (FlushStoreAtExit, the destructor).
//
// A store file is never deleted. One that is damaged (not a database, a page
// or index that does not check out at open, or corruption met by any later
// commit) is kept aside under a time-stamped name, the log says so, and a
// fresh file is written in its place from the values in memory, which hold
// every value that could be read: past a page that fails, the table is read on
// beyond it and from its end, and key by key through its index and the keys
// that values already read name (KeysNamedBy). rescue() then says whether every
// value was read. A file that merely cannot be opened (no permission, say) is
// left exactly as it is; one that can be read but not written (a full disk) is
// read without writing anything. A file that cannot be written makes Flush
// answer false, with health() saying why, until a flush gets through.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wbn::platform {

void FlushStoreAtExit();

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens the store file, making it (and its folder) when missing. None when the file
    // cannot be opened or read, or no usable file can be had even after keeping a damaged
    // one aside (the log says why).
    static std::shared_ptr<SqliteKeyValueStore> Open(const std::string& path);
    ~SqliteKeyValueStore() override;

    // Given the text stored under a key ("" when none was read), the further keys that a
    // rescue should look up one by one: the saved games that the player list names. The
    // game installs it before the store is opened; none by default.
    using KeysNamedBy =
        std::function<std::vector<std::string>(const std::function<std::string(const std::string& key)>& textOf)>;
    static void SetKeysNamedBy(KeysNamedBy source);

    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    bool HasKey(const std::string& key) const override;
    std::string GetStoredText(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Commits every write so far and syncs it to the disk. A failed commit keeps
    // the writes pending (they are tried again by the next flush), logs why (once
    // per cause, until a commit gets through) and answers false.
    bool Flush() override;
    std::string CopyAside(const std::string& label) override;

    const std::string& path() const { return path_; }
    // Writes not yet committed to the file.
    bool HasPendingWrites() const { return deleteAll_ || !dirty_.empty(); }
    // Where the latest damaged store file was kept aside; empty when none was.
    const std::string& movedAsidePath() const { return movedAside_; }

    // The file name of the game's store in the data folder.
    static constexpr const char* kFileName = "settings.db";

private:
    friend void FlushStoreAtExit();
    enum class Kind { Text = 0, Float = 1, Int = 2 };
    struct Value {
        Kind kind = Kind::Text;
        std::string text;      // a text's bytes; for a number stored as text, those bytes
        bool numberAsText = false;
        double number = 0;
        long long integer = 0;
    };
    using Values = std::map<std::string, Value>;
    enum class Verdict { Good, Damaged, CannotOpen };
    // What a read of a damaged file could not account for.
    struct ReadReport {
        bool complete = true;           // every row of the file was read
        std::vector<std::string> lost;  // keys known to be there whose rows could not be read
        int failure = 0;                // the SQLite error that kept the file from being read at all
    };
    struct Reader;

    SqliteKeyValueStore() = default;
    [[nodiscard]] static Verdict ReadAll(sqlite3* db, Values& values, ReadReport& report, std::string& message);
    // The same without writing anything, for a file that cannot be written (a full disk leaves
    // no room for SQLite's shared-memory index).
    [[nodiscard]] static Verdict ReadWithoutWriting(const std::string& path, Values& values, ReadReport& report,
                                                    std::string& message);
    // After the file could not be read for `why`: its values read without writing, the store
    // then kept in memory until the file can be written again. False when that fails too.
    bool OpenForReading(const std::string& why, int failure);
    static int Put(const std::string& key, const Value& v, sqlite3_stmt* put);
    bool Commit(bool quiet);
    int WritePending(std::string& message);
    void AfterCommit(bool quiet);
    // `read`: what the open could not read of the damaged file (none: memory holds it all).
    bool Rebuild(bool quiet, const std::string& why, const ReadReport* read = nullptr);
    bool WriteFresh(const std::string& file, std::string& message) const;
    bool Reconnect(std::string& message);
    void Touch(const std::string& key) { dirty_.insert(key); }

    sqlite3* db_ = nullptr;  // none once a rebuild could not reopen the file
    std::string path_;
    std::string movedAside_;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys written or deleted since the last commit
    bool deleteAll_ = false;       // DeleteAll since the last commit
    std::string writeTrouble_;     // why the latest commits failed, once logged; empty after one succeeds
};

// Called by the app at start: takes the data folder's lock, opens the store in it and
// makes it the current store. An in-memory store takes its place, with an error in the
// log and its health saying why, when another game holds the folder, the folder cannot be
// locked at all (this game could be a second one), or no file can be had. Also arranges
// for FlushStoreAtExit at a normal exit.
std::shared_ptr<KeyValueStore> InstallDataFolderStore();
// Called by the app on its way out: flushes the current store.
void FlushStoreAtExit();

}  // namespace wbn::platform
