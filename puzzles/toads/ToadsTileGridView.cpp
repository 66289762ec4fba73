/*
 * Paints feature grids onto the pond's pads and answers where a pad is. The controller's grids
 * come in through SetLilies and SetFlowers, which turn cell values into picture indices and pass
 * the pictures down through rows to pads. The static getters read the pictures of the current pond
 * view.
 */
#include "puzzles/toads/ToadsTileGridView.h"

#include "puzzles/toads/ToadsTileGrid.h"

namespace wbn {

using namespace platform;

namespace {

// A value outside the list gives no picture, so such a cell is drawn empty.
std::shared_ptr<Sprite> Entry(const std::vector<std::shared_ptr<Sprite>>& list, int val) {
    return val >= 0 && val < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(val)] : nullptr;
}

void Show(const Ref<SpriteRenderer>& r, const std::shared_ptr<Sprite>& picture) {
    if (SpriteRenderer* s = r.get()) s->sprite = picture;
}

}  // namespace

// ---- A pad ----

void ToadsTileView::SetLilySprite(const std::shared_ptr<Sprite>& p) { Show(_lilySprite, p); }
void ToadsTileView::SetLilyGlowSprite(const std::shared_ptr<Sprite>& p) { Show(_lilySpriteGlow, p); }
void ToadsTileView::SetFlowerSprite(const std::shared_ptr<Sprite>& p) { Show(_flowerSprite, p); }

// Switches the two lily objects in opposite directions, so a pad with both shows one at a time.
void ToadsTileView::SetGlowVisible(bool isVisible) {
    if (SpriteRenderer* plain = _lilySprite.get()) plain->gameObject()->SetActive(!isVisible);
    if (SpriteRenderer* glow = _lilySpriteGlow.get()) glow->gameObject()->SetActive(isVisible);
}

bool ToadsTileView::GlowVisible() const {
    SpriteRenderer* glow = _lilySpriteGlow.get();
    return glow && glow->gameObject()->activeSelf();
}

// ---- A row ----

ToadsTileView* ToadsTileRowView::Tile(int x) const {
    return x >= 0 && x < static_cast<int>(_tilesInRow.size()) ? _tilesInRow[static_cast<std::size_t>(x)].get() : nullptr;
}

Vector2 ToadsTileRowView::GetTileWorldPosiiton(int x) const {
    ToadsTileView* t = Tile(x);
    return t ? t->GetTileWorldPosition() : Vector2{0, 0};
}

// ---- The pond ----

void ToadsTileGridView::OnDestroy() {
    // The check keeps a view that is destroyed late from clearing a newer view's registration.
    if (_singleton.get() == this) _singleton.reset();
    _lilySprites.clear();
    _lilyGlowSprites.clear();
    _flowerSprites.clear();
    _flowerColors.clear();
}

// Returns null while no pond view is registered, as do the two getters below.
std::shared_ptr<Sprite> ToadsTileGridView::GetLilySprite(int val) {
    return Instance() ? Entry(Instance()->_lilySprites, val) : nullptr;
}
std::shared_ptr<Sprite> ToadsTileGridView::GetLilyGlowSprite(int val) {
    return Instance() ? Entry(Instance()->_lilyGlowSprites, val) : nullptr;
}
std::shared_ptr<Sprite> ToadsTileGridView::GetFlowerSprite(int val) {
    return Instance() ? Entry(Instance()->_flowerSprites, val) : nullptr;
}

// Null for a cell outside the pond as well as for a row or pad that was never wired.
ToadsTileView* ToadsTileGridView::Tile(int x, int y) const {
    if (y < 0 || y >= static_cast<int>(_rowsInGrid.size())) return nullptr;
    ToadsTileRowView* row = _rowsInGrid[static_cast<std::size_t>(y)].get();
    return row ? row->Tile(x) : nullptr;
}

// A missing pad yields (0, 0), which a caller cannot tell from a pad standing there.
Vector2 ToadsTileGridView::GetTileWorldPosition(int x, int y) const {
    ToadsTileView* t = Tile(x, y);
    return t ? t->GetTileWorldPosition() : Vector2{0, 0};
}

void ToadsTileGridView::SetLilies(const ToadsTileGrid& grid) {
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x)
            if (ToadsTileView* t = Tile(x, y)) {
                t->SetLilySprite(Entry(_lilySprites, grid.Value(x, y)));
                t->SetLilyGlowSprite(Entry(_lilyGlowSprites, grid.Value(x, y)));
            }
}

// Shape 2 in colour 3 shows picture 3 + 5 * 2 = 13.
void ToadsTileGridView::SetFlowers(const ToadsTileGrid& flowerGrid, const ToadsTileGrid& colorGrid) {
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x)
            if (ToadsTileView* t = Tile(x, y))
                t->SetFlowerSprite(Entry(_flowerSprites, colorGrid.Value(x, y) + 5 * flowerGrid.Value(x, y)));
}

}  // namespace wbn
