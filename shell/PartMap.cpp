/*
 * Holds one list of picture paths per creature attribute and looks a picture up by attribute and
 * trait number.
 */
#include "shell/PartMap.h"

#include <nlohmann/json.hpp>

#include "core/content/ContentJson.h"
#include "platform/object/Log.h"

namespace wbn {

// The reference points into this object, so a later LoadParts changes what the caller sees.
const std::vector<std::string>& PartMap::GetAllPartsOfType(WumbelinAttributes type) const {
    switch (type) {
        case WumbelinAttributes::EYES: return eyes;
        case WumbelinAttributes::NOSE: return nose;
        case WumbelinAttributes::FEET: return feet;
        default: return hair;
    }
}

std::optional<std::string> PartMap::GetPart(WumbelinAttributes type, int index) const {
    const auto& parts = GetAllPartsOfType(type);
    // With five pictures, index 4 gives the last one, while 5 and -1 give nothing. The negative
    // test must precede the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(parts.size())) return std::nullopt;
    return parts[static_cast<std::size_t>(index)];
}

bool PartMap::LoadParts(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    // On failure the lists keep their earlier contents.
    if (!json || !json->is_object()) {
        platform::Log::Error("The part pictures \"" + resourcePath + "\" cannot be read");
        return false;
    }
    hair = content::Texts(*json, "hair", resourcePath);
    eyes = content::Texts(*json, "eyes", resourcePath);
    nose = content::Texts(*json, "nose", resourcePath);
    feet = content::Texts(*json, "feet", resourcePath);
    return true;
}

}  // namespace wbn
