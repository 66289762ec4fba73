/*
 * Builds the puzzle's scene from its layout and hands the finished pieces to the controller's
 * fields. The layout is used twice: once to create the objects, then as JSON for the values that
 * go with them. The Wire helpers find objects by path, add components to them and give up quietly
 * on an object that isn't there. Optional values are checked for their type before they are read,
 * so an absent or mistyped one leaves the default in place.
 */
#include "puzzles/zerur_aved/ZerurAvedScenes.h"

#include <nlohmann/json.hpp>

#include <string>

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/DropTargetLook.h"
#include "actors/SceneLayout.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/SpriteFader.h"
#include "core/content/ContentJson.h"
#include "platform/object/Log.h"
#include "puzzles/frame/PuzzleScene.h"
#include "puzzles/zerur_aved/GateAnimationController.h"
#include "puzzles/zerur_aved/HieroglyphRowController.h"
#include "puzzles/zerur_aved/LionAnimationController.h"
#include "puzzles/zerur_aved/TileAnimationController.h"
#include "puzzles/zerur_aved/TileMarker.h"
#include "puzzles/zerur_aved/ZerurAvedController.h"
#include "shell/PartMap.h"

namespace wbn {

using namespace platform;
using nlohmann::json;

namespace {

constexpr int kTiles = 16;

// The index of the matching label is cast straight to the enum, so the label table must stay in
// the enum's order.
WumbelinAnimations PoseNamed(const std::string& label) {
    for (std::size_t i = 0; i < kWumbelinAnimationLabels.size(); ++i)
        if (label == kWumbelinAnimationLabels[i]) return static_cast<WumbelinAnimations>(i);
    Log::Error(std::string(ZERUR_AVED_LAYOUT) + ": no creature animation \"" + label + "\"; the tile takes 34front");
    return WumbelinAnimations::FRONT34;
}

// One tile: its marker (index, research number, pose, facing), its drop target and its glow.
void WireTile(GameObject* layout, int index, const json& data) {
    // Object names count from 1 and indices from 0: index 0 is Tile1 and index 15 is Tile16.
    const std::string path = "TileGroup/Tile" + std::to_string(index + 1);
    GameObject* go = FindInLayout(layout, path);
    if (!go) return;
    auto* marker = go->AddComponent<TileMarker>();
    marker->index = index;
    // The default number, kept unless the tile's entry gives an integer "location".
    marker->traceHavenLocationID = index + 1;
    // json's value() throws on anything but an object, so this test has to come before the
    // lookups.
    if (data.is_object()) {
        // A missing key yields the null default, which fails the type test, so the get is reached
        // only with an integer.
        if (data.value("location", json()).is_number_integer()) marker->traceHavenLocationID = data["location"].get<int>();
        if (data.value("pose", json()).is_string()) marker->pose = PoseNamed(data["pose"].get<std::string>());
        // Any string other than "left" means right; without a string the marker keeps its own
        // default.
        if (data.value("facing", json()).is_string())
            marker->orientation = data["facing"].get<std::string>() == "left" ? Orient::LEFT : Orient::RIGHT;
    } else {
        Log::Error(std::string(ZERUR_AVED_LAYOUT) + ": tile " + std::to_string(index + 1) +
                   " has no entry in \"tiles\"; it keeps its number and stands creatures in 34front");
    }
    if (go->GetComponent<ClipPlayer>()) AddBlinkLook(go);
    go->AddComponent<DropTargetController>();
}

HieroglyphRowController* WireRow(GameObject* layout, const std::string& name) {
    GameObject* go = FindInLayout(layout, name);
    if (!go) return nullptr;
    auto* row = go->AddComponent<HieroglyphRowController>();
    // _plaques holds the band at 0 and plaque i at i + 1. The lookup's result is added even when
    // it is null, which keeps those indices fixed.
    row->_plaques.push_back(FindInLayout(layout, name + "/Band"));
    for (int i = 0; i < HieroglyphRowController::SPOT_COUNT; ++i) {
        const std::string n = std::to_string(i);
        if (GameObject* spot = FindInLayout(layout, name + "/Spot" + n)) row->_spots.push_back(spot->AddComponent<SpriteFader>());
        row->_plaques.push_back(FindInLayout(layout, name + "/Plaque" + n));
    }
    return row;
}

TileAnimationController* WireFloor(GameObject* layout, const json& data) {
    auto* floor = AddClipControllerInLayout<TileAnimationController>(layout, "Floor");
    if (!floor) return nullptr;
    // The floor owns the sync and the sync is told which controller it works with, so both links
    // are needed before a creature can be carried by the floor's clip.
    floor->customWumbelinAnimationSync = CustomWumbelinAnimationSync::Create();
    floor->customWumbelinAnimationSync->SetAnimationController(floor);
    if (data.value("belowFloorOrder", json()).is_number_integer())
        floor->_belowFloorSortingOrder = data["belowFloorOrder"].get<int>();
    return floor;
}

void BuildZerurAved(Scene&) {
    auto* za = MakePuzzleRoot<ZerurAvedController>(ZERUR_AVED_SCENE);
    GameObject* parts = GameObject::Create("PartMap", za->transform());
    // Without its part pictures (logged) the hieroglyphs keep their plaques' own look.
    static_cast<void>(parts->AddComponent<PartMap>()->LoadParts());
    GameObject* layout = BuildPuzzleLayout(*za, ZERUR_AVED_LAYOUT);
    // Without a layout there is nothing to wire, and the controller keeps its fields as they were.
    if (!layout) return;
    // Falling back to an empty object rather than null lets the value() calls below return their
    // defaults instead of throwing.
    const json data = content::LoadJson(ZERUR_AVED_LAYOUT).value_or(json::object());
    if (data.value("wumbelinScale", json()).is_number()) za->wumbelinScale = data["wumbelinScale"].get<float>();
    za->_exitDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, "ExitGroup");
    za->_tileDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, "TileGroup");
    const json tiles = data.value("tiles", json::array());
    // A tile beyond the end of the list, or a "tiles" that isn't an array, is passed on as null,
    // which WireTile logs. With 14 entries, Tile15 and Tile16 are still wired, on defaults.
    for (int i = 0; i < kTiles; ++i)
        WireTile(layout, i, tiles.is_array() && i < static_cast<int>(tiles.size()) ? tiles[static_cast<std::size_t>(i)] : json());
    // The abyss takes drops through the same component as the tiles, but gets no TileMarker, so it
    // has no index or pose.
    if (GameObject* abyss = FindInLayout(layout, ZerurAvedController::ABYSS_TARGET_NAME))
        abyss->AddComponent<DropTargetController>();
    za->_fireAnimation = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Fire");
    // The floor and the two rows go through helpers that return null when their object is absent,
    // so these fields can be null after a build.
    za->_tilesAnimation = WireFloor(layout, data);
    za->_gateAnimation = AddClipControllerInLayout<GateAnimationController>(layout, "Gate");
    za->_lionAnimation = AddClipControllerInLayout<LionAnimationController>(layout, "Lion");
    za->_hieroglyphRowTop = WireRow(layout, "HieroglyphRowTop");
    za->_hieroglyphRowBottom = WireRow(layout, "HieroglyphRowBottom");
}

}  // namespace

void RegisterZerurAvedScenes(SceneRegistry& registry) { registry.Register(ZERUR_AVED_SCENE, BuildZerurAved); }

}  // namespace wbn
