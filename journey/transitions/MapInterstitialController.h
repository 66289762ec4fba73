#pragma once
// The map transition (module MapInterstitial): between two puzzles, and from a
// rest stop onto a new path. It shows the picture of the current path with the
// stops reached so far and the way to the next stop pulsing, walks the party
// in, and plays the narration for the next stop. Presses end it early, but
// only once its narration routine has begun to run (the first 0.1 s are
// ignored), and only the first press counts.
//
// A path without a picture shows nothing and leaves the path position where
// it was; the scene then ends with the journey flow's choice for that position.
#include <string>
#include <vector>

#include "journey/transitions/TransitionController.h"

namespace wbn {

class InterstitialSet;

class MapInterstitialController : public TransitionController {
public:
    static constexpr const char* SET_FOLDER = "MapInterstitial/";
    static constexpr float WALK_TIME = 10;
    static constexpr float SET_OFF_GAP = 0.95f;

    // Set in the scene builder: the picture's name per path id; empty for none.
    std::vector<std::string> _interstitialSetNames;

    void Start() override;
    platform::Routine PostStart() override;
    std::string GetNarrationForModule() override;
    void OnClick() override;
    void InitializeLocations();

    // The picture's name of the current path ("" when it has none, or the path is unknown).
    std::string SetName() const;
    Module Next() const { return _next; }
    int PathIndex() const { return _pathIndex; }
    bool AllowClickToSkip() const { return _allowClickToSkip; }
    InterstitialSet* Set() const { return _interstitialSet.get(); }

protected:
    float WalkTime() const override { return WALK_TIME; }
    void OnCreatureTaken(WumbelinController* wc) override;
    platform::Routine AfterSetOff(WumbelinController* wc) override;
    void OnNarrationDelayPassed() override { _allowClickToSkip = true; }

private:
    platform::Ref<InterstitialSet> _interstitialSet;
    int _pathIndex = -1;
    Module _next = Module::Map;
    bool _allowClickToSkip = false;
};

}  // namespace wbn
