#include "app/WindowModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/backend/sdl/WindowModule.h"
#include "platform/object/Log.h"

namespace wbn::app {

namespace {

struct Opened {
    const platform::sdl::WindowModule* module = nullptr;
    std::string error;
};

// The executable's folder: the module is built beside it and goes where it goes.
std::filesystem::path ExecutableFolder(std::string& error) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "the game's own folder is unknown (/proc/self/exe: " + ec.message() + ")";
        return {};
    }
    return exe.parent_path();
}

Opened Open() {
    Opened out;
    const std::filesystem::path folder = ExecutableFolder(out.error);
    if (folder.empty()) return out;
    const std::string path = (folder / kWindowModuleFile).string();
    // Every symbol is bound now, so that a module that does not fit this executable is refused
    // here with a reason, not at some later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        out.error = "the window module cannot be opened: " + std::string(reason ? reason : path);
        return out;
    }
    using Entry = const platform::sdl::WindowModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "wbn_window_module"));
    const platform::sdl::WindowModule* module = entry ? entry() : nullptr;
    if (!module || module->version != platform::sdl::kWindowModuleVersion || !module->openWindow ||
        !module->installAudioDevice || !module->writeScreenshot) {
        out.error = "the window module cannot be opened: " + path + " is not this build's (no entry point of version " +
                    std::to_string(platform::sdl::kWindowModuleVersion) + ")";
        dlclose(handle);
        return out;
    }
    out.module = module;
    return out;
}

}  // namespace

const platform::sdl::WindowModule* OpenWindowModule(std::string* why) {
    static const Opened opened = [] {
        Opened o = Open();
        if (!o.module) platform::Log::Error(o.error);
        return o;
    }();
    if (why && !opened.module) *why = opened.error;
    return opened.module;
}

}  // namespace wbn::app
