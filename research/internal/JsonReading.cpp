#include "research/internal/JsonReading.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace wbn::TraceHavenSDK::Internal::json_reading {

namespace {

// The deepest nesting of arrays and objects, counted outside strings (the parser's own
// recursion is kept from ever seeing a hostile depth).
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

bool ParseObject(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
    if (NestingDepth(text) > maxDepth) {
        error = "the JSON nests deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& ex) {
        error = ex.what();
        return false;
    }
    if (!out.is_object()) {
        error = std::string("the JSON is ") + out.type_name() + ", not an object";
        return false;
    }
    return true;
}

void Take(const nlohmann::json& o, const char* key, int& field) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) field = static_cast<int>(v);
    } else if (it->is_number_unsigned()) {
        const auto v = it->get<unsigned long long>();
        if (v <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) field = static_cast<int>(v);
    }
}

void Take(const nlohmann::json& o, const char* key, bool& field) {
    auto it = o.find(key);
    if (it != o.end() && it->is_boolean()) field = it->get<bool>();
}

void Take(const nlohmann::json& o, const char* key, std::string& field) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    field = it->is_string() ? it->get<std::string>() : it->dump();
}

void TakeStrings(const nlohmann::json& o, const char* key, std::vector<std::string>& field) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return;
    field.clear();
    for (auto& item : *it)
        if (item.is_string()) field.push_back(item.get<std::string>());
}

const nlohmann::json* FindObject(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() || !it->is_object() ? nullptr : &*it;
}

std::optional<std::vector<const nlohmann::json*>> FindObjects(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return std::nullopt;
    std::vector<const nlohmann::json*> objects;
    for (const auto& item : *it) {
        if (item.is_object()) objects.push_back(&item);
    }
    return objects;
}

}  // namespace wbn::TraceHavenSDK::Internal::json_reading
