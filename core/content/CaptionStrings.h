#pragma once
// Captions of recorded sounds, by the sound's file name in any letter case
// ("Main/CaptionStrings").
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/Resources.h"

namespace wbn {

struct CaptionString {
    std::string filename;
    std::string en;
    std::string es;
};

class CaptionStrings : public platform::Asset {
public:
    static constexpr const char* RESOURCE_PATH = "Main/CaptionStrings";

    std::vector<CaptionString> captionStrings;

    // The caption of the sound whose file name matches without regard to case; Spanish for any
    // language but 0; "" when there is none.
    std::string GetCaptionString(const std::string& filename, int language) const;
    template <typename Language>
        requires std::is_enum_v<Language>
    std::string GetCaptionString(const std::string& filename, Language language) const {
        return GetCaptionString(filename, static_cast<int>(language));
    }
    // Builds the lookup keyed by the upper-cased file names; a later row wins.
    void Init() const;

    // {"captionStrings": [{"filename", "en", "es"}, ...]}
    [[nodiscard]] static std::shared_ptr<CaptionStrings> FromJson(const nlohmann::json& json,
                                                                  const std::string& source);
    [[nodiscard]] static std::shared_ptr<CaptionStrings> LoadAsset(const std::string& resourcePath);

private:
    mutable std::unordered_map<std::string, std::size_t> _dictionary;
    mutable bool _built = false;
};

}  // namespace wbn
