#pragma once
// Pointer and key input.
//
// Mouse and touch are one primary pointer. Backends, scenario scripts and tests
// inject raw events (Input::Inject*); the engine applies them in the input step
// of the next frame, in the order they came, so that every component sees the
// same per-frame state during Update: went down this frame, is held, went up
// this frame.
//
// Screen positions are in screen pixels of the drawable area, origin at the
// lower-left corner, y up. Camera (platform/Camera.h) turns them into world
// points; the world frame is 2048 x 1536 units.
//
// Pointer events on hit areas. A component that also derives from
// PointerHandler and sits on the same object as an enabled Collider2D gets:
//   OnPointerDown   the press landed on its area (the top-most pickable area);
//   OnPointerDrag   every later frame while that press is held, wherever the
//                   pointer is, also at time scale 0;
//   OnPointerUp     the release of that press, wherever it happens, also when
//                   the press is lost (the window lost focus): `cancelled`;
//   OnPointerClick  after OnPointerUp, when the release is over the same area
//                   (never for a lost press);
//   OnPointerOver   every frame the pointer is over its area while no press is
//                   held (top-most area only, and not where UI covers the point);
//                   an area with Collider2D::hoverWhileHeld hears it also while
//                   the primary pointer is held, unless the UI took that press
//                   (a brush painting every tile it passes over).
// Picking: of the enabled areas under the pointer on active objects, the one
// whose renderer sorts top-most (sorting layer, then order, then nearer z)
// wins. Areas on the layers "DropTarget" and "Ignore Raycast" are never picked;
// Physics2D::OverlapPoint finds them.
//
// UI first: before world picking, every press is offered to the registered
// pointer claimers in order. A claimer that takes the press owns the whole
// gesture (its drag steps and its release); the world hears nothing of it.
#include <functional>
#include <string>
#include <string_view>

#include "platform/object/Math.h"

namespace wbn::platform {

class Collider2D;

enum class KeyCode {
    None = 0,
    Tab,
    LeftShift,
    RightShift,
    Return,
    KeypadEnter,
    Escape,
    Backspace,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    Space,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};

// "Tab", "Shift" (left), "RightShift", "Return", "KeypadEnter" (also "Enter"), "Escape",
// "Backspace", "Delete", "Left", "Right", "Up", "Down", "Home", "End", "Space", "A".."Z",
// "0".."9"; case-insensitive. KeyCode::None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

struct PointerEventData {
    Vector2 screenPosition;       // where the pointer is now
    Vector2 pressScreenPosition;  // where the gesture's press was
    Vector2 delta;                // screen movement since the previous event of this gesture
    Vector2 worldPosition;        // screenPosition through the main camera (Camera::main)
    Collider2D* area = nullptr;   // the hit area the gesture belongs to (world handlers)
    long long frame = 0;          // Time::frameCount when raised
    bool cancelled = false;       // a release: the press was lost (focus lost, touch cancelled), not let go
};

// Mixed into a Component to receive pointer events on the hit areas of its own object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnPointerDrag(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    virtual void OnPointerOver(const PointerEventData& /*e*/) {}
};

// A layer that sees presses before the world (the UI event system registers one).
class PointerClaimer {
public:
    virtual ~PointerClaimer() = default;
    // Offered every press, top claimer first; true takes the whole gesture.
    virtual bool ClaimPointerPress(const PointerEventData& e) = 0;
    // The drag steps (every frame after the press while held) and the release of a claimed gesture.
    virtual void ClaimedPointerDrag(const PointerEventData& /*e*/) {}
    virtual void ClaimedPointerRelease(const PointerEventData& /*e*/) {}
    // True when this layer covers the point, so the world gets no hover there.
    virtual bool IsPointerOver(Vector2 /*screenPosition*/) { return false; }
};

class Input {
public:
    // The engine's input step runs with this order in the input phase; systems that must see the
    // frame's input state run after it (larger order), scripts that inject run before it.
    static constexpr int kSystemOrder = -100;

    // ---- The frame's state (read in Update and later) ----
    // Button 0 is the primary pointer (mouse button or touch); other buttons are never down.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();       // screen pixels
    static Vector2 pointerWorldPosition();  // mousePosition through the main camera
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();
    // The press of this frame went to a claimer (UI), not to the world.
    static bool pressClaimed();
    // The hit area that holds the current gesture, or none.
    static Collider2D* pressedArea();

    // ---- Raw events (backends, scenario scripts, tests) ----
    static void InjectPointerMove(Vector2 screen);
    static void InjectPointerDown(Vector2 screen);
    static void InjectPointerUp(Vector2 screen);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectText(const std::string& utf8);
    // Lets go of everything held (the window lost focus): the pointer is released where it is.
    static void InjectReleaseAll();
    // The pointer left the window: it is over nothing until it comes back.
    static void InjectPointerLeave();

    // ---- Claimers, consulted by ascending `order`, then in order of adding ----
    static int AddPointerClaimer(PointerClaimer* claimer, int order = 0);
    static void RemovePointerClaimer(int id);
};

}  // namespace wbn::platform
