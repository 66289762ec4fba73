#pragma once
// The saved player list of the device, and whether the intro was shown.
#include <string>
#include <vector>

#include "core/save/ISaveable.h"

namespace wbn {

class UserNames : public ISaveable {
public:
    UserNames() = default;
    explicit UserNames(const JSONNode& node) {
        if (node.IsPresent()) FromJSON(node);
    }

    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    std::vector<std::string>& Names() { return _names; }
    const std::vector<std::string>& Names() const { return _names; }
    // Appends; the caller checks for duplicates.
    void AddName(const std::string& name) { _names.push_back(name); }
    // Removes the first equal entry, if any.
    void RemoveName(const std::string& name);
    // Exact, case-sensitive.
    bool ContainsName(const std::string& name) const;

    bool havePlayedIntro = false;

private:
    std::vector<std::string> _names;
};

}  // namespace wbn
