#include "puzzles/frame/PuzzleScene.h"

#include "actors/DestinationGroup.h"
#include <nlohmann/json.hpp>

#include "actors/SceneLayout.h"
#include "core/content/ContentJson.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

using namespace platform;

GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath, const char* dragBoundsPath) {
    GameObject* layout = BuildSceneLayout(layoutPath, puzzle.transform());
    if (!layout) return nullptr;
    puzzle._introDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, "IntroGroup");
    puzzle._wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    if (dragBoundsPath) puzzle._wumbelinRestrictBounds = FindInLayout(layout, dragBoundsPath);
    const nlohmann::json data = content::LoadJson(layoutPath).value_or(nlohmann::json::object());
    const auto scale = data.find("wumbelinScale");
    if (scale != data.end() && scale->is_number() && scale->get<float>() > 0) puzzle.viewScale = scale->get<float>();
    return layout;
}

}  // namespace wbn
