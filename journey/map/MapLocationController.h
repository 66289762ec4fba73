#pragma once
// One place on the journey map (a puzzle, the isle, a camp or the town): its
// pictures for the display modes, the incoming path drawn at a difficulty
// level, the banner that counts the Wumbelins there, and its own hit shape.
//
// Contracts:
// - The hit shape (the polygon collider on the location's own object, found at
//   wake-up) is the clickable flag: enabled means clickable.
// - A press shows the down glow only on a clickable location with a down glow
//   and while the game is not paused; the release hides it unless paused; a
//   completed tap raises mapLocationClick unless paused (WorldButton).
// - SetPathLevel shows picture i of the chosen set exactly when i is the level;
//   -1 or a level beyond the set hides them all.
#include <string>
#include <vector>

#include "actors/WorldButton.h"
#include "core/records/Module.h"
#include "platform/object/Event.h"

namespace wbn::platform {
class PolygonCollider2D;
}

namespace wbn {

enum class MapLocationDisplayMode { INACTIVE = 0, ACTIVE = 1, FLASHING = 2 };

class MapLocationController;
using MapLocationClick = platform::Event<MapLocationController*>;

class MapLocationController : public WorldButton {
public:
    static constexpr const char* COUNT_SORTING_LAYER = "Foreground";
    static constexpr int COUNT_SORTING_ORDER = 100;

    MapLocationClick mapLocationClick;

    // Set in the scene builder.
    Module _correspondingModule = Module::Map;
    platform::Ref<platform::GameObject> _inactiveImage;
    platform::Ref<platform::GameObject> _activeImage;
    platform::Ref<platform::GameObject> _activeGlowImage;
    platform::Ref<platform::GameObject> _downGlow;
    platform::Ref<platform::GameObject> _bannerImage;
    // An object with a TextRenderer: the number of Wumbelins there.
    platform::Ref<platform::GameObject> _countText;
    std::vector<platform::Ref<platform::GameObject>> _pathImages;
    std::vector<platform::Ref<platform::GameObject>> _altPathImages;

    Module CorrespondingModule() const { return _correspondingModule; }
    bool IsActive() const;
    void IsActive(bool clickable);

    void Awake() override;

    void SetDisplayMode(MapLocationDisplayMode mode);
    void SetPathLevel(int level, bool useAltPath);
    void ShowBannerWithCount(int count);
    void HideBanner();

protected:
    // The down glow.
    void ShowPressedLook(bool on) override;
    bool PressShowsLook() const override { return IsActive(); }
    void OnTapped() override { mapLocationClick.Raise(this); }

private:
    platform::Ref<platform::PolygonCollider2D> _myCollider;
};

}  // namespace wbn
