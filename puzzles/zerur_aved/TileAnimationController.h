#pragma once
// The tile floor of Zeru'r Aved: one clip with every tile of the floor, in
// which a tile swings open under a creature and lets it fall through
// ("tileN_fallThrough"), or opens for a creature that pops up through it
// ("tileN_popUp"), N counting tiles from 1. The creature moves with the clip by
// the recordings "tile_fallThrough" and "tile_popUp" of the set for its feet.
//
// Contracts:
// - PlayWumbelinFallThrough(slot, ...) and PlayWumbelinPopUp(slot, ...) take the
//   tile index (from 0); the callback comes once, at the end of the range, also
//   when the recording or a label is missing.
// - The fall starts where the creature stands (offset by the recording's first
//   record); the pop-up plays from where the creature stands, which is the tile it
//   pops up on (the recording rises from under it and lands on it).
// - While a creature is under the floor it is drawn below the floor and above the
//   abyss: the clip raises "sinkBelowFloor" when it drops through its tile and
//   "riseAboveFloor" when it is above the tile it pops up through, and the
//   controller moves the creature between those depths (not as its default).
// - "ouchEvent" from the clip (the recording raises it at the bottom of a fall)
//   plays the creature's Ouch.
#include <memory>
#include <string>
#include <vector>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Event.h"

namespace wbn {

class CustomWumbelinAnimationSync;
class WumbelinController;

class TileAnimationController : public SortedEntityAnimationController {
public:
    static constexpr const char* OUCH_EVENT = "ouchEvent";
    static constexpr const char* SINK_EVENT = "sinkBelowFloor";
    static constexpr const char* RISE_EVENT = "riseAboveFloor";
    static constexpr const char* FALL_ANIMATION = "tile_fallThrough";
    static constexpr const char* POP_UP_ANIMATION = "tile_popUp";

    // Editor-set: the player that moves the creature with this clip, and where a creature under
    // the floor is drawn.
    std::shared_ptr<CustomWumbelinAnimationSync> customWumbelinAnimationSync;
    std::string _belowFloorSortingLayer = "Midground";
    int _belowFloorSortingOrder = 0;
    std::vector<std::string> _animationSetNames{"wbn_ZerurAved_wheels", "wbn_ZerurAved_propeller",
                                                "wbn_ZerurAved_spring", "wbn_ZerurAved_shoes",
                                                "wbn_ZerurAved_skates"};

    void Start() override;
    void InitMovieClip() override;
    void CleanupMovieClip() override;

    // The set for feet 0..4; "" (with an error) for any other value.
    std::string GetAnimationSetFromFoot(int footValue) const;
    // "tile3_fallThrough" for slot 2.
    static std::string FallThroughLabel(int slot);
    static std::string PopUpLabel(int slot);

    void PlayWumbelinFallThrough(int slot, WumbelinController* wc, ClipCallback callback);
    void PlayWumbelinPopUp(int slot, WumbelinController* wc, ClipCallback callback);
    WumbelinController* CurrentWumbelin() const;

    // Draws a creature under the floor, or back at its own depth.
    void SinkBelowFloor(WumbelinController& wc) const;
    static void RiseAboveFloor(WumbelinController& wc);

    void OnOuch();

private:
    void Play(int slot, const std::string& label, const char* animation, bool offsetByFirstFrame,
              WumbelinController* wc, ClipCallback callback);
    void Listen(platform::MovieClip& clip);

    platform::Ref<WumbelinController> _currentWumbelin;
    platform::Ref<platform::MovieClip> listenedClip_;
    std::vector<std::pair<std::string, platform::EventToken>> tokens_;
};

}  // namespace wbn
