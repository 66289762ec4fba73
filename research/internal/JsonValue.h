#pragma once
// A value of a research record as the client's JSON writer sees it: null, a
// bool, an integer, a number, a single character, a text, an array or an
// object whose entries keep the order in which each key was first set.
//
// Integers of every width (bytes included) stay integers; a float is widened to
// double; a `char` is a character (a one-character string in JSON), while
// `signed char` and `unsigned char` are bytes and so integers.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace wbn::TraceHavenSDK::Internal {

class JsonValue;
using JsonArray = std::vector<JsonValue>;

// Entries in the order each key was first set; setting a key again replaces its value in place.
class JsonObject {
public:
    void Set(std::string_view key, JsonValue value);
    // The value under the key, or none.
    const JsonValue* Find(std::string_view key) const;
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, JsonValue>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, JsonValue>> entries_;
};

class JsonValue {
public:
    struct Character {
        char value;
    };
    using Storage = std::variant<std::monostate, bool, long long, unsigned long long, double, Character,
                                 std::string, JsonArray, JsonObject>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : v_(b) {}
    JsonValue(char c) : v_(Character{c}) {}
    JsonValue(signed char n) : v_(static_cast<long long>(n)) {}
    JsonValue(unsigned char n) : v_(static_cast<long long>(n)) {}
    JsonValue(short n) : v_(static_cast<long long>(n)) {}
    JsonValue(unsigned short n) : v_(static_cast<long long>(n)) {}
    JsonValue(int n) : v_(static_cast<long long>(n)) {}
    JsonValue(unsigned n) : v_(static_cast<long long>(n)) {}
    JsonValue(long n) : v_(static_cast<long long>(n)) {}
    JsonValue(long long n) : v_(n) {}
    JsonValue(unsigned long n) : v_(static_cast<unsigned long long>(n)) {}
    JsonValue(unsigned long long n) : v_(n) {}
    JsonValue(float f) : v_(static_cast<double>(f)) {}
    JsonValue(double d) : v_(d) {}
    JsonValue(const char* s) : v_(std::string(s ? s : "")) {}
    JsonValue(std::string s) : v_(std::move(s)) {}
    JsonValue(std::string_view s) : v_(std::string(s)) {}
    JsonValue(JsonArray a) : v_(std::move(a)) {}
    JsonValue(JsonObject o) : v_(std::move(o)) {}
    template <typename T>
    JsonValue(const std::vector<T>& list) : v_(JsonArray(list.begin(), list.end())) {}

    // A two-dimensional array (rows of one length) as one flat array, row by row.
    template <typename T>
    static JsonValue FromRows(const std::vector<std::vector<T>>& rows) {
        JsonArray flat;
        for (const auto& row : rows) flat.insert(flat.end(), row.begin(), row.end());
        return JsonValue(std::move(flat));
    }

    const Storage& storage() const { return v_; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }

private:
    Storage v_;
};

}  // namespace wbn::TraceHavenSDK::Internal
