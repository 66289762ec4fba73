/*
 * Paints a DrawList through an SDL renderer, item by item in list order, so later items cover
 * earlier ones. Paint fixes the target size and raises generation_, then maps each item to a pixel
 * box, clips it and passes it to the routine for its kind. List coordinates have y up while boxes
 * and SDL have y down, so the drawing routines negate angles or subtract y offsets as they hand
 * shapes over. Pictures and texts become textures cached in maps and stamped with generation_ when
 * drawn; after the last item, DropUnused compares those stamps to decide what to destroy.
 */
#include "platform/backend/sdl/SdlPainter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/object/Log.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace wbn::platform::sdl {

namespace {

// Longest side in pixels at which a picture is rasterised; a larger box gets this texture
// stretched over it.
constexpr int kMaxTexture = 4096;
// Counted in painted frames, not in time: a picture last drawn in frame 10 is still kept in frame
// 100 and goes in frame 101.
constexpr long long kPictureKeepFrames = 90;

// Clamping comes first, so a colour part outside 0 to 1 saturates instead of wrapping round in the
// cast; 0.5 becomes 127.5 and rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

// Painter does not call this itself, so it must have succeeded before text is measured or painted.
// Fonts cannot open without it, and TextFaces remembers a size that failed to open.
bool EnsureTtf(std::string* error) {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    return true;
}

Painter::Painter(SDL_Renderer* renderer, Keep keep)
    : renderer_(renderer), faces_(FontPath(), FallbackFontPath()), keep_(keep) {}

// The renderer must still exist here: SDL frees a renderer's textures along with it, so these
// pointers would dangle if it went first. The renderer itself is not destroyed.
Painter::~Painter() {
    for (auto& [k, c] : pictures_) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
}

// Pixels per unit for lengths that have no box of their own, such as line widths and font sizes.
// World items use the horizontal scale only: a world view twice the frame's width, in a full-width
// viewport, halves the result. A zero view width counts as the frame's width, which avoids a
// division by zero.
float Painter::UnitScale(const DrawItem& it, const DrawList& list) const {
    const Rect f = View::LetterboxRect(static_cast<float>(width_), static_cast<float>(height_));
    const float s = f.width / View::kFrameWidth;
    if (it.space == DrawSpace::Frame) return s;
    const float ww = list.worldView.width != 0 ? list.worldView.width : View::kFrameWidth;
    return s * list.viewport.width * View::kFrameWidth / ww;
}

// World positions go first through the viewport into frame units, then both spaces share the
// letterbox step to pixels. The sign of a size is dropped here, so mirroring has to come from the
// flip flags.
Painter::Box Painter::Map(const DrawItem& it, const DrawList& list) const {
    const Rect f = View::LetterboxRect(static_cast<float>(width_), static_cast<float>(height_));
    const float s = f.width / View::kFrameWidth;
    Vector2 frame = it.center;
    float sx = 1, sy = 1;
    if (it.space == DrawSpace::World) {
        const Rect& wv = list.worldView;
        const Rect& vp = list.viewport;
        const float ww = wv.width != 0 ? wv.width : View::kFrameWidth;
        const float wh = wv.height != 0 ? wv.height : View::kFrameHeight;
        sx = vp.width * View::kFrameWidth / ww;
        sy = vp.height * View::kFrameHeight / wh;
        frame = {vp.x * View::kFrameWidth + (it.center.x - wv.x) * sx,
                 vp.y * View::kFrameHeight + (it.center.y - wv.y) * sy};
    }
    const float upX = f.x + frame.x * s, upY = f.y + frame.y * s;
    // Only the centre is turned to y down: on a target 600 pixels high, a centre 100 above the
    // bottom edge lands at y 500.
    return {upX, static_cast<float>(height_) - upY, std::fabs(it.size.x) * sx * s, std::fabs(it.size.y) * sy * s};
}

// Corners are rotated while y is still up and flipped afterwards, so a positive angle turns
// counterclockwise on screen. With 90 degrees the corner offset (10, 0) becomes (0, 10) and is
// drawn 10 pixels above the centre.
void Painter::Quad(const Box& b, float rotation, Color c) {
    const float rad = rotation * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float hx = b.w / 2, hy = b.h / 2;
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};  // y up
    SDL_Vertex v[4];
    const SDL_Color col = ToSdl(c);
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0] * cs - corners[i][1] * sn;
        const float y = corners[i][0] * sn + corners[i][1] * cs;
        v[i].position = {b.cx + x, b.cy - y};
        v[i].color = col;
        v[i].tex_coord = {0, 0};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, which cover the box without
    // overlapping.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// A fan of triangles around vertex 0, the centre. Rim points are stretched to the half axes before
