#pragma once
// The achievements the game awards, with their names and descriptions in
// English and Spanish ("Main/Achievements").
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/Resources.h"

namespace wbn {

struct Achievement {
    std::string id;
    std::string name_en;
    std::string name_es;
    std::string description_en;
    std::string description_es;
};

class Achievements : public platform::Asset {
public:
    static constexpr const char* RESOURCE_PATH = "Main/Achievements";

    std::vector<Achievement> achievements;

    // The row with this id (a later duplicate wins), or none.
    const Achievement* GetAchievement(const std::string& id) const;
    void Init() const;

    // {"achievements": [{"id", "name_en", "name_es", "description_en", "description_es"}, ...]}
    [[nodiscard]] static std::shared_ptr<Achievements> FromJson(const nlohmann::json& json, const std::string& source);
    [[nodiscard]] static std::shared_ptr<Achievements> LoadAsset(const std::string& resourcePath);

private:
    mutable std::unordered_map<std::string, std::size_t> _dictionary;
    mutable bool _built = false;
};

}  // namespace wbn
