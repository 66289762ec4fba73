#pragma once
// The engine log: written to standard error and raised on Log::onMessage.
//
// Every line reaches the listeners as a LogMessage: its kind, its text, where
// it was written (Error, Warning and Assert record their caller's source file
// and line by a default argument) and, for errors, exceptions and asserts, the
// stack at that moment from backtrace(3) (empty where none can be had; info
// and warning lines carry none, so a chatty log costs nothing extra). The text
// is the message alone, so listeners that look for a text (tests, scenario
// scripts' expect-log) find it as written; standard error shows the place
// after it: "[Error] <message> (<file from the project's root>:<line>)".
//
// A listener that throws does not silence the log: its failure is reported as an
// Exception line (once; a failure on the report is only echoed) and later lines
// reach every listener again.
//
// The error policy the whole program follows:
// - Readers of outside data (saved games, assets, scenario scripts, network answers) return a result
//   the caller must look at ([[nodiscard]]: none, false, an outcome or an error text) and let no
//   exception out. A parser that throws (ParseBoundedJson, SaveCodec, a record's FromJSON) is
//   called only inside a reader that catches.
// - Game logic that finds a broken expectation logs an Error or a Warning here and carries on
//   with a harmless value: the step is skipped, or it returns none or its neutral value.
// - Only start-up (main) may stop the program. Device streams throw, as their library does.
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/object/Event.h"

namespace wbn::platform {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// Where the standard library offers no source_location to this compiler (clang 14 with
// libstdc++ 12, as the fuzz build uses), the compiler's own builtins give the file and line.
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) noexcept {
        return SourceLocation{file, static_cast<std::uint_least32_t>(line)};
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }
    const char* file_ = "";
    std::uint_least32_t line_ = 0;
};
#endif

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

const char* LogTypeName(LogType t);

struct LogMessage {
    LogType type = LogType::Info;
    std::string text;
    std::string file;  // the writer's source file, from the project's root; empty when not recorded
    int line = 0;
    std::string stackTrace;  // one frame a line, innermost first; empty when none
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message, SourceLocation where = SourceLocation::current());
    static void Error(std::string_view message, SourceLocation where = SourceLocation::current());
    static void Exception(std::string_view message);
    // A broken expectation in game logic: an Assert line when `condition` is false (the game
    // carries on).
    static void Assert(bool condition, std::string_view message,
                       SourceLocation where = SourceLocation::current());
    static void Write(LogType type, std::string_view message);
    static void Write(LogType type, std::string_view message, const SourceLocation& where);

    // Every line. The developer log collector and tests listen here.
    static Event<const LogMessage&>& onMessage();

    // Standard error echo can be silenced (tests that expect many warnings).
    static void SetEcho(bool echo);
    static bool Echo();

private:
    static void WriteLine(LogType type, std::string_view message, const SourceLocation* where);
};

}  // namespace wbn::platform
