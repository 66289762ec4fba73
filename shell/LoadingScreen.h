#pragma once
// The loading screen: one of three ordinary pictures, or the rare fourth one
// on about one load in a hundred.
#include <vector>

#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class LoadingScreen : public platform::Component {
public:
    // Set in the scene builder: at least four pictures, index 3 the rare one.
    std::vector<platform::Ref<platform::Image>> _images;
    platform::Ref<platform::Text> _loadingText;

    void Start() override { HideAllImages(); }
    void HideAllImages();
    void ShowLoadingImages(bool show);
    // The picture shown now, or -1.
    int ShownImage() const;
};

}  // namespace wbn
