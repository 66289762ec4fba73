#pragma once
// Reading the rows of a content table asset. A broken row or field is named in
// the log and read as empty, so that one bad entry never takes the whole table
// (or the game) down.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wbn::content {

// The array `key` of the asset's top-level object; empty (with an error) when the asset is
// not an object or the member is absent or not an array.
const nlohmann::json& RowsOf(const nlohmann::json& root, const char* key, const std::string& asset);

// A text field of a row: "" when absent; "" and an error when it is not text.
std::string Text(const nlohmann::json& row, const char* key, const std::string& where);
// A flag: false when absent; false and an error when it is not a boolean.
bool Flag(const nlohmann::json& row, const char* key, const std::string& where);
// A list of texts: empty when absent; non-text entries are left out with an error.
std::vector<std::string> Texts(const nlohmann::json& row, const char* key, const std::string& where);

// The JSON of a data asset at a resource path; none when the file does not exist. Text that is
// not JSON, or nested deeper than platform::kMaxJsonDepth, gives a null value and an error in
// the log.
[[nodiscard]] std::optional<nlohmann::json> LoadJson(const std::string& resourcePath);

}  // namespace wbn::content
