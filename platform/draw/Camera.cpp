/*
 * Maps points between world units, a camera's viewport, the 4:3 frame and screen pixels, and keeps
 * track of which cameras exist. Each camera adds itself to the list in PlatformState when
 * constructed and takes itself out when destroyed; main() and allCameras() filter that list by
 * IsLive() on each call. The screen size lives in the same state, and the pixel conversions work
 * out the letterbox from it afresh, so a resize takes effect at the next call.
 */
#include "platform/draw/Camera.h"

#include <algorithm>

#include "platform/object/PlatformState.h"

namespace wbn::platform {

// ---- The screen ----

void View::SetScreenSize(int width, int height) {
    if (auto* s = PlatformState::Get()) {
        s->screenWidth = std::max(1, width);
        s->screenHeight = std::max(1, height);
    }
}

int View::screenWidth() {
    auto* s = PlatformState::Peek();
    return s ? s->screenWidth : static_cast<int>(kFrameWidth);
}

int View::screenHeight() {
    auto* s = PlatformState::Peek();
    return s ? s->screenHeight : static_cast<int>(kFrameHeight);
}

Rect View::LetterboxRect(float w, float h) {
    w = std::max(1.0f, w);
    h = std::max(1.0f, h);
    // The smaller ratio makes both sides fit. On 1920 x 1080 the ratios are 0.9375 and 0.703, so
    // the frame is 1440 x 1080 with bars of 240 pixels left and right.
    const float scale = std::min(w / kFrameWidth, h / kFrameHeight);
    const float fw = kFrameWidth * scale, fh = kFrameHeight * scale;
    return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

Rect View::FrameRect() { return LetterboxRect(static_cast<float>(screenWidth()), static_cast<float>(screenHeight())); }

Vector2 View::FrameToScreen(Vector2 f) {
    const Rect r = FrameRect();
    return {r.x + f.x / kFrameWidth * r.width, r.y + f.y / kFrameHeight * r.height};
}

Vector2 View::ScreenToFrame(Vector2 s) {
    // Both screen sides are at least 1, so this rectangle has a size to divide by. A point on a
    // bar falls outside the frame: x = 0 on a 1920 x 1080 screen gives about -341.
    const Rect r = FrameRect();
    return {(s.x - r.x) / r.width * kFrameWidth, (s.y - r.y) / r.height * kFrameHeight};
}

// ---- Cameras ----

Camera::Camera() {
    if (auto* s = PlatformState::Get()) s->cameras.push_back(this);
}

Camera::~Camera() {
    if (auto* s = PlatformState::Peek()) {
        auto& v = s->cameras;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

bool Camera::IsLive() const {
    const GameObject* go = gameObject();
    return go && enabled() && !IsDestroying() && !go->IsDestroying() && go->activeInHierarchy();
}

Rect Camera::pixelRect() const {
    const Rect f = View::FrameRect();
    return {f.x + rect.x * f.width, f.y + rect.y * f.height, rect.width * f.width, rect.height * f.height};
}

Rect Camera::worldRect() const {
    const Vector3 p = transform()->position();
    const float h = orthographicSize, w = orthographicSize * aspect;
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Rect w = worldRect();
    // z counts from the camera's own z; WorldToViewportPoint subtracts it again, so the two undo
    // each other.
    return {w.x + v.x * w.width, w.y + v.y * w.height, transform()->position().z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Rect w = worldRect();
    return {w.width != 0 ? (p.x - w.x) / w.width : 0, w.height != 0 ? (p.y - w.y) / w.height : 0,
            p.z - transform()->position().z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    const Vector3 v = WorldToViewportPoint(p);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Camera* Camera::main() {
    auto* s = PlatformState::Peek();
    if (!s) return nullptr;
    Camera* first = nullptr;
    for (auto* c : s->cameras) {
        if (!c->IsLive()) continue;
        if (c->isMain) return c;
        // Kept only as a fallback: a later live camera with isMain set still wins over it.
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (auto* s = PlatformState::Peek())
        for (auto* c : s->cameras)
            if (c->IsLive()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Vector2 Camera::DefaultScreenToWorld(Vector2 screen) {
    const Vector2 f = View::ScreenToFrame(screen);
    // At the default size one frame unit is one world unit, so only the origin moves: frame (1024,
    // 768) is world (0, 0).
    return {f.x - View::kFrameWidth / 2, f.y - View::kFrameHeight / 2};
}

Vector2 Camera::DefaultWorldToScreen(Vector2 world) {
    return View::FrameToScreen({world.x + View::kFrameWidth / 2, world.y + View::kFrameHeight / 2});
}

}  // namespace wbn::platform
