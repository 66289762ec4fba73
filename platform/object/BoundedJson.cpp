#include "platform/object/BoundedJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace wbn::platform {

namespace {

template <typename Json>
Json Parse(const std::string& text) {
    // The parser itself keeps its own stack; it tells the depth of each object or array begun.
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
