/*
 * Builds the puzzle's scene in code: a root with the controller, the layout's objects under it,
 * and the links between the two. The builder reads the measures first, builds the layout, then
 * attaches tiles, rows and grid to the board and hands the controller its machine, groups and drag
 * boxes. Pads, hoops, bubbles and tile props are not created at this point; the grid and the
 * controller receive factory functions that make one under a given parent. Those factories carry
 * their own copy of the measures. Without a layout the build stops after the controller's scale
 * and bubble factory are set.
 */
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidScenes.h"

#include <nlohmann/json.hpp>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/SceneLayout.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "puzzles/frame/PuzzleScene.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidAnimations.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidPad.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;
using nlohmann::json;
using Hoop = ZozuzidivureRedidHoopAnimationController;

namespace {

// Both folder prefixes end in a slash because names are appended to them directly.
constexpr const char* kArt = "art/ZozuzidivureRedid/";
constexpr const char* kClips = "clips/ZozuzidivureRedid/";
// Pads, hoops, bubbles and props share this sorting layer, so only their order within it separates
// them.
constexpr const char* kPropLayer = "Midground";

// The measures the draw script writes beside the layout: where a pad's hoop and bubble go, the size of
// its drop area, the creatures' size on the board.
struct Props {
    // These initial values are also the fallbacks: ReadProps replaces each one only when the file
    // has a usable value for it.
    float wumbelinScale = 0.5f;
    Vector2 padBox{130, 100};
    Vector2 hoopUp{0, 0}, hoopRight{0, 0};
    Vector2 bubbleUp{0, 310}, bubbleRight{260, 60};
    Vector2 bubbleAdjustment{0, 0};
};

// Accepts only an array of exactly two numbers, so [130, 100] gives (130, 100), while a missing
// key, a third element or a string logs an error and gives the fallback.
Vector2 Point(const json& j, const char* key, Vector2 fallback) {
    // The key is tested first because reading a missing key from a const json object is not
    // allowed. The conditional yields a temporary, which the const reference keeps alive to the
    // end of the function.
    const json& v = j.contains(key) ? j[key] : json();
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    Log::Error(std::string(ZOZUZIDIVURE_REDID_PROPS) + " lacks the point \"" + key + "\"");
    return fallback;
}

Props ReadProps() {
    Props p;
    auto asset = Resources::Load<TextAsset>(ZOZUZIDIVURE_REDID_PROPS);
    // A missing asset becomes a null json value, which is not an object, so it takes the same path
    // as a file with the wrong content.
    const json& j = asset ? asset->Json() : json();
    // Returning here logs one error for the whole file instead of one for each point.
    if (!j.is_object()) {
        Log::Error(std::string(ZOZUZIDIVURE_REDID_PROPS) + " does not read: the pads take their default measures");
        return p;
    }
    // A missing scale keeps its default without a log entry, unlike the points below.
    if (j.contains("wumbelinScale") && j["wumbelinScale"].is_number()) p.wumbelinScale = j["wumbelinScale"].get<float>();
    p.padBox = Point(j, "padBox", p.padBox);
    p.hoopUp = Point(j, "hoopUp", p.hoopUp);
    p.hoopRight = Point(j, "hoopRight", p.hoopRight);
    p.bubbleUp = Point(j, "bubbleUp", p.bubbleUp);
    p.bubbleRight = Point(j, "bubbleRight", p.bubbleRight);
    p.bubbleAdjustment = Point(j, "bubbleAdjustment", p.bubbleAdjustment);
    return p;
}

// A clip on an object of its own under `parent`, with its controller of kind T.
template <typename T>
T* ClipObject(Transform* parent, const std::string& name, const std::string& clip, int order = 0) {
    GameObject* go = GameObject::Create(name, parent);
    auto* player = go->AddComponent<ClipPlayer>(kClips + clip);
    // Layer and order are written to both the player and the controller, so the two must be
    // changed together to stay in agreement.
    player->sortingLayerName = kPropLayer;
    player->sortingOrder = order;
    auto* c = go->AddComponent<T>();
    c->_sortingLayerName = kPropLayer;
    c->_orderInLayer = order;
    return c;
}

// The name serves for both the object and its clip: "Vortex" plays clips/ZozuzidivureRedid/Vortex.
GameObject* Prop(Transform* parent, const std::string& name) {
    return ClipObject<SortedEntityAnimationController>(parent, name, name)->gameObject();
}

Hoop* HoopClip(Transform* parent, const std::string& name, const std::string& clip, Hoop::HoopDirection direction,
               Hoop::HoopOpacity opacity) {
    auto* hoop = ClipObject<Hoop>(parent, name, clip);
    hoop->_direction = direction;
    hoop->_opacity = opacity;
    return hoop;
}

// The right hoop plays one clip on two objects, a full one in front and a faded one at the back,
// and its mask follows the front one. The up hoop is a single ring and sets no mask controller.
GameObject* MakeHoop(Transform* parent, bool right, const Props& props) {
    GameObject* go = GameObject::Create(right ? "HoopRight" : "HoopUp", parent);
    auto* group = go->AddComponent<ZozuzidivureRedidHoopController>();
    group->_bubbleOffset = right ? props.bubbleRight : props.bubbleUp;
    if (right) {
        Hoop* front = HoopClip(go->transform(), "Front", "HoopRight", Hoop::HoopDirection::Right, Hoop::HoopOpacity::Full);
        Hoop* back = HoopClip(go->transform(), "Back", "HoopRight", Hoop::HoopDirection::Right, Hoop::HoopOpacity::Faded);
        group->_animationControllers = {front, back};
        group->_maskAnimationController = front;
    } else {
        group->_animationControllers = {
            HoopClip(go->transform(), "Ring", "HoopUp", Hoop::HoopDirection::Up, Hoop::HoopOpacity::Full)};
    }
    return go;
}

// The pad's object carries the collider and the drop target, while its picture is a child named
// "Pad" with its own clip. The button component goes on last, when the other parts already exist.
GameObject* MakePad(Transform* parent, bool right, const Props& props) {
    GameObject* go = GameObject::Create(right ? "PadRight" : "PadUp", parent);
    go->layer = LayerMask::NameToLayer("DropTarget");
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = props.padBox;
    go->AddComponent<DropTargetController>();
    auto* clip = ClipObject<ZozuzidivureRedidButtonAnimationController>(go->transform(), "Pad", right ? "PadRight" : "PadUp");
    clip->_customWumbelinAnimations = ModuleControllerBase::CustomAnimationData;
    auto* pad = go->AddComponent<ZozuzidivureRedidTilePlatformButton>();
    pad->_hoopPosition = right ? props.hoopRight : props.hoopUp;
    pad->_bubblePostAnimAdjustment = props.bubbleAdjustment;
    return go;
}

// Here the clip player sits on the bubble's own object, beside the animation and collision
// controllers, rather than on a child as with the pads.
GameObject* MakeBubble(Transform* parent) {
    GameObject* go = GameObject::Create("Bubble", parent);
    auto* player = go->AddComponent<ClipPlayer>(std::string(kClips) + "Bubble");
    player->sortingLayerName = kPropLayer;
    auto* bubble = go->AddComponent<ZozuzidivureRedidBubbleAnimationController>();
    bubble->_sortingLayerName = kPropLayer;
    go->AddComponent<ZozuzidivureRedidBubbleCollisionController>();
    return go;
}

void WirePictures(ZozuzidivureRedidGrid& grid) {
    // Joins folder, "Arrow", direction and colour, so the first red field becomes
    // art/ZozuzidivureRedid/ArrowUpRed. The pointer arrays below must keep the order up, down,
    // left, right, or arrows would show the wrong picture.
    auto set = [](std::string* fields[4], const std::string& colour) {
        const char* dirs[4] = {"Up", "Down", "Left", "Right"};
        for (int i = 0; i < 4; ++i) *fields[i] = std::string(kArt) + "Arrow" + dirs[i] + colour;
    };
    std::string* plain[4] = {&grid._up, &grid._down, &grid._left, &grid._right};
    std::string* inactive[4] = {&grid._upInactive, &grid._downInactive, &grid._leftInactive, &grid._rightInactive};
    std::string* red[4] = {&grid._upRed, &grid._downRed, &grid._leftRed, &grid._rightRed};
    std::string* purple[4] = {&grid._upPurple, &grid._downPurple, &grid._leftPurple, &grid._rightPurple};
    std::string* yellow[4] = {&grid._upYellow, &grid._downYellow, &grid._leftYellow, &grid._rightYellow};
    std::string* green[4] = {&grid._upGreen, &grid._downGreen, &grid._leftGreen, &grid._rightGreen};
    set(plain, "Plain");
    set(inactive, "Inactive");
    set(red, "Red");
    set(purple, "Purple");
    set(yellow, "Yellow");
    set(green, "Green");
    grid._exitLanding = std::string(kArt) + "ExitLanding";
    grid._waitLanding = std::string(kArt) + "WaitLanding";
    // The position in each list is the trait number, so _wumbelinHair[3] names TraitHair3. The
    // entries are appended, so a second call on the same grid would lengthen the lists instead of
    // replacing them.
    for (int t = 0; t < 5; ++t) {
        grid._wumbelinHair.push_back(std::string(kArt) + "TraitHair" + std::to_string(t));
        grid._wumbelinEyes.push_back(std::string(kArt) + "TraitEyes" + std::to_string(t));
        grid._wumbelinNose.push_back(std::string(kArt) + "TraitNose" + std::to_string(t));
        grid._wumbelinFeet.push_back(std::string(kArt) + "TraitFeet" + std::to_string(t));
    }
}

ZozuzidivureRedidGrid* WireBoard(GameObject* layout, const Props& props) {
    GameObject* board = FindInLayout(layout, "Board");
    if (!board) return nullptr;
    // The board gets a clip controller only if the layout gave it a clip to play.
    if (board->GetComponent<ClipPlayer>()) AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Board");
    for (Transform* row : board->transform()->children()) {
        // Only children whose name starts with "Row" are rows; rfind with position 0 tests just
        // the start of the name. Every child of such a row becomes a tile, whatever its name.
        if (row->gameObject()->name.rfind("Row", 0) != 0) continue;
        for (Transform* cell : row->children()) cell->gameObject()->AddComponent<PuzzleTile>();
        row->gameObject()->AddComponent<PuzzleGridRow>();
    }
    // The grid is added last, after the tiles and then their rows, so the parts below it are in
    // place when it is attached.
    auto* grid = board->AddComponent<ZozuzidivureRedidGrid>();
    WirePictures(*grid);
    grid->_vortexPrefab = [](Transform* parent) { return Prop(parent, "Vortex"); };
    grid->_stasisPrefab = [](Transform* parent) { return Prop(parent, "Stasis"); };
    grid->_switchPrefab = [](Transform* parent) { return Prop(parent, "Switch"); };
    // props is captured by value because these factories outlive the builder's local variable.
    grid->_platformButtonPrefabUp = [props](Transform* parent) { return MakePad(parent, false, props); };
    grid->_platformButtonPrefabRight = [props](Transform* parent) { return MakePad(parent, true, props); };
    grid->_upBubbleHoopPrefab = [props](Transform* parent) { return MakeHoop(parent, false, props); };
    grid->_rightBubbleHoopPrefab = [props](Transform* parent) { return MakeHoop(parent, true, props); };
    return grid;
}

// Gives the registry the signature it expects; the scene argument is not used.
void BuildZozuzidivureRedid(Scene&) { BuildZozuzidivureRedidScene(ZOZUZIDIVURE_REDID_LAYOUT); }

}  // namespace

