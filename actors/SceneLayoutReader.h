#pragma once
// Reading one entry of a scene layout, internal to SceneLayout.cpp (its only includer, hence the
// whole JSON header): the fields a layout knows, each entry's fields found in one walk over its
// members, the object's path for complaints (spelled out only when one is made), and the general
// parser's value read through the flat reader's interface, so that one builder serves both readings.
//
// Contracts: a reader marks every field it found, and ReportUnknownFields names, once each and in
// the order of their keys, the entry's fields nobody asked for; a complaint names the asset and the
// object's path as "<asset>[i] <name>[j] <name> box".
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object/Log.h"

namespace wbn::layout {

using nlohmann::json;
using platform::Log;

// The fields a layout knows, each named once: a reader asks by name, checked when compiled, and
// marks what it found in one bit, so that an entry whose found fields are all its fields (nearly
// every entry) needs no walk for unknown ones.
constexpr std::string_view kKeys[] = {
    "name",    "x",     "y",      "z",       "rotation", "scale",     "scaleX", "scaleY", "layer",
    "picture", "clip",  "text",   "w",       "h",        "sorting",   "order",  "color",  "flipX",
    "clipFrame", "box", "boxes",  "circle",  "polygon",  "path",      "group",  "children", "active",
    "size",    "align", "r",      "trigger", "baseOrder", "slots",
};
static_assert(std::size(kKeys) <= 64, "one bit a field");

constexpr std::size_t kKeyCount = std::size(kKeys);

// A field's place in a table of 128 by its length and first and last letters: one look and one
// comparison tell whether a key is a field the builder knows.
constexpr std::size_t KeyHash(std::string_view key) {
    return (key.size() + 5u * static_cast<unsigned char>(key.front()) + 8u * static_cast<unsigned char>(key.back())) %
           128u;
}
constexpr std::array<std::int8_t, 128> kKeyAt = [] {
    std::array<std::int8_t, 128> at{};
    at.fill(-1);
    for (std::size_t i = 0; i < kKeyCount; ++i) at[KeyHash(kKeys[i])] = static_cast<std::int8_t>(i);
    return at;
}();
constexpr bool EveryKeyHasItsOwnPlace() {
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (kKeyAt[KeyHash(kKeys[i])] != static_cast<std::int8_t>(i)) return false;
    return true;
}
static_assert(EveryKeyHasItsOwnPlace(), "two fields share a place: change KeyHash's factors");

// The field a key names; -1 for a key the builder never reads.
inline int KeyIndex(std::string_view key) {
    if (key.empty()) return -1;
    const int i = kKeyAt[KeyHash(key)];
    return i >= 0 && kKeys[static_cast<std::size_t>(i)] == key ? i : -1;
}

class Key {
public:
    // A field the table lacks does not compile.
    consteval Key(const char* text) : index_(IndexOf(text)) {}
    std::string_view name() const { return kKeys[index_]; }
    std::uint64_t bit() const { return std::uint64_t{1} << index_; }
    std::size_t index() const { return index_; }

private:
    static consteval std::uint8_t IndexOf(std::string_view text) {
        for (std::uint8_t i = 0; i < std::size(kKeys); ++i)
            if (kKeys[i] == text) return i;
        throw "not a layout field";
    }
    std::uint8_t index_;
};

// Where an entry stands (the asset and the object's path), for complaints: a chain of pieces on
// the builder's stack, spelled out only when there is something to say.
struct Where {
    Where(const Where* up_, std::string_view lead_, long index_ = -1, std::string_view tail_ = {})
        : up(up_), lead(lead_), index(index_), tail(tail_) {}

    const Where* up;
    std::string_view lead;  // written first,
    long index;             // then this number when it is not negative,
    std::string_view tail;  // then this

