#pragma once
// What every puzzle's scene builder starts with, so that each builder says
// only what is its own.
// - MakePuzzleRoot<T>: the scene's root object carrying the puzzle's controller
//   T and the celebration controller, with the module's camera (depth 1) as
//   the controller's moduleCamera.
// - BuildPuzzleLayout: the puzzle's scene layout under the root, with the
//   frame's own fields wired from its objects "IntroGroup" (a slot group),
//   "SpawnPoint" and "DragBounds"; none when the layout does not load (the log
//   says why, and the module still reports ready).
#include <string>

#include "actors/CelebrationController.h"
#include "platform/draw/Camera.h"
#include "platform/object/Object.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

template <typename T>
T* MakePuzzleRoot(const std::string& name) {
    platform::GameObject* root = platform::GameObject::Create(name);
    auto* cam = platform::GameObject::Create("Module Camera", root->transform())->AddComponent<platform::Camera>();
    cam->depth = 1;
    T* puzzle = root->AddComponent<T>();
    puzzle->moduleCamera = cam;
    root->AddComponent<CelebrationController>();
    return puzzle;
}

platform::GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath);

}  // namespace wbn
