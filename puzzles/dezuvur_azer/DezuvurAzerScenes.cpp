/*
 * Builds the puzzle's scene in code: it creates the root with its controller, loads the layout,
 * finds named objects in it, adds the components that drive them and hands over picture paths and
 * references. BuildDezuvurAzer runs the whole sequence. The Wire helpers that return a component
 * give null when the object they need is absent, and the controller then simply holds null for
 * that part. The ball is wired before the machine because the machine keeps a reference to it.
 */
#include "puzzles/dezuvur_azer/DezuvurAzerScenes.h"

#include <nlohmann/json.hpp>

#include <string>

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Animator.h"
#include "platform/draw/SpriteRenderer.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGrid.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGridController.h"
#include "puzzles/dezuvur_azer/DezuvurAzerMachineUi.h"
#include "puzzles/dezuvur_azer/Mudball.h"
#include "puzzles/dezuvur_azer/MudballClip.h"
#include "puzzles/dezuvur_azer/MudballLaunchProps.h"
#include "puzzles/dezuvur_azer/MudballMachineController.h"
#include "puzzles/dezuvur_azer/MudballMachineParts.h"
#include "puzzles/frame/PuzzleScene.h"

namespace wbn {

using namespace platform;

namespace {

constexpr const char* kArt = "art/DezuvurAzer/";
// Indexed by the integer values of DezuvurAzerColors, so the order must match that enum. The text
// also ends up in picture paths: entry 0 with "Ball" gives "art/DezuvurAzer/BallBlue". "None" is
// used for the stamps only.
const char* const kColorNames[] = {"Blue", "Red", "Yellow", "Pink", "Green", "None"};
// Same order as DezuvurAzerShapes, since the stamp table is filled and read by the shape's integer
// value.
const char* const kShapeNames[] = {"Square", "Triangle", "Star", "Circle", "Diamond"};

std::string Art(const std::string& name) { return kArt + name; }

// A wall of the layout: rows "Row<r>", their panel cells "Panel<p>", their tiles "Tile<c>", each tile
// with its image (off until the flicker or the dots) on its own object.
DezuvurAzerGrid* WireWall(GameObject* layout, const std::string& name) {
    GameObject* wall = FindInLayout(layout, name);
    if (!wall) return nullptr;
    for (Transform* row : wall->transform()->children()) {
        for (Transform* cell : row->children()) {
            // Components go on from the inside out: a cell gets its column component after its
            // tiles have theirs, a row after its cells, and the wall last, so each parent's
            // component is added to children that are already complete.
            for (Transform* tile : cell->children()) {
                // A tile without an image is accepted and still gets its DezuvurAzerTile.
                if (auto* image = tile->gameObject()->GetComponent<SpriteRenderer>()) image->SetEnabled(false);
                tile->gameObject()->AddComponent<DezuvurAzerTile>();
            }
            cell->gameObject()->AddComponent<DezuvurAzerGridColumn>();
        }
        row->gameObject()->AddComponent<DezuvurAzerGridRow>();
    }
    return wall->AddComponent<DezuvurAzerGrid>();
}

// Both walls are wired here whatever the level, and one controller on their common parent "Walls"
// holds them. A missing wall or frame leaves a null in its field without stopping the rest.
DezuvurAzerGridController* WireGrid(GameObject* layout) {
    GameObject* walls = FindInLayout(layout, "Walls");
    if (!walls) return nullptr;
    auto* grid = walls->AddComponent<DezuvurAzerGridController>();
    grid->_large1 = Art("DotsLarge1");
    grid->_large2 = Art("DotsLarge2");
    grid->_large3 = Art("DotsLarge3");
    grid->_largeGlow = Art("GlowLarge");
    grid->_small1 = Art("DotsSmall1");
    grid->_small2 = Art("DotsSmall2");
    grid->_small3 = Art("DotsSmall3");
    grid->_smallGlow = Art("GlowSmall");
    grid->_largeGrid = WireWall(layout, "Walls/LargeWall");
    grid->_smallGrid = WireWall(layout, "Walls/SmallWall");
    grid->_hardWallImage = FindComponentInLayout<SpriteRenderer>(layout, "Walls/HardWallFrame");
    return grid;
}

MudballController* WireFlyingBalls(GameObject* layout) {
    GameObject* splats = FindInLayout(layout, "Splats");
    if (!splats) return nullptr;
    auto* balls = splats->AddComponent<MudballController>();
    // The same object carries the controller and serves as parent of the balls it makes, so the
    // splats left on the wall collect under "Splats".
    balls->_mudballContainer = splats;
    // Five passes, not six: there is no travelling ball or splat for "None", so the last entry of
    // kColorNames is left out here.
    for (int c = 0; c < 5; ++c) {
        balls->_traveling[static_cast<std::size_t>(c)] = Art(std::string("Ball") + kColorNames[c]);
        balls->_splatLarge[static_cast<std::size_t>(c)] = Art(std::string("SplatLarge") + kColorNames[c]);
        balls->_splatSmall[static_cast<std::size_t>(c)] = Art(std::string("SplatSmall") + kColorNames[c]);
    }
    // Fill colour is the outer index and runs to 6 because "None" has stamps of its own. For
    // example f = 5 and s = 2 stores "art/DezuvurAzer/StampStarNone", which GetShapeSprite returns
    // for a star without a fill.
    for (int f = 0; f < 6; ++f)
        for (int s = 0; s < 5; ++s)
            balls->_stamps[static_cast<std::size_t>(f)][static_cast<std::size_t>(s)] =
                Art(std::string("Stamp") + kShapeNames[s] + kColorNames[f]);
    return balls;
}

MudballClipController* WireBall(GameObject* layout) {
    GameObject* holder = FindInLayout(layout, "Machine/Ball");
    if (!holder) return nullptr;
    auto* ball = holder->AddComponent<MudballClipController>();
    // The three parts sit on child objects with clips of their own; MudballClipController checks
    // each reference before use, so the ball still works through its steps when one is null.
    ball->_baseController = AddClipControllerInLayout<MudballBaseController>(layout, "Machine/Ball/Base");
    ball->_shapeController = AddClipControllerInLayout<MudballShapeController>(layout, "Machine/Ball/Shape");
    ball->_paintController = AddClipControllerInLayout<MudballPaintController>(layout, "Machine/Ball/Paint");
    return ball;
}

MudballMachineController* WireMachine(GameObject* layout, MudballClipController* ball) {
    GameObject* go = FindInLayout(layout, "Machine");
    // The machine needs a ClipPlayer on its own object. Without one there is no machine
    // controller, and BuildDezuvurAzer then skips the machine's UI too.
    if (!go || !go->GetComponent<ClipPlayer>()) return nullptr;
    auto* machine = go->AddComponent<MudballMachineController>();
    machine->_mudballController = ball;
    machine->_splatArmController = AddClipControllerInLayout<MudballSplatArmController>(layout, "Machine/SplatArm");
    machine->_crystalController = AddClipControllerInLayout<MudballMachineCrystalController>(layout, "Machine/Gauge");
    auto* disk = AddClipControllerInLayout<MudBallMachineDiskController>(layout, "Machine/Disk");
    // The spawn point belongs to the disk's controller, so it is looked up only when that
    // controller exists.
    if (disk) disk->_fireSpawnPosition = FindInLayout(layout, "Machine/Disk/FireSpawn");
    machine->_diskController = disk;
    machine->hardButtonCoverUp = FindComponentInLayout<SpriteRenderer>(layout, "Machine/FillCover");
    return machine;
}

// The boulder's state machine: from any state the trigger "Launch" starts the flight from the hatch
// that "LaunchValue" names (hatch x 0.25) onto the seat that "FallValue" names (seat x 0.5); each
// flight is its clip range "h<hatch>_p<seat>", and ends back at rest.
void WireBoulderStates(Animator& animator) {
    animator.AddState("rest");
    // Five hatches by three seats give 15 flight states, each with one transition from any state.
    for (int h = 0; h < 5; ++h)
        for (int p = 0; p < 3; ++p) {
            const std::string name = "h" + std::to_string(h) + "_p" + std::to_string(p);
            AnimatorState& flight = animator.AddState(name);
            flight.clipLabel = name;
            flight.next = "rest";
            // The conditions accept a window of half a step on either side of the value, which
            // avoids comparing floats for equality. For h = 2 and p = 1 the state is "h2_p1", with
            // LaunchValue between 0.375 and 0.625 and FallValue between 0.25 and 0.75.
            // Neighbouring windows only touch at their borders, so one pair of values can't select
            // two flights. A change to either step needs its half-width changed with it.
            const float launch = static_cast<float>(h) * 0.25f, fall = static_cast<float>(p) * 0.5f;
            animator.AddTransition({Animator::kAnyState,
                                    name,
                                    {AnimatorCondition::Trigger(DezuvurAzerBoulderController::LAUNCH_TRIGGER_NAME),
                                     AnimatorCondition::Greater("LaunchValue", launch - 0.125f),
                                     AnimatorCondition::Less("LaunchValue", launch + 0.125f),
                                     AnimatorCondition::Greater("FallValue", fall - 0.25f),
                                     AnimatorCondition::Less("FallValue", fall + 0.25f)}});
        }
    animator.Play("rest");
}

DezuvurAzerBoulderController* WireBoulder(GameObject* layout) {
    GameObject* go = FindInLayout(layout, "Boulder");
    if (!go || !go->GetComponent<ClipPlayer>()) return nullptr;
    // The states are in place and the animator is at "rest" before the boulder's controller is
    // added to the same object.
    WireBoulderStates(*go->AddComponent<Animator>());
    auto* boulder = go->AddComponent<DezuvurAzerBoulderController>();
    boulder->_boulder1 = Art("Boulder1");
    boulder->_boulder2 = Art("Boulder2");
    boulder->_boulder3 = Art("Boulder3");
    return boulder;
}

// From the layout's "tuning", as the layout's one read handed it over.
float WumbelinScale(const nlohmann::json& tuning) {
    // value() throws on JSON that is not an object, so the type is checked first; a missing key or
    // a layout without tuning becomes a null value, which the next line turns into the default.
    const auto scale = tuning.is_object() ? tuning.value("wumbelinScale", nlohmann::json()) : nlohmann::json();
    // Only a number above zero counts: 0.8 is kept, while 0, -1 or the string "0.8" gives 1, so
    // the scale can't collapse or mirror what it is applied to.
    return scale.is_number() && scale.get<float>() > 0 ? scale.get<float>() : 1.0f;
}

void BuildDezuvurAzer(Scene&) {
    auto* da = MakePuzzleRoot<DezuvurAzerController>(DEZUVUR_AZER_SCENE);
    // The configuration is loaded before the layout, so the controller has it even when the layout
    // fails and the function returns early.
    da->_dezuvurAzerConfigData = DezuvurAzerConfigData::Load();
    nlohmann::json tuning;
    // Fills tuning as well as returning the layout, so WumbelinScale can be called only after it.
    GameObject* layout = BuildPuzzleLayout(*da, DEZUVUR_AZER_LAYOUT, nullptr, tuning);
    if (!layout) return;
    da->_wumbelinScale = WumbelinScale(tuning);
    auto group = [layout](const char* name) { return FindComponentInLayout<DestinationGroup>(layout, name); };
    da->_preJumpGroup = group("PreJumpGroup");
    da->_catapultGroup = group("CatapultGroup");
    da->_wallGroup = group("WallGroup");
    da->_exitGroup = group("ExitGroup");
    da->_gridController = WireGrid(layout);
    // The result isn't kept: Mudball code reaches this controller through its static instance,
    // which Awake sets.
    WireFlyingBalls(layout);
    MudballClipController* ball = WireBall(layout);
    da->_mudballClipController = ball;
    MudballMachineController* machine = WireMachine(layout, ball);
    da->_mudballMachineController = machine;
    if (machine) BuildMachineUi(*machine, da->gameObject(), layout);
    // Looked up by its ClipPlayer, so a "Catapult" object without one gets no controller.
    if (auto* catapult = FindComponentInLayout<ClipPlayer>(layout, "Catapult"))
        da->_catapultController = catapult->gameObject()->AddComponent<MudballCatapultController>();
    da->_hatchController = AddClipControllerInLayout<MudballHatchController>(layout, "Hatches");
    da->_boulderController = WireBoulder(layout);
}

}  // namespace

void RegisterDezuvurAzerScenes(SceneRegistry& registry) { registry.Register(DEZUVUR_AZER_SCENE, BuildDezuvurAzer); }

}  // namespace wbn
