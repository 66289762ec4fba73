#pragma once
// A map transition's picture of one path (made from the template
// "MapInterstitial/" + its name): its background and its stops in travel
// order, the last being the path's end. Each stop (InterstitialLocationController)
// draws the segment of path that leads into it at one of the four levels; a
// segment may carry a SpriteFader so that the way to the next stop can pulse.
// A stop's label is never shown.
#include <vector>

#include "core/records/Module.h"
#include "platform/object/Object.h"

namespace wbn {

class InterstitialLocationController : public platform::Component {
public:
    // Set in the scene builder.
    Module _correspondingModule = Module::Map;
    std::vector<platform::Ref<platform::GameObject>> _pathImages;  // by level 0 to 3
    platform::Ref<platform::GameObject> _label;
    bool _showLabel = true;

    Module CorrespondingModule() const { return _correspondingModule; }

    void Start() override;
    // Shows the segment of that level and hides the others (a level outside the list hides all);
    // with loopingFadeAnimation the shown segment's fader pulses on game time.
    void SetPathLevel(int level, bool loopingFadeAnimation);
    void HideLabel();
};

class InterstitialSet : public platform::Component {
public:
    platform::Ref<platform::GameObject> background;
    std::vector<platform::Ref<InterstitialLocationController>> locations;
};

}  // namespace wbn
