/*
 * Builds the puzzle's scene from its layout and tuning and registers that builder under the
 * scene's name. The root controller is made first, then the shared props, then the four levels,
 * each looked up by its path in the layout. Objects are found and wired at once, but the levels'
 * own shards are deferred: each wiring step adds its part to the level's buildOwnShards callback
 * through ThenBuild. One immutable Tuning is shared by the scene and those callbacks, so it lives
 * on after the build has returned.
 */
#include "puzzles/vivire_dirodiz/VivireDirodizScenes.h"

#include <nlohmann/json.hpp>

#include "actors/CustomWumbelinAnimations.h"
#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/SceneLayout.h"
#include "actors/SortedEntityAnimationController.h"
#include "platform/draw/Animator.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "puzzles/frame/PuzzleScene.h"
#include "puzzles/vivire_dirodiz/MirrorBeamsController.h"
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel1.h"
#include "puzzles/vivire_dirodiz/MirrorLevel3.h"
#include "puzzles/vivire_dirodiz/MirrorPlatformController.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSpriteController.h"
#include "puzzles/vivire_dirodiz/MirrorSwitchController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartAnimationController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartGenerator.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizSceneParts.h"

namespace wbn {

using namespace platform;
using nlohmann::json;
using vivire::PictureSprites;

namespace {

// These initial values stand in for keys the layout's tuning leaves out.
struct Tuning {
    float creatureScale = 0.7f;
    std::vector<double> turnSteps{0.15, 0.45, 0.75, 1.05};
    double turnSeconds = 1.2;
    Vector2 smallBox{120, 140};
    Vector2 largeBox{112, 132};
    PictureSprites sprites;
};
// One tuning for the scene and the levels' later shard builds.
using SharedTuning = std::shared_ptr<const Tuning>;

Vector2 Box(const json& tuning, const char* kind, Vector2 fallback) {
    const json boxes = tuning.value("shardBox", json::object());
    const json b = boxes.value(kind, json::array());
    // The pair is taken only when it is an array of exactly two numbers; otherwise the whole
    // fallback is used, never one side of each.
    return b.is_array() && b.size() == 2 && b[0].is_number() && b[1].is_number()
               ? Vector2{b[0].get<float>(), b[1].get<float>()}
               : fallback;
}

// From the layout's "tuning", as the layout's one read handed it over.
Tuning ReadTuning(const json& tuning) {
    Tuning t;
    if (!tuning.is_object() || tuning.empty()) Log::Error(std::string(VIVIRE_DIRODIZ_LAYOUT) + " holds no \"tuning\"");
    // Passing the member's own value as the default keeps it when the key is absent.
    t.creatureScale = tuning.value("creatureScale", t.creatureScale);
    t.turnSeconds = tuning.value("turnSeconds", t.turnSeconds);
    if (tuning.contains("turnSteps") && tuning["turnSteps"].is_array()) {
        // A given array replaces the default steps rather than adding to them, so an empty one
        // leaves the turn with no step events.
        t.turnSteps.clear();
        for (const json& s : tuning["turnSteps"])
            if (s.is_number()) t.turnSteps.push_back(s.get<double>());
    }
    t.smallBox = Box(tuning, "Small", t.smallBox);
    t.largeBox = Box(tuning, "Large", t.largeBox);
    t.sprites = vivire::ReadSprites(tuning);
    return t;
}

// A stand of a shard: its marker is found as the scene is built (a missing one is named in the log
// then), its shard built when the stand's level is first played.
struct ShardStand {
    // Held as a Ref because the stand is used later than it is found; BuildOnStand checks it again
    // before building.
    Ref<GameObject> at;
    bool large = false;
};

ShardStand StandAt(GameObject* layout, const std::string& marker, bool large = false) {
    // Marker paths are relative to the layout's root, such as "Level2/RightReflection".
    return {FindInLayout(layout, marker), large};
}

// The size flag picks both the layout and the matching box. The last argument makes the shard
// unreachable, so it stands on its platform and cannot be dragged.
MirrorShard* BuildOnStand(const ShardStand& stand, const Tuning& t) {
    GameObject* at = stand.at.get();
    if (!at) return nullptr;
    return vivire::BuildShard(stand.large ? VIVIRE_DIRODIZ_LARGE_SHARD : VIVIRE_DIRODIZ_SMALL_SHARD, at->transform(),
                              t.sprites, stand.large ? t.largeBox : t.smallBox, false);
}

// `more` runs after what the level already builds on its first Init.
void ThenBuild(MirrorLevel& level, std::function<void()> more) {
    // The callback already there is moved out and captured by the new one, so repeated calls form
    // a chain that runs in the order of wiring. On level 1, for example, the left reflection from
    // WireLevel is built before the filters. The first link may be empty, and calling an empty
    // std::function throws, hence the test before it is run.
    std::function<void()> before = std::move(level.buildOwnShards);
    level.buildOwnShards = [before = std::move(before), more = std::move(more)] {
        if (before) before();
        more();
    };
}

// Each prop is wired on its own, so a missing one leaves only its own reference on the controller
// empty and the rest still work.
void WireProps(VivireDirodizController& puzzle, GameObject* layout, const Tuning& t) {
    if (auto* clip = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Lever")) {
        // The lever's controller sits on the same object as the clip it drives.
        auto* lever = clip->gameObject()->AddComponent<MirrorSwitchController>();
        lever->crystalAnimation = clip;
        puzzle._mirrorSwitchController = lever;
    }
    if (auto* clip = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Crystal")) {
        auto* crystal = clip->gameObject()->AddComponent<MirrorCrystalController>();
        crystal->_crystalAnimation = clip;
        crystal->_leftWumbelin = vivire::WirePicture(FindInLayout(layout, "Crystal/LeftPicture"), t.sprites);
        crystal->_rightWumbelin = vivire::WirePicture(FindInLayout(layout, "Crystal/RightPicture"), t.sprites);
        // Both pictures are wired first and then hidden, so the crystal starts without
        // reflections.
        crystal->SetReflectionsVisible(false);
        puzzle._crystalController = crystal;
    }
    if (GameObject* beamsObject = FindInLayout(layout, "Beams")) {
        auto* beams = beamsObject->AddComponent<MirrorBeamsController>();
        beams->_faceBeamAnimation = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Beams/FaceBeam");
        beams->_platformBeam = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Beams/PlatformBeam");
        beams->_overBeam = AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Beams/OverBeam");
        beams->_backgroundBeam =
            AddClipControllerInLayout<SortedEntityAnimationController>(layout, "Beams/BackgroundBeam");
        puzzle._beamsController = beams;
    }
    if (GameObject* cartsObject = FindInLayout(layout, "Carts")) {
        auto* carts = cartsObject->AddComponent<VivireDirodizCartGenerator>();
        // One entry is added per number whatever the lookup gives, so pool position i stays tied
        // to "Carts/Cart" followed by i.
        for (int i = 0; i < VivireDirodizCartGenerator::CART_COUNT; ++i)
            carts->_cartPool.push_back(
                AddClipControllerInLayout<VivireDirodizCartAnimationController>(layout, "Carts/Cart" + std::to_string(i)));
        puzzle._mirrorCartGenerator = carts;
    }
    puzzle._mirrorLevelTypeA = FindInLayout(layout, "TypeA");
    puzzle._mirrorLevelTypeB = FindInLayout(layout, "TypeB");
    GameObject* rows = FindInLayout(layout, "TypeA/Rows");
    // The null test is part of the loop condition, so a layout without rows runs no pass. Every
    // child counts as a row here, whatever its name, so nothing else may be placed under
    // "TypeA/Rows".
    for (int row = 0; rows && row < rows->transform()->childCount(); ++row) {
        GameObject* target = rows->transform()->GetChild(row)->gameObject();
        vivire::AddTargetLook(target);
        target->AddComponent<DropTargetController>();
    }
}

// What every level has.
template <typename Level>
Level* WireLevel(GameObject* layout, int index, const SharedTuning& t) {
    // The index must match the level type, as it forms the path prefix for everything looked up:
    // index 2 reads from "Level2".
    const std::string at = "Level" + std::to_string(index);
    GameObject* go = FindInLayout(layout, at);
    // Null here means the level is absent; the caller then skips that level's extra wiring.
    if (!go) return nullptr;
    auto* level = go->AddComponent<Level>();
    // Levels 0 and 1 share the scene-wide "IntroGroup" and "SpawnPoint", while 2 and 3 have their
    // own, such as "Level3/CartQueue" and "Level3/SpawnPoint".
    const bool crowd = index <= 1;
    level->_wbnIntroDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, crowd ? "IntroGroup" : at + "/CartQueue");
    level->_wumbelinSpawnPoint = FindInLayout(layout, crowd ? "SpawnPoint" : at + "/SpawnPoint");
    level->_shardIntroDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, at + "/ShardWall");
    // This is an ordinary run-time test inside a template, so every level type must have both
    // dropped-group members even though levels 2 and 3 leave them unset.
    if (crowd) {
        level->_leftDroppedGroup = FindComponentInLayout<DestinationGroup>(layout, at + "/LeftDropped");
        level->_rightDroppedGroup = FindComponentInLayout<DestinationGroup>(layout, at + "/RightDropped");
    }
    level->_leftDropTargets = vivire::WireStack(FindInLayout(layout, at + "/LeftTargets"), DropTargetSide::Left);
    level->_rightDropTargets = vivire::WireStack(FindInLayout(layout, at + "/RightTargets"), DropTargetSide::Right);
    // The marker is looked up now, while `layout` is at hand; the callback carries the stand and
    // the tuning, not the layout pointer.
    const ShardStand reflection = StandAt(layout, at + "/LeftReflection");
    // The callback is stored in the level it fills, so it holds a Ref and does nothing if that
    // level is gone.
    Ref<Level> ref = level;
    ThenBuild(*level, [ref, reflection, t] {
        if (Level* l = ref.get()) l->_leftReflectionShard = BuildOnStand(reflection, *t);
    });
    level->_lostGroup = FindComponentInLayout<DestinationGroup>(layout, "LostGroup");
    level->_wumbelinScale = t->creatureScale;
    return level;
}

