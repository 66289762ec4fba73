/*
 * Plays a text script of input steps into a running engine and checks the log on the way. Parsing
 * turns each line into a checked step and stops at the first bad one; loading keeps the result.
 * Attach then listens to the log and adds Tick as a system, so a script is loaded before it is
 * attached. Tick starts a step once, continues it on later frames until it is over, and moves on,
 * sometimes through several steps in one frame. A step that fails ends the run and asks the engine
 * to quit with the failure code.
 */
#include "platform/input/ScenarioScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

#include "platform/draw/Camera.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"

namespace wbn::platform {

namespace {

using Kind = ScenarioStep::Kind;

// Every number is bounded, so that no step can outlast a day or overflow what it feeds.
constexpr double kMaxSeconds = 24 * 60 * 60;
// A day at 30 frames a second, 2592000. ParseStep's message spells this number out, so the two
// must change together.
constexpr long long kMaxFrames = 24 * 60 * 60 * 30;
// Also written out in ParseStep's message about coordinates.
constexpr double kMaxCoordinate = 1e6;
constexpr size_t kMaxNumberLength = 32;
constexpr size_t kMaxEcho = 100;

// At most kMaxEcho bytes of outside text for a message, never cut inside a UTF-8 character.
std::string Echo(const std::string& text) {
    if (text.size() <= kMaxEcho) return text;
    // text[end] is the first byte left out. If a three-byte character starts at byte 99, byte 100
    // is a continuation byte, so the cut moves back to 99 and drops the whole character.
    size_t end = kMaxEcho;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

struct Token {
    std::string text;
    // Kept because quotes change the meaning: a quoted word is no step name, number or key, while
    // the texts to type or look for must be quoted.
    bool quoted = false;
};

// The one definition of a space, for blank lines and between words alike: a space or a tab.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Another control character outside a quoted text (a stray CR, a vertical tab, a form feed) is
// refused with its code, since it shows as nothing in the echoed line.
bool IsStrayControl(char c) {
    // Without the cast, bytes of a UTF-8 character could be negative where char is signed, and
    // would count as below 0x20.
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 || u == 0x7F) && !IsSpace(c);
}

std::string StrayControlError(char c) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return std::string("a control character (") + code + ") stands outside a quoted text; words are separated by "
                                                           "spaces or tabs";
}

// Splits a line into words and "quoted strings" (with \" and \\ inside quotes).
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (IsStrayControl(line[i])) {
            error = StrayControlError(line[i]);
            return false;
        }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            // Inside quotes spaces, '#' and control characters are plain text; only a closing
            // quote ends it.
            while (i < line.size()) {
                const char c = line[i++];
                // A backslash is special only before a quote or another backslash. Before any
                // other character it stays in the text, so \n gives a backslash and an n.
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
            // Refuses "a"b, which would otherwise split into two words without a space between
            // them.
            if (i < line.size() && !IsSpace(line[i])) {
                error = "a quoted text must be followed by a space";
                return false;
            }
        } else {
            // A quote mark in the middle of a bare word is an ordinary character.
            while (i < line.size() && !IsSpace(line[i])) {
                if (IsStrayControl(line[i])) {
                    error = StrayControlError(line[i]);
                    return false;
                }
                t.text += line[i++];
            }
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool Number(const Token& t, double& out) {
    if (t.quoted || t.text.empty() || t.text.size() > kMaxNumberLength) return false;
    char* end = nullptr;
    out = std::strtod(t.text.c_str(), &end);
    // The whole word must be used up, so 1.5x fails. The finite test refuses inf, nan and a number
    // too large for a double, such as 1e999.
    return end && *end == '\0' && std::isfinite(out);
}

bool WholeNumber(const Token& t, long long& out) {
    if (t.quoted || t.text.empty() || t.text.size() > kMaxNumberLength) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would be
    // taken for this call's.
    errno = 0;
    out = std::strtoll(t.text.c_str(), &end, 10);
    // A word such as 2.5 or 1e3 stops the conversion early and is refused.
    return end && *end == '\0' && errno != ERANGE;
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
        case Kind::WaitForLog: return "wait-for-log \"TEXT\" SECONDS";
        case Kind::Quit: return "quit";
    }
    return "";
}

// Names match exactly, case included, and k is left alone when none does. A new kind needs an
// entry here and cases in Usage, ParseStep and StartStep, and in ContinueStep if it lasts more
// than a frame.
bool KindFromName(const std::string& n, Kind& k) {
    static const std::pair<const char*, Kind> kNames[] = {
        {"press", Kind::Press},   {"release", Kind::Release},       {"click", Kind::Click},
        {"drag", Kind::Drag},     {"key", Kind::Key},               {"text", Kind::Text},
        {"wait", Kind::Wait},     {"frames", Kind::Frames},         {"screenshot", Kind::Screenshot},
        {"expect-log", Kind::ExpectLog}, {"wait-for-log", Kind::WaitForLog}, {"quit", Kind::Quit},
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
    if (t.empty()) return "a line without a step";
    if (t[0].quoted || !KindFromName(t[0].text, s.kind)) return "unknown step \"" + Echo(t[0].text) + "\"";
    const std::string usage = "expected " + Usage(s.kind);
    const size_t args = t.size() - 1;
    // Filled by `numbers` and read by `coordinates` and the cases below; drag needs all five
    // places.
    double v[5] = {0, 0, 0, 0, 0};
    // The count must match exactly, so a surplus word is an error and not ignored.
    auto numbers = [&](size_t n) {
        if (args != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (!Number(t[i + 1], v[i])) return false;
        return true;
    };
    auto coordinates = [&](size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (std::fabs(v[i]) > kMaxCoordinate) return false;
        return true;
    };
    const std::string badCoordinate = "coordinates must lie from -1000000 to 1000000";
    const std::string badSeconds = " needs SECONDS of 0 or more, at most 86400 (a day)";
    switch (s.kind) {
        case Kind::Press:
        case Kind::Release:
        case Kind::Click:
            if (!numbers(2)) return usage;
            if (!coordinates(2)) return badCoordinate;
            s.a = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            return "";
        case Kind::Drag:
            if (!numbers(5)) return usage;
            // Only the first four are coordinates; the fifth is the duration, with its own range.
            if (!coordinates(4)) return badCoordinate;
            if (v[4] < 0 || v[4] > kMaxSeconds) return "drag" + badSeconds;
            s.a = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            s.b = {static_cast<float>(v[2]), static_cast<float>(v[3])};
            s.seconds = v[4];
            return "";
        case Kind::Wait:
            if (!numbers(1)) return usage;
            if (v[0] < 0 || v[0] > kMaxSeconds) return "wait" + badSeconds;
            s.seconds = v[0];
            return "";
        case Kind::Frames:
            if (args != 1 || !WholeNumber(t[1], s.count) || s.count < 0 || s.count > kMaxFrames)
                return "expected frames N (N a whole number, 0 or more, at most 2592000: a day of frames)";
            return "";
        case Kind::Key: {
            if (args != 1 || t[1].quoted) return usage;
            std::stringstream ss(t[1].text);
            std::string part;
            // Names joined by '+' form one chord, pressed in the written order and let go in
            // reverse.
            while (std::getline(ss, part, '+')) {
                KeyCode k = KeyCodeFromName(part);
                if (k == KeyCode::None) return "unknown key \"" + Echo(part) + "\"";
                s.keys.push_back(k);
            }
            if (s.keys.empty()) return usage;
            return "";
        }
        case Kind::Text:
        case Kind::ExpectLog:
            if (args != 1 || !t[1].quoted) return usage;
            // An empty text is found in any line, so the step would pass on whatever was logged.
            if (s.kind == Kind::ExpectLog && t[1].text.empty()) return "expect-log needs a text to look for";
            s.text = t[1].text;
            return "";
        case Kind::WaitForLog:
            if (args != 2 || !t[1].quoted || !Number(t[2], v[0])) return usage;
            if (t[1].text.empty()) return "wait-for-log needs a text to look for";
            if (v[0] < 0 || v[0] > kMaxSeconds) return "wait-for-log" + badSeconds;
            s.text = t[1].text;
            s.seconds = v[0];
            return "";
        case Kind::Screenshot:
            // The file name may be quoted or bare; it needs quotes when it contains a space.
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
// The log subscription and the engine system both hold `this`, so they must go before the object
// does.
ScenarioRunner::~ScenarioRunner() { Detach(); }

ScenarioParseResult ScenarioRunner::Parse(const std::string& text) {
    ScenarioParseResult r;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments count too, so the number matches what an editor shows.
        ++number;
        // Removes the CR of a Windows line end. A CR elsewhere outside quotes is refused by
        // Tokenize.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = 0;
        while (first < line.size() && IsSpace(line[first])) ++first;
        // '#' starts a comment only as the first character after the indent; later in a line it is
        // part of a word.
        if (first == line.size() || line[first] == '#') continue;
        std::vector<Token> tokens;
        std::string error;
        ScenarioStep s;
        if (Tokenize(line, tokens, error)) error = ParseStep(tokens, s);
        if (!error.empty()) {
            r.error = "line " + std::to_string(number) + ": " + error + " (in: " + Echo(line.substr(first)) + ")";
            // All or nothing: the good steps before the bad line are dropped, so half a script is
            // not played.
            r.steps.clear();
            return r;
        }
        s.line = number;
        s.source = Echo(line.substr(first));
        r.steps.push_back(std::move(s));
    }
    return r;
}

bool ScenarioRunner::LoadText(const std::string& text) {
    auto r = Parse(text);
    // A failed parse gives an empty list, so the steps of an earlier script do not survive it.
    steps_ = std::move(r.steps);
    error_ = r.error;
    return r.ok();
}

namespace {

// The whole text of a script file; none, with the reason in `error`, unless it is a readable
// regular file of at most kMaxScriptBytes with no NUL byte in it.
std::optional<std::string> ReadScript(const std::string& path, std::string& error) {
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the file type can be
    // checked only after opening.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // The message is made before close, which may change errno.
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    std::string text;
    if (!S_ISREG(st.st_mode)) {
        error = "the script " + path + " is not a regular file";
    } else if (st.st_size > static_cast<off_t>(ScenarioRunner::kMaxScriptBytes)) {
        error = "the script " + path + " is larger than " + std::to_string(ScenarioRunner::kMaxScriptBytes >> 20) + " MB";
    } else {
        // One byte over the limit, because the size from fstat may be out of date by the time of
        // reading. If that extra byte gets filled, the file is too large.
        text.resize(ScenarioRunner::kMaxScriptBytes + 1);
        size_t got = 0;
        for (ssize_t n; got < text.size() && (n = ::read(fd, text.data() + got, text.size() - got)) != 0;) {
            // A signal interrupted the read before any data came; it is simply tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = "cannot read the script " + path + ": " + std::strerror(errno);
                break;
            }
            got += static_cast<size_t>(n);
        }
        text.resize(got);
        if (error.empty() && got > ScenarioRunner::kMaxScriptBytes)
            error = "the script " + path + " is larger than " + std::to_string(ScenarioRunner::kMaxScriptBytes >> 20) + " MB";
        if (error.empty() && text.find('\0') != std::string::npos) error = "the script " + path + " is not a text file";
    }
    ::close(fd);
    if (!error.empty()) return std::nullopt;
    return text;
}

}  // namespace

bool ScenarioRunner::LoadFile(const std::string& path) {
    std::string why;
    auto text = ReadScript(path, why);
    if (!text) {
        error_ = why;
        steps_.clear();
        return false;
    }
    if (!LoadText(*text)) {
        // Puts the path before Parse's "line N: ..." message.
        error_ = path + ", " + error_;
        return false;
    }
    return true;
}

void ScenarioRunner::Attach(Engine& engine) {
    // Attaching twice would otherwise leave a second Tick and a second log subscription behind.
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
    // The engine may already be gone, so the pointer is only compared with the current engine
    // before it is used. The position, result and error stay readable after detaching.
    if (engine_ && systemId_ && Engine::Current() == engine_) engine_->RemoveSystem(systemId_);
    systemId_ = 0;
    engine_ = nullptr;
}

Vector2 ScenarioRunner::ToScreen(Vector2 world) const {
    // The camera is looked up at each call, so a drag follows its world path even if the camera
    // moves on the way.
    if (Camera* c = Camera::main()) return c->WorldToScreenPoint(world).xy();
    return Camera::DefaultWorldToScreen(world);
}

void ScenarioRunner::Fail(const ScenarioStep& s, const std::string& why) {
    failed_ = true;
    done_ = true;
    // The step number counts steps from 1, while the line number also counts blank lines and
    // comments, so the two often differ.
    error_ = "Scenario step " + std::to_string(index_ + 1) + " (line " + std::to_string(s.line) + ": " + s.source +
             ") failed: " + why;
    // Disconnected before the error is logged, so the runner does not collect its own message.
    logSubscription_.Disconnect();
    Log::Error(error_);
    if (engine_) engine_->RequestQuit(failureExitCode);
}

namespace {
// Busy keeps the step for the next frame, DoneNextFrame moves on but waits a frame, and DoneNow
// lets the next step start in the same frame.
enum class StepState { Busy, DoneNextFrame, DoneNow };

// Headless runs: the steps' input goes straight into Input.
class DirectInput : public ScenarioInput {
public:
    void PointerMove(Vector2 screen) override { Input::InjectPointerMove(screen); }
    void PointerDown(Vector2 screen) override { Input::InjectPointerDown(screen); }
    void PointerUp(Vector2 screen) override { Input::InjectPointerUp(screen); }
    void KeyDown(KeyCode key) override { Input::InjectKeyDown(key); }
    void KeyUp(KeyCode key) override { Input::InjectKeyUp(key); }
    void Text(const std::string& utf8) override { Input::InjectText(utf8); }
};
}  // namespace

namespace {
// What an outside service takes is measured on the wall, not in frames (headless frames race).
double WallSeconds() {
    // The steady clock does not jump when the system time is set. Only differences between two
    // readings mean anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

ScenarioInput& ScenarioRunner::Sink() {
    static DirectInput direct;
    // Chosen anew for each event, so a sink put into `input` takes effect from the next one.
    return input ? *input : direct;
}

void ScenarioRunner::Tick() {
    // Steps that end at once, such as expect-log or wait 0, run on in one frame. After 10000
    // rounds the rest waits for the next frame, with the position kept.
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
        // The two log steps do not empty the window, so several in a row search the same lines.
        if (!inStep_) {
            // The log window of expect-log: lines since the previous step began.
            if (s.kind != Kind::ExpectLog && s.kind != Kind::WaitForLog) logThisStep_.clear();
            inStep_ = true;
            stepFrames_ = 0;
            st = StartStep(s) ? StepState::DoneNow : StepState::Busy;
            // These send all their input at the start, but need the frame to end so that the input
            // is handled before the next step adds more.
            if (st == StepState::Busy && (s.kind == Kind::Press || s.kind == Kind::Release || s.kind == Kind::Text))
                st = StepState::DoneNextFrame;
        } else {
            // The first continued frame is therefore number 1, which the drag and frames steps
            // count on.
            ++stepFrames_;
            st = ContinueStep(s) ? StepState::DoneNow : StepState::Busy;
            // The release needs a frame of its own as well. A click goes down in frame 1 and up in
            // frame 2, and the next step starts in frame 3.
            if (st == StepState::DoneNow &&
                (s.kind == Kind::Click || s.kind == Kind::Drag || s.kind == Kind::Key))
                st = StepState::DoneNextFrame;
        }
        // A failure or quit inside the step ends the run here, before the index moves past it.
        if (done_) return;
        if (st == StepState::Busy) return;
        inStep_ = false;
        ++index_;
        if (st == StepState::DoneNextFrame) return;
    }
}

bool ScenarioRunner::LoggedSinceStep(const std::string& text) const {
    // Each message is searched alone, so a text that spans two messages is not found.
    for (auto& l : logThisStep_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// Returns true when the step is over without needing a frame of its own.
bool ScenarioRunner::StartStep(const ScenarioStep& s) {
    switch (s.kind) {
        case Kind::Press:
            // The move goes first, so the pointer is already at the place when the button goes
            // down.
            Sink().PointerMove(ToScreen(s.a));
            Sink().PointerDown(ToScreen(s.a));
            return false;
        case Kind::Release:
            Sink().PointerMove(ToScreen(s.a));
            Sink().PointerUp(ToScreen(s.a));
            return false;
        case Kind::Click:
        case Kind::Drag: {
            Sink().PointerMove(ToScreen(s.a));
            Sink().PointerDown(ToScreen(s.a));
            const double rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 30;
            // At 30 frames a second, 0.5 seconds gives 15 frames and 0 seconds gives 1. The
            // minimum of 1 keeps ContinueStep from dividing by zero.
            dragFrames_ = s.kind == Kind::Drag ? std::max<long long>(1, std::llround(s.seconds * rate)) : 0;
            return false;
        }
        case Kind::Key:
            for (KeyCode k : s.keys) Sink().KeyDown(k);
            return false;
        case Kind::Text:
            Sink().Text(s.text);
            return false;
        case Kind::Wait:
            // Unscaled time, so slowing or pausing the game's time scale does not stretch the
            // wait.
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
            // Also returned after a failure; Tick looks at done_ before it uses the result.
            return true;
        case Kind::ExpectLog:
            // Looks once and does not wait for a line that may still come; wait-for-log is the
            // step for that.
            if (!LoggedSinceStep(s.text)) Fail(s, "no log line since the previous step contains \"" + s.text + "\"");
            return true;
        case Kind::WaitForLog:
            stepStartWall_ = WallSeconds();
            // A line logged since the window was last emptied counts at once, so an answer quicker
            // than this step is not missed.
            return LoggedSinceStep(s.text);
        case Kind::Quit:
            // Ends the run even with steps left, and asks for exit code 0 whatever quitWhenDone
            // says.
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
            Sink().PointerUp(ToScreen(s.a));
            return true;
        case Kind::Drag:
            // With 15 drag frames, t runs from 1/15 to 1 over frames 1 to 15, and the pointer goes
            // up at the end point in frame 16.
            if (stepFrames_ <= dragFrames_) {
                const float t = static_cast<float>(stepFrames_) / static_cast<float>(dragFrames_);
                Sink().PointerMove(ToScreen(Vector2::Lerp(s.a, s.b, t)));
                return false;
            }
            Sink().PointerUp(ToScreen(s.b));
            return true;
        case Kind::Key:
            // Reverse order lets the first key go last, as a held modifier would be.
            for (auto it = s.keys.rbegin(); it != s.keys.rend(); ++it) Sink().KeyUp(*it);
            return true;
        case Kind::Wait:
            // Added frame times can fall just short of the sum, as ten times 0.1 gives
            // 0.9999999999999999. The small margin saves the wait from lasting a frame too long.
            return Time::unscaledTime + 1e-9 >= stepStartTime_ + s.seconds;
        case Kind::Frames:
            return stepFrames_ >= s.count;
        case Kind::WaitForLog:
            // Looked for before the time limit, so a line that came during the last frame still
            // counts.
            if (LoggedSinceStep(s.text)) return true;
            if (WallSeconds() - stepStartWall_ > s.seconds) {
                // A stream writes 2.5 as 2.5, where std::to_string would give 2.500000.
                std::ostringstream limit;
                limit << s.seconds;
                Fail(s, "no log line came containing \"" + s.text + "\" within " + limit.str() + " seconds");
            }
            // True only when Fail has just ended the run; otherwise the step stays busy for
            // another frame.
            return done_;
        // The remaining kinds are over in the frame that starts them, so Tick does not continue
        // them.
        default:
            return true;
    }
}

}  // namespace wbn::platform
