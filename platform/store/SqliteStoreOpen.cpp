// Opening the SQLite store, and mending a damaged file from the values in memory.
#include <sqlite3.h>

#include <filesystem>

#include "platform/object/Log.h"
#include "platform/store/Files.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/store/SqliteStoreDetail.h"
#include "platform/store/StoreFileCare.h"

namespace wbn::platform {

namespace fs = std::filesystem;
using namespace sqlitestore;

namespace {

void RemoveFresh(const std::string& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file + suffix, ec);
}

std::string Folder(const std::string& path) {
    fs::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : ".";
}

// For the log: which values a damaged file lost, a few by name.
std::string LostText(const std::vector<std::string>& lost) {
    if (lost.empty()) return "; some of its values may not have been read";
    constexpr std::size_t kNamed = 3;
    std::string named;
    for (std::size_t i = 0; i < lost.size() && i < kNamed; ++i) named += (i ? ", \"" : "\"") + lost[i] + "\"";
    if (lost.size() > kNamed) named += " and " + std::to_string(lost.size() - kNamed) + " more";
    return "; the values of " + named + " could not be read";
}

}  // namespace

std::shared_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
    fs::path p(path);
    if (p.has_parent_path() && !Files::CreateDirectories(p.parent_path().string())) {
        Log::Error("Settings store: cannot make the folder " + p.parent_path().string());
        return nullptr;
    }
    const std::string garbage = storefile::KeepGarbageCompanionsAside(path);
    if (!garbage.empty()) Log::Error("Settings store: " + garbage);

    std::shared_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore());
    store->path_ = path;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A folder (or a device) where the file belongs holds no store to mend from.
        const std::string aside = storefile::MoveAside(path, "broken");
        if (aside.empty()) {
            Log::Error("Settings store " + path + " is not a file and cannot be moved aside");
            return nullptr;
        }
        store->movedAside_ = aside;
        Log::Error("Settings store " + path + " is not a file; it was moved to " + aside +
                   " and a new store was started");
    }

    std::string message;
    sqlite3* db = nullptr;
    Values values;
    ReadReport read;
    const int connected = Connect(path, &db, message);
    Verdict verdict = connected == SQLITE_OK ? ReadAll(db, values, read, message) : Verdict::CannotOpen;
    if (verdict == Verdict::CannotOpen) {
        sqlite3_close_v2(db);
        if (store->OpenForReading(message, connected != SQLITE_OK ? connected : read.failure)) return store;
        Log::Error("Settings store " + path + " cannot be opened (" + message + "); the file is left as it is");
        return nullptr;
    }
    store->db_ = db;
    store->values_ = std::move(values);
    if (verdict == Verdict::Damaged) {
        store->Rebuild(false, message, &read);
        return store;
    }
    const int rc = Configure(db, message);
    if (IsDamage(rc)) {
        store->Rebuild(false, message);
    } else if (rc != SQLITE_OK || sqlite3_db_readonly(db, "main") == 1) {
        if (rc == SQLITE_OK) message = "the file is read-only";
        Log::Error("Settings store " + path + " cannot be written (" + message + "); nothing played now is kept");
        store->SetHealth({StoreHealth::State::NotKept, "the settings store " + path + " cannot be written: " + message});
    }
    return store;
}

bool SqliteKeyValueStore::OpenForReading(const std::string& why, int failure) {
    // A file that is busy or that memory ran short for is no file that cannot be written.
    const int primary = failure & 0xff;
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN && primary != SQLITE_FULL && primary != SQLITE_READONLY &&
        primary != SQLITE_PERM)
        return false;
    Values values;
    ReadReport read;
    std::string message;
    const Verdict verdict = ReadWithoutWriting(path_, values, read, message);
    if (verdict == Verdict::CannotOpen) return false;
    values_ = std::move(values);
    // A damaged file that cannot be written is mended by the first flush that gets through.
    if (verdict == Verdict::Damaged) SetRescue({true, read.complete, values_.size()});
    Log::Error("Settings store " + path_ + " can be read but not written (" + why + "); its " +
               std::to_string(values_.size()) + " values are read" +
               (verdict == Verdict::Damaged ? " from a damaged file (" + message + ")" : "") +
               " and nothing played now is kept until it can be written");
    SetHealth({StoreHealth::State::NotKept, "the settings store " + path_ + " cannot be written: " + why});
    return true;
}

