#pragma once
// How text that came from the research service may appear in a log line or a
// panel. The service's answers can hold the session key, and its texts can
// echo what it was sent (a password, a child's user name), so no such text
// reaches the log as it came:
// - an answer that cannot be read is logged as a redacted excerpt: the
//   contents of every JSON string replaced by "[redacted]" (only the names of
//   the keys our records read are kept), every other word replaced by
//   "[text]"; numbers, true, false, null and punctuation stay, so that its
//   shape shows; cut to kLoggedAnswerLength with the full length noted;
// - a message of the service's (an error text) is logged with each secret
//   the client knows replaced by "[redacted]", cut to kLoggedAnswerLength;
// - a message shown in a panel is cut to kShownMessageLength characters and
//   kShownMessageLines lines, so that it fits the smallest panel showing it.
// Cuts fall on character boundaries.
#include <string>
#include <string_view>
#include <vector>

namespace wbn::TraceHavenSDK::Internal {

inline constexpr std::size_t kLoggedAnswerLength = 300;
inline constexpr std::size_t kShownMessageLength = 100;
inline constexpr int kShownMessageLines = 2;

std::string RedactedForLog(std::string_view answer);
// Empty secrets are ignored.
std::string MessageForLog(std::string_view message, const std::vector<std::string>& secrets);
std::string BoundedForDisplay(std::string_view message);

}  // namespace wbn::TraceHavenSDK::Internal
