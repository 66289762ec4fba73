#pragma once
// Lenient reading of answer JSON into plain records. Each Take leaves the
// field as it is when the key is missing or holds a value of another kind.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wbn::TraceHavenSDK::Internal::json_reading {

// Parses a JSON object; false for anything else or for nesting deeper than `maxDepth`, with a message
// that says what went wrong and where (the byte) but quotes none of the text, which may hold a secret.
[[nodiscard]] bool ParseObject(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth);

void Take(const nlohmann::json& o, const char* key, int& field);
void Take(const nlohmann::json& o, const char* key, bool& field);
// A text; JSON of another kind (an object, an array, a number) is taken as its compact JSON text.
void Take(const nlohmann::json& o, const char* key, std::string& field);
void TakeStrings(const nlohmann::json& o, const char* key, std::vector<std::string>& field);

// The object at `key`; none when the key is missing or holds another kind.
const nlohmann::json* FindObject(const nlohmann::json& o, const char* key);
// The objects of the array at `key`, other items left out; none when the key is missing or holds
// no array.
std::optional<std::vector<const nlohmann::json*>> FindObjects(const nlohmann::json& o, const char* key);

// A nested record or a list of them, read by `read(object, record)`.
template <typename T, typename F>
void TakeRecord(const nlohmann::json& o, const char* key, std::optional<T>& field, F read) {
    const nlohmann::json* object = FindObject(o, key);
    if (!object) return;
    T value{};
    read(*object, value);
    field = std::move(value);
}
template <typename T, typename F>
void TakeRecords(const nlohmann::json& o, const char* key, std::vector<T>& field, F read) {
    auto objects = FindObjects(o, key);
    if (!objects) return;
    field.clear();
    for (const nlohmann::json* item : *objects) {
        T value{};
        read(*item, value);
        field.push_back(std::move(value));
    }
}

}  // namespace wbn::TraceHavenSDK::Internal::json_reading
