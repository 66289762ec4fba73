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
}  // namespace

DataFolderLock::Outcome DataFolderLock::Acquire(const std::string& folder, std::unique_ptr<DataFolderLock>& out,
                                                std::string& detail) {
    out.reset();
    detail.clear();
    if (!Files::CreateDirectories(folder)) {
        detail = "the folder " + folder + " cannot be made";
        return Outcome::Unavailable;
    }
    const std::string path = Files::Combine(folder, kFileName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        detail = "the lock file " + path + " cannot be opened: " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string pid = HolderOf(fd);
            detail = pid.empty() ? "another game" : "another game (process " + pid + ")";
        } else {
            detail = "the lock file " + path + " cannot be locked: " + std::strerror(err);
        }
        ::close(fd);
        return err == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Unavailable;
    }
    WriteHolder(fd);
    out.reset(new DataFolderLock(folder, fd));
    return Outcome::Held;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace wbn::platform
