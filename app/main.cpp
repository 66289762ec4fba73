// The game's executable: picks the backend, registers every scene and
// template, and runs the frame loop.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/input/ScenarioScript.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/clips/ClipAudioOutput.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "core/save/SaveStore.h"
#include "journey/town/DeveloperTown.h"
#include "puzzles/toads/tool/ToadsGridEditorScenes.h"
#include "journey/reststop/RestStopVisit.h"
#include "app/GameScenes.h"
#include "core/util/RandomSeed.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/WindowModule.h"
#include "app/WindowModuleLoader.h"

using namespace wbn::platform;

namespace {

// Parse fills this once; main and Play then only read it. Defaults stand for flags not given, so a
// field whose default is also a legal value needs a separate "given" flag beside it.
struct Options {
    bool headless = false;
    bool softwareRenderer = false;
    bool debugContent = false;
    // Parse refuses negative counts, so -1 can only mean that --frames was not given. It goes to
    // Engine::Run as it is.
    long long frames = -1;
    std::string script;
    std::string screenshot;
    wbn::DeveloperStart start;
    // Level 0 is both the default and a legal choice, so the level alone cannot tell whether
    // --level was used. The check that --module came too rests on this flag.
    bool levelOrPartyGiven = false;
    bool seedGiven = false;
    std::string tool;  // a developer tool's scene to open in place of the game
#ifndef NDEBUG
    // A developer's visit to a rest stop (--rest-stop); none when not asked for.
    std::optional<wbn::RestStopVisit> restStop;
    // --arriving or --waiting alone also creates restStop, so a filled restStop does not prove
    // that a stop was named.
    bool restStopNamed = false;
    // A developer's start in the town with a party arriving (--town-arrival); none when not asked for.
    std::optional<wbn::DeveloperTown> town;
    // Held apart from town because --town-full may come before --town-arrival, which assigns a
    // whole new DeveloperTown. Parse joins the two after its loop.
    bool townFull = false;
#endif
    // Empty when not given; main then leaves the environment variable as it finds it.
    std::string researchServer;
    // Each code is a base-5 number from 0 to 624, one base-5 digit per trait. The list stays empty
    // when --party is absent.
    std::vector<int> party;  // --party: appearance codes
};

// Serves both --help and an unknown argument. The text is one run of adjacent string literals that
// goes on across the developer-only block, so the closing semicolon has to stay after the #endif.
void Usage() {
    std::cout << "usage: wumbelins [--headless] [--frames N] [--script FILE] [--screenshot FILE] [--software-renderer]\n"
                 "                 [--debug-content] [--module NAME [--level N] [--party CODES]] [--seed N]\n"
                 "                 [--research-server URL]\n"
                 "  --headless           run without a window or sound device\n"
                 "  --frames N           run N frames, then quit\n"
                 "  --script FILE        play a scenario script (see \"Scenario scripts\" in README.md)\n"
                 "  --screenshot FILE    write a PNG of the last frame when the run ends\n"
                 "  --software-renderer  draw the window with the software renderer\n"
                 "  --debug-content      show the developer content (on by default in debug builds)\n"
                 "  --module NAME        with developer content: start straight in that module (ZodidivoZavidi,\n"
                 "                       Map, ...) in practice mode with 16 random Wumbelins\n"
                 "  --level N            the practice level, 0 to 3 (default 0)\n"
                 "  --seed N             seeds every random draw, so a run repeats (default: drawn and logged);\n"
                 "                       without --module it needs developer content and seeds the whole game\n"
                 "  --party CODES        the practice party in place of 16 random Wumbelins: 1 to 16 codes\n"
                 "                       joined by commas, each four digits 1 to 5 (hair, eyes, nose, feet)\n"
                 "  --tool NAME          with developer content: open a developer tool in place of the game\n"
                 "                       (ToadsGridEditor: the Toads grid authoring tool)\n"
                 "  --research-server URL  the research service's address (as WBN_RESEARCH_SERVER)\n"
#ifndef NDEBUG
                 "developer builds only:\n"
                 "  --rest-stop NAME     open the rest stop ZirovuzArad or ZizadAdar for the practice-only\n"
                 "                       player in journey mode (kept from the last visit), entered from the\n"
                 "                       map, or with a party arriving:\n"
                 "  --arriving N         N new creatures arrive there (the end of a path)\n"
                 "  --waiting N          N new creatures wait in the camp first\n"
                 "  --town-arrival N     open the town with N new Wumbelins arriving (1 to 16), for a fresh\n"
                 "                       practice-only player in journey mode\n"
                 "  --town-full          with --town-arrival: the arrival fills the town\n"
#endif
        ;
}

// "1111,2345": appearance codes of 1 to 16 creatures, each as its four traits + 1 (hair, eyes, nose, feet).
bool ParseParty(const std::string& text, std::vector<int>& out) {
    // A repeated --party replaces the earlier one. On failure the codes read so far stay in out,
    // so the caller must not use it after false.
    out.clear();
    std::size_t from = 0;
    // The test is <= so that an empty text or a trailing comma still gets a pass: for "1111," from
    // becomes 5, the text's size, and the empty code found there is refused. After a good last
    // code from is size + 1, which ends the loop.
    while (from <= text.size()) {
        // With no comma left, find returns npos, and min turns that into the end of the text, so
        // the last code needs no case of its own.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string code = text.substr(from, comma - from);
        if (code.size() != 4) return false;
        int appearance = 0;
        for (char c : code) {
            if (c < '1' || c > '5') return false;
            // The first digit weighs most. "2345" goes 1, then 1*5+2 = 7, 7*5+3 = 38 and 38*5+4 =
            // 194; "1111" gives 0 and "5555" gives 624.
            appearance = appearance * 5 + (c - '1');
        }
        out.push_back(appearance);
        from = comma + 1;
    }
    // The count is checked only once the whole text has been read, so seventeen good codes are
    // parsed and then refused. The same code may appear more than once.
    return !out.empty() && out.size() <= 16;
}

// A whole number in [lo, hi]; false when the text is not one.
bool WholeNumber(const char* text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    // strtoll clamps a number too large for long long to the type's limit, which the range check
    // then refuses for the ranges used here. out is written even when the result is false.
    out = std::strtoll(text, &end, 10);
    // end equal to text means that no digits were read, as for an empty text; a character left at
    // end means trailing text, as in "3x".
    return end && end != text && !*end && out >= lo && out <= hi;
}

// Reads the arguments in one pass, then checks which of them go together, so flags may come in any
// order. Each false return has already printed its reason, and main turns it into exit code 2.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current flag. It captures i by reference, so the loop moves
        // past the value and does not read it as a flag. The next argument is taken whatever it
        // looks like, so "--level -1" reaches the range check.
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
            // Text after the digits, as in "12x", is refused through *end. Zero frames is
            // accepted.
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
        } else if (a == "--module") {
            const char* v = value("a module name");
            if (!v) return false;
            // An unknown name leaves module unset, which the next test catches. The error then
            // lists the names by walking the module enum up to MODULE_COUNT.
            o.start.module = wbn::ModuleFromName(v);
            if (!o.start.module) {
                std::cerr << "wumbelins: no module is called " << v << "; the modules are:";
                for (int m = 0; m < wbn::MODULE_COUNT; ++m) std::cerr << " " << wbn::ModuleName(static_cast<wbn::Module>(m));
                std::cerr << "\n";
                return false;
            }
        } else if (a == "--level") {
            const char* v = value("a level from 0 to 3");
            long long n = 0;
            if (!v) return false;
            if (!WholeNumber(v, 0, 3, n)) {
                std::cerr << "wumbelins: --level needs a level from 0 to 3\n";
                return false;
            }
            o.start.level = static_cast<int>(n);
            o.levelOrPartyGiven = true;
        } else if (a == "--party") {
            const char* v = value("Wumbelin codes joined by commas");
            // With no value at all, both the message from value and the one below are printed.
            if (!v || !ParseParty(v, o.party)) {
                std::cerr << "wumbelins: --party needs 1 to 16 codes joined by commas, each four digits 1 to 5\n";
                return false;
            }
            o.levelOrPartyGiven = true;
        } else if (a == "--seed") {
            const char* v = value("a whole number");
            long long n = 0;
            if (!v) return false;
            // The upper bound is the largest 32-bit unsigned number, so the cast below loses
            // nothing.
            if (!WholeNumber(v, 0, 4294967295LL, n)) {
                std::cerr << "wumbelins: --seed needs a whole number from 0 to 4294967295\n";
                return false;
            }
            o.start.seed = static_cast<std::uint32_t>(n);
            o.seedGiven = true;
        } else if (a == "--tool") {
            const char* v = value("a tool's name");
            if (!v) return false;
            // The tool's name on the command line is its scene's name, which lets Play hand o.tool
            // straight to LoadScene.
            if (std::string(v) != wbn::TOADS_GRID_EDITOR_SCENE) {
                std::cerr << "wumbelins: no tool is called " << v << "; the tools are: " << wbn::TOADS_GRID_EDITOR_SCENE
                          << "\n";
                return false;
            }
            o.tool = v;
#ifndef NDEBUG
        } else if (a == "--rest-stop" || a == "--arriving" || a == "--waiting") {
            const char* v = value(a == "--rest-stop" ? "a rest stop's name" : "a whole number");
            if (!v) return false;
            // Whichever of the three flags comes first creates the visit, and the others add to
            // it, so their order does not matter.
            if (!o.restStop) o.restStop = wbn::RestStopVisit{};
            if (a == "--rest-stop") {
                const auto m = wbn::ModuleFromName(v);
                // An empty optional differs from both modules, so an unknown name is refused here
                // as well, and *m below always has a value.
                if (m != wbn::Module::ZirovuzArad && m != wbn::Module::ZizadAdar) {
                    std::cerr << "wumbelins: --rest-stop needs ZirovuzArad or ZizadAdar\n";
                    return false;
                }
                o.restStop->camp = *m;
                o.restStopNamed = true;
            } else {
                char* end = nullptr;
                const long n = std::strtol(v, &end, 10);
                if (!end || *end || n < 0 || n > 150) {
                    std::cerr << "wumbelins: " << a << " needs a whole number from 0 to 150\n";
                    return false;
                }
                (a == "--arriving" ? o.restStop->arriving : o.restStop->waiting) = static_cast<int>(n);
            }
        } else if (a == "--town-arrival") {
            const char* v = value("a number of Wumbelins from 1 to 16");
            long long n = 0;
            if (!v) return false;
            if (!WholeNumber(v, 1, 16, n)) {
                std::cerr << "wumbelins: --town-arrival needs a number of Wumbelins from 1 to 16\n";
                return false;
            }
            // full is false only for now; the real value is copied in from townFull after the
            // loop.
            o.town = wbn::DeveloperTown{static_cast<int>(n), false};
        } else if (a == "--town-full") {
            o.townFull = true;
#endif
        } else if (a == "--research-server") {
            const char* v = value("an address");
            if (!v) return false;
            o.researchServer = v;
        } else if (a == "--help" || a == "-h") {
            Usage();
            // Ends the program at once: later arguments are not read and the combination checks
            // below are not reached.
            std::exit(0);
        } else {
            std::cerr << "wumbelins: unknown argument " << a << "\n";
            Usage();
            return false;
        }
    }
    // This and the checks after it wait until every argument is read; inside the loop, "--level 2
    // --module Map" would be refused for its order alone.
    if (o.levelOrPartyGiven && !o.start.module) {
        std::cerr << "wumbelins: --level and --party need --module\n";
        return false;
    }
    // A seed for the whole game (a scenario played from the splash that repeats exactly) is a
    // developer's: a player's launch always draws afresh.
    if (o.seedGiven && !o.start.module && !(o.debugContent || wbn::ShellOptions::debugContent)) {
        std::cerr << "wumbelins: --seed without --module needs the developer content (--debug-content)\n";
        return false;
    }
    if (!o.tool.empty() && o.start.module) {
        std::cerr << "wumbelins: --tool and --module cannot go together\n";
        return false;
    }
    // ShellOptions may have the developer content on already. The command-line flag is not copied
    // there until Play, so both have to be asked.
    if (!o.tool.empty() && !(o.debugContent || wbn::ShellOptions::debugContent)) {
        std::cerr << "wumbelins: --tool needs the developer content (--debug-content)\n";
        return false;
    }
    // This covers --level and --party too, since neither gets this far without a module.
    if (o.start.module && !(o.debugContent || wbn::ShellOptions::debugContent)) {
        std::cerr << "wumbelins: --module needs the developer content (--debug-content)\n";
        return false;
    }
