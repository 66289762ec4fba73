#pragma once
// The UI strings, in English and Spanish, by key ("Main/GameStrings").
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/Resources.h"

namespace wbn {

struct GameString {
    std::string id;
    std::string en;
    std::string es;
};

class GameStrings : public platform::Asset {
public:
    static constexpr const char* RESOURCE_PATH = "Main/GameStrings";

    std::vector<GameString> gameStrings;

    // The Spanish text for any language but 0, else the English; "" when no row has the id.
    std::string GetGameString(const std::string& id, int language) const;
    template <typename Language>
        requires std::is_enum_v<Language>
    std::string GetGameString(const std::string& id, Language language) const {
        return GetGameString(id, static_cast<int>(language));
    }
    // Builds the lookup from the rows in order; a later row with the same id wins.
    void Init() const;

    // {"gameStrings": [{"id", "en", "es"}, ...]}; broken rows are logged and left out.
    [[nodiscard]] static std::shared_ptr<GameStrings> FromJson(const nlohmann::json& json, const std::string& source);
    [[nodiscard]] static std::shared_ptr<GameStrings> LoadAsset(const std::string& resourcePath);

private:
    mutable std::unordered_map<std::string, std::size_t> _dictionary;
    mutable bool _built = false;
};

}  // namespace wbn
