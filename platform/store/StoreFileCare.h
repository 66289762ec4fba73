#pragma once
// Keeping a store file and its WAL companions ("-wal", "-shm") aside, never
// deleting them: under the file's name + "." + label + "-" + a time stamp (and
// "-2", "-3" when that is taken). Used by the SQLite store only.
#include <string>

namespace wbn::platform::storefile {

// Renames the file and its companions aside; the new name of the file, "" when it failed.
std::string MoveAside(const std::string& path, const std::string& label);
// Copies the file and its companions aside and syncs the copies and the folder; the copy's
// name, "" when any part failed.
std::string CopyAside(const std::string& path, const std::string& label);
// For a file about to be replaced: links it aside (a synced copy where links are not had) and
// renames its companions beside the link, so that the file keeps its name until the
// replacement is renamed over it. The new name, "" when it failed (nothing was moved then).
std::string LinkAside(const std::string& path, const std::string& label);

// Companions that SQLite would refuse (not a regular file; a "-wal" of another format version)
// are renamed aside before the store opens. What SQLite makes good by itself (a torn or
// zero-filled shared-memory index, a torn WAL header) is left to it. Returns a line for the log
// per file kept aside.
std::string KeepGarbageCompanionsAside(const std::string& path);

}  // namespace wbn::platform::storefile
