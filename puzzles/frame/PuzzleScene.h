#pragma once
// The root every puzzle's scene builder starts from: an object named after the scene with the module's
// camera (drawn over the shell's, depth 1), the puzzle's controller wired to it, and the scene's
// celebration controller. The builder then builds its layout under the root and wires the controller.
#include <string>

#include "actors/CelebrationController.h"
#include "platform/draw/Camera.h"
#include "platform/object/Object.h"

namespace wbn {

template <typename Controller>
Controller* MakePuzzleRoot(const std::string& sceneName) {
    platform::GameObject* root = platform::GameObject::Create(sceneName);
    auto* cam = platform::GameObject::Create("Module Camera", root->transform())->AddComponent<platform::Camera>();
    cam->depth = 1;
    auto* controller = root->AddComponent<Controller>();
    controller->moduleCamera = cam;
    root->AddComponent<CelebrationController>();
    return controller;
}

}  // namespace wbn
