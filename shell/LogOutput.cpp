/*
 * Listens to the engine log through one subscription and files each message in one of two queues,
 * which grow at the back and are trimmed at the front.
 */
#include "shell/LogOutput.h"

namespace wbn {

using namespace platform;

void LogOutput::OnEnable() {
    // A repeated enable keeps the subscription it already has.
    if (_subscription.connected()) return;
    _subscription =
        Log::onMessage().Subscribe([this](const LogMessage& m) { HandleLog(m.text, m.stackTrace, m.type); });
}

void LogOutput::OnDisable() { _subscription.Disconnect(); }

std::string LogOutput::GetLogString(LogPanelType type) const {
    std::string out;
    for (const auto& entry : Entries(type)) {
        out += entry;
        out += '\n';
    }
    return out;
}

void LogOutput::ClearLog(LogPanelType type) { List(type).clear(); }

void LogOutput::ClearAll() {
    _logs.clear();
    _errors.clear();
}

void LogOutput::RemoveFirstLine(LogPanelType type) {
    auto& list = List(type);
    // Calling pop_front on an empty deque is undefined, so an empty list is left alone.
    if (!list.empty()) list.pop_front();
}

void LogOutput::HandleLog(const std::string& logString, const std::string& stackTrace, LogType type) {
    if (type == LogType::Info) {
        _logs.push_back(logString);
    } else if (type == LogType::Error || type == LogType::Exception) {
        // Message "A" with trace "B" becomes the single entry "A\nB", so trimming removes both
        // together.
        _errors.push_back(stackTrace.empty() ? logString : logString + "\n" + stackTrace);
    } else {
        // Warnings, and asserts: the message alone.
        _errors.push_back(logString);
    }
}

}  // namespace wbn
