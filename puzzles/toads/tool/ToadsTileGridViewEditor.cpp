/*
 * Draws grid values on a board of rows and tiles. Calls enter at the board, which finds the tile
 * through its row and hands it a value or a view; the tile then asks the board's static lookups
 * for the matching sprite or colour, so those need a live board instance. There are two paths:
 * SetGridEditor shows one grid alone and resets the tiles, while AppendGrid lays grids over each
 * other for a preview.
 */
#include "puzzles/toads/tool/ToadsTileGridViewEditor.h"

#include "platform/object/Random.h"
#include "puzzles/toads/ToadsTileGrid.h"

namespace wbn {

using namespace platform;

namespace {

// Gives null when the child or its renderer is missing; the tile's methods check for that before
// using a part.
SpriteRenderer* ChildPicture(const GameObject* go, const char* name) {
    Transform* t = go->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

// ---- A tile ----

void ToadsTileViewEditor::Awake() {
    _lilySprite = ChildPicture(gameObject(), "LilySprite");
    _flowerSprite = ChildPicture(gameObject(), "FlowerSprite");
    _colorSprite = ChildPicture(gameObject(), "Color");
    _numberOverlay = GetComponentInChildren<TextRenderer>(true);
}

void ToadsTileViewEditor::Show(const Ref<SpriteRenderer>& part, bool on) {
    if (SpriteRenderer* r = part.get()) r->gameObject()->SetActive(on);
}

void ToadsTileViewEditor::Tint(Color c) {
    if (SpriteRenderer* f = _flowerSprite.get()) f->color = c;
    if (SpriteRenderer* s = _colorSprite.get()) s->color = c;
}

void ToadsTileViewEditor::DisableAll() {
    Show(_lilySprite, false);
    Show(_flowerSprite, false);
    Show(_colorSprite, false);
    if (TextRenderer* n = _numberOverlay.get()) n->gameObject()->SetActive(false);
}

void ToadsTileViewEditor::SwitchView(ToadsTileEditorView view) {
    // Starting from all parts off means each case names only what it wants visible. Pictures,
    // tints and the number's text are kept, so views can be switched freely.
    DisableAll();
    switch (view) {
        case ToadsTileEditorView::Lily: Show(_lilySprite, true); break;
        case ToadsTileEditorView::Flower: Show(_flowerSprite, true); break;
        case ToadsTileEditorView::Color: Show(_colorSprite, true); break;
        case ToadsTileEditorView::GameView:
            Show(_flowerSprite, true);
            Show(_lilySprite, true);
            break;
        case ToadsTileEditorView::Number:
            if (TextRenderer* n = _numberOverlay.get()) n->gameObject()->SetActive(true);
            break;
        case ToadsTileEditorView::None: break;
    }
}

void ToadsTileViewEditor::SetValueEditor(int value, int tileType) {
    _currentValue = value;
    // The text is updated even while hidden, so a later switch to the number view shows the right
    // value.
    if (TextRenderer* n = _numberOverlay.get()) n->text = std::to_string(value);
    DisableAll();
    if (tileType == 0 || tileType == 1) {
        // Clears a tint left by a colour grid, which would otherwise stain the lily or flower grid
        // loaded after it.
        Tint(Color::white());
        if (tileType == 0) SetLilySprite(value);
        else SetFlowerSprite(value);
    } else if (tileType == 2) {
        SetFlowerColorEditor(value);
    }
}

// Unlike SetValueEditor this hides nothing and leaves the number alone, so calls for types 0, 1
// and 2 in turn build up one tile.
void ToadsTileViewEditor::SetValue(int value, int tileType) {
    if (tileType == 0) SetLilySprite(value);
    else if (tileType == 1) SetFlowerSprite(value);
    else if (tileType == 2) SetFlowerColor(value);
}

void ToadsTileViewEditor::SetLilySprite(int val) {
    // A negative value stands for no tile: the picture stays as it was and is not switched on.
    if (val < 0 || !_lilySprite) return;
    _lilySprite->sprite = ToadsTileGridViewEditor::GetLilySprite(val);
    Show(_lilySprite, true);
}

void ToadsTileViewEditor::SetFlowerSprite(int val) {
    if (val < 0 || !_flowerSprite) return;
    _flowerSprite->sprite = ToadsTileGridViewEditor::GetFlowerSprite(val);
    Show(_flowerSprite, true);
}

void ToadsTileViewEditor::SetFlowerColor(int val) {
    if (!_flowerSprite) return;
    if (val < 0) {
        _flowerSprite->color = Color::white();
        return;
    }
    _flowerSprite->color = ToadsTileGridViewEditor::GetFlowerColor(val);
    Show(_flowerSprite, true);
}

// Tints the flower and the plain colour part alike and shows both; a negative value only resets
// the tint to white.
void ToadsTileViewEditor::SetFlowerColorEditor(int val) {
    if (val < 0) {
        Tint(Color::white());
        return;
    }
    Tint(ToadsTileGridViewEditor::GetFlowerColor(val));
    Show(_flowerSprite, true);
    Show(_colorSprite, true);
}

// ---- A row ----

void ToadsTileRowViewEditor::Awake() {
    // Emptied first so that a second run would not list tiles twice. A tile's x is its place among
    // the row's children, so the layout must hold them in order of x.
    _tilesInRow.clear();
    for (Transform* child : transform()->children())
        if (auto* tile = child->gameObject()->GetComponent<ToadsTileViewEditor>()) _tilesInRow.push_back(tile);
}

ToadsTileViewEditor* ToadsTileRowViewEditor::Tile(int x) const {
    return x >= 0 && x < static_cast<int>(_tilesInRow.size()) ? _tilesInRow[static_cast<std::size_t>(x)].get() : nullptr;
}

// ---- The board ----

void ToadsTileGridViewEditor::OnDestroy() {
    // Clears the shared instance only if it is this board, so destroying one board cannot unhook
    // another that has taken its place.
    if (_singleton.get() == this) _singleton.reset();
}

std::shared_ptr<Sprite> ToadsTileGridViewEditor::GetLilySprite(int val) {
    ToadsTileGridViewEditor* v = Instance();
    // Values outside the list give no sprite: with five lily sprites, 0 to 4 are found and 5 gives
    // nullptr.
    if (!v || val < 0 || val >= static_cast<int>(v->_lilySprites.size())) return nullptr;
    return v->_lilySprites[static_cast<std::size_t>(val)];
}

std::shared_ptr<Sprite> ToadsTileGridViewEditor::GetFlowerSprite(int flowerType, int) {
    ToadsTileGridViewEditor* v = Instance();
    if (!v || flowerType < 0 || flowerType >= static_cast<int>(v->_flowerSprites.size())) return nullptr;
    return v->_flowerSprites[static_cast<std::size_t>(flowerType)];
}

Color ToadsTileGridViewEditor::GetFlowerColor(int val) {
    ToadsTileGridViewEditor* v = Instance();
    // White is the fallback because it leaves a sprite's own colours unchanged.
    if (!v || val < 0 || val >= static_cast<int>(v->_flowerColors.size())) return Color::white();
    return v->_flowerColors[static_cast<std::size_t>(val)];
}

ToadsTileViewEditor* ToadsTileGridViewEditor::Tile(int x, int y) const {
    if (y < 0 || y >= static_cast<int>(_rowsInGrid.size())) return nullptr;
    ToadsTileRowViewEditor* row = _rowsInGrid[static_cast<std::size_t>(y)].get();
    return row ? row->Tile(x) : nullptr;
}

void ToadsTileGridViewEditor::SetGridEditor(const ToadsTileGrid* grid, int gridType) {
    // A null grid sends -1 to the tiles, which hides their pictures.
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x) SetTileValueEditor(x, y, grid ? grid->Value(x, y) : -1, gridType);
}

void ToadsTileGridViewEditor::AppendGrid(const ToadsTileGrid& grid, int gridType) {
    // Random kinds are rolled in a copy, so the author's grid keeps its zeros and can turn out
    // differently in each preview.
    auto copy = grid.Clone();
    SetRandomValues(*copy, gridType);
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x) SetTileValue(x, y, copy->Value(x, y), gridType);
}

void ToadsTileGridViewEditor::SetRandomValues(ToadsTileGrid& grid, int gridType) const {
    const std::size_t size = gridType == 0 ? _lilySprites.size() : gridType == 1 ? _flowerSprites.size() : _flowerColors.size();
    // Replaces zeros in place, so callers pass a copy. The range starts at 1 because 0 is the
    // random mark itself; five lily sprites give Range(1, 5).
    for (auto& v : grid._tiles)
        if (v == 0) v = Random::Range(1, static_cast<int>(size));
}

void ToadsTileGridViewEditor::SetViewType(ToadsTileEditorView view) {
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x) SetTileViewType(x, y, view);
}

void ToadsTileGridViewEditor::SetTileValue(int x, int y, int value, int tileType) {
    // Tile gives null for a cell the layout lacks, and such cells are skipped.
    if (ToadsTileViewEditor* t = Tile(x, y)) t->SetValue(value, tileType);
}

void ToadsTileGridViewEditor::SetTileValueEditor(int x, int y, int value, int tileType) {
    if (ToadsTileViewEditor* t = Tile(x, y)) t->SetValueEditor(value, tileType);
}

void ToadsTileGridViewEditor::SetTileViewType(int x, int y, ToadsTileEditorView view) {
    if (ToadsTileViewEditor* t = Tile(x, y)) t->SwitchView(view);
}

}  // namespace wbn
