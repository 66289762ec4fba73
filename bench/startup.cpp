// What a start costs: the game's own executable run as a player's start runs it, headless, and
// timed from outside by the CPU time (user and system) the process used, as the kernel counts it,
// so that the dynamic loading before `main` is in the figure.
//
//   build-release/bench/bench_startup --benchmark_counters_tabular=true
//
// - BM_StartToFirstFrame: `wumbelins --headless --frames 1`, a start with a new player's empty data
//   folder: loading the libraries, setting the engine and every scene up, the first frame (the
//   splash), then quitting. The quit is in the figure too, so the start alone costs less.
// - BM_StartWithoutEngine: `wumbelins --help`: only the libraries, the static set-up and the exit,
//   the part of a start that comes before any of the game's own work.
// - BM_StartToScreenshot: the first case with `--screenshot`: the window module (and SDL's
//   libraries) opened as a scenario's screenshot opens it, and the first frame painted as a PNG.
// Each case is run several times (a fresh process each time); cpu_ms is the median of the runs,
// cpu_min_ms the least.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 15;

// The CPU milliseconds of one run of the game with these arguments; negative when it did not
// start or did not end well.
double RunGame(const std::vector<std::string>& args, const std::string& dataDir) {
    std::vector<char*> argv;
    std::string program = WBN_GAME_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("WBN_DATA_DIR=", 0) != 0) env.emplace_back(*e);
    env.push_back("WBN_DATA_DIR=" + dataDir);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's log is not what is measured.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void TimeRuns(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        std::vector<double> runs;
        for (int i = 0; i < kRuns; ++i) {
            // A new player's start: an empty data folder every run.
            const std::filesystem::path dir =
                std::filesystem::temp_directory_path() / ("wbn-bench-startup-" + std::to_string(getpid()));
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            const double ms = RunGame(args, dir.string());
            std::filesystem::remove_all(dir);
            if (ms < 0) {
                state.SkipWithError("the game did not start and quit cleanly (" WBN_GAME_BINARY ")");
                return;
            }
            runs.push_back(ms);
        }
        std::sort(runs.begin(), runs.end());
        state.counters["cpu_ms"] = runs[runs.size() / 2];
        state.counters["cpu_min_ms"] = runs.front();
    }
}

void BM_StartToFirstFrame(benchmark::State& state) { TimeRuns(state, {"--headless", "--frames", "1"}); }
void BM_StartWithoutEngine(benchmark::State& state) { TimeRuns(state, {"--help"}); }
void BM_StartToScreenshot(benchmark::State& state) {
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("wbn-bench-startup-" + std::to_string(getpid()) + ".png");
    TimeRuns(state, {"--headless", "--frames", "1", "--screenshot", png.string()});
    std::filesystem::remove(png);
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartWithoutEngine)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartToScreenshot)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
