#pragma once
// One game per data folder. Each game keeps the whole player list in memory and
// writes it back whole, so two games on one folder would drop each other's
// players. The game holds an exclusive lock on a file in the folder, and on the
// folder itself, for as long as it runs; the system lets go of them when the
// process ends, however it ends. Either one held by another game keeps this one
// off the folder, so a lock file that cannot be opened (a folder in its place,
// no room to make it) still keeps two games apart.
#include <memory>
#include <string>

namespace wbn::platform {

class DataFolderLock {
public:
    enum class Outcome { Held, HeldByAnother, Unavailable };

    // Tries to take the folder's lock (making the folder when missing). `Held` hands back the
    // lock (with, in `detail`, why the lock file could not be used when only the folder is
    // locked); `HeldByAnother` says which process has it in `detail`; `Unavailable` (neither the
    // lock file nor the folder can be locked) says why in `detail`.
    static Outcome Acquire(const std::string& folder, std::unique_ptr<DataFolderLock>& out, std::string& detail);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::string& folder() const { return folder_; }

    static constexpr const char* kFileName = "wumbelins.lock";

private:
    DataFolderLock(std::string folder, int fd, int folderFd)
        : folder_(std::move(folder)), fd_(fd), folderFd_(folderFd) {}
    std::string folder_;
    int fd_ = -1;        // the lock file; -1 when it could not be used
    int folderFd_ = -1;  // the folder; -1 where folders cannot be locked
};

}  // namespace wbn::platform
