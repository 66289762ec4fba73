#pragma once
// A JSON text read into one flat list of values, for readers that walk a text once and build their
// own structures from it (clips, read while a module loads). It costs one list and, for strings
// with escapes, one buffer: no allocation per value, so a large file reads several times faster
// than into a general JSON value.
//
// Contract: Read answers true only for a text the general parser (nlohmann) reads, and then every
// value reads as the general parser has it: the same kinds (an integer stays an integer, a number
// with a fraction or an exponent is a double), the same strings, the same order. It answers false
// for anything it does not take itself: broken text, nesting deeper than the limit, a byte-order
// mark, \u escapes, integers beyond the signed 64-bit range, numbers out of a double's range, and
// an object with a key written twice (where the general parser keeps the last value in the first
// one's place). The caller then hands the text to the general parser, which reads it or says what
// is wrong. The text must outlive the values read from it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wbn::platform {

class FlatJson {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Real, String, Array, Object };

    class Value;

    [[nodiscard]] bool Read(std::string_view text, int maxDepth);
    // The whole text's value; missing before a successful Read.
    Value Root() const;

private:
    struct Node {
        Kind kind = Kind::Null;
        bool flag = false;   // a boolean's value; for a string, that it lies in decoded_
        std::uint32_t end = 0;   // index one past this value's last node
        std::uint32_t size = 0;  // members of an object, elements of an array
        union {
            std::int64_t integer;
            double real;
            struct {
                std::uint32_t offset, length;
            } text;
        };
        Node() : integer(0) {}
    };
    friend class FlatJsonReader;

    std::string_view text_;
    std::string decoded_;  // strings whose escapes were undone
    std::vector<Node> nodes_;
};

// One value of a read text, or a missing one (what Find answers for an absent key). Reading a
// value as a kind it is not answers that kind's neutral value.
class FlatJson::Value {
public:
    Value() = default;

    bool Missing() const { return doc_ == nullptr; }
    Kind kind() const { return doc_ ? node().kind : Kind::Null; }
    bool IsNull() const { return !Missing() && kind() == Kind::Null; }
    bool IsBoolean() const { return !Missing() && kind() == Kind::Boolean; }
    bool IsInteger() const { return !Missing() && kind() == Kind::Integer; }
    bool IsNumber() const { return !Missing() && (kind() == Kind::Integer || kind() == Kind::Real); }
    bool IsString() const { return !Missing() && kind() == Kind::String; }
    bool IsArray() const { return !Missing() && kind() == Kind::Array; }
    bool IsObject() const { return !Missing() && kind() == Kind::Object; }

    bool Boolean() const { return IsBoolean() && node().flag; }
    std::int64_t Integer() const { return IsInteger() ? node().integer : 0; }
    // A number as a float, converted as the general parser converts it.
    float Float() const;
    double Double() const;
    std::string_view String() const;
    // Members of an object, elements of an array.
    size_t Size() const { return IsObject() || IsArray() ? node().size : 0; }

    // The member of an object by key; missing when absent or when this is not an object.
    Value Find(std::string_view key) const;

    // f(index, element) for each element of an array, in order.
    template <typename F>
    void ForEachElement(F&& f) const {
        if (!IsArray()) return;
        std::uint32_t at = index_ + 1;
        for (std::uint32_t i = 0; i < node().size; ++i) {
            f(static_cast<size_t>(i), Value(doc_, at));
            at = doc_->nodes_[at].end;
        }
    }
    // f(key, value) for each member of an object, in written order.
    template <typename F>
    void ForEachMember(F&& f) const {
        if (!IsObject()) return;
        std::uint32_t at = index_ + 1;
        for (std::uint32_t i = 0; i < node().size; ++i) {
            const Value key(doc_, at);
            f(key.String(), Value(doc_, at + 1));
            at = doc_->nodes_[at + 1].end;
        }
    }

private:
    friend class FlatJson;
    friend class FlatJsonReader;
    Value(const FlatJson* doc, std::uint32_t index) : doc_(doc), index_(index) {}
    const Node& node() const { return doc_->nodes_[index_]; }  // for a value that is not missing

    const FlatJson* doc_ = nullptr;
    std::uint32_t index_ = 0;
};

}  // namespace wbn::platform
