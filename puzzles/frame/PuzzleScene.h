#pragma once
// What every puzzle's scene builder makes first: the scene's root object, its
// module camera (drawn over the shell's), the puzzle's controller on the root
// with that camera, and the scene's celebration. The builder then builds its
// layout under the root and wires the controller's fields.
#include <string>

#include "actors/CelebrationController.h"
#include "platform/draw/Camera.h"
#include "platform/object/Object.h"

namespace wbn {

template <typename T>
T* MakePuzzleRoot(const std::string& name) {
    platform::GameObject* root = platform::GameObject::Create(name);
    auto* cam = platform::GameObject::Create("Module Camera", root->transform())->AddComponent<platform::Camera>();
    cam->depth = 1;
    T* controller = root->AddComponent<T>();
    controller->moduleCamera = cam;
    root->AddComponent<CelebrationController>();
    return controller;
}

}  // namespace wbn
