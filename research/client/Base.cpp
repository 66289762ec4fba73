/*
 * Turns values already converted to text into one log line, either joined or filled into a format,
 * and passes it to the platform log by level.
 */
#include "research/client/Base.h"

#include <cctype>

#include "platform/object/Log.h"

namespace wbn::TraceHavenSDK {

std::string Base::Join(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += ", ";
        out += parts[i];
    }
    return out;
}

std::string Base::UserNameForLog(const std::string& username) {
#ifdef NDEBUG
    // An empty name stays empty, so a log line still tells a missing user from a present one.
    return username.empty() ? std::string() : std::string("(a research user)");
#else
    return username;
#endif
}

std::string Base::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            std::size_t j = i + 1, index = 0;
            // Reads at most three digits, which keeps the index small.
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && j - i < 4)
                index = index * 10 + static_cast<std::size_t>(format[j++] - '0');
            if (j > i + 1 && j < format.size() && format[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // Anything that is no valid placeholder is copied one character at a time: with the
        // arguments a and b, "{0}/{2}" gives "a/{2}". Inserted arguments are not scanned again.
        out.push_back(format[i++]);
    }
    return out;
}

void Base::Write(LogLevel level, const std::string& text) const {
    // By now the text has been built, so a suppressed line still costs its formatting.
    if (!CheckLogVerbosity(level)) return;
    const std::string line = LogPrefix() + text;
    switch (level) {
        case LogLevel::Info: platform::Log::Info(line); break;
        case LogLevel::Warning: platform::Log::Warning(line); break;
        case LogLevel::Error: platform::Log::Error(line); break;
    }
}

}  // namespace wbn::TraceHavenSDK
