#pragma once
// One game per data folder. Each game keeps the whole player list in memory and
// writes it back whole, so two games on one folder would drop each other's
// players. The game holds an exclusive lock on a file in the folder for as long
// as it runs; the system lets go of it when the process ends, however it ends.
#include <memory>
#include <string>

namespace wbn::platform {

class DataFolderLock {
public:
    enum class Outcome { Held, HeldByAnother, Unavailable };

    // Tries to take the folder's lock (making the folder when missing). `Held` hands back the
    // lock; `HeldByAnother` says which process has it in `detail`; `Unavailable` (a folder that
    // cannot be written, say) says why in `detail`.
    static Outcome Acquire(const std::string& folder, std::unique_ptr<DataFolderLock>& out, std::string& detail);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::string& folder() const { return folder_; }

    static constexpr const char* kFileName = "wumbelins.lock";

private:
    DataFolderLock(std::string folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
    std::string folder_;
    int fd_ = -1;
};

}  // namespace wbn::platform
