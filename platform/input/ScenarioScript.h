#pragma once
// Scenario scripts: a text file of steps that plays a scene through injected
// input and checks the log (the README's "Scenario scripts" describes the format).
//
//   press X Y | release X Y | click X Y | drag X1 Y1 X2 Y2 SECONDS
//   key NAME | text "..." | wait SECONDS | frames N | screenshot FILE
//   expect-log "TEXT" | wait-for-log "TEXT" SECONDS | quit
//
// Coordinates are world units of the 2048 x 1536 frame, turned into screen
// positions through the main camera when the step runs. The runner hooks into
// the engine's input phase just before the input step. Headless, its input goes
// straight into Input; in a window it goes through a ScenarioInput that the
// window gives, which turns it into the events a real mouse and keyboard make.
#include <functional>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/input/Input.h"
#include "platform/object/Math.h"

namespace wbn::platform {

class Engine;

struct ScenarioStep {
    enum class Kind { Press, Release, Click, Drag, Key, Text, Wait, Frames, Screenshot, ExpectLog, WaitForLog, Quit };
    Kind kind = Kind::Frames;
    int line = 0;          // in the script file
    std::string source;    // the line as written (its first 100 characters)
    Vector2 a, b;          // positions (world units)
    double seconds = 0;    // drag, wait, wait-for-log (on the wall clock)
    long long count = 0;   // frames
    std::string text;      // text, screenshot file, expected log text
    std::vector<KeyCode> keys;  // key: modifiers first, the key last ("Shift+Tab")
};

// Where a script's input goes. Positions are screen pixels (origin lower-left), as Input takes
// them. Each call must reach Input before the frame's input step, as a direct injection does.
class ScenarioInput {
public:
    virtual ~ScenarioInput() = default;
    virtual void PointerMove(Vector2 screen) = 0;
    virtual void PointerDown(Vector2 screen) = 0;
    virtual void PointerUp(Vector2 screen) = 0;
    virtual void KeyDown(KeyCode key) = 0;
    virtual void KeyUp(KeyCode key) = 0;
    virtual void Text(const std::string& utf8) = 0;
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

    // Every number is bounded: waits and drags of at most a day, at most a day of frames,
    // coordinates within a million units. Errors echo at most 100 characters of a line.
    [[nodiscard]] static ScenarioParseResult Parse(const std::string& text);
    // Reads and parses a script file; false with error() set when it cannot, or when it is not
    // a regular text file (a folder, a device) of at most kMaxScriptBytes.
    [[nodiscard]] bool LoadFile(const std::string& path);
    static constexpr size_t kMaxScriptBytes = 4u << 20;
    [[nodiscard]] bool LoadText(const std::string& text);

    // Writes a PNG of the last frame drawn; the window build sets it. Without one a screenshot
    // step logs an error and fails the run.
    std::function<bool(const std::string& file)> screenshot;
    // When the last step is done: quit the run (headless runs) or carry on (window runs).
    bool quitWhenDone = true;
    // Exit code of a failed step.
    int failureExitCode = 1;
    // Where the steps' input goes; none: straight into Input. Must outlive the run.
    ScenarioInput* input = nullptr;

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
    bool LoggedSinceStep(const std::string& text) const;
    Vector2 ToScreen(Vector2 world) const;
    ScenarioInput& Sink();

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
    double stepStartWall_ = 0;  // seconds of a steady clock
    bool done_ = false;
    bool failed_ = false;
};

}  // namespace wbn::platform
