#include "platform/object/Log.h"

#include <cstdio>
#include <exception>

namespace wbn::platform {

namespace {
bool g_echo = true;
bool g_inHandler = false;
bool g_reporting = false;  // telling the listeners that one of them failed
}  // namespace

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Info: return "Info";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
    }
    return "?";
}

Event<LogType, const std::string&>& Log::onMessage() {
    static Event<LogType, const std::string&> ev;
    return ev;
}

void Log::SetEcho(bool echo) { g_echo = echo; }
bool Log::Echo() { return g_echo; }

void Log::Write(LogType type, std::string_view message) {
    std::string text(message);
    if (g_echo) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    }
    // A listener that logs must not recurse without end.
    if (g_inHandler) return;
    std::string failure;
    g_inHandler = true;
    try {
        onMessage().Raise(type, text);
    } catch (const std::exception& ex) {
        failure = ex.what();
    } catch (...) {
        failure = "an unknown exception";
    }
    g_inHandler = false;
    if (failure.empty()) return;
    // Told to the listeners once; a listener that fails on the report too is only echoed.
    const std::string report = "A log listener failed on a line (" + failure + "): " + text;
    if (g_reporting) {
        if (g_echo) std::fprintf(stderr, "[%s] %s\n", LogTypeName(LogType::Exception), report.c_str());
        return;
    }
    g_reporting = true;
    Write(LogType::Exception, report);
    g_reporting = false;
}

void Log::Info(std::string_view m) { Write(LogType::Info, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(std::string_view m) { Write(LogType::Exception, m); }

}  // namespace wbn::platform
