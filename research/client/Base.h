#pragma once
// The base of every component of the research client: log lines with the
// component's prefix, written when their level is at or above the component's
// level (Info 0, Warning 1, Error 2).
//
// Log, LogWarning and LogError join their values with ", " (an absent value,
// nullptr or an empty optional, is "[null]"); the F forms fill "{0}"-style
// placeholders of a format text.
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/object/Object.h"

namespace wbn::TraceHavenSDK {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Base : public platform::Component {
public:
    LogLevel m_logLevel = LogLevel::Info;

    virtual std::string LogPrefix() const { return "[Trace Haven] "; }
    virtual bool CheckLogVerbosity(LogLevel level) const { return level >= m_logLevel; }

    template <typename... Args>
    void Log(const Args&... values) const { Write(LogLevel::Info, Join({ToText(values)...})); }
    template <typename... Args>
    void LogWarning(const Args&... values) const { Write(LogLevel::Warning, Join({ToText(values)...})); }
    template <typename... Args>
    void LogError(const Args&... values) const { Write(LogLevel::Error, Join({ToText(values)...})); }

    template <typename... Args>
    void LogF(std::string_view format, const Args&... args) const {
        Write(LogLevel::Info, Format(format, {ToText(args)...}));
    }
    template <typename... Args>
    void LogWarningF(std::string_view format, const Args&... args) const {
        Write(LogLevel::Warning, Format(format, {ToText(args)...}));
    }
    template <typename... Args>
    void LogErrorF(std::string_view format, const Args&... args) const {
        Write(LogLevel::Error, Format(format, {ToText(args)...}));
    }

    // A research user's name as a log line may show it: the name itself in Debug builds; in others
    // a stand-in, since the names are children's research identities.
    static std::string UserNameForLog(const std::string& username);

    // "{0}", "{1}", ... of the format replaced by the arguments; other braces stay.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    template <typename T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return "[null]";
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (requires { value.has_value(); *value; }) {
            return value.has_value() ? ToText(*value) : std::string("[null]");
        } else {
            std::ostringstream s;
            s << value;
            return s.str();
        }
    }

private:
    static std::string Join(const std::vector<std::string>& parts);
    void Write(LogLevel level, const std::string& text) const;
};

}  // namespace wbn::TraceHavenSDK
