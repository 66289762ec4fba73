#pragma once
// The authoring tool's board: 12 rows of 12 tile views. A tile shows the value
// of one cell of the grid being edited, as a lily picture, a flower picture or
// a colour (entry 0 of each list stands for "any kind", drawn at random when a
// level is made), or as its number; or, in the composite preview, one grid of
// each feature together as the pond would look.
//
// Tiles hear the pointer: a press on a tile, every frame the pointer is over it
// (also while the button is held, so that a held button paints every tile it
// passes) and a click.
#include <memory>
#include <vector>

#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TextRenderer.h"
#include "platform/input/Input.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

class ToadsTileGrid;

enum class ToadsTileEditorView : int { Lily = 0, Flower = 1, Color = 2, GameView = 3, Number = 4, None = 5 };

class ToadsTileViewEditor : public platform::Component, public platform::PointerHandler {
public:
    platform::Ref<platform::SpriteRenderer> _lilySprite;    // child "LilySprite"
    platform::Ref<platform::SpriteRenderer> _flowerSprite;  // child "FlowerSprite"
    platform::Ref<platform::SpriteRenderer> _colorSprite;   // child "Color"
    platform::Ref<platform::TextRenderer> _numberOverlay;   // the first text among the children
    platform::Event<> OnMouseDownCallback;
    platform::Event<> OnMouseOverCallback;
    platform::Event<> OnMouseUpAsClickCallback;
    int _currentValue = -1;

    // The value of the cell being edited: its number, and the picture of its feature shown.
    void SetValueEditor(int value, int tileType);
    // One feature of the composite preview; the value and the number stay.
    void SetValue(int value, int tileType);
    void SetLilySprite(int val);
    void SetFlowerSprite(int val);
    void SetFlowerColor(int val);
    void SetFlowerColorEditor(int val);
    void SwitchView(ToadsTileEditorView view);
    void SetViewType(ToadsTileEditorView view) { SwitchView(view); }
    void DisableAll();

    void Awake() override;
    void OnPointerDown(const platform::PointerEventData&) override { OnMouseDownCallback.Raise(); }
    void OnPointerOver(const platform::PointerEventData&) override { OnMouseOverCallback.Raise(); }
    void OnPointerClick(const platform::PointerEventData&) override { OnMouseUpAsClickCallback.Raise(); }

private:
    static void Show(const platform::Ref<platform::SpriteRenderer>& part, bool on);
    void Tint(platform::Color c);
};

class ToadsTileRowViewEditor : public platform::Component {
public:
    std::vector<platform::Ref<ToadsTileViewEditor>> _tilesInRow;  // found among the children, in order

    void Awake() override;
    ToadsTileViewEditor* Tile(int x) const;
};

class ToadsTileGridViewEditor : public platform::Component {
public:
    // Editor-set: entry 0 of the lily, flower and colour lists stands for "any kind".
    std::vector<std::shared_ptr<platform::Sprite>> _lilySprites;
    std::vector<std::shared_ptr<platform::Sprite>> _lilyGlowSprites;
    std::vector<std::shared_ptr<platform::Sprite>> _flowerSprites;
    std::vector<platform::Color> _flowerColors;
    std::vector<platform::Ref<ToadsTileRowViewEditor>> _rowsInGrid;  // row 0 first

    static ToadsTileGridViewEditor* Instance() { return _singleton.get(); }
    static std::shared_ptr<platform::Sprite> GetLilySprite(int val);
    static std::shared_ptr<platform::Sprite> GetFlowerSprite(int flowerType, int flowerColor = 0);
    static platform::Color GetFlowerColor(int val);

    ToadsTileViewEditor* Tile(int x, int y) const;
    // Every tile shows the grid's cell (-1, nothing, without a grid).
    void SetGridEditor(const ToadsTileGrid* grid, int gridType);
    // A copy of the grid with its "any kind" cells drawn at random, shown as one feature of the
    // composite preview; the grid itself is left as it was.
    void AppendGrid(const ToadsTileGrid& grid, int gridType);
    void SetRandomValues(ToadsTileGrid& grid, int gridType) const;
    void SetViewType(ToadsTileEditorView view);
    void SetTileValue(int x, int y, int value, int tileType);
    void SetTileValueEditor(int x, int y, int value, int tileType);
    void SetTileViewType(int x, int y, ToadsTileEditorView view);

    void Awake() override { _singleton = this; }
    void OnDestroy() override;

private:
    static inline platform::Ref<ToadsTileGridViewEditor> _singleton;
};

}  // namespace wbn
