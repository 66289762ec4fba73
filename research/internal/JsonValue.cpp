/*
 * Keeps entries in a plain vector searched from the front, so lookup time grows with the number of
 * keys.
 */
#include "research/internal/JsonValue.h"

namespace wbn::TraceHavenSDK::Internal {

void JsonObject::Set(std::string_view key, JsonValue value) {
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer holds only until a Set adds an entry, which may move them.
const JsonValue* JsonObject::Find(std::string_view key) const {
    for (auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace wbn::TraceHavenSDK::Internal
