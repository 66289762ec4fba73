#include "puzzles/ruvaz_uzuz/RuvazUzuzScenes.h"

#include "actors/DestinationGroup.h"
#include "actors/SceneLayout.h"
#include "platform/draw/Animator.h"
#include "platform/object/Log.h"
#include "puzzles/frame/PuzzleScene.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzTile.h"

namespace wbn {

using namespace platform;

namespace {

constexpr const char* kArt = "art/RuvazUzuz/";
constexpr const char* kTilePrefix = "Stone";
// The creatures are drawn smaller here than elsewhere, so that a full party fits on the stones.
constexpr float kWumbelinScale = 0.8f;

std::string Art(const std::string& name) { return kArt + name; }

SpriteRenderer* ChildRenderer(GameObject* go, const char* name) {
    for (Transform* child : go->transform()->children())
        if (child->gameObject()->name == name) return child->gameObject()->GetComponent<SpriteRenderer>();
    return nullptr;
}

void WireHighlight(RuvazUzuzTile& tile, GameObject* highlight) {
    if (!highlight) return;
    auto* animator = highlight->AddComponent<Animator>();
    animator->AddState("rest");
    AnimatorState& reject = animator->AddState(RuvazUzuzTile::kReject);
    reject.length = RuvazUzuzHighlight::kRejectSeconds;
    reject.next = "rest";
    animator->AddTransition({Animator::kAnyState, RuvazUzuzTile::kReject, {AnimatorCondition::Trigger(RuvazUzuzTile::kReject)}});
    animator->AddTransition({Animator::kAnyState, "rest", {AnimatorCondition::Trigger(RuvazUzuzTile::kIdle)}});
    animator->Play("rest");
    auto* look = highlight->AddComponent<RuvazUzuzHighlight>();
    look->litPicture = Art("Lit");
    look->emptyPicture = Art("Empty");
    look->hoverPicture = Art("Hover");
    look->rejectPicture = Art("Reject");
    tile._highlight = animator;
}

// A stone tile: its numbers from its name ("Stone045" is number 45), its parts, its column's
// animator and its drop target.
void WireTile(GameObject* go) {
    auto* tile = go->AddComponent<RuvazUzuzTile>();
    tile->_traceHavenID = std::atoi(go->name.c_str() + std::char_traits<char>::length(kTilePrefix));
    for (Transform* child : go->transform()->children())
        if (child->gameObject()->name == "Highlight") WireHighlight(*tile, child->gameObject());
    tile->_glyph = ChildRenderer(go, "Glyph");
    tile->_diagonalLeft = ChildRenderer(go, "DiagonalLeft");
    tile->_horizontal = ChildRenderer(go, "Horizontal");
    tile->_diagonalRight = ChildRenderer(go, "DiagonalRight");
    tile->_shaft = ChildRenderer(go, "Shaft");
    auto* column = go->AddComponent<Animator>();
    column->AddState("rest");
    AnimatorState& rise = column->AddState(RuvazUzuzTile::RISE_ANIMATION_NAME);
    rise.length = tile->riseSeconds;
    rise.next = "risen";
    column->AddState("risen");
    column->AddTransition({Animator::kAnyState, RuvazUzuzTile::RISE_ANIMATION_NAME,
                           {AnimatorCondition::Trigger(RuvazUzuzTile::RISE_ANIMATION_NAME)}});
    column->Play("rest");
    go->AddComponent<RuvazUzuzTileDropTarget>();
}

RuvazUzuzGrid* WireBoard(GameObject* board) {
    if (!board) return nullptr;
    for (Transform* row : board->transform()->children()) {
        for (Transform* t : row->children())
            if (t->gameObject()->name.rfind(kTilePrefix, 0) == 0) WireTile(t->gameObject());
        row->gameObject()->AddComponent<PuzzleGridRow>();
    }
    auto* grid = board->AddComponent<RuvazUzuzGrid>();
    grid->_hair = Art("GlyphHair");
    grid->_hairActive = Art("GlyphHairLit");
    grid->_eyes = Art("GlyphEyes");
    grid->_eyesActive = Art("GlyphEyesLit");
    grid->_nose = Art("GlyphNose");
    grid->_noseActive = Art("GlyphNoseLit");
    grid->_feet = Art("GlyphFeet");
    grid->_feetActive = Art("GlyphFeetLit");
    for (std::string* unlit : {&grid->_connectionDiagonalLeft, &grid->_connectionDiagonalRight, &grid->_connectionHorizontal})
        *unlit = Art("Link");
    for (std::string* lit : {&grid->_connectionDiagonalLeftActive, &grid->_connectionDiagonalRightActive,
                             &grid->_connectionHorizontalActive})
        *lit = Art("LinkLit");
    return grid;
}

void BuildRuvazUzuz(Scene&) { BuildRuvazUzuzScene(RUVAZ_UZUZ_LAYOUT); }

}  // namespace

void BuildRuvazUzuzScene(const std::string& layoutPath) {
    auto* ru = MakePuzzleRoot<RuvazUzuzController>(RUVAZ_UZUZ_SCENE);
    ru->wumbelinScale = kWumbelinScale;
    ru->_tileTop1 = Art("StoneTop1");
    ru->_tileTop2 = Art("StoneTop2");
    ru->_tileTop3 = Art("StoneTop3");
    ru->_column1 = Art("ColumnTop1");
    ru->_column2 = Art("ColumnTop2");
    ru->_column3 = Art("ColumnTop3");

    GameObject* layout = BuildSceneLayout(layoutPath, ru->transform());
    if (!layout) return;  // the log says why; without a board the set-up fails and sends the party back
    WireBoard(FindInLayout(layout, "Board"));
    ru->_introDestinationGroup = FindComponentInLayout<DestinationGroup>(layout, "IntroGroup");
    ru->_wumbelinSpawnPoint = FindInLayout(layout, "SpawnPoint");
    ru->_wumbelinRestrictBounds = FindInLayout(layout, "IntroDragBox");
}

void RegisterRuvazUzuzScenes(SceneRegistry& registry) { registry.Register(RUVAZ_UZUZ_SCENE, BuildRuvazUzuz); }

}  // namespace wbn
