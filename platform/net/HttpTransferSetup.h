#pragma once
// Internal to the HTTP client: the options every transfer gets, the header
// list that sends only the caller's headers, the redirect rules and the
// checks on its settings.
#include <curl/curl.h>

#include <string>

#include "platform/net/HttpClient.h"

namespace wbn::platform::httpsetup {

struct TransferOptions {
    std::string url;
    bool post = false;
    const std::string* body = nullptr;  // read by curl while the transfer runs
    HttpSettings settings;
    curl_slist* headers = nullptr;
    curl_write_callback writeBody = nullptr;
    curl_write_callback writeHeader = nullptr;
    void* user = nullptr;
    char* errorBuffer = nullptr;  // CURL_ERROR_SIZE bytes
};

// Sets every option of a transfer, each one checked; the first failure's code (and the
// option's name in `what`).
CURLcode SetOptions(CURL* easy, const TransferOptions& o, std::string& what);

// Why the caller's headers cannot be sent (a line break in one, a colon in a name), or "".
std::string HeaderRefusal(const HttpHeaders& headers);
// The caller's lines, then an empty "Name:" for each header curl would add of its own
// (Accept, Expect, Content-Type) that the caller did not set; none when out of memory.
curl_slist* HeaderList(const HttpHeaders& headers, bool& failed);

// Why a redirect of a `method` request from `from` to `to` is not followed, or "" when it is: only a
// GET moves, never from https to http, and only to where SecretAddressRefusal allows (HttpAddress.h).
std::string RedirectRefusal(const std::string& method, const std::string& from, const std::string& to);

// The settings with each out-of-range time-out replaced by its default, with an error in the
// log for each.
HttpSettings Checked(const HttpSettings& settings);

}  // namespace wbn::platform::httpsetup
