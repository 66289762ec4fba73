#include "platform/object/JsonDocument.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "platform/object/BoundedJson.h"

namespace wbn::platform {

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;

std::shared_ptr<const JsonDocument> JsonDocument::Read(std::string text) {
    std::shared_ptr<JsonDocument> doc(new JsonDocument());
    // The text is in its place before the flat reading points into it.
    doc->text_ = std::move(text);
    doc->flatRead_ = doc->flat_.Read(doc->text_, kMaxJsonDepth);
    if (doc->flatRead_) return doc;
    try {
        doc->general_ = std::make_unique<nlohmann::json>(ParseBoundedJson(doc->text_));
    } catch (const std::exception& e) {
        doc->error_ = e.what();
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
    if (!general_ || !general_->is_object()) return std::nullopt;
    const auto it = general_->find(key);
    if (it == general_->end() || !it->is_number()) return std::nullopt;
    return it->get<float>();
}

}  // namespace wbn::platform
