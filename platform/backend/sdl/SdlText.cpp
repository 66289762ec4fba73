/*
 * Lays out and renders UTF-8 text with two fonts, the second filling in for characters the first
 * lacks. Measure and Render both open the faces for a pixel size and call Layout, so a measured
 * text breaks into the same lines as a drawn one. Layout splits at newlines and Wrap at spaces,
 * and Runs cuts each line into stretches of a single font. Render then blends those stretches in
 * white onto one surface.
 */
#include "platform/backend/sdl/SdlText.h"

#include <algorithm>

#include "platform/object/Log.h"

namespace wbn::platform::sdl {

namespace {

// The code point starting at byte i (moved past it); a broken byte counts as itself.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. For C3 A9 one follows: C3 keeps its low five
    // bits, 3, and A9 adds six more, giving 3 * 64 + 41 = 233, the letter é.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    size_t k = 1;
    for (; k <= static_cast<size_t>(extra) && i + k < s.size(); ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        // Stops before a byte that does not continue the character, so the next character is not
        // swallowed. At least one byte is consumed in any case, which lets the callers' loops end.
        if ((c & 0xC0) != 0x80) break;
        cp = (cp << 6) | (c & 0x3F);
    }
    i += k;
    return cp;
}

}  // namespace

TextFaces::TextFaces(std::string primaryFile, std::string fallbackFile)
    : primaryFile_(std::move(primaryFile)), fallbackFile_(std::move(fallbackFile)) {}

// SDL_ttf must still be running when the fonts are closed.
TextFaces::~TextFaces() {
    for (auto& [px, f] : faces_) {
        if (f.fallback && f.fallback != f.primary) TTF_CloseFont(f.fallback);
        if (f.primary) TTF_CloseFont(f.primary);
    }
}

// Faces are kept per pixel size, failures included, so a size that could not be opened is not
// tried again. A non-null result has a usable primary face; its fallback may be null.
TextFaces::Faces* TextFaces::Open(int pixels) {
    if (auto it = faces_.find(pixels); it != faces_.end()) return it->second.primary ? &it->second : nullptr;
    Faces f;
    f.primary = TTF_OpenFont(primaryFile_.c_str(), pixels);
    f.fallback = fallbackFile_ != primaryFile_ ? TTF_OpenFont(fallbackFile_.c_str(), pixels) : nullptr;
    if (!f.primary) {
        if (!primaryMissingReported_)
            Log::Warning("Font " + primaryFile_ + " cannot be opened; text is drawn in " + fallbackFile_);
        primaryMissingReported_ = true;
        // Moved rather than copied, so the font is closed once and Runs has no second face to look
        // in.
        f.primary = f.fallback;
        f.fallback = nullptr;
    }
    if (!f.primary && !noFaceReported_) {
        Log::Warning("Neither " + primaryFile_ + " nor " + fallbackFile_ + " can be opened; text is not drawn");
        noFaceReported_ = true;
    }
    Faces& kept = faces_[pixels] = f;
    return kept.primary ? &kept : nullptr;
}

std::vector<TextFaces::Run> TextFaces::Runs(const Faces& f, const std::string& text) const {
    std::vector<Run> runs;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t cp = NextCodePoint(text, i);
        TTF_Font* font = f.primary;
        // The fallback is taken only when it has the glyph and the primary does not; a character
        // missing from both stays with the primary. Spaces and control characters stay there too,
        // so a space between two fallback words starts a run of its own.
        if (f.fallback && cp > 0x20 && !TTF_GlyphIsProvided32(f.primary, cp) && TTF_GlyphIsProvided32(f.fallback, cp))
            font = f.fallback;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, ""});
        runs.back().text.append(text, start, i - start);
    }
    return runs;
}

int TextFaces::Width(const std::vector<Run>& runs) const {
    int total = 0;
    for (const Run& r : runs) {
        int w = 0;
        // A run that cannot be measured counts as zero wide.
        if (TTF_SizeUTF8(r.font, r.text.c_str(), &w, nullptr) == 0) total += w;
    }
    return total;
}

