#pragma once
// Help pages per module and level, in English and Spanish ("Main/Hints").
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/Module.h"
#include "platform/object/Resources.h"

namespace wbn {

struct LevelHints {
    std::vector<std::string> hintPages;
    // Appends a page (for editing tools).
    void AddPage(const std::string& text) { hintPages.push_back(text); }
};

struct ModuleHints {
    static constexpr int LEVEL_COUNT = 4;

    Module module = Module::Map;
    std::vector<LevelHints> hintsByLevel_en = std::vector<LevelHints>(LEVEL_COUNT);
    std::vector<LevelHints> hintsByLevel_es = std::vector<LevelHints>(LEVEL_COUNT);
};

class Hints : public platform::Asset {
public:
    static constexpr const char* RESOURCE_PATH = "Main/Hints";

    std::vector<ModuleHints> hintData;

    // The pages of the first row for the module at that level, Spanish for any language but 0;
    // an empty list when no row has the module or there is no such level.
    const std::vector<std::string>& GetHint(Module mod, int level, int language) const;
    template <typename Language>
        requires std::is_enum_v<Language>
    const std::vector<std::string>& GetHint(Module mod, int level, Language language) const {
        return GetHint(mod, level, static_cast<int>(language));
    }

    // {"hintData": [{"module": "Ferryboat" (or its number), "hintsByLevel_en": [{"hintPages":
    // [...]}, ...], "hintsByLevel_es": [...]}, ...]}
    [[nodiscard]] static std::shared_ptr<Hints> FromJson(const nlohmann::json& json, const std::string& source);
    [[nodiscard]] static std::shared_ptr<Hints> LoadAsset(const std::string& resourcePath);
};

}  // namespace wbn
