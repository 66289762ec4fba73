#pragma once
// What the creature's part symbols mean: the table that turns a symbol name
// such as "wbn_feet_3_nose_2" into the part clip that plays it and the family
// of pictures it shows (see the symbol families in platform/clips/MovieClip.h).
//
// The asset "clips/Wumbelin/Symbols" (made, with the part clips, by
// scripts/make-wumbelin-clips) maps each name to
//   { "clip": "clips/Wumbelin/feet3/nose",    the part clip of that kind of feet
//     "pictures": "art/Wumbelin/nose/2_" }    prefix of the pose names the clip uses
// Every symbol is drawn for one kind of feet: the clips of a foot trait carry
// its gait and raise the parts above the feet by its lift, and all thirty part
// clips share one frame layout. The clips name their pictures by pose ("front",
// "34front_closed", "profile_b"), so "front" of this symbol shows
// art/Wumbelin/nose/2_front: no picture is drawn per foot trait.
#include <map>
#include <memory>
#include <string>

#include "platform/object/Resources.h"

namespace wbn::platform {
class ClipPlayer;
}

namespace wbn {

class WumbelinSymbolTable : public platform::Asset {
public:
    static constexpr const char* kPath = "clips/Wumbelin/Symbols";

    struct Symbol {
        std::string clip;
        std::string pictures;
    };
    std::map<std::string, Symbol> symbols;

    // The symbol of that name; none when the table lacks it.
    const Symbol* Find(const std::string& name) const;

    // Shows the symbol on the player: its part clip (loaded only when the player shows
    // another, which then takes over the frame and the playing of the one it replaces) and
    // its picture family. False, with a warning, when the table or the symbol is missing; the
    // player is then left as it was.
    static bool Apply(platform::ClipPlayer& player, const std::string& symbolName);
    // The same with the table at `tablePath` (another body kind's symbols, in this format).
    static bool Apply(platform::ClipPlayer& player, const std::string& symbolName, const std::string& tablePath);

    [[nodiscard]] static std::shared_ptr<WumbelinSymbolTable> LoadAsset(const std::string& resourcePath);
};

}  // namespace wbn