void BuildZozuzidivureRedidScene(const std::string& layoutPath) {
    auto* puzzle = MakePuzzleRoot<ZozuzidivureRedidController>(ZOZUZIDIVURE_REDID_SCENE);
    const Props props = ReadProps();
    puzzle->wumbelinScale = props.wumbelinScale;
    puzzle->_bubblePrefab = [](Transform* parent) { return MakeBubble(parent); };
    GameObject* layout = BuildPuzzleLayout(*puzzle, layoutPath, nullptr);
    if (!layout) return;  // the log says why; without a board the set-up fails and sends the party back
    // Stays null when the layout has no object named "Board".
    puzzle->_grid = WireBoard(layout, props);
    // The machine has its controller added here, whereas the destination groups below are looked
    // up as components that the layout already carries.
    puzzle->_bubbleMachine = AddClipControllerInLayout<ZozuzidivureRedidMachineAnimationController>(layout, "Machine");
    puzzle->_upperLeftGroup = FindComponentInLayout<DestinationGroup>(layout, "UpperLeftGroup");
    puzzle->_lowerRightGroup = FindComponentInLayout<DestinationGroup>(layout, "LowerRightGroup");
    puzzle->_exitGroup = FindComponentInLayout<DestinationGroup>(layout, "ExitGroup");
    puzzle->_offscreenExitGroup = FindComponentInLayout<DestinationGroup>(layout, "OffscreenExitGroup");
    puzzle->_introDragBox = FindInLayout(layout, "IntroDragBox");
    puzzle->_upperLeftDragBox = FindInLayout(layout, "UpperLeftDragBox");
    puzzle->_lowerRightDragBox = FindInLayout(layout, "LowerRightDragBox");
}

void RegisterZozuzidivureRedidScenes(SceneRegistry& registry) {
    registry.Register(ZOZUZIDIVURE_REDID_SCENE, BuildZozuzidivureRedid);
}

}  // namespace wbn
