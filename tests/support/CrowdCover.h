#pragma once
// How much of each creature's traits a child can see in a crowd: for every creature, the share
// of its hair, eyes, nose and feet that something drawn over it hides (another creature, a prop),
// and the share that lies off the safe area or under one of the HUD's buttons.
//
// It works on what the frame draws now: the pictures the part clips show, in drawing order,
// each rasterised once by the window's software painter into a mask of its opaque pixels
// (alpha at least one half, so soft shadows and glows hide nothing). A part's share is counted
// over its opaque pixels at half a pixel per world unit.
//
// Contracts:
// - A part that draws nothing (eyes and nose in a back view) gives no entry.
// - Only pictures cover: world text, filled boxes and particles are left out.
// - It is built only with the window's painter (the library wbn_crowdcover links it).
#include <string>
#include <vector>

#include "platform/object/Math.h"

namespace wbn::platform {
class GameObject;
}

namespace wbn {
class WumbelinController;
}

namespace wbn::testing {

enum class TraitPart { Hair, Eyes, Nose, Feet };
const char* TraitPartName(TraitPart part);

struct PartSight {
    int creature = 0;  // index into the list measured
    TraitPart part = TraitPart::Hair;
    float covered = 0;      // share of its pixels under something drawn after it
    float outside = 0;      // share off the safe area or under a keep-out rectangle
    std::string coveredBy;  // what hides most of it: "creature N" or a picture's file; "" for nothing
};

struct CrowdView {
    platform::Rect safeArea{-1024, -768, 2048, 1536};  // world units
    std::vector<platform::Rect> keepOut;               // world units: the HUD's buttons
};

// The view as a player has it now: the main camera's world rectangle and the HUD's buttons that
// are shown (help, map, leave arrow, skip), in world units.
CrowdView CurrentView();

// Adds a UI element's rectangle (a panel over the world) to the view's keep-out rectangles.
void KeepOutOf(CrowdView& view, const platform::GameObject* uiElement);

// Every trait part of every creature as the frame draws it now.
std::vector<PartSight> MeasureCrowd(const std::vector<WumbelinController*>& creatures, const CrowdView& view);

// The parts that fail: more than `mostCovered` hidden, or more than `mostOutside` off the view.
// Each line names the creature (its index, appearance code and position) and the part.
std::vector<std::string> HiddenParts(const std::vector<WumbelinController*>& creatures,
                                     const std::vector<PartSight>& sights, float mostCovered, float mostOutside);

// The most of a trait part that may hide behind others (a fifth: a ponytail's tip over a
// neighbour's propeller still leaves it plainly a propeller), and that may lie off the view (its
// anti-aliased rim).
inline constexpr float kMostCovered = 0.2f;
inline constexpr float kMostOutside = 0.02f;

// Sixteen appearance codes made to crowd a group the most: every hair, the tallest feet
// (propeller, spring, skates) and wide ponytails next to each other.
std::vector<int> TallParty();

}  // namespace wbn::testing
