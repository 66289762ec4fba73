#pragma once
// Internal to the SDL backend: paints a DrawList onto an SDL renderer.
//
// Pictures are rasterised at the size they are drawn and kept as textures while they are in use:
// a picture not drawn for a few seconds goes, and so do the longest unused ones once the kept
// pictures pass a budget of bytes (a picture drawn in the current frame is never dropped, so a
// frame over the budget still draws whole). A dropped picture is rasterised again when it is next
// drawn. Texts are kept only while they are drawn every frame. A one-frame painter keeps nothing.
#include <cstddef>
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/draw/Drawing.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlText.h"

namespace wbn::platform::sdl {

// Starts SDL_ttf once for the process (it is shared by the window and the screenshots).
bool EnsureTtf(std::string* error);

class Painter {
public:
    // What the painter keeps from one frame to the next: its textures (a window), or nothing, for
    // a painter that paints one frame only (a screenshot), so that it never holds more than the
    // picture it draws now.
    enum class Keep { Textures, Nothing };
    explicit Painter(SDL_Renderer* renderer, Keep keep = Keep::Textures);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Paints the whole frame on a target of width x height pixels.
    void Paint(const DrawList& list, int width, int height);
    // Text size in pixels with the real font (for layout measurement).
    bool MeasureText(const std::string& text, int pixelSize, int wrapPixels, int& w, int& h, int& lines);

    TexturesHeld held() const;
    // The bytes of kept pictures beyond which the longest unused ones go.
    void SetPictureBudget(std::size_t bytes) { pictureBudget_ = bytes; }
    static constexpr std::size_t kDefaultPictureBudget = std::size_t{24} << 20;

private:
    struct Box {
        float cx, cy;  // centre, SDL pixels (y down)
        float w, h;    // pixels
    };
    Box Map(const DrawItem& it, const DrawList& list) const;
    float UnitScale(const DrawItem& it, const DrawList& list) const;
    void Quad(const Box& b, float rotation, Color c);
    void Ellipse(const Box& b, float rotation, Color c);
    void Outline(const Box& b, float rotation, float line, Color c);
    void PictureItem(const DrawItem& it, const Box& b);
    void TextItem(const DrawItem& it, const Box& b, float scale);
    SDL_Texture* Picture(const std::string& file, int w, int h);
    void DropUnused();
    void Forget(const std::string& file, int w, int h);

    SDL_Renderer* renderer_;
    int width_ = 0, height_ = 0;
    SDL_Rect frame_{};
    long long generation_ = 0;
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long long used = 0;
        std::size_t bytes() const { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }
    };
    std::map<std::tuple<std::string, int, int>, Cached> pictures_;
    std::map<std::tuple<std::string, int, int, int>, Cached> texts_;
    TextFaces faces_;
    std::set<std::string> badPictures_;
    std::size_t pictureBytes_ = 0;
    std::size_t pictureBudget_ = kDefaultPictureBudget;
    Keep keep_;
};

}  // namespace wbn::platform::sdl
