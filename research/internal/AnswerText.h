#pragma once
// How an answer text may appear in a log line: with the value of every
// "api_key" and "password" key replaced by "[redacted]", and cut to a few
// hundred characters (at a character boundary) with the full length noted.
#include <string>
#include <string_view>

namespace wbn::TraceHavenSDK::Internal {

inline constexpr std::size_t kLoggedAnswerLength = 300;

std::string RedactedForLog(std::string_view answer);

}  // namespace wbn::TraceHavenSDK::Internal
