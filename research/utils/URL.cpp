#include "research/utils/URL.h"

#include <algorithm>
#include <cctype>

namespace wbn::TraceHavenSDK::Utils {

namespace {

bool IsSlash(char c) { return c == '/' || c == '\\'; }

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string URL::Combine(std::string_view url1, std::string_view url2) {
    if (url2.empty()) return std::string(url1);
    if (url1.empty()) return std::string(url2);
    while (!url1.empty() && IsSlash(url1.back())) url1.remove_suffix(1);
    while (!url2.empty() && IsSlash(url2.front())) url2.remove_prefix(1);
    std::string out;
    out.reserve(url1.size() + 1 + url2.size());
    out.append(url1).append("/").append(url2);
    return out;
}

std::string URL::Scheme(std::string_view url) {
    const auto sep = url.find("://");
    return sep == std::string_view::npos ? std::string() : Lower(url.substr(0, sep));
}

std::string URL::Host(std::string_view url) {
    const auto sep = url.find("://");
    if (sep == std::string_view::npos) return {};
    std::string_view rest = url.substr(sep + 3);
    rest = rest.substr(0, rest.find_first_of("/?#\\"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        return close == std::string_view::npos ? std::string() : Lower(rest.substr(1, close - 1));
    }
    return Lower(rest.substr(0, rest.find(':')));
}

bool URL::IsLoopbackHost(std::string_view host) {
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

}  // namespace wbn::TraceHavenSDK::Utils
