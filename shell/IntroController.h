#pragma once
// The intro as a module of its own: the scene's animation ends it; the skip
// control (shown after a first viewing) leaves it early.
#include "shell/ModuleControllerBase.h"

namespace wbn {

class DataManager;

class IntroController : public ModuleControllerBase {
public:
    platform::Ref<platform::GameObject> _videoObject;
    platform::Ref<platform::GameObject> _clickToSkip;

    void Start() override;
    void OnAnimationDone();
    void OnPlayClick();
    void StartVideo() {}

private:
    DataManager* _dm = nullptr;
};

}  // namespace wbn
