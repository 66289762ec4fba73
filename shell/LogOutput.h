#pragma once
// Collects every line of the engine log while it is enabled, in two lists:
// ordinary messages, and problems (errors and exceptions with their stack
// trace, warnings and asserts without). Lines logged while it is disabled are
// not collected. The lists grow without limit; the log panel trims them.
#include <deque>
#include <string>

#include "platform/object/Event.h"
#include "platform/object/Log.h"
#include "platform/object/Object.h"
#include "shell/SingleInstance.h"

namespace wbn {

enum class LogPanelType : int { LOG = 0, ERROR = 1 };

class LogOutput : public SingleInstance<LogOutput> {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Every entry of the list, each followed by a line break.
    std::string GetLogString(LogPanelType type) const;
    void ClearLog(LogPanelType type);
    void ClearAll();
    void RemoveFirstLine(LogPanelType type);
    // Files one line of the engine log; an empty stack trace adds nothing.
    void HandleLog(const std::string& logString, const std::string& stackTrace, platform::LogType type);

    const std::deque<std::string>& Entries(LogPanelType type) const { return type == LogPanelType::LOG ? _logs : _errors; }

private:
    std::deque<std::string>& List(LogPanelType type) { return type == LogPanelType::LOG ? _logs : _errors; }

    std::deque<std::string> _logs;
    std::deque<std::string> _errors;
    platform::Subscription _subscription;  // while enabled
};

}  // namespace wbn
