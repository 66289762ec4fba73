#include "puzzles/frame/PuzzleScene.h"

#include "actors/DestinationGroup.h"
#include <nlohmann/json.hpp>

#include "actors/SceneLayout.h"
#include "core/content/ContentJson.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

using namespace platform;

GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath, const char* dragBoundsPath) {
    const std::optional<nlohmann::json> data = content::LoadJson(layoutPath);
    GameObject* layout = BuildSceneLayout(data, layoutPath, puzzle.transform());
    if (!layout) return nullptr;
    puzzle._introDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, "IntroGroup");
    puzzle._wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    if (dragBoundsPath) puzzle._wumbelinRestrictBounds = FindInLayout(layout, dragBoundsPath);
    // The layout is an object with its list of objects, or nothing was built.
    const auto scale = data->find("wumbelinScale");
    if (scale != data->end() && scale->is_number() && scale->get<float>() > 0) puzzle.viewScale = scale->get<float>();
    return layout;
}

}  // namespace wbn
