/*
 * Turns images and texts into draw items in frame space, using the rectangle, scale, alpha and
 * clip handed over in the draw context. An image gives at most one item; a text is laid out in
 * unscaled units, then placed line by line from the top, with the scale applied to each piece. The
 * preferred sizes use the same layout cache as drawing, so measuring and drawing agree on line
 * breaks for the same width.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/object/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace wbn::platform {

namespace {

void ApplyClip(DrawItem& it, const UiDrawContext& ctx) {
    it.clip = ctx.clip;
    it.clipRect = ctx.clipRect;
}

// The two helpers split an anchor numbered row by row: 5 gives column 2 and row 1, the right end
// of the middle row.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

// ---- Graphic ----

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Rect Graphic::WorldRect() const { return PlacementOf(gameObject()).world; }

// The fade and the context's alpha scale only the alpha: an opaque colour and tint with a fade of
// 0.5 under a group alpha of 0.5 draw at 0.25.
Color Graphic::DrawColor(const UiDrawContext& ctx) const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a * fadeAlpha_ * ctx.alpha};
}

// ---- Image ----

void Image::SetSprite(const std::string& resourcePath) { sprite = Resources::Load<Sprite>(resourcePath); }

void Image::Populate(DrawList& out, const UiDrawContext& ctx) const {
    const Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    Rect r = ctx.rect;
    DrawItem& it = out.AddItem();
    it.space = DrawSpace::Frame;
    it.color = c;
    if (sprite && !sprite->file.empty()) {
        it.kind = DrawKind::Picture;
        it.picture = sprite->file;
        // The largest size of the sprite's own shape that fits, centred: a 50 by 50 sprite in a
        // 200 by 100 box is scaled by 2 to 100 by 100. The size checks also keep the divisions
        // from a zero.
        if (preserveAspect && sprite->size.x > 0 && sprite->size.y > 0 && r.width > 0 && r.height > 0) {
            const float k = std::min(r.width / sprite->size.x, r.height / sprite->size.y);
            const Vector2 s{sprite->size.x * k, sprite->size.y * k};
            r = {r.center().x - s.x / 2, r.center().y - s.y / 2, s.x, s.y};
        }
    } else {
        it.kind = DrawKind::FillRect;
    }
    it.center = r.center();
    it.size = {r.width, r.height};
    ApplyClip(it, ctx);
}

// ---- Text ----

Text::Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }

// Each line is aligned by its own width. A centred line wider than its box sticks out equally on
// both sides: 120 in a box of 100 starts 10 left of it.
float Text::LineLeft(TextAnchor a, const Rect& box, float lineWidth) {
    switch (Column(a)) {
        case 1:
            return box.x + (box.width - lineWidth) / 2;
        case 2:
            return box.xMax() - lineWidth;
        default:
            return box.x;
    }
}

// Gives the y of the block's top edge, from which lines go down. For a block of 40 in a box from 0
// to 100 that is 100 for upper, 70 for middle and 40 for lower.
float Text::BlockTop(TextAnchor a, const Rect& box, float height) {
    switch (Row(a)) {
        case 1:
            return box.yMax() - (box.height - height) / 2;
        case 2:
            return box.y + height;
        default:
            return box.yMax();
    }
}

// Holds one layout, redone when an input or the text measuring stamp differs. The returned
// reference points into that cache, so a later call with another width overwrites what it shows. A
// new field that affects the layout must join both the comparison and the stored copies.
const TextLayout& Text::Layout(float wrapWidth) const {
    LayoutCache& c = layout_;
    const unsigned long long stamp = Drawing::TextMeasureStamp();
    if (c.valid && c.text == text && c.color == color && c.fontSize == fontSize && c.wrapWidth == wrapWidth &&
        c.lineSpacing == lineSpacing && c.richText == richText && c.measureStamp == stamp)
        return c.layout;
    c.layout = LayoutText(ParseRichText(text, color, fontSize, richText), wrapWidth, lineSpacing);
    c.text = text;
    c.color = color;
    c.fontSize = fontSize;
    c.wrapWidth = wrapWidth;
    c.lineSpacing = lineSpacing;
    c.richText = richText;
    c.measureStamp = stamp;
    c.valid = true;
    return c.layout;
}

float Text::preferredHeight() const {
    const UiPlacement p = PlacementOf(gameObject());
    const Rect r = p.world;
    // The layout is unscaled, so the world width is divided by the scale; a scale of 0 counts as 1
    // to avoid dividing by it.
    const float sx = p.scale.x != 0 ? p.scale.x : 1;
    return Layout(wrap ? r.width / sx : 0).height;
}

float Text::preferredWidth() const { return Layout(0).width; }

void Text::Populate(DrawList& out, const UiDrawContext& ctx) const {
    if (text.empty()) return;
    const Color tint = DrawColor(ctx);
    if (tint.a <= 0) return;
    const Vector2 s{ctx.scale.x != 0 ? ctx.scale.x : 1, ctx.scale.y != 0 ? ctx.scale.y : 1};
    const TextLayout& l = Layout(wrap ? ctx.rect.width / s.x : 0);
    float top = BlockTop(alignment, ctx.rect, l.height * s.y);
    for (const auto& line : l.lines) {
        const float left = LineLeft(alignment, ctx.rect, line.width * s.x);
        const float lineBottom = top - line.height * s.y;
        for (const auto& p : line.pieces) {
            // Skipping a piece moves no other, since each carries its own x from the layout.
            if (p.text.find_first_not_of(' ') == std::string::npos) continue;  // only spaces
            // Pieces of different sizes share the line's bottom (a rough baseline).
            const float h = LineHeight(p.size) * s.y;
            DrawItem& it = out.AddItem();
            it.kind = DrawKind::Text;
            it.space = DrawSpace::Frame;
            it.text = p.text;
            it.fontSize = p.size * s.y;
            // A piece at x 10 and 30 wide, drawn at scale 2, has its centre (10 + 15) * 2 = 50
            // right of the line's start.
            it.center = {left + (p.x + p.width / 2) * s.x, lineBottom + h / 2};
            it.size = {p.width * s.x, h};
            it.align = TextAlign::Left;
            it.valign = TextVAlign::Top;
            // The layout has already broken the lines.
            it.wrap = false;
            // The piece's colour already comes from parsing with the text's own colour, so only
            // the tint and alphas are applied; using DrawColor here would multiply that colour in
            // twice.
            const Color pc = p.color;
            it.color = {pc.r * stateTint().r, pc.g * stateTint().g, pc.b * stateTint().b,
                        pc.a * stateTint().a * fadeAlpha() * ctx.alpha};
            ApplyClip(it, ctx);
        }
        top = lineBottom;
    }
}

}  // namespace wbn::platform
