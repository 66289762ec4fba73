#pragma once
// The creature part pictures, by attribute and trait: the creator's attribute
// choices and the Zeru'r Aved hieroglyph rows draw from them. A picture is a
// resource path under art/ (SpriteRenderer::SetSprite takes it as it is).
#include <optional>
#include <string>
#include <vector>

#include "shell/SingletonBehavior.h"
#include "core/records/Wumbelin.h"

namespace wbn {

class PartMap : public SingletonBehavior<PartMap> {
public:
    static constexpr const char* RESOURCE_PATH = "Main/PartMap";

    // Set by the scene that holds the component; one picture per trait 0..4.
    std::vector<std::string> hair;
    std::vector<std::string> eyes;
    std::vector<std::string> nose;
    std::vector<std::string> feet;

    // The picture of trait `index` of attribute `type` (any type but EYES, NOSE and FEET picks
    // hair); none when there is no such trait.
    std::optional<std::string> GetPart(WumbelinAttributes type, int index) const;
    const std::vector<std::string>& GetAllPartsOfType(WumbelinAttributes type) const;

    // Fills the four arrays from a data asset {"hair": [paths], "eyes": ..., "nose": ...,
    // "feet": ...}; false (with an error) when it cannot be read.
    [[nodiscard]] bool LoadParts(const std::string& resourcePath = RESOURCE_PATH);
};

}  // namespace wbn
