#pragma once
// The creature's voice: a mood, the hair and the nose make the name of a sound
// resource, played as a one-shot (at volume 0 when sound effects are off; a
// missing recording only logs the one-shot player's warning). Eyes and feet do
// not change the voice, so there are 25 voices per mood.
#include <array>
#include <string>

#include "actors/WumbelinSound.h"
#include "platform/object/Object.h"

namespace wbn {

class Wumbelin;
class WumbelinController;

class WumbelinSoundController : public platform::Component {
public:
    // Voice letter by hair trait 0 to 4, voice digit by nose trait 0 to 4.
    static constexpr std::array<const char*, 5> HAIR_IDS = {"H", "J", "N", "T", "M"};
    static constexpr std::array<const char*, 5> NOSE_IDS = {"2", "4", "3", "1", "5"};
    // {0} the mood's name, {1} the hair letter, {2} the nose digit.
    static constexpr const char* FILENAME_FORMAT = "audio/wbn/{0}{1}-Utter{2}-";

    static void PlaySound(WumbelinController* wc, WumbelinSound s);
    // The voice's resource name; "" (with a warning) for a record whose hair or nose is unset.
    static std::string ResourceName(const Wumbelin& w, WumbelinSound s);
};

}  // namespace wbn
