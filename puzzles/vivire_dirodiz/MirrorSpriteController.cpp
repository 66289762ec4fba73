/*
 * Draws a picture record onto the five layers and moves its cycling attribute on over time.
 * Redraws go through UpdateDeformers, where UpdateTexture turns each attribute's trait into a
 * sprite or hides the layer. Cycling writes the next trait into the same record and redraws from
 * it, so the traits live in the record, not in the layers. Update drives both stepping and
 * flashing from one due time, _nextCycleUpdate.
 */
#include "puzzles/vivire_dirodiz/MirrorSpriteController.h"

#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "puzzles/vivire_dirodiz/MirrorSpriteDeformer.h"

namespace wbn {

using namespace platform;

void MirrorSpriteController::ScheduleNextStep() {
    // A short random lead, so that the shards of a wall do not all step at once.
    _nextCycleUpdate = Time::time + Random::Range(0.0f, 0.3f);
}

void MirrorSpriteController::InitWithData(std::shared_ptr<Wumbelin> picture, bool isAvailable) {
    // A null picture keeps the record already held, and the layers are drawn again from that.
    if (picture) wbnData = std::move(picture);
    UpdateDeformers(isAvailable);
    ScheduleNextStep();
}

void MirrorSpriteController::UpdateDeformers(bool isAvailable) {
    for (MirrorSpriteDeformer* layer : {body.get(), eyes.get(), feet.get(), nose.get(), hair.get()})
        if (layer) {
            layer->SetBlur(blurAmount);
            layer->UpdateColor(multiplyColor);
        }
    UpdateTexture(eyes.get(), WumbelinAttributes::EYES);
    UpdateTexture(feet.get(), WumbelinAttributes::FEET);
    UpdateTexture(nose.get(), WumbelinAttributes::NOSE);
    UpdateTexture(hair.get(), WumbelinAttributes::HAIR);
    // This has to follow the UpdateTexture calls, which show a layer whenever its trait has a
    // sprite; run earlier, it would let an unavailable picture reappear.
    for (MirrorSpriteDeformer* layer : {body.get(), eyes.get(), feet.get(), nose.get(), hair.get()})
        if (layer) layer->Show(layer->Shown() && isAvailable);
}

const std::vector<std::string>& MirrorSpriteController::SpritesOf(WumbelinAttributes attribute) const {
    switch (attribute) {
        case WumbelinAttributes::EYES: return _eyeSprites;
        case WumbelinAttributes::NOSE: return _noseSprites;
        case WumbelinAttributes::FEET: return _feetSprites;
        default: return _hairSprites;
    }
}

MirrorSpriteDeformer* MirrorSpriteController::LayerOf(WumbelinAttributes attribute) const {
    switch (attribute) {
        case WumbelinAttributes::EYES: return eyes.get();
        case WumbelinAttributes::NOSE: return nose.get();
        case WumbelinAttributes::FEET: return feet.get();
        default: return hair.get();
    }
}

void MirrorSpriteController::UpdateTexture(MirrorSpriteDeformer* layer, WumbelinAttributes attribute) {
    if (!layer) return;
    // A missing record counts as -1, an open trait. With five sprites, trait 4 picks sprites[4],
    // while -1 and 5 both hide the layer.
    const int trait = wbnData ? wbnData->GetTraitValue(attribute) : -1;
    const auto& sprites = SpritesOf(attribute);
    if (trait < 0 || trait >= static_cast<int>(sprites.size())) {
        layer->Show(false);
        return;
    }
    layer->Show(true);
    layer->UpdateTexture(sprites[static_cast<std::size_t>(trait)]);
}

void MirrorSpriteController::UpdateLayerName(const std::string& layerName) {
    for (MirrorSpriteDeformer* layer : {body.get(), eyes.get(), feet.get(), nose.get(), hair.get()})
        if (layer) {
            layer->_sortingLayerName = layerName;
            layer->UpdateLayerSorting();
        }
}

// Writes the trait without redrawing or moving the due time: given 2, the next step in Update
// reads 2 back and draws the trait that follows it.
void MirrorSpriteController::StartCyclingAttribute(WumbelinAttributes attribute, int trait) {
    _cyclingAttribute = attribute;
    if (wbnData) wbnData->SetAttributeValue(attribute, trait);
    _isCyclingAttributeLocked = false;
}

// The picture settles on the trait that follows inheritedTrait, because IncrementAttribute moves
// it on once.
void MirrorSpriteController::StopCyclingAttribute(int inheritedTrait) {
    IncrementAttribute(_cyclingAttribute, inheritedTrait);
    _isCyclingAttributeLocked = true;
}

void MirrorSpriteController::IncrementAttribute(WumbelinAttributes attribute, int trait) {
    if (wbnData) wbnData->SetAttributeValue(attribute, Wumbelin::GetIncrementedTraitValue(trait));
    UpdateDeformers(true);
    ScheduleNextStep();
}

void MirrorSpriteController::ToggleCyclingAttributeVisible() {
    // LayerOf answers hair for NONE, so without this test a direct call would flip the hair.
    if (_cyclingAttribute == WumbelinAttributes::NONE) return;
    if (MirrorSpriteDeformer* layer = LayerOf(_cyclingAttribute)) layer->Show(!layer->gameObject()->activeInHierarchy());
}

void MirrorSpriteController::Update() {
    if (_cyclingAttribute == WumbelinAttributes::NONE || Time::time < _nextCycleUpdate) return;
    if (_isCyclingAttributeLocked) {
        ToggleCyclingAttributeVisible();
        _nextCycleUpdate = Time::time + _flashingInterval;
        return;
    }
    IncrementAttribute(_cyclingAttribute, wbnData ? wbnData->GetTraitValue(_cyclingAttribute) : -1);
    // Replaces the random lead that IncrementAttribute has just set; otherwise the steps would be
    // due within 0.3 seconds of each other.
    _nextCycleUpdate = Time::time + _cycleInterval;
}

}  // namespace wbn
