#include "puzzles/frame/PuzzleScene.h"

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

using namespace platform;

GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath) {
    GameObject* layout = BuildSceneLayout(layoutPath, puzzle.transform());
    if (!layout) return nullptr;
    puzzle._introDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, "IntroGroup");
    puzzle._wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    puzzle._wumbelinRestrictBounds = FindInLayout(layout, "DragBounds");
    return layout;
}

}  // namespace wbn
