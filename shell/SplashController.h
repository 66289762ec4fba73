#pragma once
// The first scene: the makers' pictures for a few seconds, then the main
// scene. A two-part install first waits for its expansion file.
#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn {

class SplashController : public platform::Component {
public:
    static constexpr float SPLASH1_DURATION = 0.5f;
    static constexpr float SPLASH2_DURATION = 2.0f;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float EXPANSION_POLL = 0.5f;

    bool _isSplitBinary = false;
    platform::Ref<platform::GameObject> _splash1;  // fades out, with everything on it
    platform::Ref<platform::GameObject> _continueButton;

    void Start() override;
    void OnContinueButton();

    // Where a two-part install finds its expansion file; the data folder unless set.
    static std::string ExpansionPath();

private:
    platform::Routine Run();
};

}  // namespace wbn
