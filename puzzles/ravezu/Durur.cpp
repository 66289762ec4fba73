/*
 * Holds the durur's table of trait names, indexed by attribute and then trait, and range-checks
 * the indices before the table or the inherited attribute setter is reached.
 */
#include "puzzles/ravezu/Durur.h"

namespace wbn {

const char* const Durur::TRAIT_NAMES[4][5] = {
    {"shaggy", "ponytail", "mohawk", "rag", "viking"},
    {"lashes", "mask", "visor", "sunglasses", "triclops"},
    {"blue", "yellow", "green", "purple", "red"},
    {"boots", "heels", "rocket", "tank", "wheels"},
};

void Durur::SetTraitByInt(int traitMap, int attributeMap) {
    if (traitMap < 0 || traitMap > 3) return;
    SetAttributeValue(static_cast<WumbelinAttributes>(traitMap), attributeMap);
}

int Durur::CountDururDuplicates(const Durur& match, const std::vector<std::shared_ptr<Durur>>& all) {
    int count = 0;
    // Null entries are skipped before they are dereferenced, so a list with gaps still gives a
    // count.
    for (const auto& d : all)
        if (d && CheckAppearanceEquality(*d, match)) ++count;
    return count;
}

const char* Durur::GetDururTraitName(int attribute, int trait) {
    if (attribute < 0 || attribute > 3 || trait < 0 || trait > 4) return "None";
    return TRAIT_NAMES[attribute][trait];
}

}  // namespace wbn
