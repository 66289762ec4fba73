/*
 * Serves settings from a map in memory and writes the changed keys to a SQLite file in one
 * transaction. Getters read only the map; setters change it and mark the key, and Flush or the end
 * of the game passes the marked keys to Commit. Commit forgets them only once they are written,
 * and turns to Rebuild when the file proves damaged. InstallDataFolderStore takes the folder's
 * lock before it opens the file, and otherwise installs a memory store whose health says that
 * nothing is kept.
 */
#include "platform/store/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/object/Log.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/Files.h"
#include "platform/store/SqliteStoreDetail.h"
#include "platform/store/StoreFileCare.h"
#include "platform/store/StoredNumber.h"

namespace wbn::platform {

using namespace sqlitestore;

// ---- Shared by opening, writing and mending ----

namespace sqlitestore {

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// `message` is written only on an error, so WritePending can test it for empty later. SQLite
// allocates `err`, which has to go back through sqlite3_free.
int Exec(sqlite3* db, const char* sql, std::string* message) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (err) {
        if (message) *message = err;
        sqlite3_free(err);
    } else if (rc != SQLITE_OK && message) {
        *message = sqlite3_errstr(rc);
    }
    return rc;
}

int Connect(const std::string& path, sqlite3** db, std::string& message) {
    *db = nullptr;
    // NOMUTEX leaves out the connection's own locking, so two threads must not use it at the same
    // time.
    int rc = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // A failed open can still hand back a handle; it carries the message and has to be closed as
    // well.
    if (rc != SQLITE_OK) {
        message = *db ? sqlite3_errmsg(*db) : sqlite3_errstr(rc);
        sqlite3_close_v2(*db);
        *db = nullptr;
        return rc;
    }
    sqlite3_extended_result_codes(*db, 1);
    // Waits up to two seconds for another connection's lock before a statement fails with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(*db, 2000);
    return SQLITE_OK;
}

// With WAL, FULL syncs the log at each commit, so a finished save survives a power cut. The first
// failing step stops the rest and supplies the message.
int Configure(sqlite3* db, std::string& message) {
    int rc = Exec(db, "PRAGMA journal_mode=WAL", &message);
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA synchronous=FULL", &message);
    if (rc == SQLITE_OK) rc = Exec(db, kSchema, &message);
    return rc;
}

// `quiet` is passed by the destructor and the exit flush; the text then goes straight to stderr
// instead of through Log.
void Report(bool quiet, const std::string& text) {
    if (quiet)
        std::fprintf(stderr, "[Error] %s\n", text.c_str());
    else
        Log::Error(text);
}

}  // namespace sqlitestore

// ---- Values ----

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (!db_) return;
    // The store can sit in a static slot, so this may run during static destruction; hence the
    // quiet commit.
    if (HasPendingWrites()) Commit(true);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// A fresh Value replaces the old one whole, so a key that changes kind keeps nothing of its former
// number.
void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.kind = Kind::Text;
    v.text = value;
    values_[key] = std::move(v);
    Touch(key);
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != Kind::Text) return fallback;
    return it->second.text;
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    Value v;
    v.kind = Kind::Float;
    v.number = value;
    values_[key] = std::move(v);
    Touch(key);
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != Kind::Float) return fallback;
    return static_cast<float>(it->second.number);
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    Value v;
    v.kind = Kind::Int;
    v.integer = value;
    values_[key] = std::move(v);
    Touch(key);
}

int SqliteKeyValueStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != Kind::Int) return fallback;
    return static_cast<int>(it->second.integer);
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// A value marked numberAsText is a number whose text is held in `text`. It is returned unchanged
// here and bound as text in Put, so reading and saving do not reformat it.
std::string SqliteKeyValueStore::GetStoredText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    const Value& v = it->second;
    if (v.kind == Kind::Text || v.numberAsText) return v.text;
    return v.kind == Kind::Float ? StoredNumber(v.number) : StoredNumber(v.integer);
}

// While DeleteAll is pending the table will be emptied anyway, so a key absent from memory needs
// no mark. Otherwise even an absent key is marked, and the next commit issues a DELETE for it.
void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) || !deleteAll_) Touch(key);
}

