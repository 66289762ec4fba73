#pragma once
// A JSON data asset read once for readers that walk it to build their own structures (scene
// layouts): the text read flat (FlatJson), which costs a fraction of a general JSON value; a text
// the flat reader leaves to the general parser (a \u escape, a key written twice, a byte-order
// mark) is read by that parser instead, so every text reads as it always did. A text that is not
// JSON, or nested deeper than kMaxJsonDepth, keeps the parser's words in error().
//
// A document never changes once read, and its values point into its own text: it is shared, never
// copied or moved. Reading it never throws.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/FlatJson.h"

namespace wbn::platform {

class JsonDocument {
public:
    [[nodiscard]] static std::shared_ptr<const JsonDocument> Read(std::string text);

    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    ~JsonDocument();

    const std::string& text() const { return text_; }
    // The flat reading; none when the text was left to the general parser (or is not JSON).
    const FlatJson* flat() const { return flatRead_ ? &flat_ : nullptr; }
    // The general parser's value, for a text the flat reader left to it; none otherwise.
    const nlohmann::json* general() const { return general_.get(); }
    // Why the text is not JSON; empty when it was read.
    const std::string& error() const { return error_; }

    // A number member of the top-level object as a float, as the general parser converts it;
    // none when it is absent, not a number, or the top level is not an object.
    std::optional<float> TopLevelNumber(std::string_view key) const;
    // A member of the top-level object as a general JSON value, for a reader that keeps one (a
    // scene's tuning); null when it is absent or the top level is not an object.
    nlohmann::json TopLevelJson(std::string_view key) const;

private:
    JsonDocument();

    std::string text_;
    FlatJson flat_;
    bool flatRead_ = false;
    std::unique_ptr<nlohmann::json> general_;
    std::string error_;
};

}  // namespace wbn::platform
