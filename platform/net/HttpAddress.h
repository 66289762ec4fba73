#pragma once
// What an http or https address means to the transfers: read by libcurl's
// own URL parser, the one they connect with, so that no other reading of an
// address (which may stop at a backslash, or take a user name for the host)
// can decide where a request goes.
//
// The rule for addresses that secrets travel to (the research service, and
// every redirect a transfer follows): https anywhere, plain http only to this
// machine, and no user name or password inside the address (it would go out
// as an Authorization header). A backslash anywhere is refused: parsers
// disagree on what it means.
#include <optional>
#include <string>
#include <string_view>

namespace wbn::platform {

struct HttpAddress {
    std::string scheme;  // lower case
    std::string host;    // lower case, without the brackets of an IPv6 address
    bool hasUserInfo = false;
};

// None when libcurl cannot read it as an absolute address.
std::optional<HttpAddress> ParseHttpAddress(const std::string& url);

// "localhost", 127.0.0.0/8 or ::1, as ParseHttpAddress gives a host.
bool IsLoopbackHost(std::string_view host);

// Why a request to `url` may not carry secrets, or "" when it may.
std::string SecretAddressRefusal(const std::string& url);

}  // namespace wbn::platform
