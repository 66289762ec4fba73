// TrimWhiteSpace: which characters count as the white space around a player's name.
#include <gtest/gtest.h>

#include <string>

#include "core/util/TextUtil.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

struct TrimCase {
    const char* name;
    std::string text;
    std::string trimmed;
};

class TrimWhiteSpaceTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimWhiteSpaceTest, RemovesOnlyTheSpaceAroundTheText) { EXPECT_EQ(TrimWhiteSpace(GetParam().text), GetParam().trimmed); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TrimWhiteSpaceTest,
    ::testing::Values(TrimCase{"Empty", "", ""}, TrimCase{"OnlySpaces", "   \t\n ", ""},
                      TrimCase{"AsciiAround", "  Ann\t", "Ann"},
                      TrimCase{"InnerSpacesKept", " Ann  Bea ", "Ann  Bea"},
                      // No-break, ideographic and em spaces, as a phone keyboard may type them.
                      TrimCase{"UnicodeSpaces", "\xC2\xA0\xE3\x80\x80" "Zoë\xE2\x80\x83", "Zoë"},
                      TrimCase{"OnlyUnicodeSpaces", "\xC2\xA0\xE2\x80\xA8", ""},
                      TrimCase{"EmojiAndRightToLeftKept", " \xF0\x9F\x90\xB8 \xD7\xA9\xD7\xA8\xD7\x94 ",
                               "\xF0\x9F\x90\xB8 \xD7\xA9\xD7\xA8\xD7\x94"},
                      TrimCase{"QuotesAndSlashesKept", " \"a/b\\c\" ", "\"a/b\\c\""},
                      // A broken byte is text: it is never dropped as if it were space.
                      TrimCase{"BrokenByteIsText", " \xFF ", "\xFF"},
                      // A zero-width space is not white space.
                      TrimCase{"ZeroWidthSpaceIsText", "\xE2\x80\x8B", "\xE2\x80\x8B"}),
    testing::CaseName());

}  // namespace
}  // namespace wbn
