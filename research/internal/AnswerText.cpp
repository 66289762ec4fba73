#include "research/internal/AnswerText.h"

#include <cctype>

namespace wbn::TraceHavenSDK::Internal {

namespace {

constexpr std::string_view kSecretKeys[] = {"\"api_key\"", "\"password\""};

std::size_t SkipSpace(std::string_view s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// The end of the value starting at i: past the closing quote of a string, else at the next "," "}" or "]".
std::size_t ValueEnd(std::string_view s, std::size_t i) {
    if (i < s.size() && s[i] == '"') {
        for (++i; i < s.size(); ++i) {
            if (s[i] == '\\') ++i;
            else if (s[i] == '"') return i + 1;
        }
        return s.size();
    }
    while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']') ++i;
    return i;
}

// The text with every value of `key` replaced, whether or not the whole is valid JSON.
std::string Redact(std::string text, std::string_view key) {
    std::size_t from = 0;
    while ((from = text.find(key, from)) != std::string::npos) {
        std::size_t colon = SkipSpace(text, from + key.size());
        from += key.size();
        if (colon >= text.size() || text[colon] != ':') continue;
        const std::size_t start = SkipSpace(text, colon + 1);
        const std::size_t end = ValueEnd(text, start);
        text.replace(start, end - start, "\"[redacted]\"");
        from = start;
    }
    return text;
}

}  // namespace

std::string RedactedForLog(std::string_view answer) {
    std::string text(answer);
    for (auto key : kSecretKeys) text = Redact(std::move(text), key);
    if (text.size() <= kLoggedAnswerLength) return text;
    std::size_t cut = kLoggedAnswerLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    const std::size_t total = text.size();
    text.resize(cut);
    return text + "... (" + std::to_string(total) + " bytes in all)";
}

}  // namespace wbn::TraceHavenSDK::Internal
