#include "platform/object/Log.h"

#include <cstdio>

namespace wbn::platform {

namespace {
bool g_echo = true;
bool g_inHandler = false;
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
    g_inHandler = true;
    onMessage().Raise(type, text);
    g_inHandler = false;
}

void Log::Info(std::string_view m) { Write(LogType::Info, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(std::string_view m) { Write(LogType::Exception, m); }

}  // namespace wbn::platform