#ifndef NDEBUG
    if (o.restStop && !o.restStopNamed) {
        std::cerr << "wumbelins: --arriving and --waiting need --rest-stop\n";
        return false;
    }
    if (o.townFull && !o.town) {
        std::cerr << "wumbelins: --town-full needs --town-arrival\n";
        return false;
    }
    if (o.town) o.town->full = o.townFull;
    // The town and a rest stop would both set the one developerVisit hook in Play, and the later
    // would replace the earlier.
    if (o.town && (o.restStop || o.start.module)) {
        std::cerr << "wumbelins: --town-arrival opens the town; it goes with neither --rest-stop nor --module\n";
        return false;
    }
#endif
    return true;
}

#ifndef NDEBUG
// A developer visit: once the shell is up, `prepare` sets the developer player's saved game up
// and the module opens; the home isle opens when it cannot.
void SetDeveloperVisit(wbn::Module module, std::function<bool(wbn::DataManager&)> prepare) {
    // The hook owns prepare and a copy of module, because it runs after this function has
    // returned.
    wbn::ShellOptions::developerVisit = [module, prepare = std::move(prepare)] {
        auto* dm = wbn::DataManager::Instance();
        auto* shell = wbn::MainController::Instance();
        if (!dm || !shell) return;
        // prepare runs before LoadModule is entered, so the saved game is set up by the time the
        // module loads.
        shell->LoadModule(prepare(*dm) ? module : wbn::Module::WumbelinIsle);
    };
}
#endif

