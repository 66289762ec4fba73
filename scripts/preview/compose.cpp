// Lays SVG pictures out on one PNG the way the game draws them: every picture is rasterised by SDL2_image
// (nanosvg) at the size it is shown, then blended over what is already there.
// Reads a layout from stdin, one command a line:
//   canvas W H RRGGBB          start a new sheet filled with one colour
//   rect X Y W H RRGGBB        a filled box (cell backgrounds, ground lines)
//   pic X Y W H FILE           a picture rasterised at W x H, its top left at (X, Y)
//   text X Y PX RRGGBB WORDS   a label
//   save FILE                  writes the sheet as PNG
//   crop X Y W H FILE          writes one part of the sheet as PNG (to look at a big sheet closely)
//   seeas KIND X Y W H         repaints a box as a child with a colour vision deficiency sees it
//                              (KIND protan, deutan, tritan or grey)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace {

float Linear(Uint8 v) {
    const float c = v / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Uint8 Encoded(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    c = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return Uint8(std::lround(c * 255.0f));
}

// Simulations in linear RGB: protan and deutan after Vienot, Brettel and Mollon (1999), tritan after
// Machado, Oliveira and Fernandes (2009, full severity), grey by luminance.
bool SeeAs(SDL_Surface* s, const std::string& kind, SDL_Rect r) {
    static const std::map<std::string, std::array<float, 9>> kinds = {
        {"protan", {0.11238f, 0.88762f, 0, 0.11238f, 0.88762f, 0, 0.00401f, -0.00401f, 1}},
        {"deutan", {0.29275f, 0.70725f, 0, 0.29275f, 0.70725f, 0, -0.02234f, 0.02234f, 1}},
        {"tritan", {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f,
                    0.303900f}},
        {"grey", {0.2126f, 0.7152f, 0.0722f, 0.2126f, 0.7152f, 0.0722f, 0.2126f, 0.7152f, 0.0722f}}};
    auto k = kinds.find(kind);
    if (k == kinds.end()) return false;
    const auto& m = k->second;
    SDL_LockSurface(s);
    for (int y = std::max(0, r.y); y < std::min(s->h, r.y + r.h); ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = std::max(0, r.x); x < std::min(s->w, r.x + r.w); ++x) {
            Uint8 cr, cg, cb, ca;
            SDL_GetRGBA(row[x], s->format, &cr, &cg, &cb, &ca);
            const float l[3] = {Linear(cr), Linear(cg), Linear(cb)};
            Uint8 o[3];
            for (int i = 0; i < 3; ++i) o[i] = Encoded(m[i * 3] * l[0] + m[i * 3 + 1] * l[1] + m[i * 3 + 2] * l[2]);
            row[x] = SDL_MapRGBA(s->format, o[0], o[1], o[2], ca);
        }
    }
    SDL_UnlockSurface(s);
    return true;
}

Uint32 Colour(SDL_Surface* s, const std::string& hex) {
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return SDL_MapRGBA(s->format, (v >> 16) & 255, (v >> 8) & 255, v & 255, 255);
}

SDL_Surface* Picture(const std::string& file, int w, int h) {
    static std::map<std::tuple<std::string, int, int>, SDL_Surface*> cache;
    auto key = std::make_tuple(file, w, h);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) std::fprintf(stderr, "compose: cannot draw %s: %s\n", file.c_str(), IMG_GetError());
    else SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    cache[key] = s;
    return s;
}

}  // namespace

int main() {
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
    std::map<int, TTF_Font*> fonts;
    SDL_Surface* sheet = nullptr;
    int failures = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        if (cmd == "canvas") {
            int w, h;
            std::string c;
            in >> w >> h >> c;
            if (sheet) SDL_FreeSurface(sheet);
            sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(sheet, nullptr, Colour(sheet, c));
        } else if (cmd == "rect" && sheet) {
            SDL_Rect r;
            std::string c;
            in >> r.x >> r.y >> r.w >> r.h >> c;
            SDL_FillRect(sheet, &r, Colour(sheet, c));
        } else if (cmd == "pic" && sheet) {
            SDL_Rect r;
            std::string file;
            in >> r.x >> r.y >> r.w >> r.h >> file;
            if (SDL_Surface* p = Picture(file, r.w, r.h)) SDL_BlitSurface(p, nullptr, sheet, &r);
            else ++failures;
        } else if (cmd == "text" && sheet) {
            int x, y, px;
            std::string c, words;
            in >> x >> y >> px >> c;
            std::getline(in >> std::ws, words);
            TTF_Font*& f = fonts[px];
            if (!f) f = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", px);
            const unsigned long v = std::stoul(c, nullptr, 16);
            SDL_Color col{Uint8((v >> 16) & 255), Uint8((v >> 8) & 255), Uint8(v & 255), 255};
            if (f && !words.empty()) {
                SDL_Surface* t = TTF_RenderUTF8_Blended(f, words.c_str(), col);
                SDL_Rect r{x, y, 0, 0};
                SDL_BlitSurface(t, nullptr, sheet, &r);
                SDL_FreeSurface(t);
            }
        } else if (cmd == "crop" && sheet) {
            SDL_Rect r;
            std::string file;
            in >> r.x >> r.y >> r.w >> r.h >> file;
            SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(sheet, &r, part, nullptr);
            SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_BLEND);
            if (IMG_SavePNG(part, file.c_str()) != 0) ++failures;
            SDL_FreeSurface(part);
        } else if (cmd == "seeas" && sheet) {
            std::string kind;
            SDL_Rect r;
            in >> kind >> r.x >> r.y >> r.w >> r.h;
            if (!SeeAs(sheet, kind, r)) ++failures;
        } else if (cmd == "save" && sheet) {
            std::string file;
            in >> file;
            if (IMG_SavePNG(sheet, file.c_str()) != 0) ++failures;
        }
    }
    (void)font;
    return failures == 0 ? 0 : 2;
}