// Older marks are dropped because the whole table goes first; keys set afterwards are marked anew.
// Setting a, calling DeleteAll and setting b leaves only b in the file.
void SqliteKeyValueStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deleteAll_ = true;
}

std::string SqliteKeyValueStore::CopyAside(const std::string& label) {
    if (path_.empty()) return "";
    Flush();  // the file then holds every value
    std::string target = storefile::CopyAside(path_, label);
    if (target.empty()) Log::Error("The settings store " + path_ + " cannot be copied aside");
    return target;
}

// ---- Writing ----

bool SqliteKeyValueStore::Flush() {
    // A failed commit leaves its changes pending, so the next Flush tries again instead of
    // repeating the old health.
    if (HasPendingWrites()) return Commit(false);
    return health().kept();
}

// One prepared statement serves all keys, so it is reset and its bindings cleared before each use.
// Parameters 1, 2 and 3 are key, kind and value and must match the order in kPut.
int SqliteKeyValueStore::Put(const std::string& key, const Value& v, sqlite3_stmt* put) {
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put, 2, static_cast<int>(v.kind));
    if (v.kind == Kind::Text || v.numberAsText)
        sqlite3_bind_text(put, 3, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
    else if (v.kind == Kind::Float)
        sqlite3_bind_double(put, 3, v.number);
    else
        sqlite3_bind_int64(put, 3, v.integer);
    const int step = sqlite3_step(put);
    // A finished statement reports SQLITE_DONE; it is mapped to SQLITE_OK so that the loop in
    // WritePending has one success code to test.
    return step == SQLITE_DONE ? SQLITE_OK : step;
}

// Writes what changed since the last commit in one transaction; rolled back on failure.
int SqliteKeyValueStore::WritePending(std::string& message) {
    // IMMEDIATE takes the write lock now, so a competing writer shows up here, before anything has
    // changed and with nothing to roll back.
    int rc = Exec(db_, "BEGIN IMMEDIATE", &message);
    if (rc != SQLITE_OK) return rc;
    // Runs before the puts, or it would wipe the values set since DeleteAll.
    if (deleteAll_) rc = Exec(db_, "DELETE FROM prefs", &message);
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kPut, -1, &put, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr);
    // A mark does not say what happened to the key; values_ decides. A key still there is written
    // with its current value, and one that is gone has its row deleted, so set, delete, set ends
    // as a put of the last value.
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        auto v = values_.find(*it);
        if (v != values_.end()) {
            rc = Put(*it, v->second, put);
            continue;
        }
        sqlite3_reset(del);
        sqlite3_bind_text(del, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
        const int step = sqlite3_step(del);
        if (step != SQLITE_DONE) rc = step;
    }
    // Read before the rollback, which would replace the connection's last error.
    if (rc != SQLITE_OK && message.empty()) message = sqlite3_errmsg(db_);
    // Finalizing null does nothing, so a failed prepare needs no branch of its own.
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT", &message);
    // COMMIT can fail and leave the transaction open, so it is rolled back too. The null message
    // keeps the first cause.
    if (rc != SQLITE_OK) Exec(db_, "ROLLBACK", nullptr);
    return rc;
}

bool SqliteKeyValueStore::Commit(bool quiet) {
    std::string message;
    // A store whose file could not be opened again after a mend tries once more first.
    int rc = db_ || Reconnect(message) ? WritePending(message) : SQLITE_CANTOPEN;
    if (rc == SQLITE_OK) {
        // Forgotten only now that the transaction is committed; on failure the marks and the
        // pending DeleteAll stay for the next try.
        dirty_.clear();
        deleteAll_ = false;
        writeTrouble_.clear();
        SetHealth({});
        AfterCommit(quiet);
        return true;
    }
    // The values in memory hold everything the damaged file held, and more.
    if (IsDamage(rc) && Rebuild(quiet, message)) return true;
    // Once per cause, as the player is told: a full disk would otherwise fill the log at every save.
    if (message != writeTrouble_)
        Report(quiet, "Settings store: cannot write " + path_ + ": " + message + " (the changes are kept for the next try)");
    // Kept to compare with the next failure. A successful commit clears it, so the same cause is
    // logged again if it returns.
    writeTrouble_ = message;
    SetHealth({StoreHealth::State::NotKept, "the settings store " + path_ + " cannot be written: " + message});
    return false;
}

