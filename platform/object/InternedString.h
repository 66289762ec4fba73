#pragma once
// A text kept once for the whole run, for the few texts that are copied every
// frame (picture paths, clip symbol names): copying one copies a pointer, and
// two are equal when they point at the same text. Interning is for a bounded
// set of texts (paths and names from assets), never for text the player types.
// Main thread only.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace wbn::platform {

class InternedString {
public:
    InternedString() : text_(&Empty()) {}
    InternedString(std::string_view text);  // NOLINT: a path reads as a path
    InternedString(const std::string& text) : InternedString(std::string_view(text)) {}
    InternedString(const char* text) : InternedString(std::string_view(text)) {}

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }  // NOLINT
    const char* c_str() const { return text_->c_str(); }
    bool empty() const { return text_->empty(); }
    std::size_t size() const { return text_->size(); }
    std::size_t find(std::string_view what, std::size_t from = 0) const { return text_->find(what, from); }
    int compare(std::size_t pos, std::size_t count, std::string_view other) const {
        return text_->compare(pos, count, other);
    }
    bool starts_with(std::string_view s) const { return std::string_view(*text_).starts_with(s); }
    bool ends_with(std::string_view s) const { return std::string_view(*text_).ends_with(s); }
    // Stable for the run: usable as a key.
    const void* key() const { return text_; }

    bool operator==(const InternedString& o) const { return text_ == o.text_; }
    bool operator==(std::string_view o) const { return *text_ == o; }
    bool operator==(const char* o) const { return *text_ == o; }
    bool operator==(const std::string& o) const { return *text_ == o; }

private:
    // Inline: every default-made draw item asks for it.
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    const std::string* text_;
};

inline std::ostream& operator<<(std::ostream& os, const InternedString& s) { return os << s.str(); }

}  // namespace wbn::platform
