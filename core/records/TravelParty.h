#pragma once
// An ordered list of creature ids: the unit in which creatures move between
// the home isle, the camps, the road and the town.
#include <vector>

#include "core/save/ISaveable.h"

namespace wbn {

// Selects one of the current player's parties; any other value selects the travelling party.
enum class TravelPartyType : int {
    Creator = 0,
    Camp1 = 1,
    Camp2 = 2,
    Current = 3,
};

class TravelParty : public ISaveable {
public:
    TravelParty() = default;
    explicit TravelParty(const JSONNode& node) {
        if (node.IsPresent()) FromJSON(node);
    }

    JSONNode ToJSON() override;
    // The value must be an array; each element is read leniently, and stored duplicates stay.
    void FromJSON(const JSONNode& node) override;

    std::vector<int>& IDs() { return _ids; }
    const std::vector<int>& IDs() const { return _ids; }
    // Appends the id unless it is already in the party.
    void AddToParty(int id);
    void RemoveFromParty(int id);
    int CountParty() const { return static_cast<int>(_ids.size()); }
    bool Contains(int id) const;
    // A new party of the same ids in order, a stored duplicate dropped.
    TravelParty Clone() const;

    bool operator==(const TravelParty&) const = default;

private:
    std::vector<int> _ids;
};

}  // namespace wbn
