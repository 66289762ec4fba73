#pragma once
// An award building of the town: tapping it (press and release over it) reports
// it, so the town can open its plaque, unless the game is paused or nobody
// listens. A building whose award is new fades in over 2 s and sparkles.
#include "journey/town/BuildingBase.h"
#include "platform/input/Input.h"
#include "platform/object/Event.h"

namespace wbn::platform {
class ParticleSystem;
}

namespace wbn {

class WumbelinvilleBuildingController;

using BuildingClick = platform::Event<WumbelinvilleBuildingController*>;

class WumbelinvilleBuildingController : public BuildingBase, public platform::PointerHandler {
public:
    static constexpr const char* kFadeTween = "BuildingFade";
    static constexpr float kFadeSeconds = 2;

    BuildingClick buildingClick;
    // Set in the scene; may be none.
    platform::Ref<platform::ParticleSystem> _particleSystem;

    // Every sprite under the building goes to alpha 0, then fades in (circular ease-in).
    void DisplayNewState();
    // Sets the alpha of every sprite under the building.
    void OnUpdateValue(float alpha);

    void OnPointerClick(const platform::PointerEventData& e) override;
};

}  // namespace wbn
