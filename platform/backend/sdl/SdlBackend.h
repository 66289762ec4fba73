#pragma once
// The SDL2 window backend, and software painting of frames (screenshots).
// This header includes no SDL header; only the .cpp files of this folder do.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "platform/input/ScenarioScript.h"
#include "platform/object/Engine.h"

union SDL_Event;

namespace wbn::platform {

struct SdlOptions {
    std::string title = "Wumbelins";
    int width = 1024;  // window size in points
    int height = 768;
    // The software renderer paints exactly what screenshots show, on every machine.
    bool softwareRenderer = false;
    // Drawable pixels per window point to take in place of the display's, for trying
    // high-density screens on a display without one (tests); 0 takes the display's.
    float pixelDensity = 0;
};

class SdlBackend : public Backend {
public:
    // Opens the window; none when there is no display (the reason in `why`).
    static std::unique_ptr<SdlBackend> Open(const SdlOptions& options, std::string* why);
    ~SdlBackend() override;

    bool IsHeadless() const override { return false; }
    void PollEvents(Engine& engine) override;
    double FrameDelta() override;
    void Present(Engine& engine) override;
    bool ScreenSize(int& width, int& height) const override;

    // A scenario script's input as a player gives it: each step becomes the SDL events of a mouse
    // or keyboard (window points, origin top-left), read back at once through the conversion that
    // real events take. Lives as long as the backend.
    ScenarioInput& scriptInput();

    struct Impl;

private:
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

namespace sdl {

// Paints a frame with the software renderer into RGBA pixels (0xRRGGBBAA, rows top to bottom).
bool PaintPixels(const DrawList& list, int width, int height, std::vector<std::uint32_t>& pixels,
                 std::string* error = nullptr);
// Paints a frame with the software renderer and writes it as a PNG.
bool WriteScreenshot(const DrawList& list, int width, int height, const std::string& path,
                     std::string* error = nullptr);
// What a painter keeps between frames: its textures and their pixel bytes (4 per pixel).
struct TexturesHeld {
    int pictures = 0, texts = 0;
    std::size_t pictureBytes = 0, textBytes = 0;
};

// Paints frame after frame with one software painter into RGBA pixels (as PaintPixels), keeping
// its textures from frame to frame as the window's painter does; for checking what it keeps.
class SoftwarePainter {
public:
    SoftwarePainter(int width, int height);
    ~SoftwarePainter();
    SoftwarePainter(const SoftwarePainter&) = delete;
    SoftwarePainter& operator=(const SoftwarePainter&) = delete;

    // False (and why in `error`) when the software renderer cannot be made.
    bool Paint(const DrawList& list, std::vector<std::uint32_t>& pixels, std::string* error = nullptr);
    TexturesHeld held() const;
    // The bytes of kept pictures beyond which the longest unused ones go.
    void SetPictureBudget(std::size_t bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads a PNG into RGBA pixels (0xRRGGBBAA).
[[nodiscard]] bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels);

// A window position in points (origin top-left) as a screen position in drawable pixels
// (origin lower-left), for windows whose drawable size differs from their size (high DPI).
Vector2 WindowPointToScreen(Vector2 point, int windowWidth, int windowHeight, int drawableWidth,
                            int drawableHeight);
// The other way: a screen position in drawable pixels as a window position in points.
Vector2 ScreenToWindowPoint(Vector2 screen, int windowWidth, int windowHeight, int drawableWidth,
                            int drawableHeight);
// What a mouse and a touch screen put into SDL's event queue: window points (origin top-left),
// touches as fractions of the window. For scenario input in the window and for tests that play
// a device. False (and SDL's reason in the log) when SDL refuses the event.
bool PushMouseMove(int x, int y, bool held);
bool PushMouseButton(bool down, int x, int y);
enum class FingerAction { Down, Move, Up };
bool PushFinger(FingerAction action, float x, float y);

// Counts the mouse button and finger events that pass SDL's queue while it lives.
class PointerEventWatch {
public:
    PointerEventWatch();
    ~PointerEventWatch();
    PointerEventWatch(const PointerEventWatch&) = delete;
    PointerEventWatch& operator=(const PointerEventWatch&) = delete;
    int count() const { return count_; }

private:
    static int Watch(void* self, SDL_Event* event);
    int count_ = 0;
};

// The engine's key for an SDL key code; KeyCode::None for keys the game does not use.
KeyCode KeyFromSdl(std::int32_t sdlKeycode);
// The SDL key code of a key the game uses (SDLK_UNKNOWN, 0, for KeyCode::None).
std::int32_t KeyToSdl(KeyCode key);
// The game's text face (Andika, a face made for beginning readers, or WBN_FONT when set), and
// the face for the characters it lacks (DejaVu Sans).
std::string FontPath();
std::string FallbackFontPath();
// The display may sleep now (a window run follows Screen::keepAwake).
bool ScreenSaverEnabled();

}  // namespace sdl

}  // namespace wbn::platform
