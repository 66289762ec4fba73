#pragma once
// The Toads grid authoring tool's scene, "ToadsGridEditor": its board from the
// layout "scenes/ToadsGridEditor", the tool's panels, and the shipped grids to
// edit. It needs no shell; developers open it with --tool ToadsGridEditor.
#include "platform/object/Engine.h"

namespace wbn {

constexpr const char* TOADS_GRID_EDITOR_SCENE = "ToadsGridEditor";
constexpr const char* TOADS_GRID_EDITOR_LAYOUT = "scenes/ToadsGridEditor";

void RegisterToadsGridEditorScenes(platform::SceneRegistry& registry);

}  // namespace wbn
