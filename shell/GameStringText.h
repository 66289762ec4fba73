#pragma once
// A UI text that shows a game string in the player's language: words on a
// picture (a loading caption, a sign) are the game's own text, translated like
// every other. The text is set each time the object is switched on, so a
// language chosen since the last showing is the one shown.
//
// With a smallest size set, a text that would not fit its rectangle at its own
// size (too many lines, or a word wider than the rectangle) is drawn smaller,
// a step at a time, down to that size: a long translation stays on its sign.
#include <string>

#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class GameStringText : public platform::Component {
public:
    // Set in the scene builder: the game-string key and the text it fills (none: the object's own).
    std::string key;
    platform::Ref<platform::Text> _text;
    // The smallest size a text that does not fit may shrink to; 0 keeps the size as set.
    float minFontSize = 0;

    void OnEnable() override;

private:
    void FitToRectangle(platform::Text& text);
    float fullSize_ = 0;  // the size the text was given, which each showing starts from
};

}  // namespace wbn
