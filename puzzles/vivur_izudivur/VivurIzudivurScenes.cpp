/*
 * Builds the puzzle's scene from a layout and a settings asset, and registers makers for the
 * objects that the puzzle creates from templates. BuildVivurIzudivur makes the root controller,
 * reads the settings once, then passes the layout on to the Wire functions, which find objects by
 * path, add components to them and store the results in the controller. Without the layout nothing
 * is wired; a single missing object only leaves its own part out. Door spots are put together in
 * the same way by BuildSpot and WireDoor, but from a parent transform alone, with no link to the
 * controller.
 */
#include "puzzles/vivur_izudivur/VivurIzudivurScenes.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/DropTargetLook.h"
#include "actors/SceneLayout.h"
#include "actors/SortedEntityAnimationController.h"
#include "core/content/ContentJson.h"
#include "platform/object/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "puzzles/frame/PuzzleScene.h"
#include "puzzles/vivur_izudivur/ClockController.h"
#include "puzzles/vivur_izudivur/DoorAnimationController.h"
#include "puzzles/vivur_izudivur/DoorController.h"
#include "puzzles/vivur_izudivur/DoorGridController.h"
#include "puzzles/vivur_izudivur/DoorPlacementGrid.h"
#include "puzzles/vivur_izudivur/SquirrelController.h"
#include "puzzles/vivur_izudivur/TreeSpotController.h"
#include "puzzles/vivur_izudivur/VivurIzudivurController.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;
using json = nlohmann::json;

