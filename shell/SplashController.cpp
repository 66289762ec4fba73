/*
 * Plays the opening scene as one coroutine begun in Start: the first picture is held, faded out,
 * and the main scene loaded after a further pause. With the split-binary flag set, the coroutine
 * polls the data path until it contains ".obb" before loading. The continue handler loads the same
 * scene directly.
 */
#include "shell/SplashController.h"

#include "platform/object/Engine.h"
#include "platform/store/Files.h"
#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Canvas.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

void SplashController::Start() { StartCoroutine(Run()); }

std::string SplashController::ExpansionPath() { return Files::DataPath(); }

Routine SplashController::Run() {
    if (_continueButton) _continueButton->SetActive(false);
    co_await Seconds(SPLASH1_DURATION);
    if (GameObject* first = _splash1.get()) {
        CanvasGroup* group = first->GetComponent<CanvasGroup>();
        if (!group) group = first->AddComponent<CanvasGroup>();
        TweenOptions fade;
        fade.time = FADE_DURATION;
        Ref<CanvasGroup> ref = group;
        // The tween may still be running when the group is destroyed, so its callback checks a
        // weak handle before writing.
        Tween::ValueTo(first, group->alpha, 0.0f, fade, [ref](float a) {
            if (ref) ref->alpha = a;
        });
    }
    // The tween runs beside the coroutine, so this wait has to cover the fade as well: 0.5 + 2.0 =
    // 2.5 seconds.
    co_await Seconds(FADE_DURATION + SPLASH2_DURATION);
    if (_isSplitBinary) {
        bool told = false;
        while (ExpansionPath().find(".obb") == std::string::npos) {
            if (!told) Log::Info("Waiting for the expansion file");
            told = true;
            co_await Seconds(EXPANSION_POLL);
        }
    }
    Log::Info("Splash done");
    SceneManager::LoadScene(MainController::MAIN_SCENE, LoadSceneMode::Single);
}

void SplashController::OnContinueButton() { SceneManager::LoadScene(MainController::MAIN_SCENE, LoadSceneMode::Single); }

}  // namespace wbn
