#pragma once
// Opens the window module (libwbn_window.so) the first time a window, the sound device or a
// screenshot is asked for. The module is looked for only in the executable's own folder (as
// /proc/self/exe names it), never at a path from outside input, and is never closed again.
//
// When it cannot be opened (missing, from another build, a library it needs is missing) the
// reason, with the dynamic loader's own words, is logged once and every later call answers
// none with the same reason: the game then runs headless and screenshots fail.
#include <string>

namespace wbn::platform::sdl {
struct WindowModule;
}

namespace wbn::app {

// The module's file name, beside the executable.
inline constexpr const char* kWindowModuleFile = "libwbn_window.so";

// The module's entry points; none when it cannot be opened (the reason in `why`).
const platform::sdl::WindowModule* OpenWindowModule(std::string* why = nullptr);

}  // namespace wbn::app
