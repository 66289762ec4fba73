#pragma once
// Pictures and the sprite renderer.
//
// A Sprite is an SVG picture under assets/art/, loaded by resource path
// (Resources::Load<Sprite>("art/Main/Boat") reads assets/art/Main/Boat.svg).
// Its size in world units is the SVG's own width and height (one SVG unit is
// one world unit); the pivot is the centre.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/Drawing.h"
#include "platform/object/Resources.h"

namespace wbn::platform {

class Sprite : public Asset {
public:
    InternedString file;  // the SVG file (interned: every frame that draws it copies it)
    Vector2 size{0, 0};   // world units
    [[nodiscard]] static std::shared_ptr<Sprite> LoadAsset(const std::string& resourcePath);
    // Reads the width and height of an SVG text (width/height attributes, else the viewBox);
    // false when it names neither.
    [[nodiscard]] static bool ParseSvgSize(const std::string& svg, Vector2& size);

    // Every pixel of the picture is painted fully opaque, so that a picture over the whole view
    // hides what lies under it. Told from its file on the first question and remembered; false
    // when the file cannot be read or does not plainly say so (see SvgIsOpaque).
    bool IsOpaque() const;
    // An SVG text is taken as opaque only when it says so plainly: before any other shape, a
    // rectangle over its whole extent (no rounded corners, no turn, no opacity, no mask, filter
    // or class) filled with a #RGB or #RRGGBB colour, with none, or with a gradient of its own
    // whose stops are all such colours; no style sheet; a viewBox, if any, at 0 0 and of the
    // picture's own proportions.
    [[nodiscard]] static bool SvgIsOpaque(std::string_view svg);

private:
    mutable std::optional<bool> opaque_;
};

// The two material parameters the game sets: the multiply colour "_Color" and the blur
// distance "_Distance" (a fraction of the picture's size).
class Material {
public:
    Color color = Color::white();
    float distance = 0;

    // By property name as the scenes name them; other names are refused with a warning.
    void SetColor(const std::string& name, Color c);
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    bool HasProperty(const std::string& name) const;
};

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;  // none: drawn as a labelled outline
    Color color = Color::white();    // with alpha
    bool flipX = false, flipY = false;
    // Drawn size in local units; zero takes the picture's size, and without a picture the
    // bounds of a collider on the object, else 100 x 100.
    Vector2 size{0, 0};
    // Text in the outline of a missing picture; empty shows the object's name.
    std::string label;

    Material& material() { return material_; }
    const Material& material() const { return material_; }

    // Loads and shows the picture at a resource path; a missing picture leaves an outline
    // labelled with the path (and a warning in the log).
    void SetSprite(const std::string& resourcePath);
    const std::string& spritePath() const { return spritePath_; }

    void Draw(DrawList& list) const override;
    bool WorldBounds(Rect& out) const override;

    // Local size used for drawing (see `size`).
    Vector2 LocalSize() const;

private:
    // Where and how the picture is drawn: the world matrix with the flips, as a move, turn and scale.
    Matrix2D::Parts DrawnParts() const;

    Material material_;
    std::string spritePath_;
};

}  // namespace wbn::platform
