#pragma once
// Small text helpers the saved records and the log records share.
#include <string>
#include <string_view>
#include <vector>

namespace wbn {

// A JSON string (RFC 8259): quotes, backslashes and control characters escaped, and any byte
// that is not well-formed UTF-8 replaced by U+FFFD so that the text stays readable.
std::string JsonQuote(std::string_view s);

// The parts between separators; an empty text gives one empty part.
std::vector<std::string> SplitText(const std::string& text, char sep);

// The text without the white space before and after it: every Unicode white-space character
// (spaces, tabs, line breaks, no-break and ideographic spaces, ...). What lies between is kept
// byte for byte, and a byte that is not well-formed UTF-8 counts as text, never as space.
std::string TrimWhiteSpace(std::string_view text);

}  // namespace wbn
