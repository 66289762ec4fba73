#pragma once
// The research client's own JSON writer. Its forms reach the research service,
// so they are fixed:
// - compact: no spaces or line breaks;
// - log records (`Escaping::Ascii`): `"` and `\` get a backslash; line feed,
//   carriage return, tab, backspace and form feed are \n \r \t \b \f; every
//   other character outside 32..126 is \u and four upper-case hex digits (a
//   character beyond U+FFFF as its two UTF-16 halves, a byte that is not UTF-8
//   as U+FFFD);
// - request records (`Escaping::Standard`): the same, but characters from 127
//   on stay as they are (UTF-8);
// - numbers: integers in decimal; a double in the general form of up to 15
//   significant digits ("1E+20", "1.5E-05"), with ".0" appended when it holds
//   neither "." nor "E"; a value that is not finite is written null, since
//   JSON has no form for it.
#include <string>
#include <string_view>

#include "research/internal/JsonValue.h"

namespace wbn::TraceHavenSDK::Internal {

enum class Escaping { Ascii, Standard };

class JsonWriter {
public:
    static void AppendString(std::string& out, std::string_view text, Escaping escaping = Escaping::Ascii);
    static void AppendDouble(std::string& out, double value);
    static void AppendValue(std::string& out, const JsonValue& value, Escaping escaping = Escaping::Ascii);
    static void AppendObject(std::string& out, const JsonObject& object, Escaping escaping = Escaping::Ascii);

    static std::string Write(const JsonValue& value, Escaping escaping = Escaping::Ascii);
    static std::string Quote(std::string_view text, Escaping escaping = Escaping::Ascii);
};

// Builds one compact JSON object field by field, in the order given (the request records).
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(Escaping escaping = Escaping::Standard) : escaping_(escaping) { out_ = "{"; }
    JsonObjectWriter& Field(std::string_view name, std::string_view text);
    JsonObjectWriter& Field(std::string_view name, const char* text) { return Field(name, std::string_view(text)); }
    JsonObjectWriter& Field(std::string_view name, long long number);
    JsonObjectWriter& Field(std::string_view name, int number) { return Field(name, static_cast<long long>(number)); }
    JsonObjectWriter& Field(std::string_view name, bool flag);
    // The object's text; the writer is spent afterwards.
    std::string Finish();

private:
    void Name(std::string_view name);
    Escaping escaping_;
    std::string out_;
    bool first_ = true;
};

}  // namespace wbn::TraceHavenSDK::Internal
