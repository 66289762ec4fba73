/*
 * Builds the three transition scenes and the path pictures from their layouts, and registers the
 * builders. A scene builder makes the module root with its controller, wires layout objects into
 * the controller's fields and adds the tap control, which it does even when the layout cannot be
 * built. The pictures are templates instead of scenes: each is made when
 * MapInterstitialController::PostStart instantiates its name.
 */
#include "journey/transitions/TransitionScenes.h"

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/SpriteFader.h"
#include "actors/WumbelinPool.h"
#include "journey/transitions/CliffSceneController.h"
#include "journey/transitions/InterstitialSet.h"
#include "journey/transitions/MapInterstitialController.h"
#include "journey/transitions/RoadController.h"
#include "platform/draw/TextRenderer.h"
#include "platform/object/Log.h"
#include "shell/ModuleRoot.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;

namespace {

// Bounds both the names given to the map controller and the templates registered below, so the two
// cover the same paths, 0 to 3.
constexpr int kPathCount = 4;
constexpr float kGoIcon = 170;

// The pool and the slot group of the walking party.
void WireParty(TransitionController* c, GameObject* layout) {
    // Without a "Pool" object the controller's pool stays null, and SpawnWumbelinsOverTime then
    // logs a warning and drops the party.
    if (GameObject* pool = FindInLayout(layout, "Pool")) {
        auto* p = pool->AddComponent<WumbelinPool>();
        // The walk-in takes one creature per record and hands none back, so a full party needs all
        // 16 at once.
        p->MAX_POOL_SIZE = TransitionController::PARTY_SIZE;
        c->_wumbelinPool = p;
    }
    c->_destinationGroup = FindComponentInLayout<DestinationGroup>(layout, "Party");
}

// A background clip's controller, keeping the sorting the layout gave the clip.
SortedEntityAnimationController* Prop(GameObject* layout, const std::string& name) {
    return AddClipControllerInLayout<SortedEntityAnimationController>(layout, name);
}

// The scene's control: a tap anywhere, with a "go on" arrow in the corner to show it.
void MakeControl(TransitionController* c) {
    Canvas* canvas = shellui::MakeCanvas("Transition Canvas", 5, c->transform());
    // Alpha 0 makes the button invisible, while its rectangle covers the whole 2048 by 1536 area
    // and takes the taps.
    Button* tap = shellui::MakeButton("Go On", canvas->transform(), Rect(0, 0, 2048, 1536), "", Color(1, 1, 1, 0));
    // The left edge is 2048 - 40 - 170 = 1838, which leaves a margin of 40 on the right.
    Image* arrow = shellui::MakeImage("Arrow", tap->transform(), Rect(2048 - 40 - kGoIcon, 40, kGoIcon, kGoIcon),
                                      Color::white(), "art/HUD/ArrowButton");
    arrow->preserveAspect = true;
    // The arrow is only a picture; with this off, a tap on it goes to the button behind.
    arrow->raycastTarget = false;
    // OnClick is virtual, so the map scene's own rule for early presses applies through this same
    // control.
    tap->onClick.AddPersistentListener([c] { c->OnClick(); });
}

void BuildCliffScene(Scene&) {
    auto* c = MakeModuleRoot<CliffSceneController>("CliffScene");
    if (GameObject* layout = BuildSceneLayout("scenes/CliffScene", c->transform())) {
        WireParty(c, layout);
        c->_wavesAnimation = Prop(layout, "Waves");
        c->_crabAnimation = Prop(layout, "Crab");
        c->_seagullAnimation = Prop(layout, "Seagull");
    }
    MakeControl(c);
}

void BuildRoad(Scene&) {
    auto* c = MakeModuleRoot<RoadController>("RoadToWumbelinville");
    if (GameObject* layout = BuildSceneLayout("scenes/RoadToWumbelinville", c->transform())) {
        WireParty(c, layout);
        c->_birdsAnimation = Prop(layout, "Birds");
        c->_beeAnimation = Prop(layout, "Bee");
        c->_signpostTitle = FindComponentInLayout<TextRenderer>(layout, "Signpost/Title");
        c->_signpostPopulationPrefix = FindComponentInLayout<TextRenderer>(layout, "Signpost/Prefix");
        c->_wumbelinvillePopulationValue = FindComponentInLayout<TextRenderer>(layout, "Signpost/Value");
    }
    MakeControl(c);
}

void BuildMapInterstitial(Scene&) {
    auto* c = MakeModuleRoot<MapInterstitialController>("MapInterstitial");
    // SetName uses the path id as the index into this list, so the order matters: entry 2 has to
    // be "Path2".
    for (int i = 0; i < kPathCount; ++i) c->_interstitialSetNames.push_back("Path" + std::to_string(i));
    if (GameObject* layout = BuildSceneLayout("scenes/MapInterstitial", c->transform())) WireParty(c, layout);
    MakeControl(c);
}

// A path's picture: its stops, each named after its module, with the ways into them by level.
GameObject* BuildInterstitialSet(int pathId, Transform* parent) {
    const std::string name = "Path" + std::to_string(pathId);
    GameObject* layout = BuildSceneLayout("scenes/MapInterstitial/" + name, parent);
    // PostStart copes with a null picture: it logs an error and lets the party travel on.
    if (!layout) return nullptr;
    auto* set = layout->AddComponent<InterstitialSet>();
    set->background = FindInLayout(layout, "Background");
    GameObject* stops = FindInLayout(layout, "Stops");
    // The set is already attached, so a layout without stops still shows its background, and
    // InitializeLocations finds an empty list.
    if (!stops) return layout;
    // The order of the children becomes the travel order. InitializeLocations takes the last entry
    // as the path's end and lowers the level of those after the next stop, so reordering the
    // layout changes what is shown.
    for (Transform* t : stops->transform()->children()) {
        GameObject* stop = t->gameObject();
        // The object's name is the only link between a stop and its module; a renamed stop no
        // longer matches the next puzzle or the visited modules.
        const auto module = ModuleFromName(stop->name);
        if (!module) {
            Log::Error("The map transition picture " + name + " has a stop " + stop->name + " that names no module");
            continue;
        }
        auto* location = stop->AddComponent<InterstitialLocationController>();
        location->_correspondingModule = *module;
        for (int level = 0; level < 4; ++level) {
            Transform* image = t->Find("Level" + std::to_string(level));
            if (!image) continue;
            // Each level gets a fader because the next stop may be drawn at any of them;
            // SetPathLevel starts only the one it shows.
            image->gameObject()->AddComponent<SpriteFader>();
            location->_pathImages.push_back(image->gameObject());
        }
        if (Transform* label = t->Find("Label")) {
            // Handed over so that the location can hide it, which its Start does.
            location->_label = label->gameObject();
            if (auto* text = label->gameObject()->GetComponent<TextRenderer>()) text->text = stop->name;
        }
        set->locations.push_back(location);
    }
    return layout;
}

}  // namespace

void RegisterTransitionScenes(SceneRegistry& registry) {
    // Each name registered here is the one its builder also gives to the module root.
    registry.Register("CliffScene", BuildCliffScene);
    registry.Register("MapInterstitial", BuildMapInterstitial);
    registry.Register("RoadToWumbelinville", BuildRoad);
}

void RegisterTransitionTemplates(TemplateRegistry& templates) {
    // The lambda copies i because it runs after this loop has ended; a reference would outlive the
    // variable. The key has to equal the SET_FOLDER + SetName() that PostStart asks for, so path 2
    // is "MapInterstitial/Path2".
    for (int i = 0; i < kPathCount; ++i)
        templates.Register(std::string(MapInterstitialController::SET_FOLDER) + "Path" + std::to_string(i),
                           [i](Transform* parent) { return BuildInterstitialSet(i, parent); });
}

}  // namespace wbn
