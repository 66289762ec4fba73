#include "platform/store/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "platform/store/Files.h"
#include "platform/object/Log.h"

namespace wbn::platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value)";

// Errors that say the file itself is unusable, as opposed to busy or out of room.
bool IsBrokenFile(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_ERROR || primary == SQLITE_FORMAT || primary == SQLITE_MISMATCH;
}

std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// The store file (and its WAL companions) renamed, or copied, to a free name of path + "." +
// label + a time stamp; the new name of the main file, or "" when it failed.
std::string PutAside(const std::string& path, const std::string& label, bool copy) {
    std::string base = path + "." + label + "-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    if (copy)
        fs::copy_file(path, target, ec);
    else
        fs::rename(path, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec2;
        if (!fs::exists(path + suffix, ec2)) continue;
        if (copy)
            fs::copy_file(path + suffix, target + suffix, ec2);
        else
            fs::rename(path + suffix, target + suffix, ec2);
    }
    return target;
}

std::string MoveAside(const std::string& path) { return PutAside(path, "broken", false); }

struct OpenResult {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;
    std::string message;
};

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

void Report(bool quiet, const std::string& text) {
    // At exit the log's own statics may be gone already: write straight to standard error.
    if (quiet)
        std::fprintf(stderr, "[Error] %s\n", text.c_str());
    else
        Log::Error(text);
}

}  // namespace

std::shared_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
    fs::path p(path);
    if (p.has_parent_path() && !Files::CreateDirectories(p.parent_path().string())) {
        Log::Error("Settings store: cannot make the folder " + p.parent_path().string());
        return nullptr;
    }

    std::shared_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore());
    store->path_ = path;

    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        std::string message;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 2000);
        }
        // Read everything before changing anything, so that a file that is not ours is moved
        // aside exactly as it was. Reading walks every page of the table: damage shows here.
        bool haveTable = false;
        if (rc == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                                    &st, nullptr);
            if (rc == SQLITE_OK) {
                int step = sqlite3_step(st);
                if (step == SQLITE_ROW)
                    haveTable = true;
                else if (step != SQLITE_DONE)
                    rc = step;
            }
            if (rc != SQLITE_OK) message = sqlite3_errmsg(db);
            sqlite3_finalize(st);
        }
        std::map<std::string, Value> values;
        if (rc == SQLITE_OK && haveTable) {
            sqlite3_stmt* st = nullptr;
            rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
            while (rc == SQLITE_OK) {
                int step = sqlite3_step(st);
                if (step == SQLITE_DONE) break;
                if (step != SQLITE_ROW) {
                    rc = step;
                    break;
                }
                const unsigned char* k = sqlite3_column_text(st, 0);
                if (!k) continue;
                std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
                Value v;
                switch (sqlite3_column_int(st, 1)) {
                    case 1:
                        v.kind = Kind::Float;
                        v.number = sqlite3_column_double(st, 2);
                        break;
                    case 2:
                        v.kind = Kind::Int;
                        v.integer = sqlite3_column_int64(st, 2);
                        break;
                    default: {
                        v.kind = Kind::Text;
                        const unsigned char* t = sqlite3_column_text(st, 2);
                        if (t) v.text.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, 2)));
                        break;
                    }
                }
                values[key] = std::move(v);
            }
            if (rc != SQLITE_OK && message.empty()) message = sqlite3_errmsg(db);
            sqlite3_finalize(st);
        }
        if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA journal_mode=WAL", &message);
        if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA synchronous=FULL", &message);
        if (rc == SQLITE_OK) rc = Exec(db, kSchema, &message);
        if (rc == SQLITE_OK) {
            store->db_ = db;
            store->values_ = std::move(values);
            return store;
        }
        if (message.empty()) message = sqlite3_errstr(rc);
        sqlite3_close_v2(db);

        std::error_code ec;
        bool exists = fs::exists(path, ec);
        if (attempt == 0 && exists && IsBrokenFile(rc)) {
            std::string aside = MoveAside(path);
            if (aside.empty()) {
                Log::Error("Settings store " + path + " cannot be used (" + message +
                           ") and cannot be moved aside either");
                return nullptr;
            }
            store->movedAside_ = aside;
            Log::Error("Settings store " + path + " cannot be used (" + message + "); it was moved to " + aside +
                       " and a new store was started");
            continue;
        }
        Log::Error("Settings store " + path + " cannot be opened: " + message);
        return nullptr;
    }
    return nullptr;
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (!db_) return;
    if (HasPendingWrites()) Commit(true);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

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

std::string SqliteKeyValueStore::CopyAside(const std::string& label) {
    if (path_.empty()) return "";
    Flush();  // the file then holds every value
    std::string target = PutAside(path_, label, true);
    if (target.empty()) Log::Error("The settings store " + path_ + " cannot be copied aside");
    return target;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) || !deleteAll_) Touch(key);
}

void SqliteKeyValueStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deleteAll_ = true;
}

void SqliteKeyValueStore::Flush() {
    if (HasPendingWrites()) Commit(false);
}

bool SqliteKeyValueStore::Commit(bool quiet) {
    if (!db_) return false;
    std::string message;
    int rc = Exec(db_, "BEGIN IMMEDIATE", &message);
    if (rc != SQLITE_OK) {
        Report(quiet, "Settings store: cannot write " + path_ + ": " + message);
        return false;
    }
    if (deleteAll_) rc = Exec(db_, "DELETE FROM prefs", &message);

    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &put,
                                nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr);
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto v = values_.find(key);
        sqlite3_stmt* st = v == values_.end() ? del : put;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v != values_.end()) {
            sqlite3_bind_int(st, 2, static_cast<int>(v->second.kind));
            switch (v->second.kind) {
                case Kind::Text:
                    sqlite3_bind_text(st, 3, v->second.text.data(), static_cast<int>(v->second.text.size()),
                                      SQLITE_TRANSIENT);
                    break;
                case Kind::Float: sqlite3_bind_double(st, 3, v->second.number); break;
                case Kind::Int: sqlite3_bind_int64(st, 3, v->second.integer); break;
            }
        }
        int step = sqlite3_step(st);
        if (step != SQLITE_DONE) rc = step;
    }
    if (rc != SQLITE_OK && message.empty()) message = sqlite3_errmsg(db_);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT", &message);
    if (rc != SQLITE_OK) {
        Exec(db_, "ROLLBACK", nullptr);
        Report(quiet, "Settings store: cannot write " + path_ + ": " + message + " (the changes are kept for the next try)");
        return false;
    }
    dirty_.clear();
    deleteAll_ = false;
    return true;
}

// ---- The app's store ----

namespace {
void FlushAtExitHandler() { FlushStoreAtExit(); }
}  // namespace

std::shared_ptr<KeyValueStore> InstallDataFolderStore() {
    std::string path = Files::Combine(Files::DataPath(), SqliteKeyValueStore::kFileName);
    std::shared_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(path);
    if (!store) {
        Log::Error("Settings store: using a store in memory; nothing will be kept after the game ends");
        store = std::make_shared<MemoryKeyValueStore>();
    }
    KeyValueStore::SetCurrent(store);
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(FlushAtExitHandler); });
    return store;
}

void FlushStoreAtExit() {
    KeyValueStore& store = KeyValueStore::Current();
    if (auto* sql = dynamic_cast<SqliteKeyValueStore*>(&store)) {
        if (sql->HasPendingWrites()) sql->Commit(true);
    } else {
        store.Flush();
    }
}

}  // namespace wbn::platform
