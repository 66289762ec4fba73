/*
 * Gives each sound of the machine its own call, so that callers need neither clip names nor paths.
 * Every such call goes through PlaySound, which adds the folder and picks the player. All members
 * are static, so there is no instance to create and no state kept between sounds.
 */
#pragma once
// The mirror machine's sound effects, played as one-shots under
// "audio/VivireDirodiz/" through the puzzle's controller (or the shell's
// one-shot player directly when no puzzle runs), each with an optional callback
// at its end.
#include <functional>
#include <string>

namespace wbn {

class MirrorSoundController {
public:
    // Must keep its closing slash, because BuildAudioPath joins folder and clip name with nothing
    // between them.
    static constexpr const char* kBaseAudioPath = "audio/VivireDirodiz/";
    static constexpr const char* kLevelStart = "SMOmainJewel";
    static constexpr const char* kPickupShard = "SMOboardGlow";
    static constexpr const char* kLeverPush = "SMOlever1";
    static constexpr const char* kLeverPull = "SMOlever2";
    static constexpr const char* kLeverGlow = "SMOleverGlow";
    static constexpr const char* kActivate = "SMOPull1";
    static constexpr const char* kPlatformRotate = "SMOPull2";
    static constexpr const char* kSuccess = "SMOsuccess1a";
    static constexpr const char* kFail = "SMOunsuccess1a";
    static constexpr const char* kCartsLeave = "SMOcartLeave";
    static constexpr const char* kRadiation = "SMOradiation";

    // For "SMOlever1" this gives "audio/VivireDirodiz/SMOlever1".
    static std::string BuildAudioPath(const std::string& clipName) { return kBaseAudioPath + clipName; }
    static void PlaySound(const std::string& clipName, std::function<void()> callback = nullptr);

    // The one named sound that takes a callback, for a caller that must wait for its end; the
    // others pass none.
    static void PlayIntro(std::function<void()> callback) { PlaySound(kLevelStart, std::move(callback)); }
    static void PlayPickup() { PlaySound(kPickupShard); }
    static void PlayLeverPush() { PlaySound(kLeverPush); }
    static void PlayLeverPull() { PlaySound(kLeverPull); }
    static void PlayLeverGlow() { PlaySound(kLeverGlow); }
    static void PlayActivate() { PlaySound(kActivate); }
    static void PlayPlatformRotate() { PlaySound(kPlatformRotate); }
    static void PlaySuccess() { PlaySound(kSuccess); }
    static void PlayFail() { PlaySound(kFail); }
    static void PlayCartsLeave() { PlaySound(kCartsLeave); }
    static void PlayRadiation() { PlaySound(kRadiation); }
};

}  // namespace wbn
