// ToUpperCase and ToLowerCase: UTF-8 case of the game's English and Spanish texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/TextCase.h"

using namespace wbn::platform;

namespace {

struct Case {
    const char* text;
    const char* upper;
    const char* lower;
};

TEST(TextCaseTest, LettersOfTheGamesLanguagesChangeCaseBothWays) {
    const Case cases[] = {
        {"Sí", "SÍ", "sí"},
        {"¿Quién juega?", "¿QUIÉN JUEGA?", "¿quién juega?"},
        {"Año pequeño", "AÑO PEQUEÑO", "año pequeño"},
        {"Pingüino", "PINGÜINO", "pingüino"},
        {"àéîõü ÀÉÎÕÜ", "ÀÉÎÕÜ ÀÉÎÕÜ", "àéîõü àéîõü"},
        {"ÿ", "Ÿ", "ÿ"},
        {"Łódź Čeština Ğ ő", "ŁÓDŹ ČEŠTINA Ğ Ő", "łódź čeština ğ ő"},  // Latin Extended-A pairs both ways round
        {"Level 2: ok!", "LEVEL 2: OK!", "level 2: ok!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUpperCase(c.text), c.upper) << c.text;
        EXPECT_EQ(ToLowerCase(c.text), c.lower) << c.text;
    }
}

TEST(TextCaseTest, LettersWithoutASingleCounterpartTakeTheirFullMapping) {
    EXPECT_EQ(ToUpperCase("Straße"), "STRASSE");
    EXPECT_EQ(ToUpperCase("ı"), "I");           // dotless i
    EXPECT_EQ(ToUpperCase("ſ"), "S");           // long s
    EXPECT_EQ(ToUpperCase("ŉ"), "\u02BCN");     // n after an apostrophe
    EXPECT_EQ(ToUpperCase("µ"), "\u039C");      // micro sign
    EXPECT_EQ(ToLowerCase("İ"), "i\u0307");     // capital I with dot
    EXPECT_EQ(ToUpperCase("ĸ × ÷"), "ĸ × ÷");  // no capital; signs stay
}

TEST(TextCaseTest, OtherCharactersAndBrokenBytesArePassedThroughUnchanged) {
    const std::string kept[] = {
        "Ωμέγα",                   // Greek: outside the table, kept as written
        "→ ★ 😀",                  // symbols and emoji
        std::string("a\xC3") + "",  // a sequence cut short at the end
        "\xC3(b",                   // a lead byte without its continuation
        "\x80\xBF stray",          // stray continuation bytes
    };
    for (const std::string& s : kept) {
        std::string upperAscii;
        for (char c : s) upperAscii += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        EXPECT_EQ(ToUpperCase(s), upperAscii) << s;
        EXPECT_EQ(ToUpperCase(s).size(), s.size()) << s;
    }
    EXPECT_EQ(ToUpperCase(""), "");
}

}  // namespace
