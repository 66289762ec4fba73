#pragma once
// The loading screen: one of three ordinary pictures, or the rare fourth one
// on about one load in a hundred. Each picture carries its caption as a game
// text (GameStringText), so the words are the player's language.
#include <vector>

#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class LoadingScreen : public platform::Component {
public:
    // Set in the scene builder: at least four pictures, index 3 the rare one.
    std::vector<platform::Ref<platform::Image>> _images;
    platform::Ref<platform::Text> _loadingText;

    // Hides everything, unless a picture is already up: the shell switches the screen on and
    // picks a picture in one step, before this start step of the screen's first showing runs.
    void Start() override;
    void HideAllImages();
    void ShowLoadingImages(bool show);
    // The picture shown now, or -1.
    int ShownImage() const;

private:
    bool picked_ = false;
};

}  // namespace wbn
