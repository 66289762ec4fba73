/*
 * Builds the puzzle scene from a layout and attaches behaviour to the objects it finds there by
 * name. The controller comes first, because building the layout needs it; then the board is wired
 * from the inside out, each tile with its parts, animators and drop target, then its row, and the
 * grid last. The names of objects in the layout are therefore a contract with this code: a renamed
 * tile or part is passed over without a message.
 */
#include "puzzles/ruvaz_uzuz/RuvazUzuzScenes.h"

#include <iterator>
#include <string>
#include <utility>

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
// Both the test for what counts as a tile and the start of its number depend on this prefix.
constexpr const char* kTilePrefix = "Stone";
// The creatures are drawn smaller here than elsewhere, so that a full party fits on the stones.
constexpr float kWumbelinScale = 0.8f;

std::string Art(const std::string& name) { return kArt + name; }

// Gives the highlight a resting state and a timed rejection. The rejection returns to rest by
// itself after kRejectSeconds, and the idle trigger can end it sooner, since both transitions
// start from any state.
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
    // The same four pictures for every stone, named once.
    static const std::string lit = Art("Lit"), empty = Art("Empty"), hover = Art("Hover"), rejected = Art("Reject");
    look->litPicture = lit;
    look->emptyPicture = empty;
    look->hoverPicture = hover;
    look->rejectPicture = rejected;
    // Handed over once its states exist and it is at rest, so the tile never holds a half-built
    // animator.
    tile._highlight = animator;
}

// A tile's parts, from one walk over its children: the first child of each name counts.
void WireParts(RuvazUzuzTile& tile, GameObject* go) {
    // Pairs each child name with the field it fills, so a further part needs only another row
    // here.
    const std::pair<const char*, Ref<SpriteRenderer>*> parts[] = {{"Glyph", &tile._glyph},
                                                                  {"DiagonalLeft", &tile._diagonalLeft},
                                                                  {"Horizontal", &tile._horizontal},
                                                                  {"DiagonalRight", &tile._diagonalRight},
                                                                  {"Shaft", &tile._shaft}};
    bool found[std::size(parts)] = {};
    for (Transform* child : go->transform()->children()) {
        GameObject* part = child->gameObject();
        // Handled apart from the table, because it needs an animator and a look of its own, not
        // just a renderer reference.
        if (part->name == "Highlight") {
            WireHighlight(tile, part);
            continue;
        }
        for (std::size_t i = 0; i < std::size(parts); ++i)
            if (!found[i] && part->name == parts[i].first) {
                // Marked even if the child has no SpriteRenderer, so a later child of the same
                // name can't take its place.
                found[i] = true;
                *parts[i].second = part->GetComponent<SpriteRenderer>();
                break;
            }
    }
}

// A stone tile: its numbers from its name ("Stone045" is number 45), its parts, its column's
// animator and its drop target.
void WireTile(GameObject* go) {
    auto* tile = go->AddComponent<RuvazUzuzTile>();
    // Reads from just after the prefix, in base ten despite leading zeros. The caller has checked
    // the prefix; a name with no digits after it gives 0.
    tile->_traceHavenID = std::atoi(go->name.c_str() + std::char_traits<char>::length(kTilePrefix));
    WireParts(*tile, go);
    auto* column = go->AddComponent<Animator>();
    column->AddState("rest");
    AnimatorState& rise = column->AddState(RuvazUzuzTile::RISE_ANIMATION_NAME);
    rise.length = tile->riseSeconds;
    // No state follows "risen", so the column stays up after its rise, until the trigger starts
    // the rise again.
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
        // Searching backwards from position 0 can match only at the start, so "Stone045" is wired
        // and a name such as "OldStone" is not.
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
    // All three directions share one picture unlit and another lit, though the grid keeps a
    // separate field for each.
    for (std::string* unlit : {&grid->_connectionDiagonalLeft, &grid->_connectionDiagonalRight, &grid->_connectionHorizontal})
        *unlit = Art("Link");
    for (std::string* lit : {&grid->_connectionDiagonalLeftActive, &grid->_connectionDiagonalRightActive,
                             &grid->_connectionHorizontalActive})
        *lit = Art("LinkLit");
    return grid;
}

// Fits the registry's builder signature and fixes the usual layout; BuildRuvazUzuzScene itself
// accepts any layout path.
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

    GameObject* layout = BuildPuzzleLayout(*ru, layoutPath, "IntroDragBox");
    if (!layout) return;  // the log says why; without a board the set-up fails and sends the party back
    // A layout without a "Board" is tolerated here: WireBoard returns at once on null and adds no
    // grid.
    WireBoard(FindInLayout(layout, "Board"));
}

// Hands over the builder under the scene's name; nothing is built at this point.
void RegisterRuvazUzuzScenes(SceneRegistry& registry) { registry.Register(RUVAZ_UZUZ_SCENE, BuildRuvazUzuz); }

}  // namespace wbn
