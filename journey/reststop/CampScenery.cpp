// Each camp's scenery: the far, middle and ground layers, the props the
// creatures stand among, a looping scenery clip, and the easter eggs hidden
// in it (two that answer every tap and a cloud that drifts over the wall).
#include <string>
#include <vector>

#include "actors/EasterEggAnimation.h"
#include "actors/EasterEggBase.h"
#include "actors/SortedEntityAnimationController.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopController.h"
#include "journey/reststop/RestStopSceneParts.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"

namespace wbn::restscene {

using namespace platform;

namespace {

// A prop that answers taps by showing the next of its pictures, then none.
EasterEggGroup* BuildGroupEgg(Transform* root, const std::string& art, const std::string& name, Vector3 at,
                              Vector2 area, const std::vector<std::string>& elements, const std::string& sfx) {
    GameObject* go = MakeSprite(name, root, art + name, "Midground", 20, at);
    go->AddComponent<BoxCollider2D>()->size = area;
    auto* egg = go->AddComponent<EasterEggGroup>();
    for (const std::string& element : elements)
        egg->_elements.push_back(MakeSprite(element, go->transform(), art + element, "Midground", 21, {0, 0, 0}));
    egg->_sfx = sfx;
    return egg;
}

SortedEntityAnimationController* BuildSceneryClip(Transform* root, const std::string& name, const std::string& clip,
                                                  const std::string& layer, int order, Vector3 at) {
    GameObject* go = MakeClipObject(name, root, clip, layer, order, at);
    auto* controller = go->AddComponent<SortedEntityAnimationController>();
    controller->_sortingLayerName = layer;
    controller->_orderInLayer = order;
    return controller;
}

}  // namespace

void BuildScenery(Transform* root, const std::string& art, RestStopController& rest) {
    GameObject* far = MakeSprite("Far", root, art + "Far", "Background", 0, {0, 0, 0});
    MakeSprite("Middle", root, art + "Middle", "Background", 10, {0, 0, 0});
    MakeSprite("Ground", root, art + "Ground", "Background", 20, {0, 0, 0});
    rest._cloudBackground = far->GetComponent<SpriteRenderer>();

    const bool rock = rest._thisRestStop == Module::ZirovuzArad;
    if (rock) {
        MakeSprite("Boulders", root, art + "Boulders", "NPC", 0, {0, 0, 0});
        rest._backgroundAnimation =
            BuildSceneryClip(root, "Campfire", "clips/ZirovuzArad/Campfire", "Midground", 30, {860, -330, 0});
        rest._easterEggs.push_back(BuildGroupEgg(root, art, "Crevice", {330, 120, 0}, {150, 110},
                                                 {"LizardPeek", "LizardWave"}, "audio/sfx/EggChirp"));
        rest._easterEggs.push_back(
            BuildGroupEgg(root, art, "Bush", {-20, 40, 0}, {170, 130}, {"BushBloom"}, "audio/sfx/EggPop"));
    } else {
        MakeSprite("Roots", root, art + "Roots", "NPC", 0, {0, 0, 0});
        rest._backgroundAnimation =
            BuildSceneryClip(root, "Lantern", "clips/ZizadAdar/Lantern", "Midground", 30, {360, 200, 0});
        rest._easterEggs.push_back(
            BuildGroupEgg(root, art, "Hollow", {120, 300, 0}, {140, 140}, {"OwlPeek", "OwlBlink"}, "audio/sfx/EggHoot"));
        rest._easterEggs.push_back(
            BuildGroupEgg(root, art, "Mushrooms", {-60, 30, 0}, {170, 110}, {"MushroomsGlow"}, "audio/sfx/EggPop"));
    }

    // The cloud drifts along the top of the sky and over the wall's posts.
    SortedEntityAnimationController* cloudClip =
        BuildSceneryClip(root, "Cloud", "clips/RestStop/Cloud", "Background", 800, {0, 0, 0});
    GameObject* cloudArea = GameObject::Create("Cloud Egg", cloudClip->transform());
    cloudArea->transform()->localPosition = {-40, 640, 0};
    cloudArea->AddComponent<BoxCollider2D>()->size = {260, 130};
    auto* cloud = cloudArea->AddComponent<EasterEggAnimation>();
    cloud->_animation = cloudClip;
    rest._cloudEasterEgg = cloud;
    rest._easterEggs.push_back(cloud);
}

}  // namespace wbn::restscene
