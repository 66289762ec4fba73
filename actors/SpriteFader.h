#pragma once
// Makes the sprite on its own object glow (a looping fade in and out) or blink
// once. Stopping the glow hides the sprite. The glow is the tween named "glow"
// and the blink the tween named "fade", both on the fader's own object:
// stopping the glow leaves a blink running, and the blink never shows a hidden sprite.
#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn::platform {
class SpriteRenderer;
}

namespace wbn {

class SpriteFader : public platform::Component {
public:
    static constexpr const char* GLOW = "glow";
    static constexpr const char* FADE = "fade";
    static constexpr float GLOW_TIME = 0.5f;
    static constexpr float BLINK_FADE_TIME = 0.25f;
    static constexpr float BLINK_GAP = 0.1f;
    static constexpr float BLINK_PAUSE = 0.5f;

    // The sprite on the fader's own object, fetched at wake-up.
    platform::Ref<platform::SpriteRenderer> _theSprite;

    void Awake() override;
    void OnDestroy() override;

    // Shows the sprite at alpha 0 and fades it up and down without end.
    void StartFadeLoop(bool ignoreTimescale);
    // Stops the glow and hides the sprite.
    void StopFadeLoop();
    // One blink: out, a short gap, back in, then a pause. Run by the caller as its routine.
    platform::Routine DoSingleBlink();
    // The sprite's alpha, its colour kept.
    void OnFadeUpdate(float a);

private:
    platform::SpriteRenderer* Sprite();
    void StartFade(const char* name, float from, float to, float time, bool loop, bool ignoreTimescale);
};

}  // namespace wbn
