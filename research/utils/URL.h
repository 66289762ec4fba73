#pragma once
// Joining a base address and an endpoint with exactly one "/" between them, and
// reading an address's scheme and host.
#include <string>
#include <string_view>

namespace wbn::TraceHavenSDK::Utils {

class URL {
public:
    // url1 when url2 is empty, url2 when url1 is empty; otherwise url1 without its trailing "/" and "\"
    // characters, one "/", then url2 without its leading ones.
    static std::string Combine(std::string_view url1, std::string_view url2);

    // The host of an absolute address in lower case ("https://a.b:8080/x" gives "a.b"; "[::1]" gives
    // "::1"), as the transport reads it (platform/net/HttpAddress.h); empty when it cannot be read.
    static std::string Host(std::string_view url);
    // The scheme in lower case ("https"); empty without "://".
    static std::string Scheme(std::string_view url);
    // The host is this machine: "localhost", 127.0.0.0/8 or ::1.
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace wbn::TraceHavenSDK::Utils
