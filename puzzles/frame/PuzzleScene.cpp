#include "puzzles/frame/PuzzleScene.h"

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "platform/object/JsonDocument.h"
#include "platform/object/Resources.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

using namespace platform;

GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath, const char* dragBoundsPath) {
    const std::shared_ptr<const JsonDocument> data = Resources::LoadJsonDocument(layoutPath);
    GameObject* layout = BuildSceneLayout(data.get(), layoutPath, puzzle.transform());
    if (!layout) return nullptr;
    puzzle._introDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, "IntroGroup");
    puzzle._wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    if (dragBoundsPath) puzzle._wumbelinRestrictBounds = FindInLayout(layout, dragBoundsPath);
    // The layout is an object with its list of objects, or nothing was built.
    const auto scale = data->TopLevelNumber("wumbelinScale");
    if (scale && *scale > 0) puzzle.viewScale = *scale;
    return layout;
}

}  // namespace wbn
