#pragma once
// Text layout for UI texts: rich-text tags read into styled runs, runs broken
// into lines at the box width, lines placed by the text's alignment.
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/object/Math.h"

namespace wbn::platform {

struct TextRun {
    std::string text;
    Color color;
    float size = 28;
};

// Reads the tags of `text` into runs (the tags Text documents); without `rich`, one run.
std::vector<TextRun> ParseRichText(const std::string& text, Color color, float size, bool rich);

struct TextLayout {
    struct Piece {
        std::string text;
        Color color;
        float size = 28;
        float x = 0;  // from the line's left edge
        float width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;  // the tallest piece's line height, times the line spacing
    };
    std::vector<Line> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
};

// Breaks runs into lines no wider than wrapWidth (<= 0: only at line breaks). A word wider
// than the width is broken between its characters.
TextLayout LayoutText(const std::vector<TextRun>& runs, float wrapWidth, float lineSpacing = 1);

// The height of one line of text at a size, as the text measure gives it.
float LineHeight(float size);

// UTF-8 helpers shared by the text widgets.
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);

}  // namespace wbn::platform