    std::string Spell() const {
        std::string out = up ? up->Spell() : std::string();
        out.append(lead);
        if (index >= 0) out += std::to_string(index);
        out.append(tail);
        return out;
    }
};

// A general JSON value read through the flat reader's interface, so that one builder serves both
// (a layout the flat reader leaves to the general parser builds the same objects).
class GeneralValue {
public:
    GeneralValue() = default;
    explicit GeneralValue(const json* v) : v_(v) {}
    bool Missing() const { return v_ == nullptr; }
    bool IsBoolean() const { return v_ && v_->is_boolean(); }
    bool IsNumber() const { return v_ && v_->is_number(); }
    bool IsString() const { return v_ && v_->is_string(); }
    bool IsArray() const { return v_ && v_->is_array(); }
    bool IsObject() const { return v_ && v_->is_object(); }
    bool Boolean() const { return IsBoolean() && v_->get<bool>(); }
    float Float() const { return IsNumber() ? v_->get<float>() : 0.0f; }
    std::string_view String() const { return IsString() ? std::string_view(v_->get_ref<const std::string&>()) : ""; }
    size_t Size() const { return IsArray() || IsObject() ? v_->size() : 0; }
    GeneralValue Find(std::string_view key) const {
        if (!IsObject()) return {};
        const auto it = v_->find(key);
        return it == v_->end() ? GeneralValue() : GeneralValue(&*it);
    }
    template <typename F>
    void ForEachElement(F&& f) const {
        if (!IsArray()) return;
        for (size_t i = 0; i < v_->size(); ++i) f(i, GeneralValue(&(*v_)[i]));
    }
    template <typename F>
    void ForEachMember(F&& f) const {
        if (!IsObject()) return;
        for (auto it = v_->begin(); it != v_->end(); ++it) f(std::string_view(it.key()), GeneralValue(&it.value()));
    }

private:
    const json* v_ = nullptr;
};

// Reads one entry (a FlatJson::Value or a GeneralValue); `where` names it for every complaint.
template <typename V>
class EntryReader {
public:
    // The entry's fields are found in one walk over its members.
    EntryReader(V entry, const Where& where) : entry_(entry), where_(where) {
        entry_.ForEachMember([this](std::string_view key, const V& value) {
            if (const int i = KeyIndex(key); i >= 0) fields_[static_cast<std::size_t>(i)] = value;
        });
    }

    V Get(Key key) {
        const V v = fields_[key.index()];
        if (!v.Missing()) seen_ |= key.bit();
        return v;
    }
    bool Has(Key key) { return !Get(key).Missing(); }
    float Number(Key key, float fallback) {
        const V v = Get(key);
        if (v.Missing()) return fallback;
        if (v.IsNumber()) return v.Float();
        Complain(key, "a number");
        return fallback;
    }
    bool Flag(Key key, bool fallback) {
        const V v = Get(key);
        if (v.Missing()) return fallback;
        if (v.IsBoolean()) return v.Boolean();
        Complain(key, "true or false");
        return fallback;
    }
    std::string_view Text(Key key) {
        const V v = Get(key);
        if (v.Missing()) return "";
        if (v.IsString()) return v.String();
        Complain(key, "a text");
        return "";
    }
    V Object(Key key) { return Of(key, IsObjectValue, "an object"); }
    V Array(Key key) { return Of(key, IsArrayValue, "a list"); }

    void Complain(Key key, const char* expected) const {
        Log::Error("Scene layout " + where_.Spell() + ": \"" + std::string(key.name()) + "\" must be " + expected +
                   "; left out");
    }
    // Every field that no reader asked for is a typo or a field of another kind of object; named
    // in the order of their keys, as a general JSON value keeps them.
    void ReportUnknownFields() const {
        if (static_cast<size_t>(std::popcount(seen_)) == entry_.Size()) return;
        std::vector<std::string_view> unknown;
        entry_.ForEachMember([&](std::string_view key, const V&) {
            if (!WasRead(key)) unknown.push_back(key);
        });
        std::sort(unknown.begin(), unknown.end());
        for (std::string_view key : unknown)
            Log::Warning("Scene layout " + where_.Spell() + ": unknown field \"" + std::string(key) + "\"");
    }
    const Where& where() const { return where_; }

private:
    static bool IsObjectValue(const V& v) { return v.IsObject(); }
    static bool IsArrayValue(const V& v) { return v.IsArray(); }
    V Of(Key key, bool (*kind)(const V&), const char* expected) {
        const V v = Get(key);
        if (v.Missing() || kind(v)) return v;
        Complain(key, expected);
        return V();
    }
    bool WasRead(std::string_view key) const {
        const int i = KeyIndex(key);
        return i >= 0 && (seen_ >> i & 1);
    }

    V entry_;
    const Where& where_;
    std::array<V, kKeyCount> fields_{};
    std::uint64_t seen_ = 0;
};

}  // namespace wbn::layout
