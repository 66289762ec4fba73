#pragma once
// The SDL2 window backend, and software painting of frames (screenshots).
// This header includes no SDL header; only the .cpp files of this folder do.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/input/Input.h"

namespace wbn::platform {

struct SdlOptions {
    std::string title = "Wumbelins";
    int width = 1024;  // window size in points
    int height = 768;
    // The software renderer paints exactly what screenshots show, on every machine.
    bool softwareRenderer = false;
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
// Reads a PNG into RGBA pixels (0xRRGGBBAA).
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels);

// A window position in points (origin top-left) as a screen position in drawable pixels
// (origin lower-left), for windows whose drawable size differs from their size (high DPI).
Vector2 WindowPointToScreen(Vector2 point, int windowWidth, int windowHeight, int drawableWidth,
                            int drawableHeight);
// The engine's key for an SDL key code; KeyCode::None for keys the game does not use.
KeyCode KeyFromSdl(std::int32_t sdlKeycode);
// The game's text face (Andika, a face made for beginning readers, or WBN_FONT when set), and
// the face for the characters it lacks (DejaVu Sans).
std::string FontPath();
std::string FallbackFontPath();
// The display may sleep now (a window run follows Screen::keepAwake).
bool ScreenSaverEnabled();

}  // namespace sdl

}  // namespace wbn::platform
