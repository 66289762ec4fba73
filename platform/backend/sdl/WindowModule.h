#pragma once
// The window backend as a module of its own (libwbn_window.so), opened by the game only when a
// window or a screenshot is asked for, so that a headless start loads none of SDL's libraries.
//
// The module holds this folder's code and nothing of the engine: every engine symbol it uses is
// the executable's own (exported by it), so there is one copy of the engine's state. Its one
// C entry point, `wbn_window_module`, answers a table of functions; a caller checks `version`
// against kWindowModuleVersion before it calls any of them (a module from another build is
// refused). This header includes no SDL header.
#include <string>

namespace wbn::platform {

class Backend;
class ScenarioInput;
struct DrawList;
struct SdlOptions;

namespace sdl {

// Raised whenever the table below changes shape.
inline constexpr int kWindowModuleVersion = 1;

struct WindowModule {
    int version = kWindowModuleVersion;
    // Opens the window (the caller owns it); none when there is no display, the reason in `why`.
    // `scriptInput` is then the window's scenario input, which lives as long as the window.
    Backend* (*openWindow)(const SdlOptions& options, std::string* why, ScenarioInput** scriptInput) = nullptr;
    // Installs the sound device as the current one; true when it makes sound.
    bool (*installAudioDevice)() = nullptr;
    // Paints a frame with the software renderer and writes it as a PNG; false with the reason in `error`.
    bool (*writeScreenshot)(const DrawList& list, int width, int height, const std::string& path,
                            std::string* error) = nullptr;
};

}  // namespace sdl

}  // namespace wbn::platform

// The module's entry point, by this name for dlsym.
extern "C" const wbn::platform::sdl::WindowModule* wbn_window_module();
