/*
 * Turns marked-up UI text into positioned pieces in two steps: ParseRichText splits a string into
 * runs of one colour and size, then LayoutText cuts the runs into word, space and break tokens,
 * measures them and fills lines. Widths and line heights come from Drawing's text measure and are
 * kept in static maps, each of which empties itself on its next use after the measure's stamp
 * changes. The UTF-8 helpers at the end let the layout split an overlong word between code points
 * instead of bytes.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

namespace wbn::platform {

namespace {

// Empties a store of measures when the text measure has changed since it was filled (the window
// installs the real font's measure, and takes it away again when it closes).
template <typename Store>
Store& Current(Store& store, unsigned long long& stamp) {
    // The stamp belongs to the caller's store, so each store notices a change by itself, whichever
    // is used first.
    if (stamp != Drawing::TextMeasureStamp()) {
        store.clear();
        stamp = Drawing::TextMeasureStamp();
    }
    return store;
}

// Word widths are asked for every text on every frame; the real font's measure renders, so
// they are kept (the store is emptied when it grows large).
std::map<std::pair<std::string, float>, float>& WidthCache() {
    static std::map<std::pair<std::string, float>, float> cache;
    static unsigned long long stamp = 0;
    return Current(cache, stamp);
}

float WordWidth(const std::string& word, float size) {
    if (word.empty()) return 0;
    // Fetched anew on each call, because this is the step that drops widths measured with an
    // earlier font.
    auto& cache = WidthCache();
    auto key = std::make_pair(word, size);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Emptied before the insert, so the map holds at most 20001 entries. Widths are returned by
    // value, so no caller is left with a reference into it.
    if (cache.size() > 20000) cache.clear();
    const float w = Drawing::MeasureText(word, size, 0).size.x;
    cache[key] = w;
    return w;
}

// A space's advance: measures leave out spaces at the ends of a text, so it is the
// difference a space makes between two letters.
float SpaceWidth(float size) {
    // If "x x" measures 30 and "xx" measures 24, a space is 6 wide.
    const float w = WordWidth("x x", size) - WordWidth("xx", size);
    // A measure that gives no difference falls back to a quarter of the size: 7 at size 28.
    return w > 0 ? w : size * 0.25f;
}

// Gives -1 for anything but a hex digit, which ParseColor takes as a malformed colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts #RRGGBB, #RRGGBBAA or a name from the table, with or without matching quotes. `out` is
// written only on success.
bool ParseColor(std::string v, Color& out) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        // Alpha starts at 1 and keeps that value when only six digits are given.
        float ch[4] = {1, 1, 1, 1};
        // Each step reads the two digits after position i into channel i / 2. For #FF8000, i = 0,
        // 2, 4 gives 1, 128/255 (about 0.5) and 0.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            const int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    std::string lower;
    // The cast matters: tolower is undefined for negative values, which bytes above 0x7F have
    // where char is signed.
    for (char c : v) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [name, c] : kNames)
        if (lower == name) {
            out = c;
            return true;
        }
    return false;
}

bool ParseSize(std::string v, float& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.empty()) return false;
    char* end = nullptr;
    const float f = std::strtof(v.c_str(), &end);
    // The whole value must be a number: "32" passes, "32px" does not. Writing the test as !(f > 0)
    // also turns away NaN, and the upper bound turns away infinity.
    if (!end || *end != '\0' || !(f > 0) || f > 10000) return false;
    out = f;
    return true;
}

// Searching backwards from position 0 can only match at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// Walks the text once, collecting plain characters in `pending` and cutting a run whenever a
// colour or size tag changes the style. The result holds at least one run, even for an empty text.
std::vector<TextRun> ParseRichText(const std::string& text, Color color, float size, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        runs.push_back({text, color, size});
        return runs;
    }
    // The top of each stack is the style in force and the bottom is the caller's. Colour and size
    // are stacked apart, so their tags may overlap without nesting properly.
    std::vector<Color> colors{color};
    std::vector<float> sizes{size};
    std::string pending;
    // Must run before a stack changes, because the waiting characters belong to the style that was
    // in force when they were read.
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({pending, colors.back(), sizes.back()});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            // A '<' with no '>' after it is ordinary text.
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                Color c;
                float sz = 0;
                if (StartsWith(tag, "color=") && ParseColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    // The caller's colour is never popped, so a surplus closing tag does nothing
                    // and back() stays valid.
                    if (colors.size() > 1) colors.pop_back();
                } else if (StartsWith(tag, "size=") && ParseSize(tag.substr(5), sz)) {
                    flush();
                    sizes.push_back(sz);
                } else if (tag == "/size") {
                    flush();
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    // Bold and italic draw plain.
                } else {
                    // Unknown tags and tags with a bad value stay visible. Only the '<' is
                    // consumed as text, so a real tag that starts before the same '>' is still
                    // found.
                    known = false;
                }
                // Bold and italic tags are skipped without a flush, so the text on both sides of
                // them stays in one run.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += text[i];
        ++i;
    }
    flush();
    // A text that is empty or holds nothing but tags still yields its base colour and size.
    if (runs.empty()) runs.push_back({"", colors.front(), sizes.front()});
    return runs;
}

float LineHeight(float size) {
    static std::map<float, float> store;
    static unsigned long long stamp = 0;
    auto& cache = Current(store, stamp);
    if (auto it = cache.find(size); it != cache.end()) return it->second;
    if (cache.size() > 1000) cache.clear();
    // An empty text is measured because only the height is wanted here.
    float h = Drawing::MeasureText("", size, 0).size.y;
    // Without a usable height, zero or NaN, the font size stands in, so lines do not collapse onto
    // each other.
    if (!(h > 0)) h = size;
    cache[size] = h;
    return h;
}

// Tokenises all runs first, because a word may span several, then fills lines greedily. With
// wrapWidth 100, two words of 60 and a space of 10 need 130, so the second word starts a new line
// and the space is dropped: two lines, each 60 wide.
TextLayout LayoutText(const std::vector<TextRun>& runs, float wrapWidth, float lineSpacing) {
    struct Token {
        enum Kind { Word, Space, Break } kind;
        std::string text;
        size_t run;
        bool glued;  // a word that continues the word before it (a style change inside a word)
    };
    std::vector<Token> tokens;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({Token::Break, "", r, false});
                ++i;
            } else if (s[i] == ' ') {
                size_t j = i;
                while (j < s.size() && s[j] == ' ') ++j;
                tokens.push_back({Token::Space, s.substr(i, j - i), r, false});
                i = j;
            } else {
                // Only a space or a line break ends a word; a tab, for example, is part of it.
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
                // True when a word opens its run and the token before it is also a word, so no
                // space or break lies between them: "re" in red followed by "ady" in white is one
                // word to the wrapping.
                const bool glued = !tokens.empty() && tokens.back().kind == Token::Word && i == 0;
                tokens.push_back({Token::Word, s.substr(i, j - i), r, glued});
                i = j;
            }
        }
    }

    TextLayout out;
    TextLayout::Line line;
    // Size of the latest token, which gives a line without pieces its height.
    float lineSize = runs.empty() ? 0 : runs.front().size;
    auto finishLine = [&] {
        float tallest = 0;
        for (auto& p : line.pieces) tallest = std::max(tallest, LineHeight(p.size));
        // A blank line between two breaks still takes up room.
        if (line.pieces.empty()) tallest = LineHeight(lineSize);
        line.height = tallest * lineSpacing;
        out.width = std::max(out.width, line.width);
        out.height += line.height;
        out.lines.push_back(std::move(line));
        // The moved-from line is replaced, so the next one starts with no pieces and zero width.
        line = TextLayout::Line{};
    };
    auto place = [&](const std::string& text, size_t run, float width) {
        const TextRun& r = runs[run];
        if (!line.pieces.empty()) {
            auto& last = line.pieces.back();
            // Text of the same style that continues exactly where the last piece ends is joined to
            // it. If rounding makes the sums differ, a new piece simply starts at the same spot.
            if (last.color == r.color && last.size == r.size && last.x + last.width == line.width) {
                last.text += text;
                last.width += width;
                line.width += width;
                return;
            }
        }
        line.pieces.push_back({text, r.color, r.size, line.width, width});
        line.width += width;
    };
    const bool wraps = wrapWidth > 0;
    std::vector<size_t> pendingSpaces;  // spaces waiting for the next word on this line
    size_t t = 0;
    while (t < tokens.size()) {
        const Token& tok = tokens[t];
        lineSize = runs[tok.run].size;
        if (tok.kind == Token::Break) {
            // When wrapping, spaces before a break are dropped and do not widen the line. Without
            // wrapping they were already placed.
            pendingSpaces.clear();
            finishLine();
            ++t;
            continue;
        }
        if (tok.kind == Token::Space) {
            if (!wraps) {
                place(tok.text, tok.run, SpaceWidth(runs[tok.run].size) * static_cast<float>(tok.text.size()));
            } else {
                pendingSpaces.push_back(t);
            }
            ++t;
            continue;
        }
        // A word, with the pieces glued to it.
        size_t end = t + 1;
        while (end < tokens.size() && tokens[end].kind == Token::Word && tokens[end].glued) ++end;
        // Glued pieces are measured together, each at its own size, so a style change is no place
        // to wrap.
        float wordWidth = 0;
        for (size_t k = t; k < end; ++k) wordWidth += WordWidth(tokens[k].text, runs[tokens[k].run].size);
        float spaceWidth = 0;
        for (size_t k : pendingSpaces)
            spaceWidth += SpaceWidth(runs[tokens[k].run].size) * static_cast<float>(tokens[k].text.size());
        // An empty line is never finished here, since that would only leave a blank line above the
        // word.
        if (wraps && !line.pieces.empty() && line.width + spaceWidth + wordWidth > wrapWidth) {
            pendingSpaces.clear();
            finishLine();
            spaceWidth = 0;
        }
        // After a wrap nothing is waiting, so this places spaces between words and the indentation
        // at the start of a text or after a break.
        for (size_t k : pendingSpaces)
            place(tokens[k].text, tokens[k].run,
                  SpaceWidth(runs[tokens[k].run].size) * static_cast<float>(tokens[k].text.size()));
        pendingSpaces.clear();
        // Compared with the room left after any indentation: 100 wide with 20 of spaces leaves 80.
        if (wraps && wordWidth > wrapWidth - line.width) {
            // Too wide for a line of its own: break it between characters.
            for (size_t k = t; k < end; ++k) {
                const std::u32string chars = DecodeUtf8(tokens[k].text);
                for (char32_t ch : chars) {
                    const std::string one = EncodeUtf8(std::u32string(1, ch));
                    const float w = WordWidth(one, runs[tokens[k].run].size);
                    // The first character goes on a line even if it is wider than the box, so
                    // every line makes progress. Characters 10 wide in a box of 35 go three to a
                    // line.
                    if (!line.pieces.empty() && line.width + w > wrapWidth) finishLine();
                    place(one, tokens[k].run, w);
                }
            }
        } else {
            for (size_t k = t; k < end; ++k)
                place(tokens[k].text, tokens[k].run, WordWidth(tokens[k].text, runs[tokens[k].run].size));
        }
        t = end;
    }
    // Closes the last line; a text that ends in a line break therefore gets one more, empty line.
    if (!tokens.empty()) finishLine();  // an empty text has no line at all
    return out;
}

// Malformed input never fails the call; the bytes that cannot be decoded are left out of the
// result.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        // The lead byte's high bits tell how many bytes follow, and its low bits start the value.
        // C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            ++i;  // a stray continuation byte or an invalid lead byte: skipped
            continue;
        }
        if (i + static_cast<size_t>(extra) >= s.size()) break;  // cut short at the end
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh
            // and a letter there survives.
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The reverse of DecodeUtf8: 0x20AC becomes E2 82 AC. Values of 0x110000 and above write nothing.
std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x110000) {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace wbn::platform
