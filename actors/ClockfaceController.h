#pragma once
// A wall clock prop: turns its hands to the device's local time when it starts
// and then every `_updateInterval` seconds of game time (so it stands still
// while the game is paused and catches up at its next update). Seconds are not
// shown; negative angles turn clockwise.
#include "platform/object/Object.h"

namespace wbn {

class ClockfaceController : public platform::Component {
public:
    platform::Ref<platform::GameObject> _minuteHand;
    platform::Ref<platform::GameObject> _hourHand;
    int _updateInterval = 30;

    void Start() override;
    void Update() override;

    // The hands' z angles in degrees for a time of day.
    static float HourHandAngle(int hour, int minute);
    static float MinuteHandAngle(int minute);

private:
    void DisplayTime();

    double _nextUpdateTime = 0;
};

}  // namespace wbn
