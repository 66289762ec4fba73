#include "puzzles/frame/PuzzleScene.h"

#include "actors/DestinationGroup.h"
#include <nlohmann/json.hpp>

#include "actors/SceneLayout.h"
#include "core/content/ContentJson.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

using namespace platform;

namespace {

GameObject* BuildFrom(PuzzleController& puzzle, const std::optional<nlohmann::json>& data,
                      const std::string& layoutPath, const char* dragBoundsPath) {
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

}  // namespace

GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath, const char* dragBoundsPath) {
    return BuildFrom(puzzle, content::LoadJson(layoutPath), layoutPath, dragBoundsPath);
}

GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath, const char* dragBoundsPath,
                              nlohmann::json& tuning) {
    std::optional<nlohmann::json> data = content::LoadJson(layoutPath);
    GameObject* layout = BuildFrom(puzzle, data, layoutPath, dragBoundsPath);
    tuning = nlohmann::json::object();
    if (!layout) return nullptr;
    const auto found = data->find("tuning");
    if (found != data->end() && found->is_object()) tuning = std::move(*found);
    return layout;
}

}  // namespace wbn
