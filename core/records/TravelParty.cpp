/*
 * Holds a party's ids in joining order. AddToParty refuses repeats, but loading bypasses it.
 */
#include "core/records/TravelParty.h"

#include <algorithm>

namespace wbn {

JSONNode TravelParty::ToJSON() {
    JSONNode a = JSONNode::MakeArray();
    for (int id : _ids) a.Append(JSONNode::MakeInt(id));
    return a;
}

void TravelParty::FromJSON(const JSONNode& node) {
    std::vector<int> ids;
    for (auto& e : node.ExpectArray("A party")) ids.push_back(e.AsLenientInt());
    // Assigned last, so a node that is not an array leaves the party unchanged.
    _ids = std::move(ids);
}

bool TravelParty::Contains(int id) const { return std::find(_ids.begin(), _ids.end(), id) != _ids.end(); }

void TravelParty::AddToParty(int id) {
    if (!Contains(id)) _ids.push_back(id);
}

void TravelParty::RemoveFromParty(int id) {
    auto it = std::find(_ids.begin(), _ids.end(), id);
    if (it != _ids.end()) _ids.erase(it);
}

TravelParty TravelParty::Clone() const {
    TravelParty copy;
    // Adding one by one drops repeats: 4, 7, 4 becomes 4, 7.
    for (int id : _ids) copy.AddToParty(id);
    return copy;
}

}  // namespace wbn
