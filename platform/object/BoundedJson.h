#pragma once
// JSON text from outside the program (assets, tables) parsed with a limit on
// its nesting, so that a hostile or broken file cannot exhaust the stack of
// whatever walks, copies or compares the value later.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace wbn::platform {

// Objects and arrays nested deeper than this are refused.
inline constexpr int kMaxJsonDepth = 100;

// Throws std::exception (text that is not JSON, or nesting too deep) when it cannot be read.
[[nodiscard]] nlohmann::json ParseBoundedJson(const std::string& text);
[[nodiscard]] nlohmann::ordered_json ParseBoundedOrderedJson(const std::string& text);
// The same without throwing: a discarded value (is_discarded()) when it cannot be read.
[[nodiscard]] nlohmann::json TryParseBoundedJson(const std::string& text);

}  // namespace wbn::platform
