/*
 * Sets the game string for its key each time it is enabled and, given a minimum size, shrinks the
 * font until the text fits.
 */
#include "shell/GameStringText.h"

#include <algorithm>

#include "shell/DataManager.h"

namespace wbn {

namespace {

// From size 20 with a minimum of 15, 20 and 18 are tested; 16 is then kept untested, as 14 would
// be too small.
constexpr float kShrinkStep = 2;

// Fits: its lines fit the rectangle's height and none of its words is wider than the rectangle.
bool Fits(platform::Text& text, const std::string& words) {
    const platform::Rect box = text.WorldRect();
    // Measured first, while the component still holds the whole text; the loop below replaces it
    // word by word.
    if (text.preferredHeight() > box.height) return false;
    std::size_t from = 0;
    bool fits = true;
    while (fits && from < words.size()) {
        const std::size_t space = std::min(words.find(' ', from), words.size());
        text.text = words.substr(from, space - from);
        fits = text.preferredWidth() <= box.width;
        from = space + 1;
    }
    text.text = words;
    return fits;
}

}  // namespace

void GameStringText::OnEnable() {
    platform::Text* text = _text ? _text.get() : GetComponent<platform::Text>();
    if (!text) return;
    const DataManager* dm = DataManager::Instance();
    text->text = dm ? dm->GetGameString(key) : "";
    if (minFontSize > 0) FitToRectangle(*text);
}

void GameStringText::FitToRectangle(platform::Text& text) {
    // Remembered once, so a later, shorter string starts from full size again.
    if (fullSize_ <= 0) fullSize_ = text.fontSize;
    text.fontSize = fullSize_;
    const std::string words = text.text;
    while (text.fontSize - kShrinkStep >= minFontSize && !Fits(text, words)) text.fontSize -= kShrinkStep;
}

}  // namespace wbn
