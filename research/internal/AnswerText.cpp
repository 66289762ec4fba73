#include "research/internal/AnswerText.h"

#include <cctype>

namespace wbn::TraceHavenSDK::Internal {

namespace {

// The keys the client's records read: they are ours, not the service's, and show an answer's shape.
constexpr std::string_view kKnownKeys[] = {
    "http_code", "error_code",       "error",           "team",      "lsl",          "groups",
    "api_key",   "user_id",          "username",        "group",     "team_id",      "teams",
    "universal_id", "continued",     "inactivity_limit", "disable_logging", "id",     "unique_id",
    "owner_id",  "name",             "members",         "optional_devices", "required_devices", "data"};

constexpr std::string_view kRedacted = "[redacted]";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsStructural(char c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ','; }

bool IsKnownKey(std::string_view name) {
    for (auto key : kKnownKeys)
        if (key == name) return true;
    return false;
}

// A word outside strings that JSON itself allows: a number or a literal.
bool IsJsonWord(std::string_view w) {
    if (w == "true" || w == "false" || w == "null") return true;
    if (w.empty() || !(std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-')) return false;
    return w.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

// The string whose opening quote is at `i`: where it ends (past its closing quote, or the text's
// end) and whether it was closed.
std::size_t StringEnd(std::string_view s, std::size_t i, bool& closed) {
    closed = false;
    for (++i; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '"') {
            closed = true;
            return i + 1;
        }
    }
    return s.size();
}

bool FollowedByColon(std::string_view s, std::size_t i) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    return i < s.size() && s[i] == ':';
}

// The bytes of the character that starts at i (a broken sequence counts byte by byte).
std::size_t CharLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// At most `bound` bytes, cut at a character boundary, and the length of the whole it came from.
std::string Cut(std::string text, std::size_t bound, std::size_t total) {
    std::size_t cut = std::min(bound, text.size());
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "... (" + std::to_string(total) + " bytes in all)";
}

void PopChar(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

std::string RedactedForLog(std::string_view answer) {
    std::string out;
    std::size_t i = 0;
    while (i < answer.size() && out.size() <= kLoggedAnswerLength) {
        const char c = answer[i];
        if (IsSpace(c) || IsStructural(c)) {
            out.push_back(c);
            ++i;
        } else if (c == '"') {
            bool closed = false;
            const std::size_t end = StringEnd(answer, i, closed);
            const std::string_view inside = answer.substr(i + 1, end - i - (closed ? 2 : 1));
            if (closed && FollowedByColon(answer, end) && IsKnownKey(inside)) {
                out.append(answer.substr(i, end - i));
            } else {
                out.append("\"").append(kRedacted);
                if (closed) out.push_back('"');
            }
            i = end;
        } else {
            std::size_t end = i;
            while (end < answer.size() && !IsSpace(answer[end]) && !IsStructural(answer[end]) && answer[end] != '"')
                ++end;
            const std::string_view word = answer.substr(i, end - i);
            out.append(IsJsonWord(word) ? word : std::string_view("[text]"));
            i = end;
        }
    }
    if (i >= answer.size() && out.size() <= kLoggedAnswerLength) return out;
    return Cut(std::move(out), kLoggedAnswerLength, answer.size());
}

std::string MessageForLog(std::string_view message, const std::vector<std::string>& secrets) {
    std::string text(message);
    for (const std::string& secret : secrets) {
        if (secret.empty()) continue;
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kRedacted.size()))
            text.replace(at, secret.size(), kRedacted);
    }
    if (text.size() <= kLoggedAnswerLength) return text;
    const std::size_t total = text.size();
    return Cut(std::move(text), kLoggedAnswerLength, total);
}

std::string BoundedForDisplay(std::string_view message) {
    std::string out;
    std::size_t chars = 0, i = 0;
    int lines = 1;
    for (; i < message.size() && chars < kShownMessageLength; ++chars) {
        const std::size_t n = CharLength(message, i);
        const auto c = static_cast<unsigned char>(message[i]);
        if (c == '\n' && lines < kShownMessageLines) {
            ++lines;
            out.push_back('\n');
        } else if (n == 1 && (c < 0x20 || c == 0x7F)) {
            out.push_back(' ');  // a further line break, a tab or a control character
        } else {
            out.append(message.substr(i, n));
        }
        i += n;
    }
    if (i >= message.size()) return out;
    // Room for the mark, at the end of a word when one is near.
    for (int k = 0; k < 3; ++k) PopChar(out);
    const std::size_t space = out.find_last_of(" \n");
    if (space != std::string::npos && space + 20 >= out.size()) out.resize(space);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    return out + "...";
}

}  // namespace wbn::TraceHavenSDK::Internal
