#pragma once
// What UI elements show: the Graphic base, images and texts.
//
// A graphic fills its object's rectangle. Its colour (with alpha) is multiplied
// by the canvas groups above it and by the state tint of the widget it belongs
// to (a button's pressed shade). A graphic with raycastTarget set takes the
// presses on its rectangle, also when it is fully transparent: an invisible
// panel still blocks what lies under it.
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RectTransform.h"

namespace wbn::platform {

class InputField;

// Where and how a graphic draws this frame. A graphic draws its unturned rectangle; the
// canvas turns what it drew by `turn` afterwards.
struct UiDrawContext {
    Rect rect;  // frame units, unturned
    Vector2 scale{1, 1};
    UiTurn turn;
    float alpha = 1;    // of the canvas groups above
    bool clip = false;  // clipped to clipRect (frame units, turns applied)
    Rect clipRect;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Appends what it shows (frame units).
    virtual void Populate(DrawList& out, const UiDrawContext& ctx) const = 0;

    RectTransform* rectTransform() const;
    Rect WorldRect() const;

    // Set by the widget that drives this graphic: a colour multiplier (the state tint) and an
    // alpha multiplier (a toggle's checkmark).
    void CrossFadeColor(Color c) { stateTint_ = c; }
    void CrossFadeAlpha(float a) { fadeAlpha_ = a; }
    Color stateTint() const { return stateTint_; }
    float fadeAlpha() const { return fadeAlpha_; }

    // The colour drawn: own colour x state tint x fade x group alpha.
    Color DrawColor(const UiDrawContext& ctx) const;

private:
    Color stateTint_ = Color::white();
    float fadeAlpha_ = 1;
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of the colour
    bool preserveAspect = false;

    // Loads the picture at a resource path ("art/HUD/Panel"); a missing one leaves none.
    void SetSprite(const std::string& resourcePath);
    void Populate(DrawList& out, const UiDrawContext& ctx) const override;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text. With richText on, these tags are read: <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> (red, green, blue, white, black, yellow, cyan, magenta, grey, gray, orange,
// purple, brown), <size=N> (in the text's units), their closing tags, and <b>, <i> (which
// draw as plain text). A tag that is not one of these shows as written.
class Text : public Graphic {
public:
    Text();

    std::string text;
    float fontSize = 28;  // frame units: the height of one line
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // wrap at the rectangle's width
    float lineSpacing = 1;

    // The height all lines need at the rectangle's current width.
    float preferredHeight() const;
    // The width of the widest line, unwrapped.
    float preferredWidth() const;

    void Populate(DrawList& out, const UiDrawContext& ctx) const override;

    // Where a line of `lineWidth` starts, and where a block of `height` begins (its top), in a
    // box by an alignment.
    static float LineLeft(TextAnchor a, const Rect& box, float lineWidth);
    static float BlockTop(TextAnchor a, const Rect& box, float height);

    // The input field that shows its text here (it draws the caret and the selection).
    InputField* inputOwner() const { return inputOwner_.get(); }

private:
    friend class InputField;
    // The text laid out for a wrap width, kept while the text, its look and the measure stay the
    // same (a text is drawn every frame and rarely changes).
    const TextLayout& Layout(float wrapWidth) const;

    Ref<InputField> inputOwner_;
    struct LayoutCache {
        bool valid = false;
        std::string text;
        Color color;
        float fontSize = 0, wrapWidth = 0, lineSpacing = 0;
        bool richText = false;
        unsigned long long measureStamp = 0;
        TextLayout layout;
    };
    mutable LayoutCache layout_;
};

}  // namespace wbn::platform
