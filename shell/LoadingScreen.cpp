/*
 * Picks at most one picture for a load and keeps the rest hidden. Each call to show starts by
 * hiding everything, and `picked_` tells the later start step to leave a chosen picture alone.
 */
#include "shell/LoadingScreen.h"

#include <string>

#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

using namespace platform;

void LoadingScreen::Start() {
    if (!picked_) HideAllImages();
}

void LoadingScreen::HideAllImages() {
    picked_ = false;
    for (auto& img : _images)
        if (img) img->gameObject()->SetActive(false);
    if (_loadingText) _loadingText->gameObject()->SetActive(false);
}

void LoadingScreen::ShowLoadingImages(bool show) {
    HideAllImages();
    if (!show) return;
    const int a = Random::Range(0, 3);
    const int b = Random::Range(0, 100);
    // A draw of 0 for `b` overrides `a` and selects index 3.
    const size_t pick = b != 0 ? static_cast<size_t>(a) : 3u;
    // With too few pictures, or an empty slot, nothing is shown and ShownImage gives -1.
    if (pick < _images.size() && _images[pick]) {
        _images[pick]->gameObject()->SetActive(true);
        picked_ = true;
        Log::Info("Loading screen shows picture " + std::to_string(pick));
    }
}

int LoadingScreen::ShownImage() const {
    for (size_t i = 0; i < _images.size(); ++i)
        if (_images[i] && _images[i]->gameObject()->activeSelf()) return static_cast<int>(i);
    return -1;
}

}  // namespace wbn
