#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/Files.h"

namespace wbn::platform {

namespace {
// The process id the holder wrote into the file, or "" when it cannot be read.
std::string HolderOf(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return "";
    std::string pid(buf, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

void WriteHolder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    // Only for the message of a second game: a failed write changes nothing else.
    if (::pwrite(fd, pid.data(), pid.size(), 0) < 0) return;
}

enum class Lock { Taken, Held, Failed };

// An exclusive lock on the open file or folder, without waiting.
Lock TryLock(int fd, int& error) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
    error = errno;
    return error == EWOULDBLOCK ? Lock::Held : Lock::Failed;
}

void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}
}  // namespace

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& folder, std::unique_ptr<DataFolderLock>& out,
                                                std::string& detail) {
    out.reset();
    detail.clear();
    if (!Files::CreateDirectories(folder)) {
        detail = "the folder " + folder + " cannot be made";
        return Outcome::Unavailable;
    }
    // The folder itself is locked as well as the lock file, so that a game that cannot open the
    // file (a folder in its place, no room to make it) still keeps a second one off the store.
    const std::string path = Files::Combine(folder, kFileName);
    int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int fileError = file < 0 ? errno : 0;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = 0;
    const Lock onFile = file >= 0 ? TryLock(file, error) : Lock::Failed;
    const std::string fileLockError = onFile == Lock::Failed && file >= 0 ? std::strerror(error) : "";
    const Lock onDir = dir >= 0 ? TryLock(dir, error) : Lock::Failed;

    if (onFile == Lock::Held || onDir == Lock::Held) {
        const std::string pid = file >= 0 ? HolderOf(file) : "";
        detail = pid.empty() ? "another game" : "another game (process " + pid + ")";
        Close(file);
        Close(dir);
        return Outcome::HeldByAnother;
    }
    if (onFile != Lock::Taken && onDir != Lock::Taken) {
        detail = file < 0 ? "the lock file " + path + " cannot be opened: " + std::strerror(fileError)
                          : "the lock file " + path + " cannot be locked: " + fileLockError;
        Close(file);
        Close(dir);
        return Outcome::Unavailable;
    }
    if (onFile == Lock::Taken) {
        WriteHolder(file);
    } else {
        Close(file);
        detail = "the lock file " + path + " cannot be used (" +
                 (fileError ? std::string(std::strerror(fileError)) : fileLockError) + "); the folder itself is locked";
    }
    if (onDir != Lock::Taken) Close(dir);
    out.reset(new DataFolderLock(folder, file, dir));
    return Outcome::Held;
}

DataFolderLock::~DataFolderLock() {
    // Closing lets go of the locks.
    Close(fd_);
    Close(folderFd_);
}

}  // namespace wbn::platform
