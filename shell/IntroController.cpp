/*
 * Ends the intro by one of two routes that meet in DataManager::IntroDone: the animation waits out
 * the movie's length and calls `onDone`, or the player presses the skip control. Only the first
 * route marks the intro as played, which is what lets Start show the skip control on a later
 * viewing.
 */
#include "shell/IntroController.h"

#include "platform/draw/Movie.h"
#include "platform/object/Log.h"
#include "platform/ui/Graphic.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

void IntroController::Start() {
    if (!CheckForMainScene()) return;
    _dm = DataManager::Instance();
    if (_clickToSkip) _clickToSkip->SetActive(false);
    if (_clickToSkip && _dm && _dm->HavePlayedIntro()) _clickToSkip->SetActive(true);
}

void IntroController::OnAnimationDone() {
    if (!_dm) return;
    _dm->SetIntroAsPlayed();
    _dm->IntroDone();
}

void IntroController::OnPlayClick() {
    if (_dm) _dm->IntroDone();
}

void IntroAnimation::Start() {
    const std::string file = MainController::IntroMovieFile();
    MovieInfo info;
    if (!Movie::Find(file, info)) {
        // Nothing to show: the intro ends at once rather than leaving the child on an empty screen.
        Log::Warning("The intro's movie \"" + file + "\" is not in the movie table; the intro ends at once");
    } else {
        length = info.length;
        if (picture && !info.pictureResource.empty()) picture->SetSprite(info.pictureResource);
        if (title) title->text = info.title;
        Log::Info("Intro module: the card of \"" + file + "\" stands in for the movie");
    }
    // Runs in both cases: with no movie found `length` is left untouched, and at its default of 0
    // the wait ends at once.
    StartCoroutine(Play());
}

Routine IntroAnimation::Play() {
    co_await Seconds(static_cast<float>(length));
    if (onDone) onDone();
}

}  // namespace wbn
