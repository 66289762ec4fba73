/*
 * Passes one layer's sorting, blur, tint and sprite on to the renderer of its own object; without
 * a renderer the calls do nothing.
 */
#include "puzzles/vivire_dirodiz/MirrorSpriteDeformer.h"

namespace wbn {

using namespace platform;

SpriteRenderer* MirrorSpriteDeformer::Renderer() {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<SpriteRenderer>();
    return _spriteRenderer.get();
}

// Changing the two sorting fields moves nothing until this is called.
void MirrorSpriteDeformer::UpdateLayerSorting() {
    if (SpriteRenderer* r = Renderer()) {
        r->sortingLayerName = _sortingLayerName;
        r->sortingOrder = _orderInLayer;
    }
}

void MirrorSpriteDeformer::SetBlur(float amount) {
    if (SpriteRenderer* r = Renderer()) r->material().SetFloat("_Distance", amount);
}

void MirrorSpriteDeformer::UpdateColor(Color color) {
    if (SpriteRenderer* r = Renderer()) r->material().SetColor("_Color", color);
}

void MirrorSpriteDeformer::UpdateTexture(const std::string& sprite) {
    // A cycle step redraws all four attribute layers; this test leaves the unchanged sprites
    // alone.
    if (SpriteRenderer* r = Renderer())
        if (r->spritePath() != sprite) r->SetSprite(sprite);
}

}  // namespace wbn
