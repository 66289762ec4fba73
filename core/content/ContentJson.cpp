/*
 * Loads a JSON asset and reads its fields, so that bad data costs only the piece it stands in. A
 * table loader gets the tree from LoadJson and the row list from RowsOf, then reads a row's fields
 * with Text, Flag and Texts. An absent or null field reads as empty without a word in the log,
 * while a wrong type also logs an error that starts with the caller's where text.
 */
#include "core/content/ContentJson.h"

#include <nlohmann/json.hpp>

#include "platform/object/BoundedJson.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"

namespace wbn::content {

using platform::Log;

const nlohmann::json& RowsOf(const nlohmann::json& root, const char* key, const std::string& asset) {
    // Static because a reference to it is returned. A list that is found belongs to root instead,
    // so the caller must keep root alive while it uses the rows.
    static const nlohmann::json kEmpty = nlohmann::json::array();
    if (!root.is_object()) {
        Log::Error("Content table \"" + asset + "\" is not a JSON object; it reads as empty");
        return kEmpty;
    }
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
        Log::Error("Content table \"" + asset + "\" has no list \"" + key + "\"; it reads as empty");
        return kEmpty;
    }
    return *it;
}

std::string Text(const nlohmann::json& row, const char* key, const std::string& where) {
    if (!row.is_object()) return "";
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return "";
    if (!it->is_string()) {
        Log::Error(where + ": \"" + key + "\" is not text");
        return "";
    }
    return it->get<std::string>();
}

bool Flag(const nlohmann::json& row, const char* key, const std::string& where) {
    if (!row.is_object()) return false;
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return false;
    if (!it->is_boolean()) {
        Log::Error(where + ": \"" + key + "\" is not true or false");
        return false;
    }
    return it->get<bool>();
}

std::vector<std::string> Texts(const nlohmann::json& row, const char* key, const std::string& where) {
    std::vector<std::string> out;
    if (!row.is_object()) return out;
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return out;
    if (!it->is_array()) {
        Log::Error(where + ": \"" + key + "\" is not a list");
        return out;
    }
    // Later entries move up past one that is left out: ["a", 5, "b"] gives "a" and "b" at
    // positions 0 and 1, and one error.
    for (const auto& entry : *it) {
        if (entry.is_string())
            out.push_back(entry.get<std::string>());
        else
            Log::Error(where + ": an entry of \"" + key + "\" is not text");
    }
    return out;
}

std::optional<nlohmann::json> LoadJson(const std::string& resourcePath) {
    // Parsed already while the loading screen showed (a module's layout).
    if (auto ahead = platform::Resources::TakeJsonReadAhead(resourcePath)) return ahead;
    auto asset = platform::TextAsset::LoadAsset(resourcePath);
    if (!asset) return std::nullopt;
    // Parsed here and handed over whole: never a copy of a tree that may be deep.
    try {
        return std::optional<nlohmann::json>(platform::ParseBoundedJson(asset->text));
    } catch (const std::exception& e) {
        Log::Error("Asset \"" + resourcePath + "\" is not valid JSON: " + e.what());
        // A null value, unlike nullopt, means the file was there but did not parse. RowsOf logs
        // that it is not an object and gives no rows, so the table ends up empty rather than
        // absent.
        return std::optional<nlohmann::json>(nlohmann::json());
    }
}

}  // namespace wbn::content
