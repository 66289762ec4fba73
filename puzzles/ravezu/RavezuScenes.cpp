/*
 * Builds the Ravezu scene from its layout and hands the controller the groups, drop targets and
 * props it works with. BuildRavezu is the registered builder: it creates the puzzle root and the
 * layout, reads the tuning numbers, and looks up the objects by name. The branch queues are
 * checked at the end, when both the groups and the tuned slot count are known. Renaming an object
 * in the layout therefore means changing its name here too.
 */
#include "puzzles/ravezu/RavezuScenes.h"

#include <nlohmann/json.hpp>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/DropTargetLook.h"
#include "actors/SceneLayout.h"
#include "platform/object/Resources.h"
#include "puzzles/frame/PuzzleScene.h"
#include "puzzles/ravezu/RavezuBeehiveController.h"
#include "puzzles/ravezu/RavezuChaseBlurController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "puzzles/ravezu/RavezuQueues.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;

namespace {

// The numbers an artist tunes, beside the layout's objects.
void ReadTuning(RavezuController& ravezu) {
    // Without the asset, or with one that is no JSON object, the controller keeps its own
    // defaults. The type is checked first because value() throws on JSON that is not an object.
    auto asset = Resources::Load<TextAsset>(RAVEZU_LAYOUT);
    if (!asset || !asset->Json().is_object()) return;
    const nlohmann::json tuning = asset->Json().value("tuning", nlohmann::json::object());
    // A "tuning" entry of another type is returned as it is, so it needs its own check before it
    // is read.
    if (!tuning.is_object()) return;
    // A missing key gives a null value, which is no number, so the default stays.
    if (tuning.value("creatureScale", nlohmann::json()).is_number())
        ravezu.creatureScale = tuning["creatureScale"].get<float>();
    // Only a whole number is taken: 2 is accepted, while 2.0 or a text leaves the default in
    // place.
    if (tuning.value("levelTwoSlotsToRemove", nlohmann::json()).is_number_integer())
        ravezu._levelTwoSlotsToRemove = tuning["levelTwoSlotsToRemove"].get<int>();
}

// Makes a layout object a drop target, with a blinking look if it glows. A missing object gives
// null and gets no component.
DropTargetController* WireTarget(GameObject* layout, const char* name, bool glows) {
    GameObject* go = FindInLayout(layout, name);
    if (!go) return nullptr;
    if (glows) AddBlinkLook(go);
    return go->AddComponent<DropTargetController>();
}

void BuildRavezu(Scene&) {
    auto* ravezu = MakePuzzleRoot<RavezuController>(RAVEZU_SCENE);
    GameObject* layout = BuildPuzzleLayout(*ravezu, RAVEZU_LAYOUT);
    // Without a layout the controller stays unwired and nothing below is run.
    if (!layout) return;
    // The tuned slot count has to be read before the queue check at the end, which limits it.
    ReadTuning(*ravezu);
    auto group = [layout](const char* name) { return FindComponentInLayout<DestinationGroup>(layout, name); };
    RavezuController& r = *ravezu;
    r._wbnIntroSequenceGroup = group("IntroSequenceGroup");
    r._wbnChaseEndDestination = group("BranchQueue");
    r._wbnMoveToTreeGroup = group("WbnToTree");
    r._wbnMoveBehindTreeGroup = group("WbnBehindTree");
    r._wbnMoveForwardTreeGroup = group("WbnForwardTree");
    r._wbnMoveBeforeTreeGroup = group("WbnBeforeTree");
    r._wbnExitGroupFromTree = group("ExitFromTree");
    r._wbnExitGroupFromIntro = group("ExitFromIntro");
    r._ravezuBeeBranchPositions = group("BeeBranchSeats");
    r._ravezuPlatformPositions = group("PlatformSeats");
    r._ravezuCliffPositions = group("CliffSeats");
    r._ravezuChaseEndPosition = group("RavezuQueue");
    r._ravezuMoveToTreeGroup = group("RavezuToTree");
    r._ravezuMoveBehindTreeGroup = group("RavezuBehindTree");
    r._ravezuMoveForwardTreeGroup = group("RavezuForwardTree");
    r._ravezuMoveBeforeTreeGroup = group("RavezuBeforeTree");
    r._ravezuRunFromBeesGroup1 = group("RunFromBees1");
    r._ravezuRunFromBeesGroup2 = group("RunFromBees2");
    r._ravezuRunOffScreenGroup = group("RunOffScreen");
    r._wbnPathDropTarget = WireTarget(layout, "Path", true);
    r._rearrangeDropTargetController = WireTarget(layout, "WaitingArea", false);
    r._beeHiveBranch = AddClipControllerInLayout<RavezuBeehiveController>(layout, "Beehive");
    r._blurController = AddClipControllerInLayout<RavezuChaseBlurController>(layout, "Blur");
    r._dururDropStart = FindInLayout(layout, "DururDropStart");
    r._ravezuCustomAnimations = ModuleControllerBase::CustomAnimationData;
    // The result replaces the tuned count, so StartLevel1 can take that many slots off both queues
    // and still leave two. The check compares the queues with each other, so it needs both.
    if (r._wbnChaseEndDestination && r._ravezuChaseEndPosition)
        r._levelTwoSlotsToRemove =
            CheckBranchQueues(*r._wbnChaseEndDestination, *r._ravezuChaseEndPosition, r._levelTwoSlotsToRemove);
}

}  // namespace

void RegisterRavezuScenes(SceneRegistry& registry) { registry.Register(RAVEZU_SCENE, BuildRavezu); }

}  // namespace wbn
