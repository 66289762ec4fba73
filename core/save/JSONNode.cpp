#include "core/save/JSONNode.h"

#include "core/util/TextUtil.h"

#include <cstdio>
#include <limits>

namespace wbn {

namespace {
constexpr std::size_t kIndexThreshold = 16;
constexpr std::size_t kNpos = static_cast<std::size_t>(-1);

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void AppendQuoted(std::string& out, const std::string& s) { out += JsonQuote(s); }
}  // namespace

std::optional<int> ParseInt32(std::string_view t) {
    std::size_t i = 0, n = t.size();
    while (i < n && IsSpace(t[i])) ++i;
    while (n > i && IsSpace(t[n - 1])) --n;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    if (i >= n) return std::nullopt;
    long long value = 0;
    for (; i < n; ++i) {
        char c = t[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(value);
}

JSONNode::JSONNode(const JSONNode& other)
    : kind_(other.kind_), text_(other.text_), items_(other.items_), members_(other.members_) {
    if (other.index_) index_ = std::make_unique<std::unordered_map<std::string, std::size_t>>(*other.index_);
}

JSONNode& JSONNode::operator=(const JSONNode& other) {
    if (this != &other) *this = JSONNode(other);
    return *this;
}

JSONNode JSONNode::MakeScalar(std::string text) {
    JSONNode n;
    n.kind_ = Kind::Scalar;
    n.text_ = std::move(text);
    return n;
}

JSONNode JSONNode::MakeInt(int value) { return MakeScalar(std::to_string(value)); }

JSONNode JSONNode::MakeArray() {
    JSONNode n;
    n.kind_ = Kind::Array;
    return n;
}

JSONNode JSONNode::MakeObject() {
    JSONNode n;
    n.kind_ = Kind::Object;
    return n;
}

const JSONNode& JSONNode::Absent() {
    static const JSONNode absent;
    return absent;
}

std::optional<std::string> JSONNode::Text() const {
    if (kind_ == Kind::Absent) return std::nullopt;
    return text_;  // arrays and objects keep text_ empty
}

int JSONNode::AsLenientInt() const {
    if (kind_ != Kind::Scalar) return 0;
    return ParseInt32(text_).value_or(0);
}

int JSONNode::AsStrictInt() const {
    if (kind_ == Kind::Absent) throw SaveDataError("an integer is missing");
    if (kind_ != Kind::Scalar) throw SaveDataError("an integer is expected where an array or object is stored");
    auto v = ParseInt32(text_);
    if (!v) throw SaveDataError("\"" + text_ + "\" is not an integer");
    return *v;
}

const std::vector<JSONNode>& JSONNode::ExpectArray(std::string_view what) const {
    if (kind_ != Kind::Array)
        throw SaveDataError(std::string(what) + (kind_ == Kind::Absent ? " is missing" : " is not an array"));
    return items_;
}

std::size_t JSONNode::FindMember(std::string_view key) const {
    if (index_) {
        auto it = index_->find(std::string(key));
        return it == index_->end() ? kNpos : it->second;
    }
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i].first == key) return i;
    return kNpos;
}

const JSONNode& JSONNode::Get(std::string_view key) const {
    if (kind_ != Kind::Object) return Absent();
    std::size_t i = FindMember(key);
    return i == kNpos ? Absent() : members_[i].second;
}

const JSONNode& JSONNode::At(std::size_t index) const {
    if (kind_ != Kind::Array || index >= items_.size()) return Absent();
    return items_[index];
}

std::size_t JSONNode::Count() const {
    if (kind_ == Kind::Array) return items_.size();
    if (kind_ == Kind::Object) return members_.size();
    return 0;
}

void JSONNode::Append(JSONNode node) {
    if (kind_ != Kind::Array) return;
    items_.push_back(std::move(node));
}

void JSONNode::Reserve(std::size_t count) {
    if (kind_ == Kind::Array) items_.reserve(count);
    if (kind_ == Kind::Object) members_.reserve(count);
}

void JSONNode::Set(std::string key, JSONNode node) {
    if (kind_ != Kind::Object) return;
    std::size_t i = FindMember(key);
    if (i != kNpos) {
        members_[i].second = std::move(node);
        return;
    }
    members_.emplace_back(std::move(key), std::move(node));
    if (index_) {
        index_->emplace(members_.back().first, members_.size() - 1);
    } else if (members_.size() > kIndexThreshold) {
        index_ = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        for (std::size_t k = 0; k < members_.size(); ++k) index_->emplace(members_[k].first, k);
    }
}

std::string JSONNode::ToString() const {
    std::string out;
    AppendJSONText(out);
    return out;
}

void JSONNode::AppendJSONText(std::string& out) const {
    switch (kind_) {
        case Kind::Absent: out += "null"; break;
        case Kind::Scalar: AppendQuoted(out, text_); break;
        case Kind::Array:
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                items_[i].AppendJSONText(out);
            }
            out += ']';
            break;
        case Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                AppendQuoted(out, members_[i].first);
                out += ':';
                members_[i].second.AppendJSONText(out);
            }
            out += '}';
            break;
    }
}

bool operator==(const JSONNode& a, const JSONNode& b) {
    return a.kind_ == b.kind_ && a.text_ == b.text_ && a.items_ == b.items_ && a.members_ == b.members_;
}

}  // namespace wbn
