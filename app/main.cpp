// The game's executable: picks the backend, registers every scene and
// template, and runs the frame loop.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/input/ScenarioScript.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/clips/ClipAudioOutput.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "actors/WumbelinTemplate.h"
#include "shell/ShellScenes.h"
#ifdef WBN_HAVE_SDL
#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#endif

using namespace wbn::platform;

namespace {

struct Options {
    bool headless = false;
    bool softwareRenderer = false;
    bool debugContent = false;
    long long frames = -1;
    std::string script;
    std::string screenshot;
};

void Usage() {
    std::cout << "usage: wumbelins [--headless] [--frames N] [--script FILE] [--screenshot FILE] [--software-renderer]\n"
                 "                 [--debug-content]\n"
                 "  --headless           run without a window or sound device\n"
                 "  --frames N           run N frames, then quit\n"
                 "  --script FILE        play a scenario script (see \"Scenario scripts\" in README.md)\n"
                 "  --screenshot FILE    write a PNG of the last frame when the run ends\n"
                 "  --software-renderer  draw the window with the software renderer\n"
                 "  --debug-content      show the developer content (on by default in debug builds)\n";
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "wumbelins: " << a << " needs " << what << "\n";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--debug-content") {
            o.debugContent = true;
        } else if (a == "--software-renderer") {
            o.softwareRenderer = true;
        } else if (a == "--frames") {
            const char* v = value("a whole number");
            if (!v) return false;
            char* end = nullptr;
            o.frames = std::strtoll(v, &end, 10);
            if (!end || *end || o.frames < 0) {
                std::cerr << "wumbelins: --frames needs a whole number\n";
                return false;
            }
        } else if (a == "--script") {
            const char* v = value("a file");
            if (!v) return false;
            o.script = v;
        } else if (a == "--screenshot") {
            const char* v = value("a file");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::cerr << "wumbelins: unknown argument " << a << "\n";
            Usage();
            return false;
        }
    }
    return true;
}

// A PNG of the frame as it stands, at the screen's size.
bool WriteScreenshot(const std::string& file) {
#ifdef WBN_HAVE_SDL
    std::string error;
    if (sdl::WriteScreenshot(Drawing::BuildFrame(), View::screenWidth(), View::screenHeight(), file, &error)) {
        Log::Info("Screenshot written to " + file);
        return true;
    }
    Log::Error("Screenshot " + file + " failed: " + error);
    return false;
#else
    Log::Error("Screenshot " + file + " failed: this build has no renderer");
    return false;
#endif
}

// Runs the engine (and the script) to the end; the exit code. In a window the script's input
// goes through `scriptInput`, the window's own event path.
int Play(std::unique_ptr<Backend> backend, bool headless, ScenarioInput* scriptInput, const Options& options) {
    Engine engine(std::move(backend));
    Log::Info(headless ? "Wumbelins starting (headless)" : "Wumbelins starting (window)");
    InstallDataFolderStore();
    ClipSoundManager::Instance().SetOutput(ClipAudioOutput());
    if (options.debugContent) wbn::ShellOptions::debugContent = true;
    wbn::RegisterShellScenes(engine.scenes());
    wbn::RegisterPlaceholderModuleScenes(engine.scenes());
    wbn::RegisterWumbelinTemplates(engine.templates());
    SceneManager::LoadScene(wbn::SPLASH_SCENE);

    ScenarioRunner runner;
    if (!options.script.empty()) {
        if (!runner.LoadFile(options.script)) {
            std::cerr << "wumbelins: " << runner.error() << "\n";
            return 2;
        }
        runner.quitWhenDone = headless;
        runner.input = scriptInput;
        runner.screenshot = WriteScreenshot;
        runner.Attach(engine);
    }

    int code = engine.Run(options.frames);

    if (!options.script.empty()) {
        if (runner.failed()) {
            std::cerr << "wumbelins: " << runner.error() << "\n";
            if (code == 0) code = 1;
        } else if (!runner.done()) {
            std::cerr << "wumbelins: the run ended at step " << runner.currentStep() + 1 << " of "
                      << runner.steps().size() << " of " << options.script << "\n";
            if (code == 0) code = 1;
        }
        runner.Detach();
    }
    if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot) && code == 0) code = 1;
    FlushStoreAtExit();
    Log::Info("Wumbelins stopped");
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;

    std::unique_ptr<Backend> backend;
    ScenarioInput* scriptInput = nullptr;
    if (!options.headless) {
#ifdef WBN_HAVE_SDL
        SdlOptions so;
        so.softwareRenderer = options.softwareRenderer;
        std::string why;
        auto window = SdlBackend::Open(so, &why);
        if (window) scriptInput = &window->scriptInput();
        backend = std::move(window);
        if (!backend) std::cerr << "wumbelins: no display available (" << why << "); running headless\n";
#else
        std::cerr << "wumbelins: this build has no window; running headless\n";
#endif
    }
    const bool headless = !backend;
    if (headless) backend = std::make_unique<HeadlessBackend>();
#ifdef WBN_HAVE_SDL
    // The window plays sound; headless runs stay silent with the same timing.
    if (!headless) sdl::InstallAudioDevice();
#endif
    const int code = Play(std::move(backend), headless, scriptInput, options);
#ifdef WBN_HAVE_SDL
    AudioDevice::SetCurrent(nullptr);  // close the sound device after every source has gone
#endif
    return code;
}
