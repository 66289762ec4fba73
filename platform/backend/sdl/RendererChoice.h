#pragma once
// Which renderer a window draws with. On a machine with no graphics device, GL is a software
// rasteriser (Mesa's llvmpipe) that costs some 90 MB and several cores to draw what SDL's own
// software renderer draws with a fraction of both, and the same pixels; so there the window takes
// the software renderer. A player's or developer's own choice always stands: `--software-renderer`,
// or SDL's SDL_RENDER_DRIVER setting (e.g. "opengl" to try GL anyway).
// This header includes no SDL header.
#include <string>

namespace wbn::platform::sdl {

struct RendererChoice {
    bool software = false;
    std::string reason;  // for the log; empty when the choice needs no word
};

// `renderDriverSetting` is SDL_RENDER_DRIVER's value (none or empty when unset).
RendererChoice ChooseRenderer(bool askedForSoftware, bool hasGraphicsDevice, const char* renderDriverSetting);

// True when `devFolder` holds a graphics device a GL driver could draw with: a DRM node
// (dri/renderD*, dri/card*) or an NVIDIA device (nvidia0, nvidia1, ...).
bool HasGraphicsDevice(const std::string& devFolder = "/dev");

}  // namespace wbn::platform::sdl
