// Reading the store file: every row at once when the file is sound, and when a
// page fails, every row the file still gives by any route: the table in row
// order past each failing page, from its end backwards, each key its index
// lists, and each key that values already read name (the saved games of the
// player list). A row is the same row whichever route reached it (by rowid).
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/SqliteKeyValueStore.h"
#include "platform/store/SqliteStoreDetail.h"

namespace wbn::platform {

using namespace sqlitestore;

namespace {

std::string Bytes(sqlite3_stmt* st, int column) {
    const void* p = sqlite3_column_type(st, column) == SQLITE_BLOB ? sqlite3_column_blob(st, column)
                                                                    : static_cast<const void*>(sqlite3_column_text(st, column));
    if (!p) return "";
    return std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, column)));
}

SqliteKeyValueStore::KeysNamedBy& KeysNamedBySlot() {
    static SqliteKeyValueStore::KeysNamedBy source;
    return source;
}

using Bind = std::function<void(sqlite3_stmt*)>;
using OnRow = std::function<void(sqlite3_stmt*)>;

Bind Int64(sqlite3_int64 a, std::optional<sqlite3_int64> b = std::nullopt) {
    return [=](sqlite3_stmt* st) {
        sqlite3_bind_int64(st, 1, a);
        if (b) sqlite3_bind_int64(st, 2, *b);
    };
}

// The rowids SQLite gives this table's rows are positive.
constexpr sqlite3_int64 kMaxRowid = std::numeric_limits<sqlite3_int64>::max();

}  // namespace

void SqliteKeyValueStore::SetKeysNamedBy(KeysNamedBy source) { KeysNamedBySlot() = std::move(source); }

struct SqliteKeyValueStore::Reader {
    struct Row {
        std::string key;
        Value value;
    };

    sqlite3* db = nullptr;
    std::map<sqlite3_int64, Row> rows;  // by rowid
    bool damaged = false;
    int failure = SQLITE_OK;  // the first error that is not damage: the file is not judged then
    std::string message;      // why the first query failed

    static constexpr const char* kAll = "SELECT rowid, key, kind, value FROM prefs ORDER BY rowid";
    static constexpr const char* kFrom = "SELECT rowid, key, kind, value FROM prefs WHERE rowid >= ?1 ORDER BY rowid";
    static constexpr const char* kBetween =
        "SELECT rowid, key, kind, value FROM prefs WHERE rowid < ?1 AND rowid > ?2 ORDER BY rowid DESC";
    static constexpr const char* kBackwards = "SELECT rowid, key, kind, value FROM prefs ORDER BY rowid DESC";
    static constexpr const char* kByKey = "SELECT rowid, key, kind, value FROM prefs WHERE key = ?1";

    // Steps the query to its end, handing each row on; SQLITE_DONE, or the error that ended it.
    int Query(const char* sql, const Bind& bind, const OnRow& onRow) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            if (bind) bind(st);
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) onRow(st);
        }
        if (rc != SQLITE_DONE) {
            if (message.empty()) message = sqlite3_errmsg(db);
            if (IsDamage(rc))
                damaged = true;
            else if (failure == SQLITE_OK)
                failure = rc;
        }
        sqlite3_finalize(st);
        return rc;
    }

    // Keeps a row of (rowid, key, kind, value).
    void Keep(sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 1) == SQLITE_NULL) return;
        Row row;
        row.key = Bytes(st, 1);
        Value& v = row.value;
        const int kind = sqlite3_column_int(st, 2);
        const int type = sqlite3_column_type(st, 3);
        v.kind = kind == 1 ? Kind::Float : kind == 2 ? Kind::Int : Kind::Text;
        if (v.kind == Kind::Text || type == SQLITE_TEXT || type == SQLITE_BLOB) v.text = Bytes(st, 3);
        v.numberAsText = v.kind != Kind::Text && (type == SQLITE_TEXT || type == SQLITE_BLOB);
        v.number = sqlite3_column_double(st, 3);
        v.integer = sqlite3_column_int64(st, 3);
        rows.insert_or_assign(sqlite3_column_int64(st, 0), std::move(row));
    }
    OnRow Keeper() {
        return [this](sqlite3_stmt* st) { Keep(st); };
    }

    // The table in row order; true when it was read whole. Past a page that fails, seeks ever
    // further beyond the last row read until one lands on rows again, and reads back from there
    // to the failing page; at last reads from the table's end backwards.
    bool Table() {
        sqlite3_int64 last = 0;
        auto keepLast = [&](sqlite3_stmt* st) {
            Keep(st);
            last = sqlite3_column_int64(st, 0);
        };
        if (Query(kAll, nullptr, keepLast) == SQLITE_DONE) return true;
        for (sqlite3_int64 gap = 1; failure == SQLITE_OK && gap <= kMaxRowid - last;) {
            const sqlite3_int64 from = last;
            std::optional<sqlite3_int64> landed;
            const int rc = Query(kFrom, Int64(from + gap), [&](sqlite3_stmt* st) {
                if (!landed) landed = sqlite3_column_int64(st, 0);
                keepLast(st);
            });
            if (!landed) {
                if (rc == SQLITE_DONE || gap > (kMaxRowid - last) / 2) break;  // nothing at or past the seek
                gap *= 2;
                continue;
            }
            if (gap > 1) Query(kBetween, Int64(*landed, from), Keeper());
            if (rc == SQLITE_DONE) break;
            gap = 1;
        }
        Query(kBackwards, nullptr, Keeper());
        return false;
    }

    // Every key the key index lists, from either end; true when it was read whole.
    bool IndexKeys(std::set<std::string>& keys) {
        auto add = [&](sqlite3_stmt* st) {
            if (sqlite3_column_type(st, 0) != SQLITE_NULL) keys.insert(Bytes(st, 0));
        };
        if (Query("SELECT key FROM prefs ORDER BY key", nullptr, add) == SQLITE_DONE) return true;
        Query("SELECT key FROM prefs ORDER BY key DESC", nullptr, add);
        return false;
    }

    // The newest text read under the key; "" when none was.
    std::string TextOf(const std::string& key) const {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (it->second.key == key) return it->second.value.text;
        return "";
    }

    std::set<std::string> KeysRead() const {
        std::set<std::string> keys;
        for (const auto& [rowid, row] : rows) keys.insert(row.key);
        return keys;
    }

    // Looks up each of the keys not read yet.
    void LookUp(const std::set<std::string>& keys) {
        const std::set<std::string> read = KeysRead();
        for (const auto& key : keys) {
            if (read.count(key)) continue;
            Query(kByKey, [&key](sqlite3_stmt* st) {
                sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            }, Keeper());
        }
    }

    // After a table that could not be read whole: each key the index lists, then each key that
    // the values read so far name, looked up one by one. Says what is still missing.
    void ByKey(ReadReport& report) {
        std::set<std::string> keys;
        const bool indexWhole = IndexKeys(keys);
        LookUp(keys);
        if (const auto& named = KeysNamedBySlot()) {
            std::set<std::string> more;
            for (auto& key : named([this](const std::string& k) { return TextOf(k); })) more.insert(key);
            LookUp(more);
            keys.merge(more);
        }
        const std::set<std::string> read = KeysRead();
        for (const auto& key : keys)
            if (!read.count(key)) report.lost.push_back(key);
        // A whole index whose every key was read accounts for every row.
        report.complete = indexWhole && report.lost.empty();
    }
};

