#pragma once
// How the journey map reaches a panel of its scene that the player screens
// build (options, credits, the developer log) while that panel's controller is
// not in the game yet: the scene builder fills in the calls, and an empty call
// does nothing (a panel without IsVisible is never visible).
#include <functional>

namespace wbn {

struct MapPanelHook {
    std::function<void()> show;
    std::function<void()> hide;
    std::function<bool()> isVisible;
    std::function<void()> updateScreenText;

    void Show() const {
        if (show) show();
    }
    void Hide() const {
        if (hide) hide();
    }
    bool IsVisible() const { return isVisible && isVisible(); }
    void UpdateScreenText() const {
        if (updateScreenText) updateScreenText();
    }
};

}  // namespace wbn
