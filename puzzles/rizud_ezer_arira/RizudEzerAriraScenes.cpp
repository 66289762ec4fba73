/*
 * Builds the puzzle's scene from its layout and connects the parts to the controller. The trolls
 * are wired first, because each path looks up its two trolls through the controller's fields; the
 * cave-in clip and the holding areas follow. Objects are found by name, and the lookups for
 * trolls, paths and points each handle a missing one by leaving a null or a default. The names
 * used here must therefore match those in the layout.
 */
#include "puzzles/rizud_ezer_arira/RizudEzerAriraScenes.h"

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetLook.h"
#include "actors/SceneLayout.h"
#include "puzzles/frame/PuzzleScene.h"
#include "puzzles/rizud_ezer_arira/CaveProps.h"
#include "puzzles/rizud_ezer_arira/CaveTrollAnimationController.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"

namespace wbn {

using namespace platform;

namespace {

// A troll from the layout: its clip (the character's controller, sorted as the layout put it),
// its trigger regions, its gatekeeper, and the clip of its paths that its rides play on.
template <typename Character>
CaveTrollController* WireTroll(GameObject* layout, const std::string& name) {
    // Without a clip in the layout there is no troll: the null is stored in the controller, and
    // the paths that need this troll get a null too.
    auto* troll = AddClipControllerInLayout<Character>(layout, name);
    if (!troll) return nullptr;
    troll->_customWumbelinAnimationSync = CustomWumbelinAnimationSync::Create();
    troll->_customWumbelinAnimationSync->SetAnimationController(troll);
    troll->_pathAnimationController = AddClipControllerInLayout<PathAnimationController>(layout, name + "Path");
    // The controller sits on the same object as the clip, so that each can be found from the other
    // with GetComponent. The template keyword is needed because the type of troll depends on
    // Character.
    return troll->gameObject()->template AddComponent<CaveTrollController>();
}

CaveTrollAnimationController* TrollClip(const Ref<CaveTrollController>& troll) {
    return troll ? troll->GetComponent<CaveTrollAnimationController>() : nullptr;
}

// The start of a path: the cave it leads into, the trolls on the way, their rides.
struct PathPlan {
    const char* target;
    const char* cave;
    // Pointers to the controller's fields rather than to trolls, so the table can be constant;
    // WirePath reads the fields when the trolls exist.
    Ref<CaveTrollController> RizudEzerAriraController::*first;
    Ref<CaveTrollController> RizudEzerAriraController::*second;
    const char* firstRide;
    const char* secondRide;
};

// BuildRizudEzerArira picks the entries by index, so their order has to stay. In each entry the
// upper or lower troll comes first and the left or right one second, the order in which they are
// asked and met. The ride names have their own numbering: the upper left path uses path2 and the
// upper right one path1.
constexpr PathPlan kPaths[] = {
    {"UpperLeftPath", "UpperLeftCave", &RizudEzerAriraController::_upperTrollController,
     &RizudEzerAriraController::_leftTrollController, "path2_1", "path2_2"},
    {"LowerLeftPath", "LowerLeftCave", &RizudEzerAriraController::_lowerTrollController,
     &RizudEzerAriraController::_leftTrollController, "path3_1", "path3_2"},
    {"LowerRightPath", "LowerRightCave", &RizudEzerAriraController::_lowerTrollController,
     &RizudEzerAriraController::_rightTrollController, "path4_1", "path4_2"},
    {"UpperRightPath", "UpperRightCave", &RizudEzerAriraController::_upperTrollController,
     &RizudEzerAriraController::_rightTrollController, "path1_1", "path1_2"},
};

CavesDropTargetController* WirePath(GameObject* layout, RizudEzerAriraController& puzzle, const PathPlan& plan) {
    GameObject* go = FindInLayout(layout, plan.target);
    if (!go) return nullptr;
    AddBlinkLook(go);
    auto* target = go->AddComponent<CavesDropTargetController>();
    // The same group that the controller holds in its own field for this cave, so an accepted
    // creature counts as an occupant in both views.
    target->_destinationGroup = FindComponentInLayout<DestinationGroup>(layout, plan.cave);
    // A troll that was not wired gives null here, and judging then refuses every creature on this
    // path.
    target->_firstTroll = TrollClip(puzzle.*plan.first);
    target->_secondTroll = TrollClip(puzzle.*plan.second);
    target->_firstRejectPath = plan.firstRide;
    target->_secondRejectPath = plan.secondRide;
    return target;
}

Vector3 PointOf(GameObject* layout, const std::string& name) {
    GameObject* go = FindInLayout(layout, name);
    // A missing object gives the origin, which cannot be told apart from a point that really lies
    // there.
    return go ? go->transform()->position() : Vector3(0, 0, 0);
}

// The places under a holding area's object ("Place0", "Place1", ...), in their order.
std::vector<Vector3> PlacesOf(GameObject* layout, const std::string& name) {
    std::vector<Vector3> places;
    GameObject* go = FindInLayout(layout, name);
    // The numbering must start at 0 and have no gaps: with Place0, Place1 and Place3 the list ends
    // after two. Without the area's object the loop does not run and the list is empty.
    for (int i = 0; go; ++i) {
        Transform* place = go->transform()->Find("Place" + std::to_string(i));
        if (!place) break;
        places.push_back(place->position());
    }
    return places;
}

void BuildRizudEzerArira(Scene&) {
    auto* rea = MakePuzzleRoot<RizudEzerAriraController>(RIZUD_EZER_ARIRA_SCENE);
    GameObject* layout = BuildPuzzleLayout(*rea, RIZUD_EZER_ARIRA_LAYOUT);
    // The root and its controller already exist at this point, but none of the fields below are
    // filled.
    if (!layout) return;
    auto group = [layout](const char* name) { return FindComponentInLayout<DestinationGroup>(layout, name); };
    rea->_upperLeftCaveDestinationGroup = group("UpperLeftCave");
    rea->_upperRightCaveDestinationGroup = group("UpperRightCave");
    rea->_lowerLeftCaveDestinationGroup = group("LowerLeftCave");
    rea->_lowerRightCaveDestinationGroup = group("LowerRightCave");
    rea->_upperLeftExitDestinationGroup = group("UpperLeftExit");
    rea->_upperRightExitDestinationGroup = group("UpperRightExit");
    rea->_lowerLeftExitDestinationGroup = group("LowerLeftExit");
    rea->_lowerRightExitDestinationGroup = group("LowerRightExit");
    // Dozo and Vorazir guard the path starts above and below; Zurorav and Rerezavedod the caves.
    rea->_upperTrollController = WireTroll<CavesOnyxAnimationController>(layout, "UpperTroll");
    rea->_lowerTrollController = WireTroll<CavesFerrousAnimationController>(layout, "LowerTroll");
    rea->_leftTrollController = WireTroll<CavesCrystalAnimationController>(layout, "LeftTroll");
    rea->_rightTrollController = WireTroll<CavesRerezavedodAnimationController>(layout, "RightTroll");
    rea->_leftUpperPathDropTarget = WirePath(layout, *rea, kPaths[0]);
    rea->_leftLowerPathDropTarget = WirePath(layout, *rea, kPaths[1]);
    rea->_rightLowerPathDropTarget = WirePath(layout, *rea, kPaths[2]);
    rea->_rightUpperPathDropTarget = WirePath(layout, *rea, kPaths[3]);
    rea->_caveInAnimationController = AddClipControllerInLayout<CaveInAnimationController>(layout, "CaveIn");
    rea->_upperLeftRejectPoint = PointOf(layout, "UpperLeftHolding");
    rea->_lowerLeftRejectPoint = PointOf(layout, "LowerLeftHolding");
    rea->_upperRightRejectPoint = PointOf(layout, "UpperRightHolding");
    rea->_lowerRightRejectPoint = PointOf(layout, "LowerRightHolding");
    // Read from the same objects as the points above: the object's own position is the shared
    // point, its children are the single places. An area without places sends all its creatures to
    // the point.
    rea->_upperLeftHoldingPlaces = PlacesOf(layout, "UpperLeftHolding");
    rea->_lowerLeftHoldingPlaces = PlacesOf(layout, "LowerLeftHolding");
    rea->_upperRightHoldingPlaces = PlacesOf(layout, "UpperRightHolding");
    rea->_lowerRightHoldingPlaces = PlacesOf(layout, "LowerRightHolding");
}

}  // namespace

// Only hands over the builder under the scene's name; nothing is built here.
void RegisterRizudEzerAriraScenes(SceneRegistry& registry) { registry.Register(RIZUD_EZER_ARIRA_SCENE, BuildRizudEzerArira); }

}  // namespace wbn
