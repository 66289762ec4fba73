/*
 * Reads a JSON text in two tries and answers lookups from whichever one worked. Read first has the
 * flat reader index the document's own text, and only when that declines does it build a general
 * value or keep the parser's message. flatRead_ then picks the form that both lookups search, so a
 * failed flat reading is not consulted.
 */
#include "platform/object/JsonDocument.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "platform/object/BoundedJson.h"

namespace wbn::platform {

JsonDocument::JsonDocument() = default;
// Defined here, where nlohmann::json is complete: the header only forward-declares it, and
// general_'s unique_ptr cannot delete an incomplete type.
JsonDocument::~JsonDocument() = default;

std::shared_ptr<const JsonDocument> JsonDocument::Read(std::string text) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<JsonDocument> doc(new JsonDocument());
    // The text is in its place before the flat reading points into it.
    doc->text_ = std::move(text);
    doc->flatRead_ = doc->flat_.Read(doc->text_, kMaxJsonDepth);
    if (doc->flatRead_) return doc;
    try {
        doc->general_ = std::make_unique<nlohmann::json>(ParseBoundedJson(doc->text_));
    } catch (const std::exception& e) {
        doc->error_ = e.what();
        // An empty error() means the text was read, so a failure without words still needs some.
        if (doc->error_.empty()) doc->error_ = "unreadable";
    }
    return doc;
}

std::optional<float> JsonDocument::TopLevelNumber(std::string_view key) const {
    if (flatRead_) {
        const FlatJson::Value v = flat_.Root().Find(key);
        if (v.IsNumber()) return v.Float();
        return std::nullopt;
    }
    // general_ is null when both readings failed, so a broken text answers like an absent key.
    if (!general_ || !general_->is_object()) return std::nullopt;
    const auto it = general_->find(key);
    if (it == general_->end() || !it->is_number()) return std::nullopt;
    return it->get<float>();
}

namespace {

// Recurses once per nesting level, which Read capped at kMaxJsonDepth.
nlohmann::json ToJson(const FlatJson::Value& v) {
    switch (v.kind()) {
        case FlatJson::Kind::Boolean: return v.Boolean();
        case FlatJson::Kind::Integer: {
            // The general parser keeps a non-negative integer unsigned.
            const std::int64_t i = v.Integer();
            if (i >= 0) return static_cast<std::uint64_t>(i);
            return i;
        }
        case FlatJson::Kind::Real: return v.Double();
        // Copied, so the result does not depend on the document's text staying alive.
        case FlatJson::Kind::String: return std::string(v.String());
        case FlatJson::Kind::Array: {
            nlohmann::json list = nlohmann::json::array();
            v.ForEachElement([&](size_t, const FlatJson::Value& e) { list.push_back(ToJson(e)); });
            return list;
        }
        case FlatJson::Kind::Object: {
            // A flat reading has no key written twice, so member order cannot change a value.
            nlohmann::json object = nlohmann::json::object();
            v.ForEachMember(
                [&](std::string_view key, const FlatJson::Value& m) { object[std::string(key)] = ToJson(m); });
            return object;
        }
        default: return nullptr;
    }
}

}  // namespace

nlohmann::json JsonDocument::TopLevelJson(std::string_view key) const {
    if (flatRead_) {
        const FlatJson::Value v = flat_.Root().Find(key);
        // A default-constructed json is null, so an absent key and a written null look the same to
        // the caller.
        return v.Missing() ? nlohmann::json() : ToJson(v);
    }
    if (!general_ || !general_->is_object()) return nullptr;
    const auto it = general_->find(key);
    return it == general_->end() ? nlohmann::json() : *it;
}

}  // namespace wbn::platform
