/*
 * Prepares one libcurl transfer: time-outs, headers and redirects are checked first, then the
 * options go onto an easy handle. Every libcurl call goes through the function table that Curl()
 * returns. SetOptions hands curl plain pointers for the body, header list, error buffer and user
 * data, so the caller must keep those alive until the transfer ends. Refusals come back as text,
 * with an empty string meaning the input is allowed.
 */
#include "platform/net/HttpTransferSetup.h"

#include <cmath>
#include <strings.h>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpAddress.h"
#include "platform/object/Log.h"

namespace wbn::platform::httpsetup {

namespace {

// Needs a time-out that has passed Checked. The shortest one, 0.001 s, gives 1 ms; anything under
// 0.0005 s would round to 0, which curl takes as no limit for the whole transfer.
long Milliseconds(double seconds) { return static_cast<long>(std::llround(seconds * 1000.0)); }

// The scheme of a URL in lower case, "" when it cannot be read.
std::string SchemeOf(const std::string& url) {
    const CurlApi* curl = Curl();
    CURLU* u = curl ? curl->url() : nullptr;
    if (!u) return "";
    std::string scheme;
    char* part = nullptr;
    // With flags of 0 curl guesses no scheme, so "example.com/a" or a relative "/next" fails here
    // and the result is "".
    if (Curl()->url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        Curl()->url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part)
        scheme = part;
    // The part is curl's own allocation, already copied into the string, and must go back through
    // curl's free.
    Curl()->free(part);
    Curl()->url_cleanup(u);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

bool IsValidTimeout(double seconds) {
    // The finite test comes first in the rule: NaN and infinity never reach the conversion to
    // milliseconds.
    return std::isfinite(seconds) && seconds >= HttpSettings::kMinTimeoutSeconds &&
           seconds <= HttpSettings::kMaxTimeoutSeconds;
}

double CheckedTimeout(double seconds, double fallback, const char* which) {
    if (IsValidTimeout(seconds)) return seconds;
    char text[64];
    std::snprintf(text, sizeof text, "%g", seconds);
    Log::Error(std::string("HTTP: a ") + which + " of " + text + " seconds cannot be used (it must be from " +
               "0.001 to 86400 seconds); the default of " + std::to_string(static_cast<int>(fallback)) +
               " seconds is used");
    return fallback;
}

}  // namespace

CURLcode SetOptions(CURL* e, const TransferOptions& o, std::string& what) {
    CURLcode rc = CURLE_OK;
    // Once one option fails, the later calls do nothing, so rc and what keep describing the first
    // failure. Curl reads each value as the exact type its option expects, which is why numbers
    // are passed as 1L or cast to curl_off_t.
    auto set = [&](CURLoption option, const char* name, auto value) {
        if (rc != CURLE_OK) return;
        rc = Curl()->easy_setopt(e, option, value);
        if (rc != CURLE_OK) what = name;
    };
    set(CURLOPT_URL, "URL", o.url.c_str());
    set(CURLOPT_NOSIGNAL, "NOSIGNAL", 1L);
    set(CURLOPT_PROTOCOLS_STR, "PROTOCOLS_STR", "http,https");
    // Redirects are followed by the client itself, under its own rules.
    set(CURLOPT_FOLLOWLOCATION, "FOLLOWLOCATION", 0L);
    // Certificates are always checked; there is no setting to turn that off.
    set(CURLOPT_SSL_VERIFYPEER, "SSL_VERIFYPEER", 1L);
    set(CURLOPT_SSL_VERIFYHOST, "SSL_VERIFYHOST", 2L);
    set(CURLOPT_CONNECTTIMEOUT_MS, "CONNECTTIMEOUT_MS", Milliseconds(o.settings.connectTimeoutSeconds));
    set(CURLOPT_TIMEOUT_MS, "TIMEOUT_MS", Milliseconds(o.settings.timeoutSeconds));
    set(CURLOPT_HTTPHEADER, "HTTPHEADER", o.headers);
    set(CURLOPT_WRITEFUNCTION, "WRITEFUNCTION", o.writeBody);
    set(CURLOPT_WRITEDATA, "WRITEDATA", o.user);
    set(CURLOPT_HEADERFUNCTION, "HEADERFUNCTION", o.writeHeader);
    set(CURLOPT_HEADERDATA, "HEADERDATA", o.user);
    set(CURLOPT_ERRORBUFFER, "ERRORBUFFER", o.errorBuffer);
    set(CURLOPT_PRIVATE, "PRIVATE", o.user);
    // A POST needs a non-null body. Curl does not copy it, and the explicit size lets a body with
    // zero bytes inside go out whole.
    if (o.post) {
        set(CURLOPT_POST, "POST", 1L);
        set(CURLOPT_POSTFIELDS, "POSTFIELDS", o.body->c_str());
        set(CURLOPT_POSTFIELDSIZE_LARGE, "POSTFIELDSIZE_LARGE", static_cast<curl_off_t>(o.body->size()));
    } else {
        set(CURLOPT_HTTPGET, "HTTPGET", 1L);
    }
    return rc;
}

std::string HeaderRefusal(const HttpHeaders& headers) {
    for (const auto& h : headers) {
        // Spaces, tabs and an empty name are refused as well. A colon is fine in a value but not
        // in a name, where it would move the point at which the name ends.
        if (h.name.empty() || h.name.find_first_of(":\r\n \t") != std::string::npos)
            return "the header name \"" + h.name + "\" cannot be sent";
        if (h.value.find_first_of("\r\n") != std::string::npos)
            return "the value of the header \"" + h.name + "\" holds a line break";
    }
    return "";
}

// On success the list is never null and belongs to the caller, who frees it after the transfer. A
// null result always comes with failed set.
curl_slist* HeaderList(const HttpHeaders& headers, bool& failed) {
    failed = !Curl();
    curl_slist* list = nullptr;
    auto append = [&](const std::string& line) {
        if (failed) return;
        // A failed append returns null and leaves the old list intact, so list is replaced only on
        // success and can still be freed below.
        curl_slist* next = Curl()->slist_append(list, line.c_str());
        if (!next) failed = true;
        else list = next;
    };
    for (const auto& h : headers) append(h.name + ": " + h.value);
    for (const char* own : {"Accept", "Expect", "Content-Type"}) {
        bool given = false;
        // Header names ignore case: a caller's "content-type" counts as given, and no blank
        // "Content-Type:" is added to it.
        for (const auto& h : headers) given = given || strcasecmp(h.name.c_str(), own) == 0;
        if (!given) append(std::string(own) + ":");  // an empty value stops curl adding its own
    }
    if (failed) {
        if (list) Curl()->slist_free_all(list);
        return nullptr;
    }
    return list;
}

std::string RedirectRefusal(const std::string& method, const std::string& from, const std::string& to) {
    if (method != "GET") return "only a GET follows a redirect";
    const std::string a = SchemeOf(from), b = SchemeOf(to);
    // The target has to be a full address, since a relative one has no readable scheme and is
    // refused here.
    if (b != "http" && b != "https") return "it leads to an address that is not http or https";
    if (a == "https" && b == "http") return "it leads from https to http";
    // What a request carries may be secret: where it moves on to, the rule for its first address holds.
    return SecretAddressRefusal(to);
}

// Only the two time-outs are checked; the response limit passes through unchanged. A connect
// time-out of 0 becomes 10, while 86400 is kept.
HttpSettings Checked(const HttpSettings& s) {
    const HttpSettings defaults;
    HttpSettings out = s;
    out.connectTimeoutSeconds = CheckedTimeout(s.connectTimeoutSeconds, defaults.connectTimeoutSeconds, "connect time-out");
    out.timeoutSeconds = CheckedTimeout(s.timeoutSeconds, defaults.timeoutSeconds, "time-out");
    return out;
}

}  // namespace wbn::platform::httpsetup
