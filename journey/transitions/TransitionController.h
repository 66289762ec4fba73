#pragma once
// What the three transition scenes (the departure, the map transition and the
// road) share: the travelling party walks in one creature after another from
// the pool into the scene's slot group, one narration plays, and the scene
// ends with DataManager::MapInterstitialDone when the narration ends, after a
// fixed 10 s with sound effects off, or when the player presses the scene's
// control. Whichever comes first ends the scene; the shell drops a second end
// request while the next module loads.
#include <memory>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

class DataManager;
class DestinationGroup;
class WumbelinController;
class WumbelinPool;

class TransitionController : public ModuleControllerBase {
public:
    static constexpr int PARTY_SIZE = 16;
    static constexpr float NARRATION_DELAY = 0.1f;
    // How long the scene lasts when sound effects are off.
    static constexpr float SILENT_DURATION = 10;
    static constexpr float SLOT_DELAY = 0.1f;

    // Set in the scene builder. The pool must hold a whole party.
    platform::Ref<WumbelinPool> _wumbelinPool;
    platform::Ref<DestinationGroup> _destinationGroup;

    // The records still to walk in, in party order.
    std::vector<std::shared_ptr<Wumbelin>> _wumbelins;

    // Takes the travelling party and starts walking it in.
    void InitializeWumbelins();
    platform::Routine PlayNarration();
    // The resource path of the narration to play.
    virtual std::string GetNarrationForModule() = 0;
    // The scene's control.
    virtual void OnClick();
    // For scene animations: ends the scene.
    void EndInterstitial();

    DataManager* dm() const { return _dm; }

protected:
    // The start step's common part: false when the scene must do nothing.
    bool StartTransition();
    platform::Routine SpawnWumbelinsOverTime();
    // The walk time to the slot, and what happens once a creature set off.
    virtual float WalkTime() const = 0;
    virtual void OnCreatureTaken(WumbelinController* wc) = 0;
    virtual platform::Routine AfterSetOff(WumbelinController* wc) = 0;
    // Called once the narration routine has waited its first delay.
    virtual void OnNarrationDelayPassed() {}
    void EndScene();

    DataManager* _dm = nullptr;
};

// The departure and the road: creatures come out from behind the scenery,
// step in front after 1.5 s, and set off 2.6 s apart.
class WalkOnStageTransition : public TransitionController {
public:
    static constexpr float WALK_TIME = 12;
    static constexpr float BEHIND_SCENERY = 1.5f;
    static constexpr float AFTER_ARRIVAL = 1;

protected:
    float WalkTime() const override { return WALK_TIME; }
    void OnCreatureTaken(WumbelinController* wc) override;
    platform::Routine AfterSetOff(WumbelinController* wc) override;
    // A creature stepped in front (the road counts it).
    virtual void OnCreatureInFront(WumbelinController*) {}
};

}  // namespace wbn
