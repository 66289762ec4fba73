/*
 * Builds a puzzle's layout under its controller and wires the frame's fields from it. Both public
 * forms load the document, keep it alive through their shared pointer and lend BuildFrom a bare
 * one. The second form also reads the tuning from that same document.
 */
#include "puzzles/frame/PuzzleScene.h"

#include "actors/DestinationGroup.h"
#include <nlohmann/json.hpp>

#include "actors/SceneLayout.h"
#include "platform/object/JsonDocument.h"
#include "platform/object/Resources.h"
#include "puzzles/frame/PuzzleController.h"

namespace wbn {

using namespace platform;

namespace {

GameObject* BuildFrom(PuzzleController& puzzle, const JsonDocument* data, const std::string& layoutPath,
                      const char* dragBoundsPath) {
    GameObject* layout = BuildSceneLayout(data, layoutPath, puzzle.transform());
    if (!layout) return nullptr;
    puzzle._introDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, "IntroGroup");
    puzzle._wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    // With a null path the field keeps its value; a controller without bounds gets the whole frame
    // from DragRectangle.
    if (dragBoundsPath) puzzle._wumbelinRestrictBounds = FindInLayout(layout, dragBoundsPath);
    // The layout is an object with its list of objects, or nothing was built.
    const auto scale = data->TopLevelNumber("wumbelinScale");
    // A missing, zero or negative scale leaves viewScale as it was, 1 by default.
    if (scale && *scale > 0) puzzle.viewScale = *scale;
    return layout;
}

}  // namespace

GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath, const char* dragBoundsPath) {
    const std::shared_ptr<const JsonDocument> data = Resources::LoadJsonDocument(layoutPath);
    return BuildFrom(puzzle, data.get(), layoutPath, dragBoundsPath);
}

GameObject* BuildPuzzleLayout(PuzzleController& puzzle, const std::string& layoutPath, const char* dragBoundsPath,
                              nlohmann::json& tuning) {
    const std::shared_ptr<const JsonDocument> data = Resources::LoadJsonDocument(layoutPath);
    GameObject* layout = BuildFrom(puzzle, data.get(), layoutPath, dragBoundsPath);
    // Emptied before the early return, so the caller gets an empty object, not old values, even
    // when no layout was built.
    tuning = nlohmann::json::object();
    if (!layout) return nullptr;
    nlohmann::json found = data->TopLevelJson("tuning");
    if (found.is_object()) tuning = std::move(found);
    return layout;
}

}  // namespace wbn