// Puts a fresh file with every value in memory in the damaged file's place, the damaged one
// kept aside. The fresh file is complete and synced before any name changes.
bool SqliteKeyValueStore::Rebuild(bool quiet, const std::string& why, const ReadReport* read) {
    // From here on the values in memory are what the store holds, also when no fresh file can
    // be had: nothing may take them for a store that never held more (the version check).
    StoreRescue rescued = rescue();
    rescued.rescued = true;
    if (read && !read->complete) rescued.complete = false;
    rescued.kept = values_.size();
    SetRescue(rescued);
    const std::string values = std::to_string(values_.size()) + " values that could be read" +
                               (read && !read->complete ? LostText(read->lost) : "");

    const std::string fresh = path_ + ".rebuild";
    std::string message;
    if (!WriteFresh(fresh, message)) {
        Report(quiet, "Settings store " + path_ + " is damaged (" + why + ") and a fresh copy cannot be written (" +
                          message + "); the file is left as it is and the " + values + " are kept in memory");
        SetHealth({StoreHealth::State::NotKept, "the settings store " + path_ + " is damaged and cannot be mended: " +
                                                    message});
        return false;
    }
    if (db_) {
        // The damaged file's WAL is kept aside as it is: no checkpoint into the damaged file.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    const std::string aside = storefile::LinkAside(path_, "broken");
    std::error_code ec;
    if (!aside.empty()) fs::rename(fresh, path_, ec);
    if (aside.empty() || ec) {
        RemoveFresh(fresh);
        Reconnect(message);
        Report(quiet, "Settings store " + path_ + " is damaged (" + why +
                          ") and cannot be moved aside; the values are kept in memory");
        SetHealth({StoreHealth::State::NotKept, "the settings store " + path_ + " is damaged and cannot be moved aside"});
        return false;
    }
    Files::SyncFolder(Folder(path_));
    movedAside_ = aside;
    dirty_.clear();
    deleteAll_ = false;
    Report(quiet, "Settings store " + path_ + " cannot be used (" + why + "); it was moved to " + aside +
                      " and a new store was started with the " + values);
    if (!Reconnect(message)) {
        Report(quiet, "Settings store " + path_ + " cannot be opened again (" + message + ")");
        SetHealth({StoreHealth::State::NotKept, "the settings store " + path_ + " cannot be opened: " + message});
        return false;
    }
    SetHealth({});
    return true;
}

// Every value in memory, written to `file` in one synced transaction and folded into the
// main file, so that the file alone holds them.
bool SqliteKeyValueStore::WriteFresh(const std::string& file, std::string& message) const {
    RemoveFresh(file);  // what an earlier, cut-off try left
    sqlite3* db = nullptr;
    int rc = Connect(file, &db, message);
    if (rc == SQLITE_OK) rc = Configure(db, message);
    if (rc == SQLITE_OK) rc = Exec(db, "BEGIN IMMEDIATE", &message);
    sqlite3_stmt* put = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kPut, -1, &put, nullptr);
    for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it) rc = Put(it->first, it->second, put);
    if (rc != SQLITE_OK && message.empty()) message = sqlite3_errmsg(db);
    sqlite3_finalize(put);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT", &message);
    if (db && sqlite3_close_v2(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    std::error_code ec;
    if (rc == SQLITE_OK && fs::exists(file + "-wal", ec)) {
        message = "its log could not be folded into it";
        rc = SQLITE_IOERR;
    }
    if (rc == SQLITE_OK && !Files::SyncFile(file)) rc = SQLITE_IOERR_FSYNC;
    if (rc != SQLITE_OK) {
        if (message.empty()) message = sqlite3_errstr(rc);
        RemoveFresh(file);
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::Reconnect(std::string& message) {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    sqlite3* db = nullptr;
    int rc = Connect(path_, &db, message);
    if (rc == SQLITE_OK) rc = Configure(db, message);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    db_ = db;
    return true;
}

}  // namespace wbn::platform
