/*
 * Binds libcurl's functions at run time: OpenCurl fills a table from the first library that opens,
 * and Curl keeps one such table for the whole process.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/object/Log.h"
#include "platform/object/SharedLibrary.h"

namespace wbn::platform {

const std::vector<std::string>& CurlLibraryNames() {
    static const std::vector<std::string> names = {"libcurl.so.4", "libcurl.so"};
    return names;
}

bool OpenCurl(const std::vector<std::string>& names, CurlApi& api, std::string& why) {
    void* lib = OpenSharedLibrary(names, why);
    if (!lib) return false;
    // Filled apart from the caller's table, so a library that lacks a function leaves `api` as it
    // was.
    CurlApi found;
    std::string missing;
#define WBN_CURL_BIND(name) BindFunction(lib, found.name, "curl_" #name, missing);
    WBN_CURL_FUNCTIONS(WBN_CURL_BIND)
#undef WBN_CURL_BIND
    if (!missing.empty()) {
        why = "the installed libcurl lacks " + missing;
        return false;
    }
    api = found;
    return true;
}

const CurlApi* Curl() {
    static const CurlApi* api = [] () -> const CurlApi* {
        static CurlApi opened;
        std::string why;
        if (!OpenCurl(CurlLibraryNames(), opened, why)) {
            Log::Error("HTTP: libcurl cannot be loaded (" + why + "); nothing can go online");
            return nullptr;
        }
        // Runs inside the static's initialiser, so other threads wait until the set-up is over
        // before they get the table.
        opened.global_init(CURL_GLOBAL_DEFAULT);
        return &opened;
    }();
    return api;
}

}  // namespace wbn::platform
