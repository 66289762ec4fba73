#pragma once
// A crab of the pond (levels 2 and 3): it comes up out of the water on a pad
// of the top row, walks down across the pond on pads of one feature of the
// level's crab grid (the feature of the pad it came up on) and goes back into
// the water below the bottom row, to come up again later. While it stands on a
// pad no toad can hop there and the wand cannot pick the pad.
//
// Contracts: PlayEmerge runs its callback once the "emerge" range has played;
// the return (from HitBottom) ends with the crab back in the controller's pool
// and a CRAB_EXIT record.
#include <functional>

#include "puzzles/toads/ToadsTileMovementEntity.h"

namespace wbn {

class CrabController : public ToadsTileMovementEntity {
public:
    // How many times a crab with this crab's mover id has come up this visit, this time included.
    int instanceID = 0;

    CrabController() { _entityType = EntityType::CRAB; }

    void PlayEmerge(std::function<void()> callback);
    void PlayReturn();
    void SetLayerIndex(int index);
    int ToTraceHavenInstanceID() const override { return instanceID; }

    void InitMovieClip() override;
    void PlayRightAnimation() override;
    void PlayUpAnimation() override;
    void PlayDownAnimation() override;
    bool HitBottom() override;

private:
    void OnReturned();

    int baseOrder_ = 0;
    bool baseOrderKnown_ = false;
};

}  // namespace wbn
