// What the game holds in memory: the game's own executable playing a scenario script in a window,
// as a player's machine runs it, and the peak resident memory of the process as the kernel counts
// it (ru_maxrss: the heap, the textures, the decoded sounds, the libraries and the GL driver's
// share all in one figure). It needs a display and plays without a sound card:
//
//   xvfb-run -a build-release/bench/bench_memory --benchmark_counters_tabular=true
//
// Without a display every case is skipped with a message. Cases:
// - BM_PeakMemory/<script>/default, /software and /gl: every puzzle scenario script of
//   tests/puzzles/fixtures (started with its "# start:" arguments and developer content, as the tests
//   start them), with the renderer the game picks (the software one where no graphics device is
//   found), with --software-renderer, and with GL asked for by SDL_RENDER_DRIVER=opengl;
// - BM_PeakMemory/first-path-by-clicks/...: a long run from the splash through the first path's three
//   puzzles to the first rest stop (tests/journey/fixtures, --seed 1234).
// Each run is a fresh process on a fresh data folder (scripts sharing a "# data:" folder first play
// the ones before them, unmeasured); peak_mb is its peak resident memory in MiB. The window paces
// frames to real time, so the seeded draws and the timings of a run need not be those of the
// headless run a script's log checks were written for: the bench plays each script's input with
// its "expect-log" lines left out, and played_through says whether the run reached the script's end
// (0: it stopped early, the reason on standard error, and peak_mb covers what it played). A case
// takes as long as a child's play of it; pick cases with --benchmark_filter, and take medians with
// --benchmark_repetitions=3.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Run {
    bool started = false;
    bool ok = false;  // played to the script's end
    double peakMb = 0;
    std::string why;
};

struct Script {
    std::string name;             // the file name without ".script"
    fs::path file;
    std::vector<std::string> args;  // its start arguments
    std::string share;            // its shared data folder's name, or empty
};

// The first line "<prefix>..." of a file, without the prefix; empty when it has none.
std::string HeaderLine(const fs::path& file, const std::string& prefix) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::vector<Script> PuzzleScripts() {
    std::vector<Script> out;
    const fs::path dir = fs::path(WBN_SOURCE_DIR) / "tests/puzzles/fixtures";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".script") continue;
        Script s{entry.path().stem().string(), entry.path(), Words(HeaderLine(entry.path(), "# start: ")),
                 HeaderLine(entry.path(), "# data: ")};
        out.push_back(std::move(s));
    }
    std::sort(out.begin(), out.end(), [](const Script& a, const Script& b) { return a.name < b.name; });
    return out;
}

// The script's steps without its log checks, written into the work folder.
fs::path InputOnly(const Script& s, const fs::path& workDir) {
    const fs::path out = workDir / (s.name + ".script");
    std::ifstream in(s.file);
    std::ofstream copy(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("expect-log", 0) != 0) copy << line << "\n";
    return out;
}

// Plays one script in a window; its peak resident memory, and whether it played to its end.
enum class Renderer { Default, Software, Gl };

Run Play(const Script& s, Renderer renderer, const fs::path& dataDir, const fs::path& workDir) {
    std::vector<std::string> args = {WBN_GAME_BINARY, "--debug-content"};
    args.insert(args.end(), s.args.begin(), s.args.end());
    args.insert(args.end(), {"--script", InputOnly(s, workDir).string()});
    if (renderer == Renderer::Software) args.push_back("--software-renderer");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        if (v.rfind("WBN_DATA_DIR=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0 &&
            v.rfind("SDL_RENDER_DRIVER=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("WBN_DATA_DIR=" + dataDir.string());
    env.push_back("SDL_AUDIODRIVER=dummy");  // the mixer decodes and plays as with a sound card
    if (renderer == Renderer::Gl) env.push_back("SDL_RENDER_DRIVER=opengl");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // The log goes to a file (the reason when a run fails); screenshots land in the work folder.
    const fs::path log = workDir / "game.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    if (spawned != 0) {
        run.why = "the game did not start (" WBN_GAME_BINARY ")";
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        run.why = "the game's process was lost";
        return run;
    }
    run.started = true;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss counts KiB
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok) {
        // The failed step when the script says which, else the log's last line.
        std::ifstream in(log);
        std::string line, last, step;
        while (std::getline(in, line)) {
            if (!line.empty()) last = line;
            if (line.find("Scenario step") != std::string::npos) step = line;
        }
        if (!step.empty()) last = step;
        run.why = s.name + " did not play through (exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                  "): " + last;
    }
    return run;
}

void PeakMemory(benchmark::State& state, const std::vector<Script>& before, const Script& script, Renderer renderer) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run it under xvfb-run -a");
        return;
    }
    for (auto _ : state) {
        const fs::path root = fs::temp_directory_path() / ("wbn-bench-memory-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "work");
        Run run;
        for (const Script& s : before)
            if (run = Play(s, renderer, root / "data", root / "work"); !run.ok) break;
        if (before.empty() || run.ok) run = Play(script, renderer, root / "data", root / "work");
        fs::remove_all(root);
        if (!run.started) {
            state.SkipWithError(run.why.c_str());
            return;
        }
        if (!run.ok) std::fprintf(stderr, "%s\n", run.why.c_str());
        state.counters["peak_mb"] = run.peakMb;
        state.counters["played_through"] = run.ok ? 1 : 0;
    }
}

void Register(const std::vector<Script>& before, const Script& s) {
    const std::pair<Renderer, const char*> renderers[] = {
        {Renderer::Default, "/default"}, {Renderer::Software, "/software"}, {Renderer::Gl, "/gl"}};
    for (const auto& [renderer, suffix] : renderers) {
        const std::string name = "BM_PeakMemory/" + s.name + suffix;
        benchmark::RegisterBenchmark(name.c_str(), [before, s, renderer](benchmark::State& state) {
            PeakMemory(state, before, s, renderer);
        })->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Script> puzzles = PuzzleScripts();
    std::map<std::string, std::vector<Script>> shared;  // the scripts played so far per shared folder
    for (const Script& s : puzzles) {
        Register(s.share.empty() ? std::vector<Script>{} : shared[s.share], s);
        if (!s.share.empty()) shared[s.share].push_back(s);
    }
    const fs::path journey = fs::path(WBN_SOURCE_DIR) / "tests/journey/fixtures/first-path-by-clicks.script";
    Register({}, Script{"first-path-by-clicks", journey, {"--seed", "1234"}, ""});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