void TextFaces::Wrap(const Faces& f, const std::string& paragraph, int wrap, std::vector<Line>& out) const {
    // Measures the whole candidate line instead of adding up word widths, because kerning and font
    // changes make the sum differ.
    auto width = [&](const std::string& s) { return Width(Runs(f, s)); };
    std::string line;
    auto finish = [&] {
        out.push_back({Runs(f, line), width(line)});
        line.clear();
    };
    size_t i = 0;
    while (i < paragraph.size()) {
        const size_t wordStart = paragraph.find_first_not_of(' ', i);
        if (wordStart == std::string::npos) break;  // spaces at the end of a line do not show
        const size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        const std::string gap = paragraph.substr(i, wordStart - i), word = paragraph.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        // The gap keeps its spaces inside a line and is dropped where the line breaks. At 10
        // pixels per character and a wrap of 50, "aa bb cc" becomes "aa bb" and "cc".
        if (!line.empty() && width(line + gap + word) <= wrap) {
            line += gap + word;
            continue;
        }
        if (!line.empty()) finish();
        if (width(word) <= wrap) {
            line = word;
            continue;
        }
        // Too wide for a line of its own: broken between its characters.
        for (size_t k = 0; k < word.size();) {
            const size_t from = k;
            NextCodePoint(word, k);
            const std::string ch = word.substr(from, k - from);
            // A character wider than the wrap still goes on an empty line; without the first test
            // a blank line would come before it. The word's tail stays in line, so the next word
            // can join it.
            if (!line.empty() && width(line + ch) > wrap) finish();
            line += ch;
        }
    }
    // Runs even when nothing is left, so an empty paragraph still takes up one line.
    finish();
}

std::vector<TextFaces::Line> TextFaces::Layout(const Faces& f, const std::string& text, int wrap) const {
    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        if (wrap > 0)
            Wrap(f, paragraph, wrap, lines);
        else
            lines.push_back({Runs(f, paragraph), Width(Runs(f, paragraph))});
        // Tested after the line is added: "a\n" gives two lines, the second empty, and empty text
        // gives one.
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

bool TextFaces::Measure(const std::string& text, int pixels, int wrapPixels, int& w, int& h, int& lineCount) {
    const Faces* f = Open(std::max(1, pixels));
    if (!f) return false;
    const auto lines = Layout(*f, text, wrapPixels);
    w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    lineCount = static_cast<int>(lines.size());
    // Line height comes from the primary face alone, even for lines with fallback characters, just
    // as Render spaces them.
    h = lineCount * TTF_FontLineSkip(f->primary);
    return true;
}

// The caller owns the surface and must free it. Null means no face, empty text or a failed
// allocation.
SDL_Surface* TextFaces::Render(const std::string& text, int pixels, int wrapPixels, TextAlign align) {
    const Faces* f = Open(std::max(1, pixels));
    if (!f || text.empty()) return nullptr;
    const auto lines = Layout(*f, text, wrapPixels);
    // Starts at 1 because text made only of newlines has no width, and the surface needs some.
    int width = 1;
    for (const Line& l : lines) width = std::max(width, l.width);
    const int skip = TTF_FontLineSkip(f->primary), ascent = TTF_FontAscent(f->primary);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, skip * static_cast<int>(lines.size())), 32,
                                       SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // White and clear: blending white glyphs onto it keeps their edges white, only less opaque.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (width - line.width) / 2 : width - line.width;
        for (const Run& r : line.runs) {
            int w = 0;
            TTF_SizeUTF8(r.font, r.text.c_str(), &w, nullptr);
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                // Aligns baselines: with a primary ascent of 20 and a fallback ascent of 18, the
                // fallback run starts 2 pixels lower.
                SDL_Rect dst{x, static_cast<int>(n) * skip + ascent - TTF_FontAscent(r.font), s->w, s->h};
                SDL_BlitSurface(s, nullptr, out, &dst);
                SDL_FreeSurface(s);
            }
            // Advances even when a run failed to render, so the runs after it keep their places.
            x += w;
        }
    }
    return out;
}

}  // namespace wbn::platform::sdl
