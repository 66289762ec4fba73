#include "platform/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/object/Log.h"

namespace wbn::platform {

namespace fs = std::filesystem;

namespace {
std::string& DataPathOverride() {
    static std::string p;
    return p;
}
}  // namespace

std::string Files::DataPath() {
    if (!DataPathOverride().empty()) return DataPathOverride();
    if (const char* d = std::getenv("WBN_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return Combine(x, "wumbelins");
    const char* home = std::getenv("HOME");
    return Combine(Combine(home && *home ? home : ".", ".local/share"), "wumbelins");
}

void Files::SetDataPath(const std::string& path) { DataPathOverride() = path; }

std::string Files::Combine(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return (fs::path(a) / fs::path(b)).string();
}

bool Files::FileExists(const std::string& path) {
    // One stat call: every picture and clip a module reads is looked for this way, and the
    // filesystem library's path type costs more than the look-up.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

namespace {
// Up to `limit` bytes from the start of the file (what could be read of it: a folder reads as
// nothing), or none when it cannot be opened. Plain reads into one string: a module load reads
// hundreds of files.
std::optional<std::string> ReadUpTo(const std::string& path, size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Straight into the string at the size the file says it has; then on, in case it said too little.
    struct stat st {};
    const size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    std::string text(std::min(limit, expected), '\0');
    size_t got = 0;
    bool more = true;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            more = false;
            break;
        }
        got += static_cast<size_t>(n);
    }
    text.resize(got);
    char buffer[4096];
    while (more && text.size() < limit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}
}  // namespace

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    return ReadUpTo(path, std::string().max_size());
}

std::optional<std::string> Files::ReadHead(const std::string& path, size_t maxBytes) {
    return ReadUpTo(path, maxBytes);
}

bool Files::WriteAllTextAtomic(const std::string& path, const std::string& text) {
    fs::path target(path);
    std::error_code ec;
    const auto status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        Log::Error("Could not write " + path + ": it is not a regular file");
        return false;
    }
    if (target.has_parent_path()) CreateDirectories(target.parent_path().string());
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not write " + path + ": " + std::strerror(errno));
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Error("Could not write " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Sync the folder so that the rename itself survives a crash.
    SyncFolder(target.has_parent_path() ? target.parent_path().string() : ".");
    return true;
}

namespace {
bool SyncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}
}  // namespace

bool Files::SyncFile(const std::string& path) { return SyncPath(path, O_RDONLY); }

bool Files::SyncFolder(const std::string& path) { return SyncPath(path.empty() ? "." : path, O_RDONLY | O_DIRECTORY); }

}  // namespace wbn::platform
