/*
 * Builds a path from the data folder, a version and a file name, and writes or reads the whole
 * file there. A failed write or read throws, while a missing file is an ordinary result.
 */
#include "shell/DiskStorage.h"

#include <stdexcept>

#include "platform/store/Files.h"
#include "platform/object/Log.h"

namespace wbn {

using platform::Files;

std::string DiskStorage::BuildPersistantPath(const std::string& fileName, const std::string& version, bool verify) {
    const std::string folder = Files::Combine(Files::DataPath(), version);
    // Only saving asks for this, so looking for a file never creates a folder.
    if (verify) VerifyPath(folder);
    return Files::Combine(folder, fileName);
}

void DiskStorage::VerifyPath(const std::string& path) {
    if (Files::DirectoryExists(path)) return;
    if (!Files::CreateDirectories(path)) throw std::runtime_error("Could not create the folder " + path);
}

std::string DiskStorage::SaveToPersistantStorage(const std::string& data, const std::string& fileName,
                                                 const std::string& version) {
    // The folder has to exist before the write below; a failure to make it throws here, before the
    // file is touched.
    const std::string path = BuildPersistantPath(fileName, version, true);
    // The atomic write leaves the old file whole if anything fails on the way.
    if (!Files::WriteAllTextAtomic(path, data)) throw std::runtime_error("Could not write the file " + path);
    return path;
}

std::string DiskStorage::LoadFromPersistantStorage(const std::string& fileName, const std::string& version) {
    const std::string path = BuildPersistantPath(fileName, version, false);
    if (!Files::FileExists(path)) {
        platform::Log::Warning("File Not Found: " + path);
        // A caller cannot tell this from an empty file by the result alone.
        return "";
    }
    auto text = Files::ReadAllText(path);
    if (!text) throw std::runtime_error("Could not read the file " + path);
    return *text;
}

}  // namespace wbn
