#pragma once
// The credits ("Main/Credits"): sections laid out as rich-text pages.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/Resources.h"

namespace wbn {

struct CreditsSection {
    std::string header;
    bool largeHeader = false;
    std::string body;
    bool beginNewTextField = false;
};

class Credits : public platform::Asset {
public:
    static constexpr const char* RESOURCE_PATH = "Main/Credits";

    std::vector<CreditsSection> creditsData;

    // The sections as pages of rich text; always at least one page.
    std::vector<std::string> ToCreditsString() const;

    // {"creditsData": [{"header", "largeHeader", "body", "beginNewTextField"}, ...]}
    [[nodiscard]] static std::shared_ptr<Credits> FromJson(const nlohmann::json& json, const std::string& source);
    [[nodiscard]] static std::shared_ptr<Credits> LoadAsset(const std::string& resourcePath);
};

}  // namespace wbn
