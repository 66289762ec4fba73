#pragma once
// The parts of the Dezuvur Azer mud machine besides its body: the crystal
// gauge that shows the mud left, the turning disk that fires the ball, the
// launch arrow's look and the toggle handlers of the three rows of toggles.
//
// Contracts:
// - The gauge shows level L at clip frame L + 1 (frame 1 is the empty gauge).
//   A fill rises one level per step of _timeBetweenTicks seconds (game time)
//   and ends at its level, or at the gauge's last frame when the fill is more
//   than the gauge can show; its callback runs once at the end.
// - The disk fires left at hatch 0 or less, right at hatch 4 or more, and
//   straight ahead otherwise; its clip's event "MudballFired" sends the flying
//   ball from the fire spawn point to the target tile, and the shot's end calls
//   DezuvurAzerController::FormMudball for the next ball.
// - A toggle handler acts only on a change of its toggle's value; turning on
//   tells the puzzle its value (the puzzle logs it and changes the ball).
// - The arrow's look: the animator's trigger "Highlight" makes it glow, "Idle"
//   stops the glow; a click highlights and a hover idles it. It glows only
//   while the arrow can be pressed.
#include <functional>
#include <string>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "platform/ui/EventSystem.h"
#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"

namespace wbn::platform {
class Animator;
class Graphic;
class Selectable;
class Toggle;
}  // namespace wbn::platform

namespace wbn {

class DezuvurAzerTile;

class MudballMachineCrystalController : public SortedEntityAnimationController {
public:
    std::function<void()> _callback;
    float _timeBetweenTicks = 0.3125f;
    int _level = 0;

    void InitMovieClip() override;
    int MudLevel() const { return _level; }
    void SetMudLevel(int level);
    void Fill(int level, float timeBetweenTicks, std::function<void()> callback);
    // Takes one unit: false (and nothing changes) when the gauge is empty.
    bool DeductMud();
    // The level the gauge shows now.
    int ShownLevel();

private:
    platform::Routine FillRoutine();
};

class MudBallMachineDiskController : public SortedEntityAnimationController {
public:
    static constexpr const char* SHOOT_LEFT = "shoot_left";
    static constexpr const char* SHOOT_CENTER = "shoot_center";
    static constexpr const char* SHOOT_RIGHT = "shoot_right";
    static constexpr const char* FIRED_EVENT = "MudballFired";
    static constexpr int PIVOT_LEFT = 0;
    static constexpr int PIVOT_RIGHT = 4;

    platform::Ref<platform::GameObject> _fireSpawnPosition;

    void InitMovieClip() override;
    void CleanupMovieClip() override;
    void FireMudball(DezuvurAzerTile* tile, DezuvurAzerColors color, DezuvurAzerShapes shape,
                     DezuvurAzerColors fillColor, std::function<void()> callback = nullptr);
    void PlayShootAnimation(int hatchNumber);
    void MudballFired();
    // The shot's label for a hatch.
    static const char* ShootLabel(int hatchNumber);

private:
    platform::Ref<DezuvurAzerTile> _tile;
    DezuvurAzerColors _color = DezuvurAzerColors::None;
    DezuvurAzerShapes _shape = DezuvurAzerShapes::None;
    DezuvurAzerColors _fillColor = DezuvurAzerColors::None;
    platform::Ref<platform::MovieClip> listened_;
    platform::EventToken firedToken_ = 0;
};

class DezuvurAzerArrowButton : public platform::Component,
                               public platform::UiPointerClickHandler,
                               public platform::UiPointerEnterHandler {
public:
    static constexpr const char* IDLE_ANIMATION_TRIGGER = "Idle";
    static constexpr const char* HIGHLIGHT_ANIMATION_TRIGGER = "Highlight";
    static constexpr const char* HIGHLIGHT_STATE = "highlight";
    static constexpr float GLOW_PERIOD = 1.2f;  // seconds of one pulse

    // Editor-set: the glow drawn round the arrow, and the arrow itself (it glows only while pressable).
    platform::Ref<platform::Graphic> _glow;
    platform::Ref<platform::Selectable> _button;

    void Awake() override;
    void Update() override;
    void Idle();
    void Highlight();
    void Clicked();
    void Hover();
    void OnPointerClick(const platform::UiPointerEventData&) override { Clicked(); }
    void OnPointerEnter(const platform::UiPointerEventData&) override { Hover(); }
    bool Highlighted() const;

private:
    platform::Ref<platform::Animator> _animator;
};

// One toggle of the machine: acts on its toggle's value changes (see the top of this file).
class MudballMachineToggleButton : public platform::Component {
public:
    bool _previousValue = false;

    void Awake() override;
    void OnValueChanged(bool value);

protected:
    virtual void TurnedOn() = 0;
};

class MudballMachineBallColorButton : public MudballMachineToggleButton {
public:
    DezuvurAzerColors _color = DezuvurAzerColors::None;

protected:
    void TurnedOn() override;
};

class MudballMachineShapeButton : public MudballMachineToggleButton {
public:
    DezuvurAzerShapes _shape = DezuvurAzerShapes::None;

protected:
    void TurnedOn() override;
};

class MudballMachineShapeColorButton : public MudballMachineToggleButton {
public:
    DezuvurAzerColors _color = DezuvurAzerColors::None;

protected:
    void TurnedOn() override;
};

}  // namespace wbn
