#pragma once
// The intro as a module of its own: the scene's animation ends it; the skip
// control (shown after a first viewing) leaves it early.
//
// There is no video decoder, so the scene plays the intro as the movie's card:
// `IntroAnimation` shows the picture and title the movie table gives for the
// intro file the player's captions and language choose, and calls
// OnAnimationDone once the movie's length of game time has passed.
#include <functional>
#include <string>

#include "platform/object/Routine.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

namespace platform {
class Image;
class Text;
}  // namespace platform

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

// The intro's own animation in its scene: the card for the movie's length, then `onDone`.
class IntroAnimation : public platform::Component {
public:
    platform::Ref<platform::Image> picture;
    platform::Ref<platform::Text> title;
    std::function<void()> onDone;
    // The card's length, from the movie table when it is shown (game seconds).
    double length = 0;

    void Start() override;

private:
    platform::Routine Play();
};

}  // namespace wbn
