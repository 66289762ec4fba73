/*
 * Joins address parts with plain string work and leaves the reading of hosts to the platform's
 * address parser.
 */
#include "research/utils/URL.h"

#include <algorithm>
#include <cctype>

#include "platform/net/HttpAddress.h"

namespace wbn::TraceHavenSDK::Utils {

namespace {

bool IsSlash(char c) { return c == '/' || c == '\\'; }

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string URL::Combine(std::string_view url1, std::string_view url2) {
    // Tested before the slashes are stripped, so a part made only of slashes still counts: "a" and
    // "/" give "a/", while "a/" and "/b" give "a/b".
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
    const auto address = platform::ParseHttpAddress(std::string(url));
    return address ? address->host : std::string();
}

bool URL::IsLoopbackHost(std::string_view host) { return platform::IsLoopbackHost(host); }

}  // namespace wbn::TraceHavenSDK::Utils
