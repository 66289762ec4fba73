#pragma once
// libcurl, opened the first time anything goes online rather than by the loader at start: a game
// that never talks to the research service does not pay for it and the libraries it needs.
//
// Contracts: Curl() is safe from any thread and opens the library at most once; it is null when
// the library or one of the functions below cannot be found, and why is logged once (every
// transfer then fails, and no address reads). OpenCurl() tries the given names afresh and says
// why it failed; a library it opens stays open.
#include <curl/curl.h>

#include <string>
#include <vector>

namespace wbn::platform {

// The functions of libcurl the transfers use, under their names less "curl_".
struct CurlApi {
#define WBN_CURL_FUNCTION(name) decltype(&::curl_##name) name = nullptr;
#define WBN_CURL_FUNCTIONS(X)                                                                                        \
    X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(slist_append)     \
    X(slist_free_all) X(multi_init) X(multi_cleanup) X(multi_wakeup) X(multi_add_handle) X(multi_remove_handle)     \
    X(multi_perform) X(multi_info_read) X(multi_poll) X(multi_strerror) X(url) X(url_set) X(url_get) X(url_cleanup) \
    X(free)
    WBN_CURL_FUNCTIONS(WBN_CURL_FUNCTION)
#undef WBN_CURL_FUNCTION
};

// The library's names, the one it is installed under first.
const std::vector<std::string>& CurlLibraryNames();

// libcurl opened from the first of `names` that opens, with every function found; otherwise
// false, and `why` says which name failed how, or which function is missing.
bool OpenCurl(const std::vector<std::string>& names, CurlApi& api, std::string& why);

// The game's libcurl, opened on first use (null when it cannot be).
const CurlApi* Curl();

}  // namespace wbn::platform
