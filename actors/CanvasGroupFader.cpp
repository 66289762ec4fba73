#include "actors/CanvasGroupFader.h"

#include "platform/tweens/Tween.h"
#include "platform/ui/Canvas.h"

namespace wbn {

using namespace platform;

void CanvasGroupFader::Awake() { _cg = GetComponent<CanvasGroup>(); }

void CanvasGroupFader::OnDestroy() { Tween::Stop(gameObject()); }

CanvasGroup* CanvasGroupFader::Group() {
    // A fader asked to act before its object first woke fetches the group then.
    if (!_cg) _cg = GetComponent<CanvasGroup>();
    return _cg.get();
}

void CanvasGroupFader::StartFadeLoop(bool ignoreTimescale) {
    OnFadeUpdate(1);
    Tween::StopByName(gameObject(), GLOW);  // one glow at a time
    TweenOptions o;
    o.name = GLOW;
    o.time = GLOW_TIME;
    o.loop = LoopType::PingPong;
    o.ignoreTimeScale = ignoreTimescale;
    Tween::ValueTo(gameObject(), 1, lowestAlpha, o, [this](float a) { OnFadeUpdate(a); });
}

void CanvasGroupFader::StopFadeLoop() {
    Tween::StopByName(gameObject(), GLOW);
    OnFadeUpdate(1);
}

void CanvasGroupFader::OnFadeUpdate(float a) {
    if (CanvasGroup* cg = Group()) cg->alpha = a;
}

bool CanvasGroupFader::IsFading() const { return Tween::Count(gameObject(), GLOW) > 0; }

}  // namespace wbn
