#pragma once
// A puzzle scene builder's first step: the scene's root object, named after the
// scene, holding the module camera (drawn over the shell's, depth 1) and the
// puzzle's controller (a PuzzleController) wired to it. The builder then builds
// the puzzle's layout under the root and wires the controller's fields.
#include <string>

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
    return controller;
}

}  // namespace wbn