void WireLevel1Filters(MirrorLevel1& level, GameObject* layout, const SharedTuning& t) {
    // Each side gets two large stands. Both lists are filled in the same pass and so have equal
    // length, which the build loop relies on when it indexes `right` by the size of `left`.
    std::vector<ShardStand> left, right;
    for (int i = 0; i < 2; ++i) {
        left.push_back(StandAt(layout, "Level1/LeftFilter" + std::to_string(i), true));
        right.push_back(StandAt(layout, "Level1/RightFilter" + std::to_string(i), true));
    }
    Ref<MirrorLevel1> ref = &level;
    ThenBuild(level, [ref, left, right, t] {
        MirrorLevel1* l = ref.get();
        if (!l) return;
        for (std::size_t i = 0; i < left.size(); ++i) {
            // The filters are appended, so running this callback twice would double them. A stand
            // whose marker was missing adds a null entry and keeps the numbering.
            l->_leftFilters.push_back(BuildOnStand(left[i], *t));
            l->_rightFilters.push_back(BuildOnStand(right[i], *t));
        }
    });
}

void WireLevel2Reflection(MirrorLevel2& level, GameObject* layout, const SharedTuning& t) {
    const ShardStand stand = StandAt(layout, "Level2/RightReflection");
    Ref<MirrorLevel2> ref = &level;
    // Adds to what WireLevel set up, so level 2 ends with a reflection on both sides: the left one
    // built first, then this one.
    ThenBuild(level, [ref, stand, t] {
        if (MirrorLevel2* l = ref.get()) l->_rightReflectionShard = BuildOnStand(stand, *t);
    });
}

