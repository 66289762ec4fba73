#include "platform/store/StoreFileCare.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/store/Files.h"

namespace wbn::platform::storefile {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};

std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string FreeName(const std::string& path, const std::string& label) {
    const std::string base = path + "." + label + "-" + Timestamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

std::string Folder(const std::string& path) {
    fs::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : ".";
}

bool CopySynced(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, ec);
    return !ec && Files::SyncFile(to);
}

void RenameCompanions(const std::string& path, const std::string& target) {
    for (const char* suffix : kCompanions) {
        std::error_code ec;
        if (Exists(path + suffix)) fs::rename(path + suffix, target + suffix, ec);
    }
}

std::uint32_t Big32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t Little32(const unsigned char* p) {
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

// The first n bytes (fewer when the file is shorter); none when it cannot be read.
std::optional<std::string> ReadHead(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// A WAL file starts with a 32-byte header: magic, format version, page size, checkpoint
// number, two salts and a checksum of the first 24 bytes (in the byte order the magic names).
// SQLite reads a WAL longer than its header and takes one whose header is torn or foreign for
// an empty one, to be written afresh; it refuses to open the store only beside a WAL whose
// header checks out but names a format version other than its own. That alone is refused here.
bool IsWalOfAnotherFormat(const std::string& head, std::uintmax_t size) {
    if (size <= 32 || head.size() < 32) return false;
    const auto* h = reinterpret_cast<const unsigned char*>(head.data());
    const std::uint32_t magic = Big32(h);
    const std::uint32_t pageSize = Big32(h + 8);
    if ((magic & 0xFFFFFFFEu) != 0x377F0682u || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)))
        return false;
    const bool big = (magic & 1u) == 1;
    std::uint32_t s1 = 0, s2 = 0;
    for (int i = 0; i < 24; i += 8) {
        s1 += (big ? Big32(h + i) : Little32(h + i)) + s2;
        s2 += (big ? Big32(h + i + 4) : Little32(h + i + 4)) + s1;
    }
    return s1 == Big32(h + 24) && s2 == Big32(h + 28) && Big32(h + 4) != 3007000u;
}

// Why a companion is garbage, or "" when it is SQLite's own to read or make good.
std::string GarbageReason(const std::string& file, bool wal) {
    std::error_code ec;
    const auto st = fs::symlink_status(file, ec);
    if (!fs::exists(st)) return "";
    if (!fs::is_regular_file(st)) return "it is not a regular file";
    // A shared-memory index, torn or zero-filled, is rebuilt from the WAL by the first
    // connection, and no other program has the store open while the game holds its folder.
    if (!wal) return "";
    const auto size = fs::file_size(file, ec);
    if (ec || size <= 32) return "";
    const auto head = ReadHead(file, 32);
    if (!head) return "";  // what cannot be read cannot be judged: it stays
    return IsWalOfAnotherFormat(*head, size) ? "it is a WAL of another format version" : "";
}

}  // namespace

std::string MoveAside(const std::string& path, const std::string& label) {
    const std::string target = FreeName(path, label);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return "";
    RenameCompanions(path, target);
    Files::SyncFolder(Folder(path));
    return target;
}

std::string CopyAside(const std::string& path, const std::string& label) {
    const std::string target = FreeName(path, label);
    if (!CopySynced(path, target)) return "";
    for (const char* suffix : kCompanions)
        if (Exists(path + suffix) && !CopySynced(path + suffix, target + suffix)) return "";
    return Files::SyncFolder(Folder(path)) ? target : "";
}

std::string LinkAside(const std::string& path, const std::string& label) {
    const std::string target = FreeName(path, label);
    if (::link(path.c_str(), target.c_str()) != 0 && !CopySynced(path, target)) return "";
    RenameCompanions(path, target);
    Files::SyncFolder(Folder(path));
    return target;
}

std::string KeepGarbageCompanionsAside(const std::string& path) {
    std::string report;
    for (const char* suffix : kCompanions) {
        const std::string file = path + suffix;
        const std::string why = GarbageReason(file, std::strcmp(suffix, "-wal") == 0);
        if (why.empty()) continue;
        const std::string target = FreeName(file, "garbage");
        std::error_code ec;
        fs::rename(file, target, ec);
        if (!report.empty()) report += "; ";
        report += ec ? file + " cannot be used (" + why + ") and cannot be moved aside"
                     : file + " cannot be used (" + why + "); it was moved to " + target;
    }
    if (!report.empty()) Files::SyncFolder(Folder(path));
    return report;
}

}  // namespace wbn::platform::storefile
