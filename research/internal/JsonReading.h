#pragma once
// Lenient reading of answer JSON into plain records (only .cpp files include
// this: it brings in the JSON library). Each Take leaves the field as it is
// when the key is missing or holds a value of another kind.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wbn::TraceHavenSDK::Internal::json_reading {

// Parses a JSON object; false (with the reader's message) for anything else or for nesting deeper than
// `maxDepth`.
[[nodiscard]] bool ParseObject(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth);

void Take(const nlohmann::json& o, const char* key, int& field);
void Take(const nlohmann::json& o, const char* key, bool& field);
// A text; JSON of another kind (an object, an array, a number) is taken as its compact JSON text.
void Take(const nlohmann::json& o, const char* key, std::string& field);
void TakeStrings(const nlohmann::json& o, const char* key, std::vector<std::string>& field);

// A nested record or a list of them, read by `read(object, record)`.
template <typename T, typename F>
void TakeRecord(const nlohmann::json& o, const char* key, std::optional<T>& field, F read) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_object()) return;
    T value{};
    read(*it, value);
    field = std::move(value);
}
template <typename T, typename F>
void TakeRecords(const nlohmann::json& o, const char* key, std::vector<T>& field, F read) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return;
    field.clear();
    for (auto& item : *it) {
        if (!item.is_object()) continue;
        T value{};
        read(item, value);
        field.push_back(std::move(value));
    }
}

}  // namespace wbn::TraceHavenSDK::Internal::json_reading
