// The camp's living scenery: the looping scenery clip and the easter eggs
// hidden in the layout's props (those that answer every tap, and the cloud
// that drifts over the wall).
#include "actors/EasterEggAnimation.h"
#include "actors/EasterEggBase.h"
#include "actors/SceneLayout.h"
#include "actors/SortedEntityAnimationController.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopController.h"
#include "journey/reststop/RestStopSceneParts.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/SpriteRenderer.h"

namespace wbn::restscene {

using namespace platform;

void WireScenery(GameObject* layout, RestStopController& rest, const std::string& sceneryClip,
                 const std::vector<GroupEgg>& eggs) {
    rest._cloudBackground = FindComponentInLayout<SpriteRenderer>(layout, "Far");
    rest._backgroundAnimation = AddClipControllerInLayout<SortedEntityAnimationController>(layout, sceneryClip);
    for (const GroupEgg& spec : eggs) {
        GameObject* prop = FindInLayout(layout, spec.name);
        if (!prop) continue;
        auto* egg = prop->AddComponent<EasterEggGroup>();
        for (Transform* child : prop->transform()->children()) egg->_elements.push_back(child->gameObject());
        egg->_sfx = spec.sfx;
        rest._easterEggs.push_back(egg);
    }
    auto* cloudClip = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Cloud");
    if (GameObject* area = FindInLayout(layout, "Cloud/CloudEgg"); area && cloudClip) {
        auto* cloud = area->AddComponent<EasterEggAnimation>();
        cloud->_animation = cloudClip;
        rest._cloudEasterEgg = cloud;
        rest._easterEggs.push_back(cloud);
    }
}

}  // namespace wbn::restscene
