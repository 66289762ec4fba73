/*
 * Judges a creature against the criteria and words the reason for turning it away. CheckWumbelin
 * gives the verdict, while MismatchedAttributes works out the attributes at fault by its own pass
 * for GetMismatchString, so a change to the passing rule has to be made in both.
 */
#include "puzzles/frame/Gatekeeper.h"

#include <algorithm>

namespace wbn {

namespace {

// Every loop over the attributes follows this order, which therefore fixes the order of names in
// the reason.
constexpr WumbelinAttributes kAll[] = {WumbelinAttributes::HAIR, WumbelinAttributes::EYES, WumbelinAttributes::NOSE,
                                       WumbelinAttributes::FEET};

}  // namespace

bool Gatekeeper::HasTrait(const Wumbelin& creature, WumbelinAttributes attribute) const {
    return HasTrait(attribute, creature.GetTraitValue(attribute));
}

bool Gatekeeper::CheckWumbelin(const Wumbelin& creature) const {
    if (_rejectAll) return false;
    bool matched = false;
    for (WumbelinAttributes a : kAll) matched = HasTrait(creature, a) || matched;
    return _controller ? !matched : matched;
}

std::vector<WumbelinAttributes> Gatekeeper::MismatchedAttributes(const Wumbelin& creature) const {
    std::vector<WumbelinAttributes> out;
    if (_rejectAll) return {std::begin(kAll), std::end(kAll)};
    bool anyMatch = false;
    for (WumbelinAttributes a : kAll) anyMatch = anyMatch || HasTrait(creature, a);
    for (WumbelinAttributes a : kAll) {
        // An allergic gate names just the attributes that matched; a plain gate names something
        // only if nothing matched at all.
        if (_controller) {
            if (HasTrait(creature, a)) out.push_back(a);
        } else if (!anyMatch) {
            // The outer loop runs over attributes, not criteria, so a repeated one is named once:
            // criteria on nose, hair and hair give "Mismatch_HAIR_AND_NOSE".
            const bool named = std::any_of(_attributes.begin(), _attributes.end(),
                                           [a](const WumbelinAttribute& c) { return c.AttributeID() == a; });
            if (named) out.push_back(a);
        }
    }
    return out;
}

std::string Gatekeeper::GetMismatchString(const Wumbelin& creature) const {
    const std::vector<WumbelinAttributes> names = MismatchedAttributes(creature);
    std::string text = "Mismatch";
    if (names.size() == 1) return text + "_" + WumbelinAttributesName(names.front()) + "_ONLY";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += "_AND";
        text += "_" + WumbelinAttributesName(names[i]);
    }
    return text;
}

}  // namespace wbn
