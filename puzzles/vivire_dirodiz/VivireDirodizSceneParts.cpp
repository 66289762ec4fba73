/*
 * Turns plain layout objects into working mirror pictures, shards, drop targets and stacks by
 * finding children by name and adding components to them. ReadSprites supplies the image paths
 * that WirePicture hands to each picture, and BuildShard wires two such pictures, flat and skewed,
 * into one shard. WireStack gathers a side's arrangements, targets and gems, giving each target
 * its look through AddTargetLook. Since the wiring rests on child names, renaming an object in a
 * layout silently leaves that piece unwired.
 */
#include "puzzles/vivire_dirodiz/VivireDirodizSceneParts.h"

#include <nlohmann/json.hpp>

#include "actors/SceneLayout.h"
#include "actors/SortedEntityAnimationController.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Animator.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorDropTarget.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetCollection.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSpriteController.h"
#include "puzzles/vivire_dirodiz/MirrorSpriteDeformer.h"

namespace wbn::vivire {

using namespace platform;
using nlohmann::json;

namespace {

// Anything but an array gives an empty list, and entries that are not strings are dropped. A
// dropped entry shortens the list, which the count check in ReadSprites then reports.
std::vector<std::string> Paths(const json& list) {
    std::vector<std::string> out;
    if (list.is_array())
        for (const json& p : list)
            if (p.is_string()) out.push_back(p.get<std::string>());
    return out;
}

// Searches direct children only and returns the first with that name. A null parent gives null, so
// lookups can be nested without a check between them.
GameObject* Child(GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->transform()->childCount(); ++i) {
        GameObject* c = parent->transform()->GetChild(i)->gameObject();
        if (c->name == name) return c;
    }
    return nullptr;
}

MirrorSpriteDeformer* WireLayer(GameObject* layer) {
    if (!layer) return nullptr;
    auto* deformer = layer->AddComponent<MirrorSpriteDeformer>();
    // The deformer takes over the sorting layer and order of the layer's renderer, so the layout
    // decides how the parts of a picture overlap.
    if (SpriteRenderer* r = layer->GetComponent<SpriteRenderer>()) {
        deformer->_sortingLayerName = r->sortingLayerName;
        deformer->_orderInLayer = r->sortingOrder;
    }
    return deformer;
}

}  // namespace

PictureSprites ReadSprites(const json& tuning) {
    PictureSprites s;
    // value() throws on JSON that is not an object, hence the test before asking for "images".
    const json images = tuning.is_object() ? tuning.value("images", json::object()) : json::object();
    s.hair = Paths(images.value("Hair", json::array()));
    s.eyes = Paths(images.value("Eyes", json::array()));
    s.nose = Paths(images.value("Nose", json::array()));
    s.feet = Paths(images.value("Feet", json::array()));
    // A wrong count is only logged and the lists are returned as read: four hair paths give one
    // error line and a four-entry list.
    if (s.hair.size() != 5 || s.eyes.size() != 5 || s.nose.size() != 5 || s.feet.size() != 5)
        Log::Error("The Vivire Dirodiz layout's tuning needs five \"images\" for each of Hair, Eyes, Nose and Feet");
    return s;
}

MirrorSpriteController* WirePicture(GameObject* pictureRoot, const PictureSprites& sprites) {
    if (!pictureRoot) return nullptr;
    auto* picture = pictureRoot->AddComponent<MirrorSpriteController>();
    // A missing layer object leaves its member null, because Child and WireLayer both pass null
    // through. The sprite lists are filled in below before the first UpdateDeformers call.
    picture->feet = WireLayer(Child(pictureRoot, "Feet"));
    picture->body = WireLayer(Child(pictureRoot, "Body"));
    picture->eyes = WireLayer(Child(pictureRoot, "Eyes"));
    picture->nose = WireLayer(Child(pictureRoot, "Nose"));
    picture->hair = WireLayer(Child(pictureRoot, "Hair"));
    picture->_hairSprites = sprites.hair;
    picture->_eyeSprites = sprites.eyes;
    picture->_noseSprites = sprites.nose;
    picture->_feetSprites = sprites.feet;
    // A new picture shows nothing but its body until it is given traits.
    picture->UpdateDeformers(true);
    return picture;
}

