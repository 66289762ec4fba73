/*
 * Reads a JSON text by recursive descent in one forward pass and answers lookups on the result.
 * Each value appends its node, reads its contents and then closes by noting where the list ends,
 * so the nesting lives in index ranges instead of pointers. FlatJson::Read resets the document,
 * runs the reader and drops the nodes on failure, after which Root answers a missing value.
 * Lookups step from one member to the next through those end indices, and strings are cut out of
 * the text or the decoded buffer when asked for.
 */
#include "platform/object/FlatJson.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/object/JsonQuickReader.h"

namespace wbn::platform {

// Reads values in written order, each node before its contents (an object's key node before its
// value), so that a value's contents are the nodes up to its `end`.
class FlatJsonReader : detail::JsonCursor {
public:
    FlatJsonReader(FlatJson& doc, std::string_view text, int maxDepth)
        : JsonCursor(text), doc_(doc), maxDepth_(maxDepth) {}

    // Node indices and string offsets are 32 bits wide, which is why a text too long for them is
    // refused before anything is read.
    bool Read() {
        // Nodes never number more than the text's bytes; most files have one per six or so.
        if (s_.size() >= std::numeric_limits<std::uint32_t>::max()) return false;
        doc_.nodes_.reserve(s_.size() / 6 + 4);
        SkipSpace();
        if (!Value(0)) return false;
        SkipSpace();
        // Only white space may follow the value: in "1 2" the cursor stops at the 2 and the read
        // fails.
        return i_ == s_.size();
    }

private:
    using Node = FlatJson::Node;
    using Kind = FlatJson::Kind;

    // Answers an index because a later Add may move the list, and a container still has to fill in
    // its node after its contents were added.
    std::uint32_t Add(Kind kind) {
        doc_.nodes_.emplace_back();
        doc_.nodes_.back().kind = kind;
        return static_cast<std::uint32_t>(doc_.nodes_.size() - 1);
    }
    // Must run after the contents are added. For [[1],2] the nodes are 0 outer, 1 inner, 2 and 3
    // the numbers: the inner array gets end 3, the outer one end 4.
    void Close(std::uint32_t node) { doc_.nodes_[node].end = static_cast<std::uint32_t>(doc_.nodes_.size()); }

    // The depth counts the containers around the value: with a limit of 1, [1] is read and [[1]]
    // is refused.
    bool Value(int depth) {
        if (i_ >= s_.size()) return false;
        switch (s_[i_]) {
            case '{': return Object(depth + 1);
            case '[': return Array(depth + 1);
            case '"': return String();
            case 't': return Literal(Kind::Boolean, true, "true");
            case 'f': return Literal(Kind::Boolean, false, "false");
            case 'n': return Literal(Kind::Null, false, "null");
            default: return Number();
        }
    }
    bool Literal(Kind kind, bool value, std::string_view word) {
        const std::uint32_t n = Add(kind);
        doc_.nodes_[n].flag = value;
        Close(n);
        return Word(word);
    }

    bool Object(int depth) {
        if (depth > maxDepth_) return false;
        ++i_;
        const std::uint32_t n = Add(Kind::Object);
        // Nested objects share keys_ as a stack: each works above firstKey and cuts the list back
        // to it when done.
        const size_t firstKey = keys_.size();  // this object's keys, above its outer objects'
        SkipSpace();
        if (!Eat('}')) {
            for (;;) {
                SkipSpace();
                // The key adds exactly one node, so its value's node is the next one; Find and
                // ForEachMember count on that. A closing brace after a comma is refused here.
                if (i_ >= s_.size() || s_[i_] != '"' || !String()) return false;
                if (!NewKey(firstKey)) return false;
                SkipSpace();
                if (!Eat(':')) return false;
                SkipSpace();
                if (!Value(depth)) return false;
                SkipSpace();
                if (Eat('}')) break;
                if (!Eat(',')) return false;
            }
        }
        doc_.nodes_[n].size = static_cast<std::uint32_t>(keys_.size() - firstKey);
        Close(n);
        // Checked before the resize drops the keys. The 17th key is the first that NewKey does not
        // compare, and it also makes the count exceed 16, so the sorted check takes over.
        const bool twice = keys_.size() - firstKey > kKeysComparedOnTheWay && SomeKeyTwice(firstKey);
        keys_.resize(firstKey);
        return !twice;
    }

    // The key just read, kept for the check of keys written twice: compared with the object's
    // keys before it while they are few (told apart by their lengths, mostly), else once at the end.
    static constexpr size_t kKeysComparedOnTheWay = 16;
    // Must directly follow String, since the key is taken from the last node in the list.
    bool NewKey(size_t firstKey) {
        const std::string_view key = FlatJson::Value(&doc_, static_cast<std::uint32_t>(doc_.nodes_.size() - 1)).String();
        if (keys_.size() - firstKey < kKeysComparedOnTheWay)
            for (size_t k = firstKey; k < keys_.size(); ++k)
                if (keys_[k].size() == key.size() && keys_[k] == key) return false;
        keys_.push_back(key);
        return true;
    }
    // Sorting puts equal keys side by side, so comparing neighbours is enough.
    bool SomeKeyTwice(size_t firstKey) {
        std::vector<std::string_view> sorted(keys_.begin() + static_cast<std::ptrdiff_t>(firstKey), keys_.end());
        std::sort(sorted.begin(), sorted.end());
        return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    }

