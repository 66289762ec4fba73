#pragma once
// The tree every saved record is written to and read from: objects (keys in
// the order first added), arrays and scalars that each hold one text. Numbers
// and flags are held as their decimal text ("1"/"0" for flags).
//
// Lookups never fail: a missing key, a key asked of an array or an index
// outside an array give the absent node. The record readers decide what an
// absent or ill-formed value means; the strict accessors throw SaveDataError,
// which fails the whole read of the saved value.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wbn {

// A stored value that cannot be read. Thrown by the decoder and the record
// readers; the save store turns it into a log line and keeps the stored text.
class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JSONNode {
public:
    enum class Kind : std::uint8_t { Absent, Scalar, Array, Object };
    using Member = std::pair<std::string, JSONNode>;

    JSONNode() = default;  // the absent node
    JSONNode(const JSONNode& other);
    JSONNode& operator=(const JSONNode& other);
    JSONNode(JSONNode&&) noexcept = default;
    JSONNode& operator=(JSONNode&&) noexcept = default;
    ~JSONNode() = default;

    static JSONNode MakeScalar(std::string text);
    static JSONNode MakeInt(int value);
    static JSONNode MakeFlag(bool value) { return MakeScalar(value ? "1" : "0"); }
    static JSONNode MakeArray();
    static JSONNode MakeObject();
    static const JSONNode& Absent();

    Kind kind() const { return kind_; }
    bool IsPresent() const { return kind_ != Kind::Absent; }
    bool IsScalar() const { return kind_ == Kind::Scalar; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // A scalar's text; "" for an array or object; none for the absent node.
    std::optional<std::string> Text() const;
    // The text, with "" for the absent node as well.
    const std::string& TextOrEmpty() const { return text_; }

    // 0 for a text that does not parse, the absent node, an array or an object.
    int AsLenientInt() const;
    // Throws SaveDataError where the lenient form would give 0 for a non-number.
    int AsStrictInt() const;
    // The value as an array to enumerate; throws SaveDataError when it is absent or not an array.
    const std::vector<JSONNode>& ExpectArray(std::string_view what) const;

    // Object member by key, or the absent node.
    const JSONNode& Get(std::string_view key) const;
    // Array element by index, or the absent node.
    const JSONNode& At(std::size_t index) const;
    // Elements of an array or members of an object; 0 for a scalar or the absent node.
    std::size_t Count() const;

    const std::vector<JSONNode>& Items() const { return items_; }
    const std::vector<Member>& Members() const { return members_; }

    // Building. Append on a non-array and Set on a non-object are ignored.
    void Append(JSONNode node);
    // Room for that many elements or members.
    void Reserve(std::size_t count);
    // Adds the key, or replaces its node where it is.
    void Set(std::string key, JSONNode node);

    // JSON text of the tree (scalars as strings), for the developer's print action and tests.
    std::string ToString() const;

    friend bool operator==(const JSONNode& a, const JSONNode& b);

private:
    void AppendJSONText(std::string& out) const;
    std::size_t FindMember(std::string_view key) const;  // npos when missing

    Kind kind_ = Kind::Absent;
    std::string text_;
    std::vector<JSONNode> items_;
    std::vector<Member> members_;
    // Only large objects get a key index; the saved records hold at most a few dozen keys.
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index_;
};

// Integer text as the records read it: optional white space around, optional
// sign, decimal digits, within signed 32 bits. None when it does not parse.
std::optional<int> ParseInt32(std::string_view text);

}  // namespace wbn
