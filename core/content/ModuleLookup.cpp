/*
 * Reads a table that gives modules their scene names and looks a scene up by module. Entries that
 * do not read are skipped with a warning and the rest stay in use, so a module without an entry
 * gets an empty scene name.
 */
#include "core/content/ModuleLookup.h"

#include <nlohmann/json.hpp>

#include "platform/object/Log.h"
#include "platform/object/Resources.h"

namespace wbn {

using platform::Log;

std::optional<ModuleLookup::ModuleData> ModuleLookup::GetDataForModule(Module m) const {
    std::optional<ModuleData> found;
    // The whole list is walked, so the last entry for a module wins; the result is a copy that
    // does not depend on the table.
    for (const auto& d : _modules)
        if (d.index == m) found = d;
    return found;
}

std::string ModuleLookup::GetSceneNameForModule(Module m) const {
    auto d = GetDataForModule(m);
    return d ? d->sceneName : std::string();
}

ModuleLookup ModuleLookup::FromJson(const nlohmann::json& json) {
    ModuleLookup table;
    const auto* list = json.is_object() && json.contains("modules") ? &json["modules"] : nullptr;
    if (!list || !list->is_array()) {
        Log::Warning("Module lookup: no \"modules\" list; no module has a scene");
        return table;
    }
    for (const auto& entry : *list) {
        std::optional<Module> m;
        if (entry.is_object() && entry.contains("index")) {
            const auto& idx = entry["index"];
            if (idx.is_number_integer() && IsValidModule(idx.get<int>())) m = static_cast<Module>(idx.get<int>());
            if (idx.is_string()) m = ModuleFromName(idx.get<std::string>());
        }
        // A module can only have been set from an object, so testing m first makes the key lookups
        // after it valid.
        if (!m || !entry.contains("sceneName") || !entry["sceneName"].is_string()) {
            Log::Warning("Module lookup: skipping an entry that does not read: " + entry.dump());
            continue;
        }
        table._modules.push_back({*m, entry["sceneName"].get<std::string>()});
    }
    return table;
}

ModuleLookup ModuleLookup::Load(const std::string& resourcePath) {
    auto asset = platform::Resources::Load<platform::TextAsset>(resourcePath);
    // With no asset the table is empty, and each lookup finds nothing.
    if (!asset) return {};
    return FromJson(asset->Json());
}

}  // namespace wbn
