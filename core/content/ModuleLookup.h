#pragma once
// The table of which scene each module is: read from the data asset
// "Main/ModuleLookup" ({"modules": [{"index": "Map" or 0, "sceneName": "Map"}, ...]}).
// Several entries for one module are allowed; the last one wins.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/Module.h"

namespace wbn {

class ModuleLookup {
public:
    struct ModuleData {
        Module index = Module::Map;
        std::string sceneName;
    };

    std::vector<ModuleData> _modules;

    // The last entry for the module; none when there is no entry.
    std::optional<ModuleData> GetDataForModule(Module m) const;
    // That entry's scene name, or "" when there is none.
    std::string GetSceneNameForModule(Module m) const;

    // Reads the asset's JSON; entries that do not read are skipped with a warning.
    [[nodiscard]] static ModuleLookup FromJson(const nlohmann::json& json);
    // The asset at "Main/ModuleLookup"; an empty table (and a warning) when it is missing.
    [[nodiscard]] static ModuleLookup Load(const std::string& resourcePath = "Main/ModuleLookup");
};

}  // namespace wbn