// Reads every value, then checks every page. What a damaged file still gives is kept in
// `values`, so that a mended store starts from all that could be read.
SqliteKeyValueStore::Verdict SqliteKeyValueStore::ReadAll(sqlite3* db, Values& values, ReadReport& report,
                                                          std::string& message) {
    Reader r;
    r.db = db;
    bool haveTable = false;
    r.Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", nullptr,
            [&](sqlite3_stmt*) { haveTable = true; });
    if (r.damaged || r.failure != SQLITE_OK) {
        message = r.message;
        report.complete = false;
        report.failure = r.failure;
        return r.damaged && r.failure == SQLITE_OK ? Verdict::Damaged : Verdict::CannotOpen;
    }
    if (haveTable) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_ERROR) {
            // A table of our name but of another shape.
            message = std::string("the table \"prefs\" is not this game's: ") + sqlite3_errmsg(db);
            sqlite3_finalize(st);
            report.complete = false;
            return Verdict::Damaged;
        }
        sqlite3_finalize(st);
        if (!r.Table() && r.failure == SQLITE_OK) r.ByKey(report);
    }
    if (r.failure != SQLITE_OK) {
        message = r.message;
        report.failure = r.failure;
        return Verdict::CannotOpen;
    }
    message = r.message;
    bool damaged = r.damaged;
    // In row order: of a key met twice (its index out of step with the table), the later row is newer.
    for (auto& [rowid, row] : r.rows) {
        if (!values.insert_or_assign(row.key, std::move(row.value)).second && !damaged) {
            damaged = true;
            message = "the key \"" + row.key + "\" is stored twice";
        }
    }

    // Pages the table scan never reads (the key index, the free list) must check out too.
    std::string result;
    r.Query("PRAGMA quick_check", nullptr, [&](sqlite3_stmt* st) {
        if (result.empty()) result = Bytes(st, 0);
    });
    if (r.failure != SQLITE_OK) {
        message = r.message;
        report.failure = r.failure;
        return Verdict::CannotOpen;
    }
    if (!damaged && r.damaged) {
        damaged = true;
        message = r.message;
    }
    if (!damaged && !result.empty() && result != "ok") {
        damaged = true;
        message = "the file does not check out: " + result;
    }
    return damaged ? Verdict::Damaged : Verdict::Good;
}

namespace {

// The path as a URI for SQLite: every byte but unreserved ones and "/" percent-encoded.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri;
}

}  // namespace

SqliteKeyValueStore::Verdict SqliteKeyValueStore::ReadWithoutWriting(const std::string& path, Values& values,
                                                                     ReadReport& report, std::string& message) {
    // First through a connection that keeps the WAL's index in its own memory (SQLite does so in
    // exclusive locking mode), so that the WAL is read too; else the main file alone, which holds
    // every flushed save (each flush is folded into it).
    const std::pair<std::string, int> routes[] = {
        {path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX},
        {FileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX},
    };
    Verdict verdict = Verdict::CannotOpen;
    for (const auto& [name, flags] : routes) {
        sqlite3* db = nullptr;
        std::string why;
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            // Nothing is written: no checkpoint as it closes, no statement that writes.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            if ((flags & SQLITE_OPEN_READWRITE) != 0) rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE", &why);
            if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA query_only=1", &why);
        } else {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        }
        if (rc == SQLITE_OK) {
            Values read;
            ReadReport r;
            verdict = ReadAll(db, read, r, why);
            if (verdict != Verdict::CannotOpen) {
                values = std::move(read);
                report = std::move(r);
            }
        }
        sqlite3_close_v2(db);
        if (verdict != Verdict::CannotOpen) {
            message = why;
            break;
        }
        if (message.empty()) message = why;
    }
    return verdict;
}

}  // namespace wbn::platform