// Copies the commit from the WAL into the main file at once: the fewer commits live only in
// the WAL, the fewer a damaged WAL can take with it.
void SqliteKeyValueStore::AfterCommit(bool quiet) {
    // PASSIVE copies what it can without waiting for readers. Other failures are ignored, because
    // the commit is already durable in the WAL.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (IsDamage(rc)) Rebuild(quiet, sqlite3_errmsg(db_));
}

// ---- The app's store ----

namespace {

void FlushAtExitHandler() { FlushStoreAtExit(); }

// Static, so the lock outlives any one store and lasts until exit or until another folder's lock
// replaces it.
std::unique_ptr<DataFolderLock>& HeldLock() {
    static std::unique_ptr<DataFolderLock> lock;
    return lock;
}

std::shared_ptr<KeyValueStore> InMemory(StoreHealth::State state, const std::string& reason) {
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->SetHealth({state, reason});
    return store;
}

// The store of a folder whose lock this game holds.
std::shared_ptr<KeyValueStore> OpenInFolder(const std::string& folder) {
    const std::string path = Files::Combine(folder, SqliteKeyValueStore::kFileName);
    std::shared_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(path);
    if (store) return store;
    Log::Error("Settings store: using a store in memory; nothing will be kept after the game ends");
    return InMemory(StoreHealth::State::NotKept, "the settings store " + path + " cannot be opened");
}

}  // namespace

std::shared_ptr<KeyValueStore> InstallDataFolderStore() {
    const std::string folder = Files::DataPath();
    std::shared_ptr<KeyValueStore> store;
    auto& held = HeldLock();
    // Installing again on the same folder reuses the lock. Acquire would open the lock file
    // afresh, and flock counts that as a separate holder, so the game would be refused by its own
    // lock.
    if (held && held->folder() == folder) {
        store = OpenInFolder(folder);
    } else {
        std::unique_ptr<DataFolderLock> lock;
        std::string detail;
        switch (DataFolderLock::Acquire(folder, lock, detail)) {
            case DataFolderLock::Outcome::Held:
                // A detail alongside Held means that only the folder itself could be locked, not
                // the lock file.
                if (!detail.empty()) Log::Warning("Settings store: " + detail);
                held = std::move(lock);
                store = OpenInFolder(folder);
                break;
            case DataFolderLock::Outcome::HeldByAnother:
                Log::Error("Settings store: the saved games in " + folder + " are in use by " + detail +
                           "; this game runs on a store in memory and keeps nothing");
                store = InMemory(StoreHealth::State::InUseByAnotherGame, "the data folder " + folder +
                                                                             " is in use by " + detail);
                break;
            case DataFolderLock::Outcome::Unavailable:
                // Without the lock this game cannot tell whether it is the second one on the folder.
                Log::Error("Settings store: the data folder " + folder + " cannot be locked (" + detail +
                           "); this game runs on a store in memory and keeps nothing");
                store = InMemory(StoreHealth::State::NotKept, "the data folder " + folder + " cannot be locked: " +
                                                                  detail);
                break;
        }
    }
    KeyValueStore::SetCurrent(store);
    // Registered once, and after SetCurrent has built the static slot. Exit undoes things in
    // reverse order, so the handler runs while the slot and its store still exist.
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(FlushAtExitHandler); });
    return store;
}

void FlushStoreAtExit() {
    KeyValueStore& store = KeyValueStore::Current();
    // Commit is called directly for its quiet mode, which Flush does not offer; other stores get a
    // plain Flush.
    if (auto* sql = dynamic_cast<SqliteKeyValueStore*>(&store)) {
        if (sql->HasPendingWrites()) sql->Commit(true);
    } else {
        store.Flush();
    }
}

}  // namespace wbn::platform
