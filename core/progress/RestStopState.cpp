#include "core/progress/RestStopState.h"

#include <algorithm>

namespace wbn {

JSONNode RestStopState::ToJSON() {
    JSONNode root = JSONNode::MakeObject();
    root.Set("scroll", JSONNode::MakeInt(scrollPosition));
    JSONNode eggs = JSONNode::MakeArray();
    for (int id : _easterEggsFound) eggs.Append(JSONNode::MakeInt(id));
    root.Set("easterEggs", std::move(eggs));
    return root;
}

void RestStopState::FromJSON(const JSONNode& node) {
    int scroll = node.Get("scroll").AsLenientInt();
    std::vector<int> eggs;
    for (auto& e : node.Get("easterEggs").ExpectArray("A rest stop's \"easterEggs\"")) eggs.push_back(e.AsLenientInt());
    scrollPosition = scroll;
    _easterEggsFound = std::move(eggs);
}

bool RestStopState::UserFoundEasterEgg(int id) {
    if (std::find(_easterEggsFound.begin(), _easterEggsFound.end(), id) != _easterEggsFound.end()) return false;
    _easterEggsFound.push_back(id);
    return true;
}

}  // namespace wbn
