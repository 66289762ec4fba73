#include "platform/object/InternedString.h"

#include <functional>
#include <unordered_set>

namespace wbn::platform {

namespace {
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// Nodes of an unordered set never move: the pointers handed out stay good. Looked up by the
// text itself, so that interning a known text allocates nothing.
std::unordered_set<std::string, Hash, std::equal_to<>>& Table() {
    static std::unordered_set<std::string, Hash, std::equal_to<>> table;
    return table;
}
}  // namespace

InternedString::InternedString(std::string_view text) {
    if (text.empty()) {
        text_ = &Empty();
        return;
    }
    auto& table = Table();
    auto it = table.find(text);
    if (it == table.end()) it = table.emplace(text).first;
    text_ = &*it;
}

}  // namespace wbn::platform
