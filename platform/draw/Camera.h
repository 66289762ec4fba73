#pragma once
// Orthographic cameras over the 2048 x 1536 world frame, and the screen they
// show it on.
//
// The screen is the drawable area in pixels (on high-DPI displays, pixels, not
// window points), origin at the lower-left corner, y up. The 4:3 frame is
// letterboxed into it: scaled to fit and centred, with bars on two sides.
// A camera's viewport rectangle (rect, 0..1) lies within that frame.
//
// A camera at (cx, cy) with the default orthographic size 768 shows world
// x cx-1024 .. cx+1024 and y cy-768 .. cy+768.
#include <vector>

#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn::platform {

class View {
public:
    static constexpr float kFrameWidth = 2048;
    static constexpr float kFrameHeight = 1536;

    // Set by the backend when the drawable size changes (headless: 2048 x 1536 unless a test
    // says otherwise). Sizes below 1 are taken as 1.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    // The letterboxed frame in screen pixels.
    static Rect FrameRect();
    // The letterboxed frame on a screen of the given size (pure; painters use it).
    static Rect LetterboxRect(float screenWidth, float screenHeight);
    // Frame units (0..2048 x 0..1536, origin lower-left) to and from screen pixels.
    static Vector2 FrameToScreen(Vector2 frame);
    static Vector2 ScreenToFrame(Vector2 screen);
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 768;  // half the height of the view, world units
    float aspect = 4.0f / 3.0f;    // width / height of the view
    Rect rect{0, 0, 1, 1};         // viewport within the frame, 0..1
    float depth = 0;               // cameras draw in ascending depth
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // The main camera is the first live camera with this flag set (else the first live camera).
    bool isMain = true;

    // The viewport in screen pixels.
    Rect pixelRect() const;
    // The world rectangle this camera shows.
    Rect worldRect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    // Enabled, on an active object, not being destroyed.
    bool IsLive() const;

    static Camera* main();
    static std::vector<Camera*> allCameras();  // live cameras in ascending depth, then creation order

    // The mapping of a camera at the origin with the default size: used when no camera exists.
    static Vector2 DefaultScreenToWorld(Vector2 screen);
    static Vector2 DefaultWorldToScreen(Vector2 world);
};

}  // namespace wbn::platform
