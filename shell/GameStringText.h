#pragma once
// A UI text that shows a game string in the player's language: words on a
// picture (a loading caption, a sign) are the game's own text, translated like
// every other. The text is set each time the object is switched on, so a
// language chosen since the last showing is the one shown.
#include <string>

#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class GameStringText : public platform::Component {
public:
    // Set in the scene builder: the game-string key and the text it fills (none: the object's own).
    std::string key;
    platform::Ref<platform::Text> _text;

    void OnEnable() override;
};

}  // namespace wbn
