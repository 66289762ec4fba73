#include "platform/draw/SpriteRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/draw/PictureSizes.h"
#include "platform/store/Files.h"
#include "platform/object/Log.h"
#include "platform/input/Physics2D.h"

namespace wbn::platform {

namespace {

// A length attribute such as "120", "120.5px" or "120pt" (percentages name no size).
bool ParseLength(const std::string& s, float& out) {
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || v <= 0) return false;
    if (*end == '%') return false;
    out = v;
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The value of the attribute `name` in an element's opening tag ("" when it has none), found by
// a plain scan: every picture's size is read this way when it is loaded.
std::string Attribute(const std::string& tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;  // part of a longer name
        size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t start = i + 1;
        const size_t end = tag.find_first_of("\"'", start);
        if (end == std::string::npos) return "";
        return tag.substr(start, end - start);
    }
    return "";
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// ---- Opacity of an SVG text ----

// An element's opening tag: its text between the angle brackets and its name.
struct OpeningTag {
    std::string text, name;
    size_t end = 0;  // just past '>'
    bool selfClosing = false;
};

bool ReadOpeningTag(std::string_view svg, size_t at, OpeningTag& out) {
    if (at >= svg.size() || svg[at] != '<') return false;
    const size_t close = svg.find('>', at);
    if (close == std::string_view::npos) return false;
    out.text = std::string(svg.substr(at + 1, close - at - 1));
    size_t n = 0;
    while (n < out.text.size() && !IsSpace(out.text[n]) && out.text[n] != '/') ++n;
    out.name = out.text.substr(0, n);
    out.selfClosing = !out.text.empty() && out.text.back() == '/';
    out.end = close + 1;
    return true;
}

bool IsHexColour(const std::string& v) {
    if ((v.size() != 4 && v.size() != 7) || v[0] != '#') return false;
    return std::all_of(v.begin() + 1, v.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A number attribute that is absent or zero.
bool AbsentOrZero(const std::string& v) { return v.empty() || std::strtof(v.c_str(), nullptr) == 0; }

// A length that reaches at least `extent` ("100%" does).
bool Reaches(const std::string& v, float extent) {
    if (v == "100%") return true;
    float length = 0;
    return ParseLength(v, length) && length >= extent;
}

// The gradient with this id, with opaque stops only.
bool OpaqueGradient(std::string_view svg, const std::string& id) {
    for (const char* kind : {"<linearGradient", "<radialGradient"})
        for (size_t at = svg.find(kind); at != std::string_view::npos; at = svg.find(kind, at + 1)) {
            OpeningTag tag;
            if (!ReadOpeningTag(svg, at, tag) || Attribute(tag.text, "id") != id) continue;
            if (tag.selfClosing) return false;  // no stops: it paints nothing
            const std::string closing = "</" + tag.name + ">";
            const size_t end = svg.find(closing, tag.end);
            if (end == std::string_view::npos) return false;
            const std::string_view body = svg.substr(at, end - at);
            // Inherited stops, an opacity or a style could make it see-through.
            for (const char* word : {"href", "opacity", "style"})
                if (body.find(word) != std::string_view::npos) return false;
            int stops = 0;
            for (size_t s = body.find("<stop"); s != std::string_view::npos; s = body.find("<stop", s + 1)) {
                OpeningTag stop;
                if (!ReadOpeningTag(body, s, stop) || !IsHexColour(Attribute(stop.text, "stop-color"))) return false;
                ++stops;
            }
            return stops > 0;
        }
    return false;
}

// The rectangle tag is a plain, opaque fill over an extent of w x h.
bool OpaqueBackdrop(std::string_view svg, const OpeningTag& rect, float w, float h) {
    if (rect.name != "rect") return false;
    for (const char* name : {"transform", "opacity", "fill-opacity", "style", "class", "clip-path", "mask", "filter",
                             "visibility", "display"})
        if (!Attribute(rect.text, name).empty()) return false;
    if (!AbsentOrZero(Attribute(rect.text, "x")) || !AbsentOrZero(Attribute(rect.text, "y"))) return false;
    if (!AbsentOrZero(Attribute(rect.text, "rx")) || !AbsentOrZero(Attribute(rect.text, "ry"))) return false;
    if (!Reaches(Attribute(rect.text, "width"), w) || !Reaches(Attribute(rect.text, "height"), h)) return false;
    const std::string fill = Attribute(rect.text, "fill");
    if (fill.empty() || IsHexColour(fill)) return true;  // none given paints black
    if (fill.size() > 6 && fill.compare(0, 5, "url(#") == 0 && fill.back() == ')')
        return OpaqueGradient(svg, fill.substr(5, fill.size() - 6));
    return false;
}

}  // namespace

// ---- Sprite ----

bool Sprite::ParseSvgSize(const std::string& svg, Vector2& size) {
    const size_t at = svg.find("<svg");
    if (at == std::string::npos) return false;
    const size_t close = svg.find('>', at);
    if (close == std::string::npos) return false;
    const std::string tag = svg.substr(at, close - at);
    float w = 0, h = 0;
    if (ParseLength(Attribute(tag, "width"), w) && ParseLength(Attribute(tag, "height"), h)) {
        size = {w, h};
        return true;
    }
    const std::string vb = Attribute(tag, "viewBox");
    float x, y;
    if (!vb.empty() && std::sscanf(vb.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &w, &h) == 4 && w > 0 && h > 0) {
        size = {w, h};
        return true;
    }
    return false;
}

bool Sprite::SvgIsOpaque(std::string_view svg) {
    if (svg.find("<style") != std::string_view::npos) return false;  // a style sheet could change anything
    const size_t at = svg.find("<svg");
    OpeningTag root;
    if (at == std::string_view::npos || !ReadOpeningTag(svg, at, root) || root.selfClosing) return false;
    if (!Attribute(root.text, "opacity").empty() || !Attribute(root.text, "style").empty()) return false;
    float w = 0, h = 0;
    const bool sized = ParseLength(Attribute(root.text, "width"), w) && ParseLength(Attribute(root.text, "height"), h);
    if (const std::string vb = Attribute(root.text, "viewBox"); !vb.empty()) {
        float x = 1, y = 1, vw = 0, vh = 0;
        if (std::sscanf(vb.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &vw, &vh) != 4) return false;
        if (x != 0 || y != 0 || vw <= 0 || vh <= 0) return false;
        // Other proportions than the picture's leave see-through margins.
        if (sized && std::fabs(vw / vh - w / h) > 1e-4f * (w / h)) return false;
        w = vw;
        h = vh;
    } else if (!sized) {
        return false;
    }
    // The first shape, past the definitions and comments.
    for (size_t i = root.end;;) {
        while (i < svg.size() && IsSpace(svg[i])) ++i;
        if (svg.compare(i, 4, "<!--") == 0) {
            const size_t end = svg.find("-->", i);
            if (end == std::string_view::npos) return false;
            i = end + 3;
            continue;
        }
        OpeningTag tag;
        if (!ReadOpeningTag(svg, i, tag)) return false;
        if (tag.name == "defs" || tag.name == "title" || tag.name == "desc") {
            if (tag.selfClosing) {
                i = tag.end;
                continue;
            }
            const size_t end = svg.find("</" + tag.name + ">", tag.end);
            if (end == std::string_view::npos) return false;
            i = end + tag.name.size() + 3;
            continue;
        }
        return OpaqueBackdrop(svg, tag, w, h);
    }
}

bool Sprite::IsOpaque() const {
    if (!opaque_) {
        // Bounded: a picture too large to read whole is not looked at further.
        constexpr size_t kLargest = size_t{1} << 20;
        const std::optional<std::string> text = file.empty() ? std::nullopt : Files::ReadHead(file, kLargest);
        opaque_ = text && text->size() < kLargest && SvgIsOpaque(*text);
    }
    return *opaque_;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& resourcePath) {
    auto s = std::make_shared<Sprite>();
    // Most pictures are in the index of sizes: their files are not looked at at all.
    if (std::string indexed; PictureSizes::Find(resourcePath, s->size, indexed)) {
        s->file = indexed;
        return s;
    }
    auto file = Resources::FindFile(resourcePath, {".svg"});
    if (!file) return nullptr;
    s->file = *file;
    // The size is in the opening tag, at the top: the whole file is read only when the head does
    // not hold the tag whole (what the head holds of it is what the whole file would give).
    constexpr size_t kHead = 2048;
    auto text = Files::ReadHead(*file, kHead);
    if (!text) return nullptr;
    if (text->size() == kHead) {
        const size_t tag = text->find("<svg");
        if (tag == std::string::npos || text->find('>', tag) == std::string::npos) text = Files::ReadAllText(*file);
        if (!text) return nullptr;
    }
    if (!ParseSvgSize(*text, s->size)) {
        Log::Warning("Picture \"" + resourcePath + "\" names no width and height; it is drawn at 100 x 100");
        s->size = {100, 100};
    }
    return s;
}

// ---- Material ----

bool Material::HasProperty(const std::string& name) const { return name == "_Color" || name == "_Distance"; }

void Material::SetColor(const std::string& name, Color c) {
    if (name == "_Color")
        color = c;
    else
        Log::Warning("Material has no colour property \"" + name + "\"");
}

Color Material::GetColor(const std::string& name) const { return name == "_Color" ? color : Color::white(); }

void Material::SetFloat(const std::string& name, float v) {
    if (name == "_Distance")
        distance = v;
    else
        Log::Warning("Material has no float property \"" + name + "\"");
}

float Material::GetFloat(const std::string& name) const { return name == "_Distance" ? distance : 0.0f; }

// ---- SpriteRenderer ----

void SpriteRenderer::SetSprite(const std::string& resourcePath) {
    spritePath_ = resourcePath;
    sprite = resourcePath.empty() ? nullptr : Resources::Load<Sprite>(resourcePath);
}

Vector2 SpriteRenderer::LocalSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (sprite) return sprite->size;
    if (auto* col = GetComponent<Collider2D>()) {
        const Bounds b = col->bounds();
        const Vector3 s = transform()->lossyScale();
        const float sx = std::fabs(s.x), sy = std::fabs(s.y);
        if (sx > 0 && sy > 0 && b.size().x > 0 && b.size().y > 0) return {b.size().x / sx, b.size().y / sy};
    }
    return {100, 100};
}

Matrix2D::Parts SpriteRenderer::DrawnParts() const {
    // Most pictures are not flipped: the product with no flips is the matrix itself.
    if (!flipX && !flipY) return transform()->localToWorldMatrix().Decompose();
    const Matrix2D flips = Matrix2D::TRS({0, 0}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    return (transform()->localToWorldMatrix() * flips).Decompose();
}

void SpriteRenderer::Draw(DrawList& list) const {
    const Matrix2D::Parts parts = DrawnParts();
    const Vector2 local = LocalSize();
    const Vector2 world{local.x * std::fabs(parts.scale.x), local.y * std::fabs(parts.scale.y)};
    const Color c = Multiply(color, material_.color);
    if (sprite) {
        DrawItem& it = list.AddItem();
        it.kind = DrawKind::Picture;
        it.space = DrawSpace::World;
        it.center = parts.position;
        it.size = world;
        it.rotation = parts.rotation;
        it.flipX = parts.scale.x < 0;
        it.flipY = parts.scale.y < 0;
        it.color = c;
        it.blur = material_.distance;
        it.picture = sprite->file;
        return;
    }
    const std::string& text = !label.empty() ? label : (!spritePath_.empty() ? spritePath_ : gameObject()->name);
    list.AddLabelledOutline(DrawSpace::World, parts.position, world, parts.rotation, text, c);
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
    const Matrix2D& m = transform()->localToWorldMatrix();
    const Vector2 h = LocalSize() * 0.5f;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        const Vector2 p = m.Apply(corner);
        x0 = first ? p.x : std::min(x0, p.x);
        x1 = first ? p.x : std::max(x1, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace wbn::platform
