// The window module's entry point: the window, the sound device and the screenshots of this
// folder, behind the table the game opens by dlsym.
#include "platform/backend/sdl/WindowModule.h"

#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace {

using namespace wbn::platform;

Backend* OpenWindow(const SdlOptions& options, std::string* why, ScenarioInput** scriptInput) {
    auto window = SdlBackend::Open(options, why);
    if (scriptInput) *scriptInput = window ? &window->scriptInput() : nullptr;
    return window.release();
}

bool WriteScreenshot(const DrawList& list, int width, int height, const std::string& path, std::string* error) {
    return sdl::WriteScreenshot(list, width, height, path, error);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const wbn::platform::sdl::WindowModule* wbn_window_module() {
    static const wbn::platform::sdl::WindowModule module{wbn::platform::sdl::kWindowModuleVersion, &OpenWindow,
                                                         &sdl::InstallAudioDevice, &WriteScreenshot};
    return &module;
}