// The holders' shards, the turn's first face: holders 1 to 3 carry none.
void BuildHolders(MirrorLevel3& level, const std::vector<ShardStand>& holders, const Tuning& t) {
    // Bounded by both lists, so neither the stands nor the level's array can be overrun.
    for (std::size_t i = 0; i < holders.size() && i < level._rightSecondReflectionShards.size(); ++i)
        level._rightSecondReflectionShards[i] = BuildOnStand(holders[i], t);
    // These holders' shards are built all the same and only switched off, so they are there to be
    // switched on later.
    for (int i : {1, 2, 3})
        if (MirrorShard* holder = level._rightSecondReflectionShards[static_cast<std::size_t>(i)].get())
            holder->gameObject()->SetActive(false);
    // The right reflection is holder 0's shard itself, not a second one, so a change through
    // either name shows on both. It has to follow the loop that fills the array.
    level._rightReflectionShard = level._rightSecondReflectionShards[0];
}

void WireTurntable(MirrorLevel3& level, GameObject* layout, const SharedTuning& t) {
    GameObject* table = FindInLayout(layout, "Level3/Turntable");
    if (!table) return;
    // The animator idles in "rest"; the turn state lasts turnSeconds and then leads back to "rest"
    // by itself.
    auto* animator = table->AddComponent<Animator>();
    animator->AddState("rest");
    AnimatorState& turn = animator->AddState(MirrorPlatformController::kRotateState);
    turn.clipLabel = MirrorPlatformController::kRotateState;
    turn.length = t->turnSeconds;
    turn.next = "rest";
    // Step events are timed from the start of the turn. With the defaults they fall at 0.15, 0.45,
    // 0.75 and 1.05 s, 0.3 s apart and all inside the 1.2 s turn; tuned values should also stay
    // below turnSeconds.
    for (double s : t->turnSteps) turn.AddEvent(s, MirrorPlatformController::kStepEvent);
    animator->Play("rest");
    auto* platform = table->AddComponent<MirrorPlatformController>();
    platform->_animator = animator;
    std::vector<ShardStand> holders;
    for (int i = 0; i < MirrorLevel3::HOLDER_COUNT; ++i) {
        const std::string crystal = "Level3/Turntable/Crystal" + std::to_string(i);
        platform->_crystalPositions[static_cast<std::size_t>(i)] = FindInLayout(layout, crystal);
        // Holders from 5 up hang under their own crystal, the lower ones directly under the table:
        // 5 is found at "Level3/Turntable/Crystal5/Holder5", 2 at "Level3/Turntable/Holder2".
        const std::string holder = i >= 5 ? crystal + "/Holder" + std::to_string(i)
                                          : "Level3/Turntable/Holder" + std::to_string(i);
        holders.push_back(StandAt(layout, holder));
    }
    // The images turn on the crystals that face the machine and away.
    platform->DisableAllCrystals();
    // Runs after everything has been switched off, leaving crystals 0 and 4 as the only ones
    // showing at the start.
    for (int i : {0, 4})
        if (GameObject* c = platform->_crystalPositions[static_cast<std::size_t>(i)].get()) c->SetActive(true);
    level._rotatingPlatformController = platform;
    Ref<MirrorLevel3> ref = &level;
    // The holder stands are captured by value, since the local list ends with this function while
    // the shards are built later.
    ThenBuild(level, [ref, holders, t] {
        if (MirrorLevel3* l = ref.get()) BuildHolders(*l, holders, *t);
    });
}

