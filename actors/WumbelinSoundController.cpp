/*
 * Builds the name of a voice recording from a mood and two traits of a creature's record and
 * passes it on to be played; a missing record or a trait out of range ends in a logged warning and
 * no sound.
 */
#include "actors/WumbelinSoundController.h"

#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Log.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {
void Fill(std::string& format, const char* placeholder, const std::string& value) {
    const std::string p(placeholder);
    if (auto at = format.find(p); at != std::string::npos) format.replace(at, p.size(), value);
}
}  // namespace

std::string WumbelinSoundController::ResourceName(const Wumbelin& w, WumbelinSound s) {
    const int mood = static_cast<int>(s);
    // Guards the three array lookups below, which do no bounds check of their own.
    if (w.hair() < 0 || w.hair() > 4 || w.nose() < 0 || w.nose() > 4 || mood < 0 ||
        mood >= static_cast<int>(kWumbelinSoundNames.size())) {
        Log::Warning("No voice for " + w.ToString() + " in mood " + std::to_string(mood));
        return "";
    }
    // For mood Happy, hair 2 and nose 0 the three steps give "audio/wbn/HappyN-Utter2-".
    std::string name = FILENAME_FORMAT;
    Fill(name, "{0}", kWumbelinSoundNames[static_cast<size_t>(mood)]);
    Fill(name, "{1}", HAIR_IDS[static_cast<size_t>(w.hair())]);
    Fill(name, "{2}", NOSE_IDS[static_cast<size_t>(w.nose())]);
    return name;
}

void WumbelinSoundController::PlaySound(WumbelinController* wc, WumbelinSound s) {
    const Wumbelin* w = wc ? wc->Data().get() : nullptr;
    if (!w) {
        Log::Warning("A creature without a record has no voice");
        return;
    }
    const std::string name = ResourceName(*w, s);
    // An empty name means ResourceName has already logged the reason.
    if (!name.empty()) SecondaryAudioController::PlayResource(name, nullptr);
}

}  // namespace wbn
