/*
 * Places a text in the world as one turned box. Drawing and bounds both take that box from the
 * same placement, so they agree on where the text lies. Nothing is kept between calls, so a change
 * to the text or the transform shows at the next one.
 */
#include "platform/draw/TextRenderer.h"

#include <cmath>

namespace wbn::platform {

TextRenderer::Placed TextRenderer::Place() const {
    const Vector3 scale = transform()->lossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const TextMetrics m = Drawing::MeasureText(text, fontSize, 0);
    Placed p;
    p.size = {m.size.x * sx, m.size.y * sy};
    p.fontSize = fontSize * sy;
    p.rotation = transform()->rotation();
    // The box's centre lies half a width after the start (Left) or before the end (Right).
    const float along = alignment == TextAlign::Left ? p.size.x / 2 : alignment == TextAlign::Right ? -p.size.x / 2 : 0;
    const float rad = p.rotation * Mathf::Deg2Rad;
    // The shift follows the turned line of text: a Left text 200 wide at rotation 90 has its
    // centre 100 above the position.
    p.center = transform()->position().xy() + Vector2{std::cos(rad) * along, std::sin(rad) * along};
    return p;
}

void TextRenderer::Draw(DrawList& list) const {
    // A fully transparent text is not drawn, yet WorldBounds still reports its box.
    if (text.empty() || color.a <= 0) return;
    const Placed p = Place();
    DrawItem it;
    it.kind = DrawKind::Text;
    it.space = DrawSpace::World;
    it.center = p.center;
    it.size = p.size;
    it.rotation = p.rotation;
    it.text = text;
    it.fontSize = p.fontSize;
    it.color = color;
    it.align = alignment;
    it.valign = TextVAlign::Middle;
    list.Add(it);
}

bool TextRenderer::WorldBounds(Rect& out) const {
    if (text.empty()) return false;
    const Placed p = Place();
    out = RotatedBounds(p.center, p.size, p.rotation);
    return true;
}

}  // namespace wbn::platform
