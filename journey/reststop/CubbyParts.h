#pragma once
// The scene pieces of a cubby wall (see CubbyController.h):
// - CubbySpotMarker: on each cell's spot, which is also a drop target; `col`
//   is the display column (0 to 6) and `row` the row (0 to 4).
// - CubbyRowContainer: one row of seven spots; its scrolling backdrop shows
//   only while a column scroll runs.
// - GearAnimationController: a gear clip beside the wall that turns while the
//   wall scrolls and rests on its first frame when stopped on its last.
#include <string>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Object.h"

namespace wbn {

class CubbySpotMarker : public platform::Component {
public:
    int row = 0;
    int col = 0;

    // "CubbySpotMarker column:{col}, row:{row}".
    std::string ToString() const;
};

class CubbyRowContainer : public platform::Component {
public:
    platform::Ref<platform::GameObject> scrollingBackground;

    // Hides the scrolling backdrop.
    void Start() override;
    void ShowScrollingBackground(bool show);
};

class GearAnimationController : public SortedEntityAnimationController {
public:
    // Plays the clip on from the frame it stands on.
    void BeginGearAnimation();
    // Stops the clip; one stopped on its last frame goes back to its first.
    void EndGearAnimation();
};

}  // namespace wbn
