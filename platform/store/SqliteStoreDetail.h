#pragma once
// Internal to the SQLite store: the statements and checks its opening, writing
// and mending share.
#include <string>

struct sqlite3;

namespace wbn::platform::sqlitestore {

inline constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value)";
inline constexpr const char* kPut = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";

// Errors that say the file itself is damaged (not a database, corrupt, malformed), as opposed
// to one that cannot be opened, is busy, read-only or out of room.
bool IsDamage(int code);
// Runs SQL; the message of a failure in `message` (when given).
int Exec(sqlite3* db, const char* sql, std::string* message);
// Opens a connection for reading and writing, making the file when missing.
int Connect(const std::string& path, sqlite3** db, std::string& message);
// WAL mode, full syncs and the table; what every connection of the store sets first.
int Configure(sqlite3* db, std::string& message);
// An error for the log; at exit, when the log's own statics may be gone, on standard error.
void Report(bool quiet, const std::string& text);

}  // namespace wbn::platform::sqlitestore
