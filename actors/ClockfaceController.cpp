/*
 * Sets both hands from the local clock in Start, then again from Update each time game time has
 * passed the stored deadline.
 */
#include "actors/ClockfaceController.h"

#include "platform/object/Clock.h"
#include "platform/object/Time.h"

namespace wbn {

using namespace platform;

// The minutes carry the hour hand on between two hours: 15:30 gives (0.5 / 12 + 3 / 12) * 360 =
// 105, so -105 degrees.
float ClockfaceController::HourHandAngle(int hour, int minute) {
    return -((minute / 60.0f) / 12.0f + static_cast<float>(hour % 12) / 12.0f) * 360.0f;
}

float ClockfaceController::MinuteHandAngle(int minute) { return -(minute / 60.0f) * 360.0f; }

void ClockfaceController::Start() {
    DisplayTime();
    _nextUpdateTime = Time::time + _updateInterval;
}

void ClockfaceController::Update() {
    if (Time::time <= _nextUpdateTime) return;
    DisplayTime();
    _nextUpdateTime = Time::time + _updateInterval;
}

void ClockfaceController::DisplayTime() {
    const DateTime now = Clock::Current().LocalNow();
    if (auto* hand = _hourHand.get()) hand->transform()->localRotation = HourHandAngle(now.hour, now.minute);
    if (auto* hand = _minuteHand.get()) hand->transform()->localRotation = MinuteHandAngle(now.minute);
}

}  // namespace wbn
