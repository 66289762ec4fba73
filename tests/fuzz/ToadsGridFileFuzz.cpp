// Random text fed to the Toads grid file reader, as a developer's broken or hostile
// grid file would hold it: the reader must refuse it with a short reason, or give a
// collection that writes and reads back the same, and never crash (deep nesting
// included).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/object/Log.h"
#include "puzzles/toads/ToadsGridFile.h"

namespace {

using wbn::ToadsGridFile;

void Check(bool ok) {
    if (!ok) std::abort();
}

void Read(const std::string& text) {
    const ToadsGridFile::ReadResult read = ToadsGridFile::FromJson(text);
    if (!read.ok()) {
        Check(!read.error.empty());
        Check(read.error.size() < 512);  // no whole value echoed
        return;
    }
    const std::string written = ToadsGridFile::ToJson(*read.collection);
    const ToadsGridFile::ReadResult back = ToadsGridFile::FromJson(written);
    Check(back.ok());
    Check(ToadsGridFile::ToJson(*back.collection) == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wbn::platform::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        Read(input);  // a whole file
    } else {
        // The text as a lily grid's cells, so that the fuzzer reaches the grid rules quickly.
        Read("{\"_lilyGridCollection\":[{\"_tiles\":[" + input + "],\"_crabStartLocations\":null}]}");
    }
    return 0;
}
