/*
 * Assembles the Toads puzzle scene from a layout and a tuning asset. RegisterToadsScenes hands
 * BuildToads to the registry; when it runs, it makes the root with its controller, loads the grid
 * data and builds the layout. The Wire functions then find layout objects by name, add the
 * behaviour components to them and store references in the controller. A part that the layout
 * lacks is skipped or stored as null, so a partial layout still builds. The names and counts used
 * here must therefore agree with the layout.
 */
#include "puzzles/toads/ToadsScenes.h"

#include <string>

#include <nlohmann/json.hpp>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetLook.h"
#include "actors/SceneLayout.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "puzzles/frame/PuzzleScene.h"
#include "puzzles/toads/CrabController.h"
#include "puzzles/toads/ToadController.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsData.h"
#include "puzzles/toads/ToadsDropTarget.h"
#include "puzzles/toads/ToadsFairyModeController.h"
#include "puzzles/toads/ToadsTileGridView.h"
#include "puzzles/toads/ToadsTileMovementController.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

namespace {

// The crabs are looked up as Crab0 to Crab3, so a further crab in the layout stays unwired until
// this grows.
constexpr int kCrabCount = 4;

// The motion tuning: hop curves and times of toads and crabs, the riders' bounces, the fade.
struct Motion {
    // These initial values are also the fallbacks for a missing asset or key. The two bounce
    // curves have no tuned fallback and stay default-constructed.
    AnimationCurve toadHop = AnimationCurve::Linear(0, 0, 0.4f, 1), crabHop = AnimationCurve::Linear(0, 0, 0.5f, 1);
    float toadPlayback = 1, toadLoop = 1, crabPlayback = 1, crabLoop = 1.4f;
    AnimationCurve lerpBounce, jumpBounce;
    int fadeSpeed = 3;
};

// An absent key gives the fallback silently, while a key that does not parse as a curve is logged
// first. Either way the other curves still load.
AnimationCurve CurveOf(const nlohmann::json& j, const char* key, AnimationCurve fallback) {
    if (!j.contains(key)) return fallback;
    std::string error;
    auto curve = AnimationCurve::FromJson(j[key], &error);
    if (!curve) Log::Error(std::string(TOADS_MOTION) + ": " + key + " is not a curve: " + error);
    return curve ? *curve : fallback;
}

// Starts from the defaults and replaces them key by key, so the asset may hold just the values it
// wants to change. Without the asset, or when its top level is not a JSON object, the defaults
// come back untouched.
Motion LoadMotion() {
    Motion m;
    auto asset = Resources::Load<TextAsset>(TOADS_MOTION);
    if (!asset || !asset->Json().is_object()) return m;
    const nlohmann::json& j = asset->Json();
    m.toadHop = CurveOf(j, "toadHop", m.toadHop);
    m.crabHop = CurveOf(j, "crabHop", m.crabHop);
    m.lerpBounce = CurveOf(j, "wbnLerpBounce", m.lerpBounce);
    m.jumpBounce = CurveOf(j, "wbnJumpBounce", m.jumpBounce);
    // For the plain numbers, value() keeps the default when the key is absent.
    m.toadPlayback = j.value("toadPlayback", m.toadPlayback);
    m.toadLoop = j.value("toadLoop", m.toadLoop);
    m.crabPlayback = j.value("crabPlayback", m.crabPlayback);
    m.crabLoop = j.value("crabLoop", m.crabLoop);
    m.fadeSpeed = j.value("fadeSpeed", m.fadeSpeed);
    return m;
}

// Loads prefix0, prefix1 and so on. The result is pushed whatever Load returns, so list position i
// stays picture i and can be indexed by a grid value.
std::vector<std::shared_ptr<Sprite>> Pictures(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (int i = 0; i < count; ++i) out.push_back(Resources::Load<Sprite>(prefix + std::to_string(i)));
    return out;
}

SpriteRenderer* PictureOf(GameObject* go, const char* child) {
    Transform* t = go ? go->transform()->Find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

// Builds the row and pad views that the controller later addresses by cell. Rows and pads are
// found by the number in their names, and that number becomes the list index.
ToadsTileGridView* WirePond(GameObject* layout) {
    GameObject* pond = FindInLayout(layout, "Pond");
    if (!pond) return nullptr;
    auto* view = pond->AddComponent<ToadsTileGridView>();
    view->_lilySprites = Pictures("art/Toads/Lily", 4);
    view->_lilyGlowSprites = Pictures("art/Toads/LilyGlow", 4);
    // Five colours for each of three flower shapes, laid out as SetFlowers reads them: shape 1 in
    // colour 2 is picture 2 + 5 * 1 = 7, "Flower7".
    view->_flowerSprites = Pictures("art/Toads/Flower", 15);
    for (int y = 0; y < kPondSize; ++y) {
        GameObject* rowObject = FindInLayout(layout, "Pond/Row" + std::to_string(y));
        auto* row = rowObject ? rowObject->AddComponent<ToadsTileRowView>() : nullptr;
        // A missing row is pushed as null too; leaving it out would shift the later rows up by
        // one. The pads below follow the same rule for columns.
        view->_rowsInGrid.push_back(row);
        if (!row) continue;
        for (int x = 0; x < kPondSize; ++x) {
            GameObject* pad = FindInLayout(rowObject, "Pad" + std::to_string(x));
            auto* tile = pad ? pad->AddComponent<ToadsTileView>() : nullptr;
            row->_tilesInRow.push_back(tile);
            if (!tile) continue;
            tile->_lilySprite = PictureOf(pad, "Lily");
            tile->_lilySpriteGlow = PictureOf(pad, "LilyGlow");
            tile->_flowerSprite = PictureOf(pad, "Flower");
            // Makes a pad start with its plain lily shown and the glowing one hidden, whatever the
            // layout had switched on.
            tile->SetGlowVisible(false);
        }
    }
    return view;
}

// Collects the drop targets in row order. A missing RowStart leaves a null in its place, so entry
// y still belongs to row y.
void WireRowStarts(GameObject* layout) {
    GameObject* holder = FindInLayout(layout, "RowStarts");
    if (!holder) return;
    auto* list = holder->AddComponent<ToadsDropTargetController>();
    for (int y = 0; y < kPondSize; ++y) {
        GameObject* start = FindInLayout(holder, "RowStart" + std::to_string(y));
        if (start) AddBlinkLook(start);
        list->_dropTargetCollection.push_back(start ? start->AddComponent<ToadsDropTarget>() : nullptr);
    }
}

// A mover's parts: its clip on the child "Clip", sorted as the layout placed it.
void WireMover(ToadsTileMovementEntity& mover, GameObject* go, const AnimationCurve& hop, float playback, float loop) {
    // The clip child is optional. Without it the mover gets no child object and keeps its own
    // sorting values; with a ClipPlayer on it, the layer and order set in the layout are copied to
    // the mover.
    Transform* clip = go->transform()->Find("Clip");
    mover._childObject = clip ? clip->gameObject() : nullptr;
    if (auto* player = clip ? clip->gameObject()->GetComponent<ClipPlayer>() : nullptr) {
        mover._sortingLayerName = player->sortingLayerName;
        mover._orderInLayer = player->sortingOrder;
    }
    mover._animationCurve = hop;
    mover._animationPlaybackSpeed = playback;
    mover._animationLoopSpeed = loop;
    // Looks up a marker child of the mover; a marker the layout lacks becomes null in the mover's
    // field.
    auto point = [go](const char* name) -> GameObject* {
        Transform* t = go->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    };
    mover._wbnLandingPointRight = point("LandingRight");
    mover._wbnLandingPointUp = point("LandingUp");
    mover._wbnLandingPointDown = point("LandingDown");
    mover._wbnJumpOffPoint = point("JumpOff");
}

// Toads share one hop curve and one pair of speeds. Unlike the pond's rows, a missing toad leaves
// no null: without Toad3, Toad4 would take list position 3.
void WireToads(GameObject* layout, ToadsController& toads, const Motion& m) {
    for (int i = 0; i < kTileTypeCount; ++i) {
        GameObject* go = FindInLayout(layout, "Toads/Toad" + std::to_string(i));
        if (!go) continue;
        auto* toad = go->AddComponent<ToadController>();
        WireMover(*toad, go, m.toadHop, m.toadPlayback, m.toadLoop);
        toads._toadControllers.push_back(toad);
    }
}

void WireCrabs(GameObject* layout, ToadsController& toads, const Motion& m) {
    for (int i = 0; i < kCrabCount; ++i) {
        GameObject* go = FindInLayout(layout, "Crabs/Crab" + std::to_string(i));
        if (!go) continue;
        auto* crab = go->AddComponent<CrabController>();
        WireMover(*crab, go, m.crabHop, m.crabPlayback, m.crabLoop);
        toads._crabControllers.push_back(crab);
    }
}

// Leaves at once when there is no Fairy object, and the wand then gets no controller either. The
// gauge is searched for under the wand, not in the whole layout.
void WireFairy(GameObject* layout, const Motion& m) {
    GameObject* fairy = FindInLayout(layout, "Fairy");
    if (!fairy) return;
    auto* mode = fairy->AddComponent<ToadsFairyModeController>();
    mode->_zovozAnimation = fairy->AddComponent<EntityAnimationController>();
    mode->_fairyModeOverlay = FindComponentInLayout<SpriteRenderer>(layout, "FairyOverlay");
    mode->_fadeSpeedMultiplier = m.fadeSpeed;
    if (GameObject* wand = FindInLayout(layout, "Wand")) {
        auto* w = wand->AddComponent<ToadsFairyWandController>();
        w->_wandFillLayer = FindInLayout(wand, "GaugeFill");
    }
}

void BuildToads(Scene&) {
    auto* toads = MakePuzzleRoot<ToadsController>(TOADS_SCENE);
    GameObject* root = toads->gameObject();
    root->AddComponent<ToadsTileMovementController>();
    DataManager* dm = DataManager::Instance();
    // Without a DataManager the debug flag counts as false. The data is loaded before the layout,
    // so the controller has it even if the layout fails and the function returns early.
    toads->_gridDataFile = ToadsData::LoadForPlay(dm && dm->ShowDebugContent);

    GameObject* layout = BuildPuzzleLayout(*toads, TOADS_LAYOUT, nullptr);
    if (!layout) return;
    // Read once here, so the controller, the movers and the fairy work from the same tuning.
    const Motion motion = LoadMotion();
    toads->_wbnLerpBounce = motion.lerpBounce;
    toads->_wbnJumpBounce = motion.jumpBounce;
    auto group = [layout](const char* name) { return FindComponentInLayout<DestinationGroup>(layout, name); };
    toads->_wbnExitDestinationGroup = group("ExitGroup");
    toads->_wbnOffScreenDestinationGroup = group("OffScreenGroup");
    toads->_toadJumpToPoint = FindInLayout(layout, "ToadJumpToPoint");
    toads->_toadReturnToShore = FindInLayout(layout, "ToadReturnToShore");
    toads->_toadJumpToWater = FindInLayout(layout, "ToadJumpToWater");
    // Stays null when the layout has no Pond.
    toads->_gridView = WirePond(layout);
    WireRowStarts(layout);
    WireToads(layout, *toads, motion);
    WireCrabs(layout, *toads, motion);
    WireFairy(layout, motion);
}

}  // namespace

void RegisterToadsScenes(SceneRegistry& registry) { registry.Register(TOADS_SCENE, BuildToads); }

}  // namespace wbn