namespace {

// Used both as object names under "DoorGrid" and as keys of "placementScales", so a rename must be
// made in the layout and the settings together. The order must match the fields array in
// WireDoorGrid.
constexpr const char* kPlacements[] = {"IntroPlacementWide", "GamePlacementWide", "IntroPlacementNarrow",
                                       "GamePlacementNarrow"};
constexpr int kLevels = 4;

// The tuned numbers; an entry the asset lacks keeps the code's value (the log names a broken asset).
json ReadSettings() {
    // The result is an object in every case, because the callers use value() on it, which throws
    // on any other JSON type. An empty object makes each lookup fall back to its default.
    const std::optional<json> asset = content::LoadJson(VIVUR_IZUDIVUR_SETTINGS);
    if (!asset || !asset->is_object()) {
        Log::Error(std::string(VIVUR_IZUDIVUR_SETTINGS) + " cannot be read: the hotel plays with its defaults");
        return json::object();
    }
    return *asset;
}

// A key that is missing or holds something other than a number, such as "1.5" in quotes, gives the
// fallback instead of throwing.
float Number(const json& object, const char* key, float fallback) {
    return object.is_object() && object.contains(key) && object[key].is_number() ? object[key].get<float>()
                                                                                 : fallback;
}

// A missing object gives the origin, so a marker left out of the layout shows up as something
// placed at (0, 0).
Vector2 PointOf(GameObject* layout, const std::string& path) {
    GameObject* go = FindInLayout(layout, path);
    return go ? go->transform()->position().xy() : Vector2(0, 0);
}

// ---- The scene ----

void WireDoorGrid(VivurIzudivurController& ctl, GameObject* layout, const json& settings) {
    GameObject* go = FindInLayout(layout, "DoorGrid");
    if (!go) return;
    auto* grid = go->AddComponent<DoorGridController>();
    const json& scales = settings.value("placementScales", json::object());
    // Pointers to the grid's fields, index for index with kPlacements, so that one loop can fill
    // all four. A placement the layout lacks leaves its field as it was.
    Ref<DoorPlacementGrid>* fields[] = {&grid->_introPlacementWide, &grid->_gamePlacementWide,
                                        &grid->_introPlacementNarrow, &grid->_gamePlacementNarrow};
    for (std::size_t i = 0; i < std::size(kPlacements); ++i) {
        GameObject* placement = FindInLayout(layout, std::string("DoorGrid/") + kPlacements[i]);
        if (!placement) continue;
        auto* p = placement->AddComponent<DoorPlacementGrid>();
        p->scaleFactor = Number(scales, kPlacements[i], 1);
        *fields[i] = p;
    }
    ctl._doors = grid;
}

void WirePlayAreas(VivurIzudivurController& ctl, GameObject* layout, const json& settings) {
    const json& areas = settings.value("playAreas", json::array());
    std::map<std::string, VivurIzudivurController::PlayArea> made;
    // One entry is pushed for every level, even when the settings list fewer. With two entries in
    // "playAreas", levels 2 and 3 get an empty object and so fall back to "PlayEasy".
    for (int level = 0; level < kLevels; ++level) {
        const json entry = areas.is_array() && level < static_cast<int>(areas.size()) ? areas[level] : json::object();
        const std::string name = entry.value("area", std::string("PlayEasy"));
        // Levels that name the same area share one set-up: the staging area gets its
        // DropTargetController once, however many levels use it. The scale is read only from the
        // first level naming the area; later ones receive a copy of that record.
        if (!made.count(name)) {
            VivurIzudivurController::PlayArea area;
            area.root = FindInLayout(layout, name);
            area.group = FindComponentInLayout<DestinationGroup>(layout, name + "/MainGroup");
            if (GameObject* staging = FindInLayout(layout, name + "/" + VivurIzudivurController::STAGING_AREA_NAME))
                staging->AddComponent<DropTargetController>();
            area.squirrelPosition = PointOf(layout, name + "/SquirrelSpot");
            area.wumbelinScale = Number(entry, "wumbelinScale", 1);
            made[name] = area;
        }
        ctl._playAreas.push_back(made[name]);
    }
    // Starts the controller on the first level's group, so that it has a main group before any
    // level is chosen.
    if (!ctl._playAreas.empty()) ctl._mainDestinationGroup = ctl._playAreas[0].group;
}

void WireSquirrel(VivurIzudivurController& ctl, GameObject* layout) {
    GameObject* go = FindInLayout(layout, "Squirrel");
    if (!go) return;
    auto* squirrel = go->AddComponent<SquirrelController>();
    // The two clips sit on child objects of their own, while the SquirrelController sits on their
    // parent and holds references to both.
    squirrel->_intro = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Squirrel/Intro");
    squirrel->_game = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Squirrel/Game");
    ctl._squirrel = squirrel;
}

void WireClock(VivurIzudivurController& ctl, GameObject* layout, const json& settings) {
    auto* clock = AddClipControllerInLayout<ClockController>(layout, "Clock");
    if (!clock) return;
    const json& tuning = settings.value("clock", json::object());
    clock->introPos = PointOf(layout, "ClockIntro");
    clock->gamePos = PointOf(layout, "ClockGame");
    clock->introScaleFactor = Number(tuning, "introScale", 1);
    clock->gameScaleFactor = Number(tuning, "gameScale", 1);
    // The dusk lies over the whole scene, under the HUD, and takes no presses.
    Canvas* canvas = shellui::MakeCanvas("Dusk", 0, ctl.transform());
    canvas->receivesPointer = false;
    // Night blue, as red, green and blue from 0 to 1; the clock sets its alpha.
    Color dusk(0.106f, 0.141f, 0.314f, 0);
    // The colour is taken whole or not at all: anything but exactly three numbers keeps the
    // default. Alpha stays 0 either way, so the dusk is invisible until the clock raises it.
    const json& rgb = settings.value("duskColor", json::array());
    if (rgb.is_array() && rgb.size() == 3 && rgb[0].is_number() && rgb[1].is_number() && rgb[2].is_number())
        dusk = Color(rgb[0].get<float>(), rgb[1].get<float>(), rgb[2].get<float>(), 0);
    Image* image = shellui::MakeImage("DuskImage", canvas->transform(), Rect(0, 0, 2048, 1536), dusk);
    image->raycastTarget = false;
    clock->_duskImage = image;
    ctl._clock = clock;
}

void BuildVivurIzudivur(Scene&) {
    auto* ctl = MakePuzzleRoot<VivurIzudivurController>(VIVUR_IZUDIVUR_SCENE);
    GameObject* layout = BuildPuzzleLayout(*ctl, VIVUR_IZUDIVUR_LAYOUT, nullptr);
    // The root already exists at this point, but its controller stays without doors, clock,
    // squirrel and play areas.
    if (!layout) return;
    const json settings = ReadSettings();
    if (settings.contains("dayLengthPerLevel") && settings["dayLengthPerLevel"].is_array()) {
        // The asset's list replaces the controller's own instead of adding to it. An entry that is
        // not an integer becomes 0 rather than being dropped, so later levels keep their index:
        // [3, 2.5, 4] is read as 3, 0, 4.
        ctl->_dayLengthPerLevel.clear();
        for (const json& n : settings["dayLengthPerLevel"])
            ctl->_dayLengthPerLevel.push_back(n.is_number_integer() ? n.get<int>() : 0);
    }
    WirePlayAreas(*ctl, layout, settings);
    WireSquirrel(*ctl, layout);
    WireClock(*ctl, layout, settings);
    WireDoorGrid(*ctl, layout, settings);
}

// ---- The templates ----

// One door of a spot: the clip (and the door's own click area) on the door's object, its
// doormat, room, drop zone, interiors, bars and masks below it.
DoorController* WireDoor(GameObject* spot, const std::string& name) {
    // The clip decides whether there is a door at all: without it nothing is added and the caller
    // gets null.
    auto* clip = AddClipControllerInLayout<DoorAnimationController>(spot, name);
    if (!clip) return nullptr;
    GameObject* go = clip->gameObject();
    auto* door = go->AddComponent<DoorController>();
    door->_doorAnimation = clip;
    clip->customWumbelinAnimationSync = CustomWumbelinAnimationSync::Create();
    door->_doormatMarker = FindInLayout(spot, name + "/Doormat");
    door->_destinationGroup = FindComponentInLayout<DestinationGroup>(spot, name + "/Room");
    if (GameObject* zone = FindInLayout(spot, name + "/DropTarget")) {
        AddBlinkLook(zone);
        zone->AddComponent<DropTargetController>();
    }
    // Only direct children are looked at, and their order in the layout becomes the order of
    // _interiors and _bars. rfind(..., 0) == 0 tests for a prefix, so "Bar0" and "Bar1" both count
    // as bars, while the masks need their exact names. Bars start out inactive.
    for (Transform* child : go->transform()->children()) {
        const std::string& part = child->gameObject()->name;
        if (part.rfind("Interior", 0) == 0) door->_interiors.emplace_back(child->gameObject());
        if (part.rfind("Bar", 0) == 0) {
            door->_bars.emplace_back(child->gameObject());
            child->gameObject()->SetActive(false);
        }
        if (part == "SideMask") door->_sideMask = child->gameObject();
        if (part == "LowerMask") door->_lowerMask = child->gameObject();
    }
    return door;
}

GameObject* BuildSpot(Transform* parent, const std::string& layoutPath, int doors) {
    GameObject* spot = BuildSceneLayout(layoutPath, parent);
    if (!spot) return nullptr;
    auto* tree = spot->AddComponent<TreeSpotController>();
    // Doors are looked up as "Door0", "Door1" and so on, and stored in that order. One that cannot
    // be wired is skipped, not stored as null, so without "Door1" the door named "Door2" takes
    // index 1.
    for (int i = 0; i < doors; ++i)
        if (DoorController* door = WireDoor(spot, "Door" + std::to_string(i))) tree->doors.emplace_back(door);
    return spot;
}

}  // namespace

