#pragma once
// The engine log: written to standard error and raised on Log::onMessage.
// A listener that throws does not silence the log: its failure is reported as an
// Exception line (once; a failure on the report is only echoed) and later lines
// reach every listener again.
#include <string>
#include <string_view>

#include "platform/object/Event.h"

namespace wbn::platform {

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogTypeName(LogType t);

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Every line, with its type. The debug log collector and tests listen here.
    static Event<LogType, const std::string&>& onMessage();

    // Standard error echo can be silenced (tests that expect many warnings).
    static void SetEcho(bool echo);
    static bool Echo();
};

}  // namespace wbn::platform
