/*
 * Fades one sprite by named tweens on its own object, each step passing through OnFadeUpdate,
 * which does nothing without a sprite.
 */
#include "actors/SpriteFader.h"

#include "platform/draw/SpriteRenderer.h"
#include "platform/tweens/Tween.h"

namespace wbn {

using namespace platform;

void SpriteFader::Awake() { _theSprite = GetComponent<SpriteRenderer>(); }

// The tween callbacks hold a bare this, so they must not outlive the fader.
void SpriteFader::OnDestroy() { Tween::Stop(gameObject()); }

SpriteRenderer* SpriteFader::Sprite() {
    if (!_theSprite) _theSprite = GetComponent<SpriteRenderer>();
    return _theSprite.get();
}

// Stopping the tween of that name first keeps a restarted fade from competing with the old one
// over alpha.
void SpriteFader::StartFade(const char* name, float from, float to, float time, bool loop, bool ignoreTimescale) {
    Tween::StopByName(gameObject(), name);
    TweenOptions o;
    o.name = name;
    o.time = time;
    o.loop = loop ? LoopType::PingPong : LoopType::None;
    o.ignoreTimeScale = ignoreTimescale;
    Tween::ValueTo(gameObject(), from, to, o, [this](float a) { OnFadeUpdate(a); });
}

void SpriteFader::StartFadeLoop(bool ignoreTimescale) {
    gameObject()->SetActive(true);
    OnFadeUpdate(0);
    StartFade(GLOW, 0, 1, GLOW_TIME, true, ignoreTimescale);
}

void SpriteFader::StopFadeLoop() {
    Tween::StopByName(gameObject(), GLOW);
    gameObject()->SetActive(false);
}

Routine SpriteFader::DoSingleBlink() {
    // The tween runs beside the routine, which waits out its length: 0.25 + 0.1 + 0.25 + 0.5 = 1.1
    // seconds, then a frame.
    StartFade(FADE, 1, 0, BLINK_FADE_TIME, false, false);
    co_await Seconds(BLINK_FADE_TIME);
    co_await Seconds(BLINK_GAP);
    StartFade(FADE, 0, 1, BLINK_FADE_TIME, false, false);
    co_await Seconds(BLINK_FADE_TIME);
    co_await Seconds(BLINK_PAUSE);
    co_await NextFrame();
}

void SpriteFader::OnFadeUpdate(float a) {
    if (SpriteRenderer* s = Sprite()) s->color.a = a;
}

}  // namespace wbn
