#pragma once
// What the creature's part symbols mean: the table that turns a symbol name
// such as "wbn_feet_3_nose_2" into the part clip that plays it and the family
// of pictures it shows (see the symbol families in platform/clips/MovieClip.h).
//
// The asset "clips/Wumbelin/Symbols" (made, with the part clips, by
// scripts/make-wumbelin-clips) maps each name to
//   { "clip": "clips/Wumbelin/nose",          the part clip: one frame layout for all
//     "pictures": "art/Wumbelin/nose/2_",      prefix of the pose names the clip uses
//     "lift": 18 }                             how far the feet raise this part, in units
// The part clips name their symbols by pose ("front", "34front_closed",
// "profile_b"), so "front" of this symbol shows art/Wumbelin/nose/2_front. The
// lift comes from the feet a symbol is drawn for: a propeller hovers, a spring
// stands tall, so no picture is drawn per foot trait.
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
        float lift = 0;
    };
    std::map<std::string, Symbol> symbols;

    // The symbol of that name; none when the table lacks it.
    const Symbol* Find(const std::string& name) const;

    // Shows the symbol on the player: its part clip (loaded only when the player shows
    // another clip, so the timeline stays) and its picture family. False, with a warning,
    // when the table or the symbol is missing; the player is then left as it was.
    static bool Apply(platform::ClipPlayer& player, const std::string& symbolName);

    static std::shared_ptr<WumbelinSymbolTable> LoadAsset(const std::string& resourcePath);
};

}  // namespace wbn
