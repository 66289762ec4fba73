#pragma once
// The Dovav Ozav module scene: the trolls' stand from the layout
// "scenes/DovavOzav", its machine's toggles and submit button on a canvas of
// their own over the machine, the trolls with their rocks and pizza props,
// wired to the puzzle's controller; and the templates of the flying entree and
// of each troll's pizza prop. Register after the shell's stand-ins, whose scene
// of the same name it replaces. With developer content the scene also carries
// the judging rules' test panel (DovavOzavLogicTest.h).
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* DOVAV_OZAV_SCENE = "DovavOzav";
constexpr const char* DOVAV_OZAV_LAYOUT = "scenes/DovavOzav";
constexpr const char* DOVAV_OZAV_ENTREE_TEMPLATE = "DovavOzav/Entree";

void RegisterDovavOzavScenes(platform::SceneRegistry& registry);
void RegisterDovavOzavTemplates(platform::TemplateRegistry& registry);

}  // namespace wbn
