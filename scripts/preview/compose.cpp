// Lays SVG pictures out on one PNG the way the game draws them: every picture is rasterised by SDL2_image
// (nanosvg) at the size it is shown, then blended over what is already there.
// Reads a layout from stdin, one command a line:
//   canvas W H RRGGBB          start a new sheet filled with one colour
//   rect X Y W H RRGGBB        a filled box (cell backgrounds, ground lines)
//   pic X Y W H FILE           a picture rasterised at W x H, its top left at (X, Y)
//   text X Y PX RRGGBB WORDS   a label
//   save FILE                  writes the sheet as PNG
//   crop X Y W H FILE          writes one part of the sheet as PNG (to look at a big sheet closely)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace {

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
        } else if (cmd == "save" && sheet) {
            std::string file;
            in >> file;
            if (IMG_SavePNG(sheet, file.c_str()) != 0) ++failures;
        }
    }
    (void)font;
    return failures == 0 ? 0 : 2;
}
