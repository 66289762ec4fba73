#pragma once
// A looping glow for a panel's UI group: the group's alpha fades from 1 to 0
// (or to lowestAlpha) and back without end. The HUD blinks its leave arrow and its map button
// with it. Stopping leaves the panel fully visible. Only the tween named
// "glow" on the fader's own object is its own; other tweens there are not touched.
#include "platform/object/Object.h"

namespace wbn::platform {
class CanvasGroup;
}

namespace wbn {

class CanvasGroupFader : public platform::Component {
public:
    static constexpr const char* GLOW = "glow";
    static constexpr float GLOW_TIME = 1.0f;

    // How far the glow fades: to this alpha and back (0, fully out, unless a user wants it seen throughout).
    float lowestAlpha = 0;

    // The group on the fader's own object, fetched at wake-up.
    platform::Ref<platform::CanvasGroup> _cg;

    void Awake() override;
    void OnDestroy() override;

    // Alpha 1, then the glow; with ignoreTimescale it runs on real time.
    void StartFadeLoop(bool ignoreTimescale);
    void StopFadeLoop();
    void OnFadeUpdate(float a);

    bool IsFading() const;

private:
    platform::CanvasGroup* Group();
};

}  // namespace wbn
