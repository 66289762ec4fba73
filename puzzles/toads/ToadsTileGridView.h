#pragma once
// The pond as drawn: 12 rows of 12 pad views. A pad shows a lily pad (its
// shape is the pad's lily kind, or a glowing variant while the wand has picked
// it) and a flower on it (its picture gives the flower shape and the colour).
// The views hold no game state: the controller repaints every pad from its
// feature grids, asks where a pad is (movers hop there) and hears each pad's
// click.
#include <memory>
#include <vector>

#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

class ToadsTileGrid;

class ToadsTileView : public platform::Component, public platform::PointerHandler {
public:
    platform::Ref<platform::SpriteRenderer> _lilySprite;
    platform::Ref<platform::SpriteRenderer> _lilySpriteGlow;
    platform::Ref<platform::SpriteRenderer> _flowerSprite;
    // Raised when a press on the pad is let go over it.
    platform::Event<> onClick;

    void SetLilySprite(const std::shared_ptr<platform::Sprite>& picture);
    void SetLilyGlowSprite(const std::shared_ptr<platform::Sprite>& picture);
    void SetFlowerSprite(const std::shared_ptr<platform::Sprite>& picture);
    platform::Vector2 GetTileWorldPosition() const { return transform()->position().xy(); }
    // The glowing lily picture shows exactly while visible, the plain one otherwise.
    void SetGlowVisible(bool isVisible);
    bool GlowVisible() const;

    void OnPointerClick(const platform::PointerEventData&) override { onClick.Raise(); }
};

class ToadsTileRowView : public platform::Component {
public:
    std::vector<platform::Ref<ToadsTileView>> _tilesInRow;  // column 0 first

    const std::vector<platform::Ref<ToadsTileView>>& Tiles() const { return _tilesInRow; }
    ToadsTileView* Tile(int x) const;
    platform::Vector2 GetTileWorldPosiiton(int x) const;
};

class ToadsTileGridView : public platform::Component {
public:
    // Editor-set pictures: lily pads and their glowing variants by lily kind (4); flowers by
    // colour + 5 x flower kind (15).
    std::vector<std::shared_ptr<platform::Sprite>> _lilySprites;
    std::vector<std::shared_ptr<platform::Sprite>> _lilyGlowSprites;
    std::vector<std::shared_ptr<platform::Sprite>> _flowerSprites;
    std::vector<platform::Color> _flowerColors;
    std::vector<platform::Ref<ToadsTileRowView>> _rowsInGrid;  // row 0 (top) first

    static ToadsTileGridView* Instance() { return _singleton.get(); }
    static std::shared_ptr<platform::Sprite> GetLilySprite(int val);
    static std::shared_ptr<platform::Sprite> GetLilyGlowSprite(int val);
    static std::shared_ptr<platform::Sprite> GetFlowerSprite(int val);

    const std::vector<platform::Ref<ToadsTileRowView>>& Rows() const { return _rowsInGrid; }
    ToadsTileView* Tile(int x, int y) const;
    platform::Vector2 GetTileWorldPosition(int x, int y) const;
    void SetLilies(const ToadsTileGrid& grid);
    void SetFlowers(const ToadsTileGrid& flowerGrid, const ToadsTileGrid& colorGrid);

    void Awake() override { _singleton = this; }
    void OnDestroy() override;

private:
    static inline platform::Ref<ToadsTileGridView> _singleton;
};

}  // namespace wbn
