#pragma once
// A whole mirror picture drawn from five layers (body, eyes, feet, nose, hair),
// one sprite per trait, open traits (-1) left out. The picture record may be
// shared with the shard that carries it, so a cycle step changes the shard's
// picture too. One attribute can cycle: unlocked it steps through the five
// traits once a second; locked it keeps its trait and its layer flashes.
//
// Contracts:
// - UpdateDeformers(isAvailable) hands every layer the blur and the tint, sets
//   the attribute layers' sprites (hiding an open one), then keeps each layer
//   shown only if it is shown now and isAvailable: an unavailable picture hides
//   all five layers, and a later available draw brings back only the attribute
//   layers whose traits are set (the body stays as it was).
// - Cycle steps run in the per-frame step on game time.
#include <memory>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn {

class MirrorSpriteDeformer;

class MirrorSpriteController : public platform::Component {
public:
    std::shared_ptr<Wumbelin> wbnData = std::make_shared<Wumbelin>();
    // Editor-set: the five layers and, per attribute, the sprite of each trait 0 to 4.
    platform::Ref<MirrorSpriteDeformer> body, eyes, feet, nose, hair;
    std::vector<std::string> _hairSprites, _eyeSprites, _noseSprites, _feetSprites;

    WumbelinAttributes _cyclingAttribute = WumbelinAttributes::NONE;
    bool _isCyclingAttributeLocked = true;
    double _nextCycleUpdate = 0;
    float _cycleInterval = 1;
    float _flashingInterval = 0.35f;
    float blurAmount = 0;
    platform::Color multiplyColor = platform::Color::white();

    // Draws the picture (which it keeps, shared); its next cycle step is a moment away.
    void InitWithData(std::shared_ptr<Wumbelin> picture, bool isAvailable);
    void UpdateDeformers(bool isAvailable);
    void UpdateTexture(MirrorSpriteDeformer* layer, WumbelinAttributes attribute);
    void UpdateLayerName(const std::string& layerName);
    void StartCyclingAttribute(WumbelinAttributes attribute, int trait);
    void StopCyclingAttribute(int inheritedTrait);
    void IncrementAttribute(WumbelinAttributes attribute, int trait);
    void ToggleCyclingAttributeVisible();
    void Update() override;

    // The layer of an attribute (hair for any but EYES, NOSE and FEET).
    MirrorSpriteDeformer* LayerOf(WumbelinAttributes attribute) const;

private:
    const std::vector<std::string>& SpritesOf(WumbelinAttributes attribute) const;
    void ScheduleNextStep();
};

}  // namespace wbn