// they are rotated, so the ellipse turns as a whole instead of being skewed.
void Painter::Ellipse(const Box& b, float rotation, Color c) {
    constexpr int kSegments = 48;
    std::vector<SDL_Vertex> v(kSegments + 1);
    std::vector<int> idx;
    const SDL_Color col = ToSdl(c);
    const float rad = rotation * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    v[0].position = {b.cx, b.cy};
    v[0].color = col;
    for (int i = 0; i < kSegments; ++i) {
        const float a = static_cast<float>(i) / kSegments * 2 * Mathf::PI;
        const float x = std::cos(a) * b.w / 2, y = std::sin(a) * b.h / 2;  // y up
        v[static_cast<size_t>(i) + 1].position = {b.cx + x * cs - y * sn, b.cy - (x * sn + y * cs)};
        v[static_cast<size_t>(i) + 1].color = col;
        // The modulo closes the fan: the last segment, i = 47, joins rim vertex 48 back to rim
        // vertex 1.
        idx.insert(idx.end(), {0, i + 1, (i + 1) % kSegments + 1});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Painter::Outline(const Box& b, float rotation, float line, Color c) {
    line = std::clamp(line, 1.0f, std::min(b.w, b.h) / 2);
    const float rad = rotation * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Each edge is a band inside the box, placed by its centre offset (y up) and size.
    const float hx = b.w / 2, hy = b.h / 2;
    // The side bands are shortened by both line widths, so the corners belong to the top and
    // bottom bands alone and a translucent colour is not laid on twice. For a box of 100 x 60 and
    // a line of 4, the top band sits 28 above the centre and the sides are 52 high.
    const struct {
        float ox, oy, w, h;
    } bands[4] = {{0, hy - line / 2, b.w, line},
                  {0, -hy + line / 2, b.w, line},
                  {-hx + line / 2, 0, line, b.h - 2 * line},
                  {hx - line / 2, 0, line, b.h - 2 * line}};
    for (auto& e : bands) {
        // A line of half the box's height leaves the side bands no height; the top and bottom
        // bands already fill the box.
        if (e.w <= 0 || e.h <= 0) continue;
        const float x = e.ox * cs - e.oy * sn, y = e.ox * sn + e.oy * cs;
        Quad({b.cx + x, b.cy - y, e.w, e.h}, rotation, c);
    }
}

// Textures are cached per file and pixel size, so one file drawn at two sizes holds two textures.
// The cache owns the result, and the caller must not destroy it.
SDL_Texture* Painter::Picture(const std::string& file, int w, int h) {
    auto key = std::make_tuple(file, w, h);
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.used = generation_;
        return it->second.texture;
    }
    // Keyed by file alone: after one failure no further size of that file is tried, and the
    // warning is logged once rather than every frame.
    if (badPictures_.count(file)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        badPictures_.insert(file);
        Log::Warning("Picture " + file + " cannot be drawn (" + IMG_GetError() + "); an outline shows instead");
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    // Not entered in badPictures_, since the file itself could be read; the next draw tries again.
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const Cached kept{tex, w, h, generation_};
    pictureBytes_ += kept.bytes();
    pictures_[key] = kept;
    return tex;
}

void Painter::PictureItem(const DrawItem& it, const Box& b) {
    const int pw = std::clamp(static_cast<int>(std::lround(b.w)), 1, kMaxTexture);
    const int ph = std::clamp(static_cast<int>(std::lround(b.h)), 1, kMaxTexture);
    SDL_Texture* tex = Picture(it.picture, pw, ph);
    if (!tex) {
        Outline(b, it.rotation, 3, Color{1, 0, 1, 1});
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (it.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (it.flipY) flip |= SDL_FLIP_VERTICAL;
    const SDL_Color c = ToSdl(it.color);
    // Colour and alpha stay set on a cached texture, so both are set again for each draw;
    // otherwise an item would show the tint of the last one that used this picture.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    auto copy = [&](float dx, float dy, Uint8 alpha) {
        SDL_SetTextureAlphaMod(tex, alpha);
        const SDL_FRect dst{b.cx - b.w / 2 + dx, b.cy - b.h / 2 + dy, b.w, b.h};
        // SDL turns clockwise for positive angles and the list counterclockwise, hence the minus.
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -it.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    };
    if (it.blur <= 0) {
        copy(0, 0, c.a);
    } else {
        // A cheap blur: the picture laid over itself around a circle of the blur distance.
        constexpr int kTaps = 8;
        const float d = it.blur * std::max(b.w, b.h);
        // Nine copies at this opacity together reach the item's alpha where they all overlap,
        // because (1 - each) to the ninth power is 1 - alpha. An alpha of 0.5 gives about 0.074
        // per copy.
        const float each = 1.0f - std::pow(1.0f - it.color.a, 1.0f / (kTaps + 1));
        copy(0, 0, Byte(each));
        for (int i = 0; i < kTaps; ++i) {
            const float a = static_cast<float>(i) / kTaps * 2 * Mathf::PI;
            copy(std::cos(a) * d, std::sin(a) * d, Byte(each));
        }
    }
    // Only after the last copy, as the blur draws the same texture nine times.
    if (keep_ == Keep::Nothing) Forget(it.picture, pw, ph);
}

void Painter::Forget(const std::string& file, int w, int h) {
    auto found = pictures_.find(std::make_tuple(file, w, h));
    if (found == pictures_.end()) return;
    pictureBytes_ -= found->second.bytes();
    SDL_DestroyTexture(found->second.texture);  // SDL draws what is queued with it first
    pictures_.erase(found);
}

void Painter::TextItem(const DrawItem& it, const Box& b, float scale) {
    if (it.text.empty()) return;
    const int px = static_cast<int>(std::lround(it.fontSize * scale));
    if (px < 2) return;
    const int wrap = it.wrap ? std::max(1, static_cast<int>(std::lround(b.w))) : 0;
    // Size, wrap width and alignment change the rendered pixels, so they belong in the key. Colour
    // does not: the texture is white and tinted below, so one texture serves every colour.
    auto key = std::make_tuple(it.text, px, wrap, static_cast<int>(it.align));
    Cached* cached = nullptr;
    if (auto f = texts_.find(key); f != texts_.end()) {
        cached = &f->second;
    } else {
        SDL_Surface* s = faces_.Render(it.text, px, wrap, it.align);
        if (!s) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
        Cached c{tex, s->w, s->h, generation_};
        SDL_FreeSurface(s);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        cached = &(texts_[key] = c);
    }
    cached->used = generation_;
    const float tw = static_cast<float>(cached->w), th = static_cast<float>(cached->h);
    const float left = b.cx - b.w / 2, top = b.cy - b.h / 2;
    // Text is drawn at its own size, never squeezed into the box; centred text wider than the box
    // spills out equally on both sides.
    const float x = it.align == TextAlign::Left ? left : it.align == TextAlign::Center ? b.cx - tw / 2 : left + b.w - tw;
    const float y = it.valign == TextVAlign::Top ? top : it.valign == TextVAlign::Middle ? b.cy - th / 2 : top + b.h - th;
    const SDL_Color c = ToSdl(it.color);
    SDL_SetTextureColorMod(cached->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(cached->texture, c.a);
    const SDL_FRect dst{x, y, tw, th};
    // The pivot is the box centre measured from the text's top left corner, so text turns with its
    // box whatever its alignment. A box centred at x 100 and 80 wide puts left-aligned text at x
    // 60, with the pivot at 40.
    const SDL_FPoint pivot{b.cx - x, b.cy - y};
    SDL_RenderCopyExF(renderer_, cached->texture, nullptr, &dst, -it.rotation, &pivot, SDL_FLIP_NONE);
}

bool Painter::MeasureText(const std::string& text, int pixelSize, int wrapPixels, int& w, int& h, int& lines) {
    return faces_.Measure(text, pixelSize, wrapPixels, w, h, lines);
}

void Painter::Paint(const DrawList& list, int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Raised before anything is drawn, so a stamp equal to generation_ means drawn in this frame.
    ++generation_;
    const Rect f = View::LetterboxRect(static_cast<float>(width_), static_cast<float>(height_));
    // The letterbox rectangle is measured from the bottom edge and SDL's from the top, so its top
    // is the height less both its offset and its own height.
    frame_ = {static_cast<int>(std::lround(f.x)), static_cast<int>(std::lround(height_ - f.y - f.height)),
              static_cast<int>(std::lround(f.width)), static_cast<int>(std::lround(f.height))};

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The whole target goes black first, which leaves the letterbox bars black around the
    // background filled in next.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Color bg = ToSdl(list.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &frame_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (const DrawItem& it : list.items) {
        SDL_Rect clip = frame_;
        if (it.clip) {
            // The clip rectangle goes through Map as an item of the same space, so it lines up
            // with what it clips. It stays upright even when the item is rotated.
            DrawItem c;
            c.space = it.space;
            c.center = it.clipRect.center();
            c.size = {it.clipRect.width, it.clipRect.height};
            const Box cb = Map(c, list);
            SDL_Rect r{static_cast<int>(std::lround(cb.cx - cb.w / 2)), static_cast<int>(std::lround(cb.cy - cb.h / 2)),
                       static_cast<int>(std::lround(cb.w)), static_cast<int>(std::lround(cb.h))};
            // An item clipped away entirely is not stamped as used, so its cached text goes at the
            // end of this frame.
            if (!SDL_IntersectRect(&frame_, &r, &clip)) continue;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        const Box b = Map(it, list);
        switch (it.kind) {
            case DrawKind::Picture: PictureItem(it, b); break;
            case DrawKind::FillRect: Quad(b, it.rotation, it.color); break;
            case DrawKind::OutlineRect: Outline(b, it.rotation, it.lineWidth * UnitScale(it, list), it.color); break;
            case DrawKind::FillCircle: Ellipse(b, it.rotation, it.color); break;
            case DrawKind::Text: TextItem(it, b, UnitScale(it, list)); break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);

    DropUnused();
}

void Painter::DropUnused() {
    // Texts not drawn this frame, and pictures unused for a while, go.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.used != generation_) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // Iterators of a map stay valid while other entries are erased, so they can be collected now
    // and erased after sorting.
    std::vector<decltype(pictures_)::iterator> idle;  // pictures not drawn this frame
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (generation_ - it->second.used > kPictureKeepFrames) {
            pictureBytes_ -= it->second.bytes();
            SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            if (it->second.used != generation_) idle.push_back(it);
            ++it;
        }
    }
    if (pictureBytes_ <= pictureBudget_) return;
    // Over the budget: the longest unused go first (a picture scaled by a tween leaves one per size).
    std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.used < b->second.used; });
    for (auto it : idle) {
        // Stops as soon as the rest fits: with 30 MB kept, a budget of 24 and idle pictures of 4
        // each, two go and 22 remain.
        if (pictureBytes_ <= pictureBudget_) break;
        pictureBytes_ -= it->second.bytes();
        SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
    }
}

TexturesHeld Painter::held() const {
    TexturesHeld h;
    h.pictures = static_cast<int>(pictures_.size());
    h.texts = static_cast<int>(texts_.size());
    h.pictureBytes = pictureBytes_;
    // Texts have no running total, as they do not count towards the picture budget.
    for (const auto& [k, c] : texts_) h.textBytes += c.bytes();
    return h;
}

}  // namespace wbn::platform::sdl
