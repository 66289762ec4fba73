/*
 * Writes the player list and the intro flag as one object, reads them back, and finds names by
 * comparing them one after another in list order.
 */
#include "core/save/UserNames.h"

#include <algorithm>

namespace wbn {

JSONNode UserNames::ToJSON() {
    JSONNode root = JSONNode::MakeObject();
    JSONNode names = JSONNode::MakeArray();
    for (auto& n : _names) names.Append(JSONNode::MakeScalar(n));
    root.Set("names", std::move(names));
    root.Set("intro", JSONNode::MakeFlag(havePlayedIntro));
    return root;
}

void UserNames::FromJSON(const JSONNode& node) {
    // Both values go into locals first, so if either read throws, the list and the flag keep what
    // they held.
    std::vector<std::string> names;
    for (auto& n : node.Get("names").ExpectArray("The player list's \"names\""))
        names.push_back(n.TextOrEmpty());
    bool intro = node.Get("intro").AsStrictInt() == 1;
    _names = std::move(names);
    havePlayedIntro = intro;
}

void UserNames::RemoveName(const std::string& name) {
    auto it = std::find(_names.begin(), _names.end(), name);
    if (it != _names.end()) _names.erase(it);
}

bool UserNames::ContainsName(const std::string& name) const {
    return std::find(_names.begin(), _names.end(), name) != _names.end();
}

}  // namespace wbn