MirrorShard* BuildShard(const std::string& layoutPath, Transform* parent, const PictureSprites& sprites, Vector2 box,
                        bool reachable) {
    GameObject* root = BuildSceneLayout(layoutPath, parent);
    // Without a root there is no shard, so callers must be ready for null.
    if (!root) return nullptr;
    auto* shard = root->AddComponent<MirrorShard>();
    // Only a shard the player may pick up gets a hit area; for the others `box` goes unused.
    if (reachable) {
        auto* area = root->AddComponent<BoxCollider2D>();
        area->size = box;
    }
    shard->Draggable(reachable);
    // Looks up a crystal face by child name and gives null when the object or its renderer is
    // absent.
    auto face = [root](const char* name) -> SpriteRenderer* {
        GameObject* go = Child(root, name);
        return go ? go->GetComponent<SpriteRenderer>() : nullptr;
    };
    shard->_backCrystalFaceFlat = face("BackFlat");
    shard->_frontCrystalFaceFlat = face("FrontFlat");
    shard->_backCrystalFaceSkewed = face("BackSkewed");
    shard->_spriteControllerFlat = WirePicture(Child(root, "Flat"), sprites);
    shard->_spriteControllerSkewed = WirePicture(Child(root, "Skewed"), sprites);
    shard->_sparkleAnimation = AddClipControllerInLayout<SortedEntityAnimationController>(root, "Sparkle");
    // The starting pose is set last, when the faces, both pictures and the sparkle are already
    // assigned.
    if (reachable) {
        shard->FlattenImage();
    } else {
        // Standing on its platform; its picture shows once it is given one.
        shard->DropOnPlatform(Orient::RIGHT);
        if (MirrorSpriteController* skewed = shard->_spriteControllerSkewed.get()) skewed->gameObject()->SetActive(false);
    }
    return shard;
}

void AddTargetLook(GameObject* target) {
    // The states below play clips, so a target without a ClipPlayer gets no Animator at all.
    if (!target || !target->GetComponent<ClipPlayer>()) return;
    auto* animator = target->AddComponent<Animator>();
    for (const char* state : {"idle", "solid", "blink"}) {
        AnimatorState& s = animator->AddState(state);
        // State names double as clip labels, so the target's clip must carry the labels "idle",
        // "solid" and "blink".
        s.clipLabel = state;
        s.loop = true;
    }
    // The three transitions exclude one another, so their order does not decide the outcome.
    // Blinking wins: with both flags set only this one matches, because the other two demand that
    // blinking is off.
    animator->AddTransition({Animator::kAnyState, "blink", {AnimatorCondition::If(DropTargetController::kBlinking)}});
    animator->AddTransition({Animator::kAnyState, "solid",
                             {AnimatorCondition::IfNot(DropTargetController::kBlinking),
                              AnimatorCondition::If(DropTargetController::kSolid)}});
    // Idle needs both flags off, which completes the cases: every combination of the two flags
    // matches exactly one transition.
    animator->AddTransition({Animator::kAnyState, "idle",
                             {AnimatorCondition::IfNot(DropTargetController::kBlinking),
                              AnimatorCondition::IfNot(DropTargetController::kSolid)}});
    animator->Play("idle");
}

MirrorDropTargetController* WireStack(GameObject* stackObject, DropTargetSide side) {
    if (!stackObject) return nullptr;
    auto* stack = stackObject->AddComponent<MirrorDropTargetController>();
    stack->_dropTargetSide = side;
    // Numbering must start at 0 and have no gaps, as the first missing name ends the search. With
    // Arrangement0 and Arrangement2 present, only Arrangement0 is wired. Targets and gems follow
    // the same rule.
    for (int k = 0;; ++k) {
        GameObject* arrangementObject = Child(stackObject, "Arrangement" + std::to_string(k));
        if (!arrangementObject) break;
        auto* arrangement = arrangementObject->AddComponent<MirrorDropTargetCollection>();
        arrangement->SetParentController(stack);
        for (int i = 0;; ++i) {
            GameObject* targetObject = Child(arrangementObject, "Target" + std::to_string(i));
            if (!targetObject) break;
            AddTargetLook(targetObject);
            auto* target = targetObject->AddComponent<MirrorDropTarget>();
            target->SetParentController(arrangement);
            arrangement->_dropTargetControllers.push_back(target);
        }
        // Arrangements are added in number order, so position k in the list is "Arrangement"
        // followed by k. An arrangement without targets still takes its place.
        stack->_dropTargetCollections.push_back(arrangement);
    }
    for (int g = 0;; ++g) {
        GameObject* gem = Child(stackObject, "Gem" + std::to_string(g));
        if (!gem) break;
        auto* clip = AddClipControllerInLayout<SortedEntityAnimationController>(stackObject, gem->name);
        const ClipPlayer* player = gem->GetComponent<ClipPlayer>();
        // Whether a gem is a hole is read from its clip's path, which must contain "Hole" with
        // that capital; renaming the clip file changes the flag. A gem without a player counts as
        // no hole.
        const bool hole = player && player->clipPath().find("Hole") != std::string::npos;
        stack->_gemAnimationComponents.push_back({clip, hole});
    }
    return stack;
}

}  // namespace wbn::vivire
