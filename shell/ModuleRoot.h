#pragma once
// How every module's scene builder starts: an object named after the scene,
// holding the module's controller, with the module's camera on a child
// "Module Camera" (drawn over the shell's, depth 1) wired to the controller's
// moduleCamera. The builder adds the rest under the root.
#include <string>

#include "platform/draw/Camera.h"
#include "platform/object/Object.h"

namespace wbn {

template <typename Controller>
Controller* MakeModuleRoot(const std::string& sceneName) {
    platform::GameObject* root = platform::GameObject::Create(sceneName);
    auto* cam = platform::GameObject::Create("Module Camera", root->transform())->AddComponent<platform::Camera>();
    cam->depth = 1;
    auto* controller = root->AddComponent<Controller>();
    controller->moduleCamera = cam;
    return controller;
}

}  // namespace wbn