void BuildVivireDirodiz(Scene&) {
    auto* puzzle = MakePuzzleRoot<VivireDirodizController>(VIVIRE_DIRODIZ_SCENE);
    json tuning;
    GameObject* layout = BuildPuzzleLayout(*puzzle, VIVIRE_DIRODIZ_LAYOUT, nullptr, tuning);
    // Without a layout the controller is left with no levels, props or shard templates.
    if (!layout) return;
    // Shared rather than copied, so the level callbacks can keep the tuning alive after this
    // function returns.
    const auto shared = std::make_shared<const Tuning>(ReadTuning(tuning));
    const Tuning& t = *shared;
    puzzle->_customMirrorAnimations = Resources::Load<CustomWumbelinAnimations>(ModuleControllerBase::CUSTOM_ANIMATIONS_PATH);
    const PictureSprites sprites = t.sprites;
    const Vector2 small = t.smallBox, large = t.largeBox;
    // The templates outlive this function, so they capture copies of the sprites and box instead
    // of the reference `t`. Unlike the stands' shards, theirs are reachable and can be picked up.
    puzzle->_smallShardPrefab = [sprites, small](Transform* parent) -> GameObject* {
        MirrorShard* shard = vivire::BuildShard(VIVIRE_DIRODIZ_SMALL_SHARD, parent, sprites, small, true);
        return shard ? shard->gameObject() : nullptr;
    };
    puzzle->_largeShardPrefab = [sprites, large](Transform* parent) -> GameObject* {
        MirrorShard* shard = vivire::BuildShard(VIVIRE_DIRODIZ_LARGE_SHARD, parent, sprites, large, true);
        return shard ? shard->gameObject() : nullptr;
    };
    // Props and levels only need the layout here; the levels reach no prop while they are being
    // wired.
    WireProps(*puzzle, layout, t);
    auto* level0 = WireLevel<MirrorLevel0>(layout, 0, shared);
    auto* level1 = WireLevel<MirrorLevel1>(layout, 1, shared);
    if (level1) WireLevel1Filters(*level1, layout, shared);
    auto* level2 = WireLevel<MirrorLevel2>(layout, 2, shared);
    if (level2) WireLevel2Reflection(*level2, layout, shared);
    auto* level3 = WireLevel<MirrorLevel3>(layout, 3, shared);
    if (level3) WireTurntable(*level3, layout, shared);
    // The position in this list is the level number. A level that was not found stays as a null
    // entry, so the others keep their places.
    puzzle->_mirrorLevels = {level0, level1, level2, level3};
}

}  // namespace

void RegisterVivireDirodizScenes(SceneRegistry& registry) { registry.Register(VIVIRE_DIRODIZ_SCENE, BuildVivireDirodiz); }

}  // namespace wbn
