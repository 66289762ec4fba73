#pragma once
// Standard Base64 (RFC 4648): the form in which saved values are stored as text.
#include <optional>
#include <string>
#include <string_view>

namespace wbn {

class Base64 {
public:
    // Standard alphabet with "+" and "/", "=" padding, no line breaks.
    static std::string Encode(std::string_view bytes);
    // None for text that is not Base64. White space between characters is skipped.
    [[nodiscard]] static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace wbn
