#include "platform/object/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace wbn::platform {

namespace {
bool g_echo = true;
bool g_inHandler = false;
bool g_reporting = false;  // telling the listeners that one of them failed

constexpr int kMaxFrames = 48;

// The project's root as this file was compiled: what source paths are given from.
std::string_view ProjectRoot() {
    constexpr std::string_view self = __FILE__;
    constexpr std::string_view tail = "platform/object/Log.cpp";
    return self.size() >= tail.size() && self.substr(self.size() - tail.size()) == tail
               ? self.substr(0, self.size() - tail.size())
               : std::string_view();
}

std::string FromRoot(const char* file) {
    std::string_view f = file ? file : "";
    const std::string_view root = ProjectRoot();
    if (!root.empty() && f.substr(0, root.size()) == root) f.remove_prefix(root.size());
    return std::string(f);
}

// "binary(_ZN3wbn4FooEv+0x12) [0x4011]" with the name demangled, when it has one.
std::string Readable(const char* frame) {
    std::string s = frame;
    const size_t open = s.find('('), plus = s.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return s;
    const std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && name) s.replace(open + 1, plus - open - 1, name);
    std::free(name);
    return s;
}

// The stack of whoever logs, innermost first. The log's own frames are left out where their
// names can be read (an executable built with its symbols exported, as the game is): every frame
// up to the last of the log's among the first few (a sanitizer's may come before them).
__attribute__((noinline)) std::string CaptureStack() {
    void* frames[kMaxFrames];
    const int n = ::backtrace(frames, kMaxFrames);
    if (n <= 1) return {};
    char** names = ::backtrace_symbols(frames, n);
    if (!names) return {};
    std::vector<std::string> readable;
    readable.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) readable.push_back(Readable(names[i]));
    std::free(names);
    size_t first = 1;  // 0 is this function, or the backtrace of a sanitizer
    for (size_t i = 0; i < readable.size() && i < 8; ++i)
        if (readable[i].find("wbn::platform::Log::") != std::string::npos) first = i + 1;
    std::string out;
    for (size_t i = first; i < readable.size(); ++i) {
        out += readable[i];
        out += '\n';
    }
    return out;
}

bool CarriesStack(LogType t) { return t == LogType::Error || t == LogType::Exception || t == LogType::Assert; }

void EchoLine(const LogMessage& m) {
    if (m.file.empty())
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(m.type), m.text.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s:%d)\n", LogTypeName(m.type), m.text.c_str(), m.file.c_str(), m.line);
}

void Deliver(LogMessage& m);

// Tells the listeners of one of them that failed, once.
void ReportFailedListener(const std::string& failure, const std::string& text) {
    LogMessage report;
    report.type = LogType::Exception;
    report.text = "A log listener failed on a line (" + failure + "): " + text;
    if (g_reporting) {
        if (g_echo) EchoLine(report);
        return;
    }
    g_reporting = true;
    if (g_echo) EchoLine(report);
    Deliver(report);
    g_reporting = false;
}

void Deliver(LogMessage& m) {
    // A listener that logs must not recurse without end.
    if (g_inHandler) return;
    std::string failure;
    g_inHandler = true;
    try {
        Log::onMessage().Raise(m);
    } catch (const std::exception& ex) {
        failure = ex.what();
    } catch (...) {
        failure = "an unknown exception";
    }
    g_inHandler = false;
    if (!failure.empty()) ReportFailedListener(failure, m.text);
}

}  // namespace

__attribute__((noinline)) void Log::WriteLine(LogType type, std::string_view message,
                                              const SourceLocation* where) {
    LogMessage m;
    m.type = type;
    m.text = std::string(message);
    if (where) {
        m.file = FromRoot(where->file_name());
        m.line = static_cast<int>(where->line());
    }
    if (g_echo) EchoLine(m);
    if (g_inHandler) return;  // no listener hears it: take no stack
    if (CarriesStack(type)) m.stackTrace = CaptureStack();
    Deliver(m);
}

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Info: return "Info";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
        case LogType::Assert: return "Assert";
    }
    return "?";
}

Event<const LogMessage&>& Log::onMessage() {
    static Event<const LogMessage&> ev;
    return ev;
}

void Log::SetEcho(bool echo) { g_echo = echo; }
bool Log::Echo() { return g_echo; }

void Log::Write(LogType type, std::string_view message) { WriteLine(type, message, nullptr); }
void Log::Write(LogType type, std::string_view message, const SourceLocation& where) {
    WriteLine(type, message, &where);
}

void Log::Info(std::string_view m) { WriteLine(LogType::Info, m, nullptr); }
void Log::Warning(std::string_view m, SourceLocation where) { WriteLine(LogType::Warning, m, &where); }
void Log::Error(std::string_view m, SourceLocation where) { WriteLine(LogType::Error, m, &where); }
void Log::Exception(std::string_view m) { WriteLine(LogType::Exception, m, nullptr); }
void Log::Assert(bool condition, std::string_view m, SourceLocation where) {
    if (!condition) WriteLine(LogType::Assert, m, &where);
}

}  // namespace wbn::platform
