#pragma once
// Text drawn in the world, sorted with the sprites by sorting layer and order:
// the map's occupant count on "Foreground" order 100, the grid tool's number
// overlays.
//
// The text stands at its object's position and turns and scales with it (a
// negative scale does not mirror it). `alignment` says which point of the text
// the position is: the start of the lines (Left), their middle (Center) or
// their end (Right); vertically the text is centred on it. Lines break only at
// "\n". An empty text draws nothing.
//
//     auto* count = go->AddComponent<TextRenderer>();
//     count->sortingLayerName = "Foreground";
//     count->sortingOrder = 100;
//     count->text = std::to_string(occupants);
#include <string>

#include "platform/draw/Drawing.h"

namespace wbn::platform {

class TextRenderer : public Renderer {
public:
    std::string text;  // UTF-8
    float fontSize = 48;  // world units: the height of a line, before the object's scale
    Color color = Color::black();
    TextAlign alignment = TextAlign::Center;

    void Draw(DrawList& list) const override;
    bool WorldBounds(Rect& out) const override;

private:
    struct Placed {
        Vector2 center, size;
        float rotation = 0, fontSize = 0;
    };
    Placed Place() const;
};

}  // namespace wbn::platform