// A PNG of the frame as it stands, at the screen's size, painted by the window module.
bool WriteScreenshot(const std::string& file) {
    std::string error;
    // Headless runs come here too: they draw no window, yet need the window module to paint the
    // picture. If it cannot be opened, the && below skips the write and error holds the reason.
    const sdl::WindowModule* window = wbn::app::OpenWindowModule(&error);
    if (window &&
        window->writeScreenshot(Drawing::BuildFrame(), View::screenWidth(), View::screenHeight(), file, &error)) {
        Log::Info("Screenshot written to " + file);
        return true;
    }
    Log::Error("Screenshot " + file + " failed: " + error);
    return false;
}

// Runs the engine (and the script) to the end; the exit code. In a window the script's input
// goes through `scriptInput`, the window's own event path.
int Play(std::unique_ptr<Backend> backend, bool headless, ScenarioInput* scriptInput, const Options& options) {
    // The engine owns the backend and is destroyed when Play returns, which is before main clears
    // the audio device. The scenario runner is declared later, so it goes first.
    Engine engine(std::move(backend));
    Log::Info(headless ? "Wumbelins starting (headless)" : "Wumbelins starting (window)");
    // Every launch draws afresh; the seed is logged so that a session can be replayed.
    Log::Info("Random seed " +
              std::to_string(wbn::SeedRandomDraws(options.start.module ? std::nullopt : options.start.seed)));
    wbn::SaveStore::NameSavedGamesForRescues();
    InstallDataFolderStore();
    ClipSoundManager::Instance().SetOutput(ClipAudioOutput());
    // This only turns the content on. Without the flag, the value already in ShellOptions stays.
    if (options.debugContent) wbn::ShellOptions::debugContent = true;
    // When a module is given, its seed travels only by this route, because SeedRandomDraws above
    // was passed nullopt in that case.
    wbn::ShellOptions::developerStart = options.start;
    wbn::ShellOptions::developerParty = options.party;
    wbn::RegisterGameScenes(engine);
#ifndef NDEBUG
    if (options.restStop) {
        // The hook keeps its own copy of the visit, so it does not depend on how long options
        // lives.
        const wbn::RestStopVisit visit = *options.restStop;
        SetDeveloperVisit(visit.camp, [visit](wbn::DataManager& dm) { return wbn::PrepareRestStopVisit(dm, visit); });
    }
    if (options.town) {
        const wbn::DeveloperTown town = *options.town;
        SetDeveloperVisit(wbn::Module::Wumbelinville,
                          [town](wbn::DataManager& dm) { return wbn::PrepareDeveloperTown(dm, town); });
    }
#endif
    // A developer's start into one module skips the splash; a developer tool stands alone.
    if (!options.tool.empty())
        SceneManager::LoadScene(options.tool);
    else
        SceneManager::LoadScene(options.start.module ? wbn::MainController::MAIN_SCENE : wbn::SPLASH_SCENE);

    ScenarioRunner runner;
    if (!options.script.empty()) {
        // A script that cannot be loaded ends the run before its first frame, with the same exit
        // code 2 as bad arguments.
        if (!runner.LoadFile(options.script)) {
            std::cerr << "wumbelins: " << runner.error() << "\n";
            return 2;
        }
        // In a window the game stays open after the last step; a headless run has nobody to close
        // it, so it quits by itself.
        runner.quitWhenDone = headless;
        // Null in a run started with --headless, as main fills it only when opening a window.
        runner.input = scriptInput;
        runner.screenshot = WriteScreenshot;
        runner.Attach(engine);
    }

    int code = engine.Run(options.frames);

    if (!options.script.empty()) {
        // A failed or unfinished script turns exit code 0 into 1, but a nonzero code from the
        // engine is kept.
        if (runner.failed()) {
            std::cerr << "wumbelins: " << runner.error() << "\n";
            if (code == 0) code = 1;
        } else if (!runner.done()) {
            // currentStep counts from zero, hence the + 1: a run stopped at index 2 of ten steps
            // reports step 3 of 10. A --frames limit shorter than the script can end a run this
            // way.
            std::cerr << "wumbelins: the run ended at step " << runner.currentStep() + 1 << " of "
                      << runner.steps().size() << " of " << options.script << "\n";
            if (code == 0) code = 1;
        }
        runner.Detach();
    }
    // The picture is tried even when the run has failed, and its own failure only changes a code
    // that is still 0. It is taken here while the engine still exists, since it paints the frame
    // as it stands.
    if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot) && code == 0) code = 1;
    FlushStoreAtExit();
    Log::Info("Wumbelins stopped");
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    // One way in for the address: the research settings read it from the environment.
    if (!options.researchServer.empty()) setenv("WBN_RESEARCH_SERVER", options.researchServer.c_str(), 1);

    std::unique_ptr<Backend> backend;
    ScenarioInput* scriptInput = nullptr;
    // The window's code and SDL's libraries are opened only here: a headless start loads neither.
    const sdl::WindowModule* window = nullptr;
    if (!options.headless) {
        SdlOptions so;
        so.softwareRenderer = options.softwareRenderer;
        std::string why;
        window = wbn::app::OpenWindowModule(&why);
        // why carries the reason from whichever step failed, opening the module or opening the
        // window. Either way backend stays empty and the game goes on headless.
        if (window) backend.reset(window->openWindow(so, &why, &scriptInput));
        if (!backend) std::cerr << "wumbelins: no display available (" << why << "); running headless\n";
    }
    // Taken from the backend actually obtained, not from the option, so a failed window start gets
    // the same silent run and self-quitting script as --headless. When this is false, window
    // cannot be null, because the backend came from it.
    const bool headless = !backend;
    if (headless) backend = std::make_unique<HeadlessBackend>();
    // The window plays sound; headless runs stay silent with the same timing.
    if (!headless) window->installAudioDevice();
    // By the time this returns, the engine inside Play has been destroyed, which the next line
    // relies on.
    const int code = Play(std::move(backend), headless, scriptInput, options);
    AudioDevice::SetCurrent(nullptr);  // close the sound device after every source has gone
    return code;
}
