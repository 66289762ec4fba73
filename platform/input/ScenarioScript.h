#pragma once
// Scenario scripts: a text file of steps that plays a scene through injected
// input and checks the log (docs/scenario-scripts.md describes the format).
//
//   press X Y | release X Y | click X Y | drag X1 Y1 X2 Y2 SECONDS
//   key NAME | text "..." | wait SECONDS | frames N | screenshot FILE
//   expect-log "TEXT" | quit
//
// Coordinates are world units of the 2048 x 1536 frame, turned into screen
// positions through the main camera when the step runs. The runner hooks into
// the engine's input phase just before the input step, so it drives a window
// run exactly as it drives a headless one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/input/Input.h"
#include "platform/object/Math.h"

namespace wbn::platform {

class Engine;

struct ScenarioStep {
    enum class Kind { Press, Release, Click, Drag, Key, Text, Wait, Frames, Screenshot, ExpectLog, Quit };
    Kind kind = Kind::Frames;
    int line = 0;          // in the script file
    std::string source;    // the line as written
    Vector2 a, b;          // positions (world units)
    double seconds = 0;    // drag, wait
    long long count = 0;   // frames
    std::string text;      // text, screenshot file, expected log text
    std::vector<KeyCode> keys;  // key: modifiers first, the key last ("Shift+Tab")
};

struct ScenarioParseResult {
    std::vector<ScenarioStep> steps;
    std::string error;  // empty when the whole script is good
    bool ok() const { return error.empty(); }
};

class ScenarioRunner {
public:
    ScenarioRunner();
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    static ScenarioParseResult Parse(const std::string& text);
    // Reads and parses a script file; false with error() set when it cannot.
    bool LoadFile(const std::string& path);
    bool LoadText(const std::string& text);

    // Writes a PNG of the last frame drawn; the window build sets it. Without one a screenshot
    // step logs an error and fails the run.
    std::function<bool(const std::string& file)> screenshot;
    // When the last step is done: quit the run (headless runs) or carry on (window runs).
    bool quitWhenDone = true;
    // Exit code of a failed step.
    int failureExitCode = 1;

    // Hooks into the engine's frames; the runner must outlive the run (or be detached first).
    void Attach(Engine& engine);
    void Detach();

    bool done() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::vector<ScenarioStep>& steps() const { return steps_; }
    size_t currentStep() const { return index_; }

private:
    void Tick();
    bool StartStep(const ScenarioStep& s);  // true when the step completes at once
    bool ContinueStep(const ScenarioStep& s);
    void Fail(const ScenarioStep& s, const std::string& why);
    Vector2 ToScreen(Vector2 world) const;

    std::vector<ScenarioStep> steps_;
    std::string error_;
    Engine* engine_ = nullptr;
    int systemId_ = 0;
    Subscription logSubscription_;  // the log lines of the step, while the run goes on
    std::vector<std::string> logThisStep_;  // lines since the latest step other than expect-log began
    size_t index_ = 0;
    bool inStep_ = false;
    long long stepFrames_ = 0;
    long long dragFrames_ = 0;
    double stepStartTime_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace wbn::platform
