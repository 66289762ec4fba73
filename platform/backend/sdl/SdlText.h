#pragma once
// Internal to the SDL backend: the game's text face with a fallback face for
// the characters it lacks, laid out and rendered by SDL_ttf.
//
// Each character is drawn in the first face that has a glyph for it (the game's
// face, then the fallback), so a line may mix both; the fallback's glyphs sit
// on the same baseline. Lines break at "\n" and, given a wrap width, between
// words (a word wider than the width between its characters). Every line is
// one line skip of the game's face high, so a text's height never depends on
// which faces its characters come from.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"

namespace wbn::platform::sdl {

class TextFaces {
public:
    TextFaces(std::string primaryFile, std::string fallbackFile);
    ~TextFaces();
    TextFaces(const TextFaces&) = delete;
    TextFaces& operator=(const TextFaces&) = delete;

    // The size in pixels a text takes, and its lines; false when no face can be opened.
    bool Measure(const std::string& text, int pixels, int wrapPixels, int& w, int& h, int& lines);
    // The text in white on a transparent surface (the caller frees it); none when it shows
    // nothing or no face can be opened.
    SDL_Surface* Render(const std::string& text, int pixels, int wrapPixels, TextAlign align);

private:
    struct Faces {
        TTF_Font* primary = nullptr;
        TTF_Font* fallback = nullptr;
    };
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };

    Faces* Open(int pixels);
    std::vector<Run> Runs(const Faces& f, const std::string& text) const;
    int Width(const std::vector<Run>& runs) const;
    std::vector<Line> Layout(const Faces& f, const std::string& text, int wrap) const;
    void Wrap(const Faces& f, const std::string& paragraph, int wrap, std::vector<Line>& out) const;

    std::string primaryFile_, fallbackFile_;
    std::map<int, Faces> faces_;
    bool primaryMissingReported_ = false, noFaceReported_ = false;
};

}  // namespace wbn::platform::sdl