void RegisterVivurIzudivurScenes(SceneRegistry& registry) {
    registry.Register(VIVUR_IZUDIVUR_SCENE, BuildVivurIzudivur);
}

void RegisterVivurIzudivurTemplates(TemplateRegistry& registry) {
    registry.Register(DoorGridController::WIDE_SPOT,
                      [](Transform* parent) { return BuildSpot(parent, "scenes/VivurIzudivur/DoorWide", 1); });
    registry.Register(DoorGridController::NARROW_SPOT, [](Transform* parent) {
        return BuildSpot(parent, "scenes/VivurIzudivur/DoorsNarrow", vivur::kSpotSize);
    });
    const std::pair<const char*, const char*> backgrounds[] = {
        {VivurIzudivurController::INTRO_BACKGROUND, "scenes/VivurIzudivur/BackgroundIntro"},
        {VivurIzudivurController::EASY_BACKGROUND_1, "scenes/VivurIzudivur/BackgroundEasy1"},
        {VivurIzudivurController::EASY_BACKGROUND_2, "scenes/VivurIzudivur/BackgroundEasy2"},
        {VivurIzudivurController::HARD_BACKGROUND, "scenes/VivurIzudivur/BackgroundHard"},
    };
    for (const auto& [resource, layoutPath] : backgrounds) {
        // The lambda owns a copy of the path because it can outlive the loop and its variables.
        const std::string path = layoutPath;
        registry.Register(resource, [path](Transform* parent) { return BuildSceneLayout(path, parent); });
    }
}

}  // namespace wbn
