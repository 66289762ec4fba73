#pragma once
// Files and folders: the persistent data folder and whole-file text access.
#include <cstddef>
#include <optional>
#include <string>

namespace wbn::platform {

class Files {
public:
    // WBN_DATA_DIR, else $XDG_DATA_HOME/wumbelins, else ~/.local/share/wumbelins;
    // or the override set by SetDataPath (tests).
    static std::string DataPath();
    static void SetDataPath(const std::string& path);  // empty: back to the environment's

    static std::string Combine(const std::string& a, const std::string& b);
    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Makes the folder and its parents; true when it exists afterwards.
    static bool CreateDirectories(const std::string& path);
    [[nodiscard]] static std::optional<std::string> ReadAllText(const std::string& path);
    // The file's first `maxBytes` bytes (all of it when it is shorter); none when it cannot be opened.
    [[nodiscard]] static std::optional<std::string> ReadHead(const std::string& path, size_t maxBytes);
    // Writes to a temporary file beside the target, syncs it and renames it
    // over the target, so that a reader sees the old or the new text, never a part.
    // A target that exists and is not a regular file (a folder, a device) is refused.
    static bool WriteAllTextAtomic(const std::string& path, const std::string& text);
    // Makes a file's contents, or a folder's list of names, durable (fsync); false when that failed.
    static bool SyncFile(const std::string& path);
    static bool SyncFolder(const std::string& path);
};

}  // namespace wbn::platform
