#pragma once
// Whole text files in a versioned folder under the persistent data folder
// (the toads grid authoring tool keeps its grid collection here).
#include <string>

#include "platform/object/Object.h"

namespace wbn {

class DiskStorage : public platform::Component {
public:
    // data folder / version / fileName; with `verify` the folder is made when missing.
    static std::string BuildPersistantPath(const std::string& fileName, const std::string& version, bool verify);
    // Makes the folder with its parents when it does not exist.
    static void VerifyPath(const std::string& path);
    // Replaces the file with exactly `data`; returns its path. Throws std::runtime_error when the
    // folder or file cannot be written.
    static std::string SaveToPersistantStorage(const std::string& data, const std::string& fileName,
                                               const std::string& version);
    // The file's whole text; "" and a warning when it does not exist. Throws std::runtime_error
    // when it exists but cannot be read.
    [[nodiscard]] static std::string LoadFromPersistantStorage(const std::string& fileName, const std::string& version);
};

}  // namespace wbn