    bool Array(int depth) {
        if (depth > maxDepth_) return false;
        ++i_;
        const std::uint32_t n = Add(Kind::Array);
        std::uint32_t elements = 0;
        SkipSpace();
        if (!Eat(']')) {
            for (;;) {
                SkipSpace();
                if (!Value(depth)) return false;
                ++elements;
                SkipSpace();
                if (Eat(']')) break;
                if (!Eat(',')) return false;
            }
        }
        doc_.nodes_[n].size = elements;
        Close(n);
        return true;
    }

    // A string at `"`: a view of the text, or its escapes undone into the document's buffer.
    // False on a control character, a \u escape or bytes that are not UTF-8.
    bool String() {
        ++i_;
        const size_t start = i_;
        bool escaped = false;
        size_t decodedStart = 0;
        // Start of the plain stretch not yet copied. In "ab\ncd" the escape appends ab and a line
        // feed and moves run to c; the closing quote then appends cd.
        size_t run = i_;
        for (;;) {
            if (i_ >= s_.size()) return false;
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!escaped) {
                    escaped = true;
                    decodedStart = doc_.decoded_.size();
                }
                doc_.decoded_.append(s_.data() + run, i_ - run);
                if (++i_ >= s_.size()) return false;
                const char e = Unescaped(s_[i_]);
                if (!e) return false;
                doc_.decoded_.push_back(e);
                run = ++i_;
            } else if (c >= 0x80) {
                const size_t length = detail::Utf8SequenceLength(s_, i_);
                if (!length) return false;
                i_ += length;
            } else {
                ++i_;
            }
        }
        const std::uint32_t n = Add(Kind::String);
        // The reference holds because no node is added while it is in use.
        Node& node = doc_.nodes_[n];
        if (escaped) {
            doc_.decoded_.append(s_.data() + run, i_ - run);
            node.flag = true;
            // Here the offset counts in decoded_, otherwise in the text, and flag tells
            // Value::String which. An offset stays right when decoded_ grows and moves.
            node.text = {static_cast<std::uint32_t>(decodedStart),
                         static_cast<std::uint32_t>(doc_.decoded_.size() - decodedStart)};
        } else {
            node.text = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i_ - start)};
        }
        Close(n);
        ++i_;
        return true;
    }
    static char Unescaped(char c) { return detail::JsonUnescaped(c); }

    // Without fraction or exponent an integer (the general parser's signed or unsigned integer,
    // within the signed range), else a double.
    bool Number() {
        const size_t start = i_;
        detail::JsonNumberScan scan;
        if (!detail::ScanJsonNumber(s_, i_, scan)) return false;
        const std::uint32_t n = Add(scan.integer ? Kind::Integer : Kind::Real);
        Node& node = doc_.nodes_[n];
        // A number has no contents, so it can be closed before its value is known.
        Close(n);
        if (scan.SmallInteger(node.integer) || (!scan.integer && scan.ExactDouble(node.real))) return true;
        const char* first = s_.data() + start;
        const char* last = s_.data() + i_;
        // An integer out of range, such as 9223372036854775808, makes from_chars report an error,
        // and the whole read fails.
        if (scan.integer) return std::from_chars(first, last, node.integer).ec == std::errc();
        return std::from_chars(first, last, node.real).ec == std::errc();
    }
    FlatJson& doc_;
    int maxDepth_;
    std::vector<std::string_view> keys_;  // scratch for the check of keys written twice
};

bool FlatJson::Read(std::string_view text, int maxDepth) {
    // Kept as a view, not copied. Values from an earlier Read hold only this document and an
    // index, so they must not be used after a new one.
    text_ = text;
    decoded_.clear();
    nodes_.clear();
    if (FlatJsonReader(*this, text, maxDepth).Read()) return true;
    nodes_.clear();
    return false;
}

FlatJson::Value FlatJson::Root() const { return nodes_.empty() ? Value() : Value(this, 0); }

// The kind picks the union member to read. An integer is converted directly, as going through
// double could round it twice.
float FlatJson::Value::Float() const {
    if (IsInteger()) return static_cast<float>(node().integer);
    if (!Missing() && kind() == Kind::Real) return static_cast<float>(node().real);
    return 0;
}

double FlatJson::Value::Double() const {
    if (IsInteger()) return static_cast<double>(node().integer);
    if (!Missing() && kind() == Kind::Real) return node().real;
    return 0;
}

std::string_view FlatJson::Value::String() const {
    if (!IsString()) return {};
    const Node& n = node();
    const std::string_view from = n.flag ? std::string_view(doc_->decoded_) : doc_->text_;
    return from.substr(n.text.offset, n.text.length);
}

// Searches in written order, jumping over each value's contents. In {"a":[1,2],"b":3} the search
// for b starts at node 1, jumps to the array's end, 5, matches there and answers node 6.
FlatJson::Value FlatJson::Value::Find(std::string_view key) const {
    if (!IsObject()) return {};
    std::uint32_t at = index_ + 1;
    for (std::uint32_t i = 0; i < node().size; ++i) {
        if (Value(doc_, at).String() == key) return Value(doc_, at + 1);
        at = doc_->nodes_[at + 1].end;
    }
    return {};
}

}  // namespace wbn::platform
