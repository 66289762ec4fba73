#pragma once
// One layer of a mirror picture (body, eyes, feet, nose or hair): a sprite on
// its own object, drawn with the engine's blur-and-tint material (the float
// "_Distance" and the colour "_Color"). Its sorting layer and order are set by
// the scene and applied at the start step; the picture it shows is swapped by
// the picture's trait. "Shown" is its object being active.
#include <string>

#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Object.h"

namespace wbn {

class MirrorSpriteDeformer : public platform::Component {
public:
    std::string _sortingLayerName = "Midground";
    int _orderInLayer = 0;

    void Start() override { UpdateLayerSorting(); }
    void UpdateLayerSorting();
    void SetBlur(float amount);
    void UpdateColor(platform::Color color);
    // The picture at a resource path.
    void UpdateTexture(const std::string& sprite);
    bool Shown() const { return gameObject()->activeSelf(); }
    void Show(bool shown) { gameObject()->SetActive(shown); }
    // The layer's renderer, fetched on first use and kept; none without one.
    platform::SpriteRenderer* Renderer();

private:
    platform::Ref<platform::SpriteRenderer> _spriteRenderer;
};

}  // namespace wbn
