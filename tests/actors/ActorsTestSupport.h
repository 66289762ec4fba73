#pragma once
// Helpers of the actor tests: pointer taps in world units and a camera at the origin.
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/object/Object.h"

namespace wbn::testing {

inline platform::Vector2 WorldToScreen(platform::Vector2 world) {
    if (auto* c = platform::Camera::main()) return c->WorldToScreenPoint(world).xy();
    return platform::Camera::DefaultWorldToScreen(world);
}

// A press and, a frame later, a release at a world point (call RunFrames after each).
inline void InjectPress(platform::Vector2 world) {
    platform::Input::InjectPointerMove(WorldToScreen(world));
    platform::Input::InjectPointerDown(WorldToScreen(world));
}
inline void InjectRelease(platform::Vector2 world) {
    platform::Input::InjectPointerMove(WorldToScreen(world));
    platform::Input::InjectPointerUp(WorldToScreen(world));
}

inline platform::Camera* MakeCamera() { return platform::GameObject::Create("Camera")->AddComponent<platform::Camera>(); }

}  // namespace wbn::testing
