#include "actors/WumbelinTemplate.h"

#include "actors/EntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Engine.h"

namespace wbn {

using namespace platform;

namespace {

// Where the finger can take the creature: a little more than its body and hair.
constexpr Vector2 kHitSize{160, 190};
constexpr Vector2 kHitOffset{0, 95};

// The parts start with the clips of the first kind of feet; a record swaps them (InitWithData).
ClipPlayer* MakePart(GameObject* root, const char* name, const char* clip) {
    GameObject* part = GameObject::Create(name, root->transform());
    auto* player = part->AddComponent<ClipPlayer>(clip);
    player->sortingLayerName = WumbelinController::NORMAL_LAYER_NAME;
    part->AddComponent<EntityAnimationController>();
    return player;
}

GameObject* BuildWumbelin(Transform* parent) {
    GameObject* root = GameObject::Create("WumbelinController", parent);
    auto* area = root->AddComponent<BoxCollider2D>();
    area->size = kHitSize;
    area->offset = kHitOffset;
    auto* wc = root->AddComponent<WumbelinController>();
    wc->_feet = MakePart(root, "feet", "clips/Wumbelin/feet0/feet");
    wc->_body = MakePart(root, "body", "clips/Wumbelin/feet0/body");
    wc->_eyes = MakePart(root, "eyes", "clips/Wumbelin/feet0/eyes");
    wc->_noseBehind = MakePart(root, "nose_behind", "clips/Wumbelin/feet0/nose_behind");
    wc->_nose = MakePart(root, "nose", "clips/Wumbelin/feet0/nose");
    wc->_hair = MakePart(root, "hair", "clips/Wumbelin/feet0/hair");
    return root;
}

}  // namespace

void RegisterWumbelinTemplates(TemplateRegistry& templates) {
    templates.Register(WumbelinController::kTemplatePath, BuildWumbelin);
}

}  // namespace wbn
