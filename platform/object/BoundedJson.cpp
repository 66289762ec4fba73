#include "platform/object/BoundedJson.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <stdexcept>

#include "platform/object/JsonQuickReader.h"

namespace wbn::platform {

namespace {

// The deepest nesting of objects and arrays in the text, counting brackets outside strings. It
// is never less than the depth the parser reaches on the same text (which stops at the first
// error), so a text within the limit by this count is within it for the parser too.
int DeepestNesting(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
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

template <typename Json>
Json Parse(const std::string& text) {
    // The game's own assets are well-formed and shallow: the quick reader takes them.
    Json quick;
    if (detail::JsonQuickReader<Json>(text, kMaxJsonDepth).Read(quick)) return quick;
    // Anything else within the limit: parsed without a callback on every value, which costs a
    // text a third of its parse.
    if (DeepestNesting(text) <= kMaxJsonDepth) return Json::parse(text);
    // The parser itself keeps its own stack; it tells the depth of each object or array begun,
    // so the text is refused where the parser finds it too deep (or broken before that).
    auto limit = [](int depth, typename Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth)
            throw std::runtime_error("objects and arrays are nested deeper than " + std::to_string(kMaxJsonDepth) +
                                     " levels");
        return true;
    };
    return Json::parse(text, limit);
}

}  // namespace

nlohmann::json ParseBoundedJson(const std::string& text) { return Parse<nlohmann::json>(text); }

nlohmann::ordered_json ParseBoundedOrderedJson(const std::string& text) { return Parse<nlohmann::ordered_json>(text); }

nlohmann::json TryParseBoundedJson(const std::string& text) {
    try {
        return Parse<nlohmann::json>(text);
    } catch (const std::exception&) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

}  // namespace wbn::platform
