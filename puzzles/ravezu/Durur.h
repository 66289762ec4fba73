#pragma once
// The durur: the creature of the Ravezu forest that belongs to one Wumbelin.
// It has the Wumbelin's four attributes (hair, eyes, nose, feet) with five
// traits each, but traits of its own kind (TRAIT_NAMES), and the record's log
// and saved text forms. Its traits are computed from its Wumbelin's through the
// visit's hidden mapping (RavezuMapping.h); like every creature record, they
// can only be set while its id is -1.
#include <memory>
#include <vector>

#include "core/records/Wumbelin.h"

namespace wbn {

class Durur : public Wumbelin {
public:
    static const char* const TRAIT_NAMES[4][5];

    // Sets attribute `traitMap` (0 hair, 1 eyes, 2 nose, 3 feet) to trait `attributeMap`; any other
    // attribute index is ignored.
    void SetTraitByInt(int traitMap, int attributeMap);

    // How many records of `all` look like `match` (itself included when it is listed): a durur's
    // "instanceID".
    static int CountDururDuplicates(const Durur& match, const std::vector<std::shared_ptr<Durur>>& all);

    // The durur's name of a trait; "None" for trait -1 or anything out of the table.
    static const char* GetDururTraitName(int attribute, int trait);
};

}  // namespace wbn
