#pragma once
// A picture in the world that works as a button, on the hit area of its own
// object: a press shows its pressed look, the release takes the look away, and
// a completed tap (press and release on that area) does what the button is
// for. While the game is paused (a dialog or the player screens hold time at 0)
// none of that happens, so nothing lights or opens behind a dialog.
//
// A subclass says what its pressed look is (ShowPressedLook), whether a press
// may show it now (PressShowsLook, always by default) and what a tap does
// (OnTapped).
#include "platform/input/Input.h"
#include "platform/object/Object.h"

namespace wbn {

class WorldButton : public platform::Component, public platform::PointerHandler {
public:
    void OnPointerDown(const platform::PointerEventData& e) final;
    void OnPointerUp(const platform::PointerEventData& e) final;
    void OnPointerClick(const platform::PointerEventData& e) final;

protected:
    virtual void ShowPressedLook(bool on) = 0;
    virtual bool PressShowsLook() const { return true; }
    virtual void OnTapped() = 0;
};

}  // namespace wbn
