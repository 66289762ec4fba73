/*
 * Splits an address with libcurl's URL parser and decides from the parts whether a request to it
 * may carry secrets. ParseHttpAddress brings scheme and host into one form, which the comparisons
 * in the other two functions rely on. SecretAddressRefusal gives the first reason it meets.
 */
#include "platform/net/HttpAddress.h"

#include "platform/net/CurlLibrary.h"

#include <cctype>

namespace wbn::platform {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A part of the address, when it has one.
std::optional<std::string> Part(CURLU* u, CURLUPart part) {
    // libcurl allocates the text, so it is copied and then released with libcurl's own free.
    char* text = nullptr;
    if (Curl()->url_get(u, part, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string out = text;
    Curl()->free(text);
    return out;
}

}  // namespace

std::optional<HttpAddress> ParseHttpAddress(const std::string& url) {
    const CurlApi* curl = Curl();
    CURLU* u = curl ? curl->url() : nullptr;
    if (!u) return std::nullopt;
    std::optional<HttpAddress> out;
    if (Curl()->url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        HttpAddress a;
        a.scheme = Lower(Part(u, CURLUPART_SCHEME).value_or(""));
        a.host = Lower(Part(u, CURLUPART_HOST).value_or(""));
        // "[::1]" becomes "::1", the form IsLoopbackHost compares with. The size test keeps front
        // and back off an empty host.
        if (a.host.size() > 1 && a.host.front() == '[' && a.host.back() == ']')
            a.host = a.host.substr(1, a.host.size() - 2);
        // An empty user name ("http://@host/") counts: the address still holds a userinfo part.
        a.hasUserInfo = Part(u, CURLUPART_USER).has_value() || Part(u, CURLUPART_PASSWORD).has_value();
        out = std::move(a);
    }
    Curl()->url_cleanup(u);
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.a.b.c: four decimal parts, the first 127.
    if (host.substr(0, 4) != "127.") return false;
    int parts = 2, digits = 0;  // "127" is the first; counting from the second
    for (char c : host.substr(4)) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && digits < 3) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 4 && digits > 0;
}

std::string SecretAddressRefusal(const std::string& url) {
    if (url.find('\\') != std::string::npos) return "it holds a backslash";
    const auto a = ParseHttpAddress(url);
    if (!a || a->host.empty()) return "it cannot be read as an address";
    // Comes before the scheme tests because https returns early.
    if (a->hasUserInfo) return "it holds a user name or password";
    if (a->scheme == "https") return "";
    if (a->scheme != "http") return "it is not an http or https address";
    if (!IsLoopbackHost(a->host)) return "plain http goes only to this machine";
    return "";
}

}  // namespace wbn::platform
