/*
 * Builds the authoring scene in code: a root with a camera, the layout's objects and the editor
 * component. WireBoard works from the inside out, giving tiles their components, then rows, then
 * the board, because a row gathers its tiles when it wakes. It also fills the picture and colour
 * lists, whose positions are the values stored in grids. Registration ties the builder to the
 * scene's name.
 */
#include "puzzles/toads/tool/ToadsGridEditorScenes.h"

#include <string>

#include "actors/SceneLayout.h"
#include "platform/draw/Camera.h"
#include "platform/draw/TextRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Resources.h"
#include "puzzles/toads/ToadsData.h"
#include "puzzles/toads/tool/ToadsGridEditor.h"
#include "puzzles/toads/tool/ToadsTileGridViewEditor.h"

namespace wbn {

using namespace platform;

namespace {

// Entry 0 of each list stands for "any kind".
const char* const kFlowerColours[] = {"#ffffff", "#2f55cc", "#ffd21f", "#5fd3e6", "#ff9ccf", "#e0302a"};

// Expects "#" and six hex digits: "#2f55cc" gives 47, 85 and 204, each divided by 255, so about
// 0.18, 0.33 and 0.8, with alpha 1. A part that is not hex makes stoi throw.
Color FromHex(const std::string& hex) {
    auto byte = [&hex](int at) { return std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16) / 255.0f; };
    return Color(byte(1), byte(3), byte(5), 1);
}

void WireTile(GameObject* tile) {
    if (auto* area = tile->GetComponent<Collider2D>()) area->hoverWhileHeld = true;  // painting with a held button
    if (Transform* number = tile->transform()->Find("Number")) {
        auto* text = number->gameObject()->AddComponent<TextRenderer>();
        text->sortingLayerName = "Foreground";
        text->fontSize = 44;
        text->color = Color::black();
    }
    // Added after the number's TextRenderer, because the tile's Awake looks for that renderer and
    // keeps it.
    tile->AddComponent<ToadsTileViewEditor>();
}

ToadsTileGridViewEditor* WireBoard(GameObject* layout) {
    GameObject* board = FindInLayout(layout, "Board");
    if (!board) return nullptr;
    std::vector<ToadsTileRowViewEditor*> rows;
    for (int y = 0; y < kPondSize; ++y) {
        GameObject* row = FindInLayout(board, "Row" + std::to_string(y));
        if (!row) continue;
        for (int x = 0; x < kPondSize; ++x)
            if (GameObject* tile = FindInLayout(row, "Tile" + std::to_string(x))) WireTile(tile);
        rows.push_back(row->AddComponent<ToadsTileRowViewEditor>());  // after its tiles: it collects them
    }
    auto* view = board->AddComponent<ToadsTileGridViewEditor>();
    // Tile(x, y) finds a row by its position in this list, so the rows go in by rising y.
    for (auto* row : rows) view->_rowsInGrid.push_back(row);
    // The random picture takes entry 0, so Lily0 is value 1 and Lily3 is value 4. The flower list
    // gets no extra entry: ToolFlower0 is itself value 0.
    view->_lilySprites.push_back(Resources::Load<Sprite>("art/Toads/ToolRandomLily"));
    for (int k = 0; k < 4; ++k) {
        view->_lilySprites.push_back(Resources::Load<Sprite>("art/Toads/Lily" + std::to_string(k)));
        view->_lilyGlowSprites.push_back(Resources::Load<Sprite>("art/Toads/LilyGlow" + std::to_string(k)));
        view->_flowerSprites.push_back(Resources::Load<Sprite>("art/Toads/ToolFlower" + std::to_string(k)));
    }
    for (const char* hex : kFlowerColours) view->_flowerColors.push_back(FromHex(hex));
    return view;
}

void BuildToadsGridEditor(Scene&) {
    GameObject* root = GameObject::Create("ToadsGridEditor");
    GameObject::Create("Camera", root->transform())->AddComponent<Camera>();
    GameObject* layout = BuildSceneLayout(TOADS_GRID_EDITOR_LAYOUT, root->transform());
    auto* editor = root->AddComponent<ToadsGridEditor>();
    editor->_dataFile = ToadsData::LoadShipped();
    // Without the layout the editor keeps a null board, and its panels still work.
    if (layout) editor->_gridView = WireBoard(layout);
}

}  // namespace

void RegisterToadsGridEditorScenes(SceneRegistry& registry) {
    registry.Register(TOADS_GRID_EDITOR_SCENE, BuildToadsGridEditor);
}

}  // namespace wbn
