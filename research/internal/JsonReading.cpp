/*
 * Turns answer text into a JSON object, then copies values out of it by key. ParseObject goes
 * first: it measures the nesting on the raw text, parses, and accepts only an object at the top,
 * which the lookups by key build on. The Take functions copy into the caller's fields, whereas
 * FindObject and FindObjects return pointers into the parsed JSON, good only while that JSON lives
 * unchanged.
 */
#include "research/internal/JsonReading.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace wbn::TraceHavenSDK::Internal::json_reading {

namespace {

// The deepest nesting of arrays and objects, counted outside strings (the parser's own
// recursion is kept from ever seeing a hostile depth).
int NestingDepth(std::string_view text) {
    // Brackets inside strings do not count: [[1],{}] gives 2, but {"a":"[["} gives 1.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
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

// The reader's own words for what went wrong, without the input it quotes after them (which may be
// a secret of the answer's): "syntax error while parsing value - invalid string: missing closing quote".
std::string Reason(std::string_view what) {
    // Without that mark, find gives npos and substr keeps the whole text.
    what = what.substr(0, what.find("; last read"));
    if (const auto colon = what.find("]"); colon != std::string_view::npos) {
        // "[json.exception.parse_error.101] parse error at line 1, column 58: ..."
        const auto words = what.find(": ", colon);
        // The search starts at the bracket that closes the error's name, so the cut falls after
        // the line and column. ParseObject adds the byte position itself.
        if (words != std::string_view::npos) what.remove_prefix(words + 2);
    }
    return std::string(what);
}

}  // namespace

bool ParseObject(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
    if (NestingDepth(text) > maxDepth) {
        error = "the JSON nests deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& ex) {
        // The parser counts bytes from 1 and reports one past the last when the input stops early:
        // byte 11 of a 10-byte text reads "at the end of its 10 bytes".
        const std::string size = std::to_string(text.size());
        error = "not JSON: " + Reason(ex.what()) +
                (ex.byte > text.size() ? " at the end of its " + size + " bytes"
                                       : " at byte " + std::to_string(ex.byte) + " of " + size);
        return false;
    } catch (const nlohmann::json::exception& ex) {
        // Only the number is given, since this exception's text does not pass through Reason and
        // may quote the input.
        error = "not JSON (reader error " + std::to_string(ex.id) + ")";
        return false;
    }
    if (!out.is_object()) {
        const std::string kind = out.is_null() ? "null" : (out.is_array() ? "an " : "a ") + std::string(out.type_name());
        error = "the JSON is " + kind + ", not an object";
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
    // Null is treated like a missing key; otherwise dump would put the word "null" into the field.
    // A number such as 42 becomes the text "42".
    if (it == o.end() || it->is_null()) return;
    field = it->is_string() ? it->get<std::string>() : it->dump();
}

void TakeStrings(const nlohmann::json& o, const char* key, std::vector<std::string>& field) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return;
    // Cleared only once an array is found, so an empty array empties the field and a missing key
    // keeps it.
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
    // No list and an empty list differ: TakeRecords keeps its field for the first and clears it
    // for the second.
    if (it == o.end() || !it->is_array()) return std::nullopt;
    std::vector<const nlohmann::json*> objects;
    for (const auto& item : *it) {
        if (item.is_object()) objects.push_back(&item);
    }
    return objects;
}

}  // namespace wbn::TraceHavenSDK::Internal::json_reading
