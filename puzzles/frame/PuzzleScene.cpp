#include "puzzles/frame/PuzzleScene.h"

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

using namespace platform;

GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath, const char* dragBoundsPath) {
    GameObject* layout = BuildSceneLayout(layoutPath, puzzle.transform());
    if (!layout) return nullptr;
    puzzle._introDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, "IntroGroup");
    puzzle._wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    if (dragBoundsPath) puzzle._wumbelinRestrictBounds = FindInLayout(layout, dragBoundsPath);
    return layout;
}

}  // namespace wbn
