#pragma once
// A rest stop's view: where the cubby wall was scrolled to and the easter
// eggs found there.
#include <vector>

#include "core/save/ISaveable.h"

namespace wbn {

class RestStopState : public ISaveable {
public:
    RestStopState() = default;
    explicit RestStopState(const JSONNode& node) {
        if (node.IsPresent()) FromJSON(node);
    }

    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    // False when the egg was found before; otherwise records it.
    bool UserFoundEasterEgg(int id);
    int GetFoundEasterEggCount() const { return static_cast<int>(_easterEggsFound.size()); }
    std::vector<int>& EasterEggsFound() { return _easterEggsFound; }
    const std::vector<int>& EasterEggsFound() const { return _easterEggsFound; }

    // The wall's first visible grid column; -1 shows grid column 0 first.
    int scrollPosition = -1;

    bool operator==(const RestStopState&) const = default;

private:
    std::vector<int> _easterEggsFound;
};

}  // namespace wbn
