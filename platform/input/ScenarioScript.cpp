#include "platform/input/ScenarioScript.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/draw/Camera.h"
#include "platform/object/Engine.h"
#include "platform/store/Files.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"

namespace wbn::platform {

namespace {

using Kind = ScenarioStep::Kind;

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and "quoted strings" (with \" and \\ inside quotes).
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    t.text += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += c;
                }
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                error = "a quoted text must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool Number(const Token& t, double& out) {
    if (t.quoted || t.text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(t.text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

bool WholeNumber(const Token& t, long long& out) {
    if (t.quoted || t.text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(t.text.c_str(), &end, 10);
    return end && *end == '\0';
}

std::string Usage(Kind k) {
    switch (k) {
        case Kind::Press: return "press X Y";
        case Kind::Release: return "release X Y";
        case Kind::Click: return "click X Y";
        case Kind::Drag: return "drag X1 Y1 X2 Y2 SECONDS";
        case Kind::Key: return "key NAME";
        case Kind::Text: return "text \"...\"";
        case Kind::Wait: return "wait SECONDS";
        case Kind::Frames: return "frames N";
        case Kind::Screenshot: return "screenshot FILE";
        case Kind::ExpectLog: return "expect-log \"TEXT\"";
        case Kind::Quit: return "quit";
    }
    return "";
}

bool KindFromName(const std::string& n, Kind& k) {
    static const std::pair<const char*, Kind> kNames[] = {
        {"press", Kind::Press},   {"release", Kind::Release},       {"click", Kind::Click},
        {"drag", Kind::Drag},     {"key", Kind::Key},               {"text", Kind::Text},
        {"wait", Kind::Wait},     {"frames", Kind::Frames},         {"screenshot", Kind::Screenshot},
        {"expect-log", Kind::ExpectLog}, {"quit", Kind::Quit},
    };
    for (auto& [name, kind] : kNames)
        if (n == name) {
            k = kind;
            return true;
        }
    return false;
}

// Parses one step; an empty error means success.
std::string ParseStep(const std::vector<Token>& t, ScenarioStep& s) {
    if (t[0].quoted || !KindFromName(t[0].text, s.kind)) return "unknown step \"" + t[0].text + "\"";
    const std::string usage = "expected " + Usage(s.kind);
    const size_t args = t.size() - 1;
    double v[5] = {0, 0, 0, 0, 0};
    auto numbers = [&](size_t n) {
        if (args != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (!Number(t[i + 1], v[i])) return false;
        return true;
    };
    switch (s.kind) {
        case Kind::Press:
        case Kind::Release:
        case Kind::Click:
            if (!numbers(2)) return usage;
            s.a = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            return "";
        case Kind::Drag:
            if (!numbers(5)) return usage;
            if (v[4] < 0) return "drag needs SECONDS of 0 or more";
            s.a = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            s.b = {static_cast<float>(v[2]), static_cast<float>(v[3])};
            s.seconds = v[4];
            return "";
        case Kind::Wait:
            if (!numbers(1)) return usage;
            if (v[0] < 0) return "wait needs SECONDS of 0 or more";
            s.seconds = v[0];
            return "";
        case Kind::Frames:
            if (args != 1 || !WholeNumber(t[1], s.count) || s.count < 0) return "expected frames N (N a whole number, 0 or more)";
            return "";
        case Kind::Key: {
            if (args != 1 || t[1].quoted) return usage;
            std::stringstream ss(t[1].text);
            std::string part;
            while (std::getline(ss, part, '+')) {
                KeyCode k = KeyCodeFromName(part);
                if (k == KeyCode::None) return "unknown key \"" + part + "\"";
                s.keys.push_back(k);
            }
            if (s.keys.empty()) return usage;
            return "";
        }
        case Kind::Text:
        case Kind::ExpectLog:
            if (args != 1 || !t[1].quoted) return usage;
            if (s.kind == Kind::ExpectLog && t[1].text.empty()) return "expect-log needs a text to look for";
            s.text = t[1].text;
            return "";
        case Kind::Screenshot:
            if (args != 1 || t[1].text.empty()) return usage;
            s.text = t[1].text;
            return "";
        case Kind::Quit:
            if (args != 0) return usage;
            return "";
    }
    return usage;
}

}  // namespace

ScenarioRunner::ScenarioRunner() = default;
ScenarioRunner::~ScenarioRunner() { Detach(); }

ScenarioParseResult ScenarioRunner::Parse(const std::string& text) {
    ScenarioParseResult r;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<Token> tokens;
        std::string error;
        ScenarioStep s;
        if (Tokenize(line, tokens, error)) error = ParseStep(tokens, s);
        if (!error.empty()) {
            r.error = "line " + std::to_string(number) + ": " + error + " (in: " + line.substr(first) + ")";
            r.steps.clear();
            return r;
        }
        s.line = number;
        s.source = line.substr(first);
        r.steps.push_back(std::move(s));
    }
    return r;
}

bool ScenarioRunner::LoadText(const std::string& text) {
    auto r = Parse(text);
    steps_ = std::move(r.steps);
    error_ = r.error;
    return r.ok();
}

bool ScenarioRunner::LoadFile(const std::string& path) {
    auto text = Files::ReadAllText(path);
    if (!text) {
        error_ = "cannot read the script " + path;
        steps_.clear();
        return false;
    }
    if (!LoadText(*text)) {
        error_ = path + ", " + error_;
        return false;
    }
    return true;
}

void ScenarioRunner::Attach(Engine& engine) {
    Detach();
    engine_ = &engine;
    index_ = 0;
    inStep_ = false;
    done_ = failed_ = false;
    logThisStep_.clear();
    logSubscription_ =
        Log::onMessage().Subscribe([this](const LogMessage& m) { logThisStep_.push_back(m.text); });
    // Just before the input step, so injected events count in the same frame.
    systemId_ = engine.AddSystem(FramePhase::Input, [this] { Tick(); }, Input::kSystemOrder - 100);
}

void ScenarioRunner::Detach() {
    logSubscription_.Disconnect();
    if (engine_ && systemId_ && Engine::Current() == engine_) engine_->RemoveSystem(systemId_);
    systemId_ = 0;
    engine_ = nullptr;
}

Vector2 ScenarioRunner::ToScreen(Vector2 world) const {
    if (Camera* c = Camera::main()) return c->WorldToScreenPoint(world).xy();
    return Camera::DefaultWorldToScreen(world);
}

void ScenarioRunner::Fail(const ScenarioStep& s, const std::string& why) {
    failed_ = true;
    done_ = true;
    error_ = "Scenario step " + std::to_string(index_ + 1) + " (line " + std::to_string(s.line) + ": " + s.source +
             ") failed: " + why;
    logSubscription_.Disconnect();
    Log::Error(error_);
    if (engine_) engine_->RequestQuit(failureExitCode);
}

namespace {
enum class StepState { Busy, DoneNextFrame, DoneNow };
}

void ScenarioRunner::Tick() {
    for (int guard = 0; guard < 10000 && !done_; ++guard) {
        if (index_ >= steps_.size()) {
            done_ = true;
            logSubscription_.Disconnect();
            Log::Info("Scenario finished: " + std::to_string(steps_.size()) + " steps");
            if (quitWhenDone && engine_) engine_->RequestQuit(0);
            return;
        }
        const ScenarioStep& s = steps_[index_];
        StepState st;
        if (!inStep_) {
            // The log window of expect-log: lines since the previous step began.
            if (s.kind != Kind::ExpectLog) logThisStep_.clear();
            inStep_ = true;
            stepFrames_ = 0;
            st = StartStep(s) ? StepState::DoneNow : StepState::Busy;
            if (st == StepState::Busy && (s.kind == Kind::Press || s.kind == Kind::Release || s.kind == Kind::Text))
                st = StepState::DoneNextFrame;
        } else {
            ++stepFrames_;
            st = ContinueStep(s) ? StepState::DoneNow : StepState::Busy;
            if (st == StepState::DoneNow &&
                (s.kind == Kind::Click || s.kind == Kind::Drag || s.kind == Kind::Key))
                st = StepState::DoneNextFrame;
        }
        if (done_) return;
        if (st == StepState::Busy) return;
        inStep_ = false;
        ++index_;
        if (st == StepState::DoneNextFrame) return;
    }
}

// Returns true when the step is over without needing a frame of its own.
bool ScenarioRunner::StartStep(const ScenarioStep& s) {
    switch (s.kind) {
        case Kind::Press:
            Input::InjectPointerMove(ToScreen(s.a));
            Input::InjectPointerDown(ToScreen(s.a));
            return false;
        case Kind::Release:
            Input::InjectPointerMove(ToScreen(s.a));
            Input::InjectPointerUp(ToScreen(s.a));
            return false;
        case Kind::Click:
        case Kind::Drag: {
            Input::InjectPointerMove(ToScreen(s.a));
            Input::InjectPointerDown(ToScreen(s.a));
            const double rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 30;
            dragFrames_ = s.kind == Kind::Drag ? std::max<long long>(1, std::llround(s.seconds * rate)) : 0;
            return false;
        }
        case Kind::Key:
            for (KeyCode k : s.keys) Input::InjectKeyDown(k);
            return false;
        case Kind::Text:
            Input::InjectText(s.text);
            return false;
        case Kind::Wait:
            stepStartTime_ = Time::unscaledTime;
            return s.seconds <= 0;
        case Kind::Frames:
            return s.count == 0;
        case Kind::Screenshot:
            if (!screenshot) {
                Fail(s, "this run cannot write screenshots (no window backend)");
            } else if (!screenshot(s.text)) {
                Fail(s, "the screenshot " + s.text + " could not be written");
            }
            return true;
        case Kind::ExpectLog: {
            bool found = false;
            for (auto& l : logThisStep_)
                if (l.find(s.text) != std::string::npos) found = true;
            if (!found) Fail(s, "no log line since the previous step contains \"" + s.text + "\"");
            return true;
        }
        case Kind::Quit:
            done_ = true;
            logSubscription_.Disconnect();
            if (engine_) engine_->RequestQuit(0);
            return true;
    }
    return true;
}

// Called once per later frame of a step; true when the step is over.
bool ScenarioRunner::ContinueStep(const ScenarioStep& s) {
    switch (s.kind) {
        case Kind::Click:
            Input::InjectPointerUp(ToScreen(s.a));
            return true;
        case Kind::Drag:
            if (stepFrames_ <= dragFrames_) {
                const float t = static_cast<float>(stepFrames_) / static_cast<float>(dragFrames_);
                Input::InjectPointerMove(ToScreen(Vector2::Lerp(s.a, s.b, t)));
                return false;
            }
            Input::InjectPointerUp(ToScreen(s.b));
            return true;
        case Kind::Key:
            for (auto it = s.keys.rbegin(); it != s.keys.rend(); ++it) Input::InjectKeyUp(*it);
            return true;
        case Kind::Wait:
            return Time::unscaledTime + 1e-9 >= stepStartTime_ + s.seconds;
        case Kind::Frames:
            return stepFrames_ >= s.count;
        default:
            return true;
    }
}

}  // namespace wbn::platform
