#pragma once
// What every puzzle's scene builder starts from, so that each builder says
// only what is its own.
// - MakePuzzleRoot: an object named after the scene with the module's camera
//   (drawn over the shell's, depth 1), the puzzle's controller wired to it,
//   and the scene's celebration controller.
// - BuildPuzzleLayout: the puzzle's scene layout under the controller's
//   object, with the frame's own fields wired from its objects "IntroGroup"
//   (a slot group), "SpawnPoint" and the drag rectangle's object (by default
//   "DragBounds"; none for a puzzle whose drags roam the whole frame), and the
//   creatures' size from its "wumbelinScale" (a positive number); none
//   when the layout does not load (the log says why, and the module still
//   reports ready). Its second form also hands back the layout's "tuning"
//   object (an empty object when the layout has none), so that a builder
//   reading its numbers from the layout does not read the file again.
// The builder then wires the rest of the controller from the layout.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "actors/CelebrationController.h"
#include "platform/object/Object.h"
#include "shell/ModuleRoot.h"

namespace wbn {

class PuzzleController;

template <typename Controller>
Controller* MakePuzzleRoot(const std::string& sceneName) {
    auto* controller = MakeModuleRoot<Controller>(sceneName);
    controller->gameObject()->template AddComponent<CelebrationController>();
    return controller;
}

platform::GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath,
                                        const char* dragBoundsPath = "DragBounds");
platform::GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath,
                                        const char* dragBoundsPath, nlohmann::json& tuning);

}  // namespace wbn
