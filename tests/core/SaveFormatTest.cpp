// The binary node form and its Base64 text, byte for byte, and the access
// rules the record readers stand on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/save/JSONNode.h"
#include "core/save/SaveCodec.h"
#include "core/save/UserNames.h"

namespace wbn {
namespace {

// Takes ints so that values above 127 can be listed without a narrowing error. Appending one char
// at a time also keeps zero bytes, at which a string built from a plain literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// The loop variable must be unsigned: where char is signed, a byte such as 0xAC would be negative,
// and c >> 4 would index in front of digits.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The player list with the one name Ann and the intro played.
const std::string kAnnExample = Bytes({0x02, 0x02, 0x00, 0x00, 0x00, 0x05, 0x6e, 0x61, 0x6d, 0x65, 0x73,
                                       0x01, 0x01, 0x00, 0x00, 0x00, 0x03, 0x03, 0x41, 0x6e, 0x6e, 0x05,
                                       0x69, 0x6e, 0x74, 0x72, 0x6f, 0x04, 0x01, 0x00, 0x00, 0x00});

TEST(SaveFormat, PlayerListExampleIsEncodedByteForByteAndReadBack) {
    UserNames names;
    names.AddName("Ann");
    names.havePlayedIntro = true;

    std::string bytes = SaveCodec::Encode(names.ToJSON());
    // The 32 bytes add up as 5 for the object tag and its four-byte little-endian count, 6 for the
    // key names, 5 for the array tag and count, 5 for Ann (tag, length, three letters), 6 for the
    // key intro, and 5 for the integer 1.
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(Hex(bytes), Hex(kAnnExample));
    EXPECT_EQ(SaveCodec::EncodeToBase64(names.ToJSON()), Base64::Encode(kAnnExample));

    UserNames back(SaveCodec::DecodeFromBase64(Base64::Encode(kAnnExample)));
    EXPECT_EQ(back.Names(), std::vector<std::string>{"Ann"});
    EXPECT_TRUE(back.havePlayedIntro);
}

TEST(SaveFormat, EmptyPlayerListHasAnEmptyArrayAndAnIntegerFlag) {
    UserNames names;
    std::string bytes = SaveCodec::Encode(names.ToJSON());
    EXPECT_EQ(Hex(bytes), Hex(Bytes({0x02, 0x02, 0, 0, 0,                              // object, 2 pairs
                                     0x05, 'n', 'a', 'm', 'e', 's', 0x01, 0, 0, 0, 0,  // array of 0
                                     0x05, 'i', 'n', 't', 'r', 'o', 0x04, 0, 0, 0, 0})));
}

// A scalar is held as text, and its tag is chosen from that text alone, so a number tag fits only
// when the number gives back the very same text. 007 and +5 stay text because as integers they
// would come back as 7 and 5. 2147483648 is one past the int range but a power of two, which a
// float32 holds exactly; 4294967297 is 2^32 + 1, needs 33 significant bits, and so goes to a
// double.
TEST(SaveFormat, ScalarTagFollowsTheFirstMatchingRule) {
    struct Case {
        std::string text;
        ScalarTag tag;
    };
    const Case cases[] = {
        {"0", ScalarTag::Int},           {"42", ScalarTag::Int},         {"-7", ScalarTag::Int},
        {"2147483647", ScalarTag::Int},  {"-2147483648", ScalarTag::Int}, {"1", ScalarTag::Int},
        {"007", ScalarTag::Text},        {" 42", ScalarTag::Text},       {"+5", ScalarTag::Text},
        {"0.5", ScalarTag::Float},       {"-0.25", ScalarTag::Float},    {"0.1", ScalarTag::Float},
        {"0.123456789", ScalarTag::Double}, {"2147483648", ScalarTag::Float}, {"4294967297", ScalarTag::Double},
        {"true", ScalarTag::Bool},       {"false", ScalarTag::Bool},     {"True", ScalarTag::Text},
        {"FALSE", ScalarTag::Text},      {" true", ScalarTag::Text},     {"", ScalarTag::Text},
        {"Ann", ScalarTag::Text},        {"1,000", ScalarTag::Text},     {"1e5", ScalarTag::Text},
        {"5,12,2023", ScalarTag::Text},  {"0|1|5,12,2023|0", ScalarTag::Text},
    };
    for (auto& c : cases) {
        EXPECT_EQ(static_cast<int>(SaveCodec::ChooseScalarTag(c.text)), static_cast<int>(c.tag)) << '"' << c.text << '"';
        // Whatever the tag, the text reads back unchanged.
        JSONNode back = SaveCodec::Decode(SaveCodec::Encode(JSONNode::MakeScalar(c.text)));
        EXPECT_EQ(back.TextOrEmpty(), c.text) << '"' << c.text << '"';
        // The tag is the first byte of an encoded node, so this ties the choice made by
        // ChooseScalarTag to what Encode really writes.
        EXPECT_EQ(static_cast<unsigned char>(SaveCodec::Encode(JSONNode::MakeScalar(c.text))[0]),
                  static_cast<unsigned char>(c.tag));
    }
}

TEST(SaveFormat, PlayerNamesThatLookLikeValuesReadBackAsEntered) {
    UserNames names;
    for (const char* n : {"42", "true", "True", "0.5", ""}) names.AddName(n);
    JSONNode node = names.ToJSON();
    std::string bytes = SaveCodec::Encode(node);
    // "names" array: 42 as an integer, true as a bool, True as text, 0.5 as a float32, "" as text.
    EXPECT_NE(bytes.find(Bytes({0x04, 42, 0, 0, 0, 0x06, 0x01, 0x03, 0x04, 'T', 'r', 'u', 'e', 0x07})),
              std::string::npos)
        << Hex(bytes);
    UserNames back(SaveCodec::Decode(bytes));
    // The byte search above ends at the float tag, so the contents of 0.5 and the empty name are
    // checked only by this comparison.
    EXPECT_EQ(back.Names(), (std::vector<std::string>{"42", "true", "True", "0.5", ""}));
}

TEST(SaveFormat, NumbersAndFlagsReadAsText) {
    // tag 5 (1.5), tag 6 with 2 (any non-zero byte is true), tag 6 with 0, tag 7 (0.5), tag 4 (-1)
    std::string bytes = Bytes({0x01, 5, 0, 0, 0,                                     //
                               0x05, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F,                    //
                               0x06, 0x02, 0x06, 0x00,                                //
                               0x07, 0x00, 0x00, 0x00, 0x3F,                          //
                               0x04, 0xFF, 0xFF, 0xFF, 0xFF});
    // Numbers are stored little-endian: the double 1.5 is 0x3FF8000000000000, so its F8 3F comes
    // last, and the float32 0.5 is 0x3F000000.
    JSONNode n = SaveCodec::Decode(bytes);
    ASSERT_EQ(n.Count(), 5u);
    EXPECT_EQ(n.At(0).TextOrEmpty(), "1.5");
    EXPECT_EQ(n.At(1).TextOrEmpty(), "true");
    EXPECT_EQ(n.At(2).TextOrEmpty(), "false");
    EXPECT_EQ(n.At(3).TextOrEmpty(), "0.5");
    EXPECT_EQ(n.At(4).TextOrEmpty(), "-1");
}

TEST(SaveFormat, DuplicateKeyKeepsTheFirstPositionAndTheLastNode) {
    // object of 3 pairs: "a" 1, "b" 2, "a" 3
    std::string bytes = Bytes({0x02, 3, 0, 0, 0, 1, 'a', 0x04, 1, 0, 0, 0, 1, 'b', 0x04, 2, 0, 0, 0, 1, 'a', 0x04, 3, 0,
                               0, 0});
    JSONNode n = SaveCodec::Decode(bytes);
    // The third pair replaces the value of the first instead of adding a member: "a" stays at
    // index 0 but now holds 3, and "b" stays at index 1.
    ASSERT_EQ(n.Count(), 2u);
    EXPECT_EQ(n.Members()[0].first, "a");
    EXPECT_EQ(n.Members()[0].second.TextOrEmpty(), "3");
    EXPECT_EQ(n.Members()[1].first, "b");
}

TEST(SaveFormat, EmptyKeysBecomeDistinctGeneratedKeys) {
    std::string bytes = Bytes({0x02, 2, 0, 0, 0, 0, 0x04, 1, 0, 0, 0, 0, 0x04, 2, 0, 0, 0});
    JSONNode n = SaveCodec::Decode(bytes);
    // Without generated keys both pairs would share the empty key, and the duplicate rule would
    // leave one member instead of two.
    ASSERT_EQ(n.Count(), 2u);
    EXPECT_EQ(n.Members()[0].first.size(), 36u);
    EXPECT_NE(n.Members()[0].first, n.Members()[1].first);
}

TEST(SaveFormat, UnknownTagFailsWithItsNumber) {
    for (int tag : {0, 8, 9, 255}) {
        try {
            // The tag sits inside an array of one element, so the failure has to come out of a
            // nested read. The values 0 and 8 are the direct neighbours of the valid range 1 to 7.
            static_cast<void>(SaveCodec::Decode(Bytes({0x01, 1, 0, 0, 0, tag})));
            FAIL() << "tag " << tag << " was read";
        } catch (const SaveDataError& e) {
            EXPECT_EQ(std::string(e.what()), "Error deserializing JSON. Unknown tag: " + std::to_string(tag));
        }
    }
}

// Counts and lengths are written ahead of the data they describe, so a cut at any point leaves
// something announced but not there. The tree mixes integer, bool, float, double, text, a nested
// object and a long key, so that cuts fall inside each kind of field.
TEST(SaveFormat, EveryTruncationOfAValidEncodingFails) {
    JSONNode root = JSONNode::MakeObject();
    JSONNode list = JSONNode::MakeArray();
    for (const char* t : {"12", "true", "0.5", "0.123456789", "a longer text with \xC3\xA9 in it", ""})
        list.Append(JSONNode::MakeScalar(t));
    JSONNode inner = JSONNode::MakeObject();
    inner.Set("x", JSONNode::MakeInt(-3));
    list.Append(inner);
    root.Set("values", list);
    root.Set(std::string(200, 'k'), JSONNode::MakeFlag(true));  // two-byte string length
    std::string bytes = SaveCodec::Encode(root);
    ASSERT_EQ(SaveCodec::Decode(bytes), root);

    // Length 0 is included, so empty input must fail too; the full length is left out because that
    // one decodes, as checked just above.
    for (std::size_t len = 0; len < bytes.size(); ++len) {
        std::string cut = bytes.substr(0, len);
        EXPECT_THROW(SaveCodec::Decode(cut), SaveDataError) << "prefix of " << len << " bytes";
        // The same through Base64, as the store holds it.
        EXPECT_THROW(SaveCodec::DecodeFromBase64(Base64::Encode(cut)), SaveDataError);
    }
    // Bytes after the root node are ignored.
    EXPECT_EQ(SaveCodec::Decode(bytes + Bytes({9, 9, 9})), root);
}

TEST(SaveFormat, StringLengthsUseBase128AndRefuseMoreThanFiveBytes) {
    std::string text(300, 'z');
    std::string bytes = SaveCodec::Encode(JSONNode::MakeScalar(text));
    EXPECT_EQ(Hex(bytes.substr(0, 3)), "03 ac 02");  // 300 = 0x2c | 0x80, then 2
    // Each length byte carries seven bits, and its high bit says that another follows. The fifth
    // byte, 0x8F, still has that bit set, so a sixth would be needed and the length is refused.
    EXPECT_THROW(SaveCodec::Decode(Bytes({0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x8F, 0x01})), SaveDataError);
    // A length that runs past the end of the data.
    EXPECT_THROW(SaveCodec::Decode(Bytes({0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})), SaveDataError);
    EXPECT_THROW(SaveCodec::Decode(Bytes({0x03, 0x05, 'a', 'b'})), SaveDataError);
}

// Counts are signed 32-bit values: FF FF FF FF is -1 and 00 00 00 80 is -2147483648, and both are
// read as zero elements. The last case announces 2147483647 elements and supplies a single bool.
TEST(SaveFormat, NonPositiveCountsGiveEmptyContainers) {
    JSONNode a = SaveCodec::Decode(Bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(a.IsArray());
    EXPECT_EQ(a.Count(), 0u);
    JSONNode o = SaveCodec::Decode(Bytes({0x02, 0x00, 0x00, 0x00, 0x80}));
    EXPECT_TRUE(o.IsObject());
    EXPECT_EQ(o.Count(), 0u);
    // A huge count with too little data fails instead of reserving memory.
    EXPECT_THROW(SaveCodec::Decode(Bytes({0x01, 0xFF, 0xFF, 0xFF, 0x7F, 0x06, 0x01})), SaveDataError);
}

// Every five-byte step opens an array whose one element is the next array, so nesting grows by one
// level per step. Exactly MAX_DEPTH arrays around an integer must still be accepted, so the
// innermost scalar does not count as a level too many.
TEST(SaveFormat, DeepNestingIsRefusedCleanly) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += Bytes({0x01, 1, 0, 0, 0});
    deep += Bytes({0x04, 0, 0, 0, 0});
    EXPECT_THROW(SaveCodec::Decode(deep), SaveDataError);
    std::string fine;
    for (int i = 0; i < SaveCodec::MAX_DEPTH; ++i) fine += Bytes({0x01, 1, 0, 0, 0});
    fine += Bytes({0x04, 0, 0, 0, 0});
    EXPECT_NO_THROW(SaveCodec::Decode(fine));
}

TEST(SaveFormat, BadUtf8IsWrittenAndReadAsReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string raw, clean;
    };
    // One replacement stands for each longest valid beginning of a sequence, or else for each
    // single byte. E2 82 begins a three-byte character properly, so both bytes give one mark.
    // After ED the byte A0 is not allowed, so all three bytes are marked separately, as are C0 and
    // AF. The literal "a\xFF" is split from "b" because b is a hex digit and would be taken into
    // the escape.
    const Case cases[] = {
        {"ok \xC3\xA9", "ok \xC3\xA9"},                  // valid two-byte
        {"a\xFF" "b", "a" + replacement + "b"},          // never valid
        {"\xED\xA0\x80", replacement + replacement + replacement},  // an encoded lone surrogate
        {"\xE2\x82", replacement},                        // cut three-byte sequence, one subpart
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},         // valid four-byte
        {"\xC0\xAF", replacement + replacement},          // overlong
    };
    for (auto& c : cases) {
        EXPECT_EQ(SaveCodec::SanitizeUtf8(c.raw), c.clean) << Hex(c.raw);
        // Writing cleans the text.
        EXPECT_EQ(SaveCodec::Decode(SaveCodec::Encode(JSONNode::MakeScalar(c.raw))).TextOrEmpty(), c.clean);
        // Reading cleans stored bytes.
        std::string stored = Bytes({0x03, static_cast<int>(c.raw.size())}) + c.raw;
        // The stored bytes are put together by hand, without Encode, so cleaning on write cannot
        // hide a missing cleanup on read. One length byte is enough because each raw text is
        // shorter than 128 bytes.
        EXPECT_EQ(SaveCodec::Decode(stored).TextOrEmpty(), c.clean) << Hex(c.raw);
    }
}

TEST(SaveFormat, Base64IsTheStandardAlphabetWithPadding) {
    // The last vector reaches the two symbols of the alphabet that are not letters or digits: FB
    // FF BF splits into the six-bit groups 62, 63, 62, 63, written +/+/.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {Bytes({0xFB, 0xFF, 0xBF}), "+/+/"},
    };
    for (auto& [raw, text] : vectors) {
        EXPECT_EQ(Base64::Encode(raw), text);
        EXPECT_EQ(Base64::Decode(text), raw) << text;
    }
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar");
    // These cover lengths that are not a multiple of four, a foreign character, too much padding,
    // data after padding, padding inside a group, and the URL-safe alphabet. Base64::Decode
    // reports them with an empty optional, which DecodeFromBase64 turns into SaveDataError.
    for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg==Zg==", "Zm=v", "-_-_", "Zg="})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    EXPECT_THROW(SaveCodec::DecodeFromBase64("not base64!"), SaveDataError);
}

TEST(SaveFormat, AccessRulesForAbsentAndMistypedNodes) {
    JSONNode root = JSONNode::MakeObject();
    root.Set("n", JSONNode::MakeScalar("12"));
    root.Set("word", JSONNode::MakeScalar("twelve"));
    root.Set("list", JSONNode::MakeArray());

    // Get returns a node even for an absent key, so lookups can be chained, as in
    // root.Get("list").Get("n") below, without a check at each step.
    const JSONNode& missing = root.Get("nope");
    EXPECT_FALSE(missing.IsPresent());
    EXPECT_FALSE(missing.IsArray());
    EXPECT_FALSE(missing.Text().has_value());
    EXPECT_EQ(missing.AsLenientInt(), 0);
    EXPECT_FALSE(root.Get("list").Get("n").IsPresent());  // a key in an array
    EXPECT_FALSE(root.Get("list").At(0).IsPresent());     // outside the array
    // A container has a text, the empty one, while an absent node has none; this is how Text tells
    // the two apart.
    EXPECT_EQ(root.Get("list").Text(), std::optional<std::string>(""));

    EXPECT_EQ(root.Get("n").AsLenientInt(), 12);
    EXPECT_EQ(root.Get("n").AsStrictInt(), 12);
    // The lenient read gives 0 for a word, a container and an absent node alike, so its result
    // cannot be told from a stored 0. The strict read throws in these three cases.
    EXPECT_EQ(root.Get("word").AsLenientInt(), 0);
    EXPECT_EQ(root.Get("list").AsLenientInt(), 0);
    EXPECT_THROW(root.Get("word").AsStrictInt(), SaveDataError);
    EXPECT_THROW(root.Get("list").AsStrictInt(), SaveDataError);
    EXPECT_THROW(missing.AsStrictInt(), SaveDataError);
    EXPECT_NO_THROW(root.Get("list").ExpectArray("list"));
    EXPECT_THROW(root.Get("n").ExpectArray("n"), SaveDataError);
    EXPECT_THROW(missing.ExpectArray("nope"), SaveDataError);

    // Replacing a key keeps its place.
    root.Set("n", JSONNode::MakeInt(5));
    EXPECT_EQ(root.Members()[0].first, "n");
    EXPECT_EQ(root.Get("n").AsLenientInt(), 5);
}

TEST(SaveFormat, IntegerTextsParseWithinThirtyTwoBits) {
    // Parsing accepts more than the integer tag does: surrounding spaces and a plus sign are
    // allowed here, though such texts are stored as text. The smallest int is written as
    // -2147483647 - 1 because 2147483648 alone does not fit an int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},      {" 17 ", 17}, {"+3", 3},      {"-2147483648", -2147483647 - 1}, {"2147483647", 2147483647},
        {"2147483648", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"1.0", std::nullopt},
        {"12a", std::nullopt},        {"99999999999999999999", std::nullopt},
    };
    for (auto& [text, value] : cases) EXPECT_EQ(ParseInt32(text), value) << '"' << text << '"';
}

TEST(SaveFormat, LargeObjectsStillFindTheirKeys) {
    JSONNode o = JSONNode::MakeObject();
    for (int i = 0; i < 100; ++i) o.Set("k" + std::to_string(i), JSONNode::MakeInt(i));
    // Setting k3 again must find the existing member among the hundred: the count stays at 100 and
    // the new value is the one returned.
    o.Set("k3", JSONNode::MakeInt(-3));
    EXPECT_EQ(o.Count(), 100u);
    EXPECT_EQ(o.Get("k3").AsLenientInt(), -3);
    EXPECT_EQ(o.Get("k99").AsLenientInt(), 99);
    EXPECT_EQ(SaveCodec::Decode(SaveCodec::Encode(o)), o);
}

TEST(SaveFormat, PlayerListReadRules) {
    // The lambda keeps the construction an expression. Written directly in EXPECT_THROW,
    // UserNames(noIntro); would declare a variable named noIntro, and nothing would be read.
    auto read = [](const JSONNode& n) { return UserNames(n); };
    JSONNode noIntro = JSONNode::MakeObject();
    noIntro.Set("names", JSONNode::MakeArray());
    EXPECT_THROW(read(noIntro), SaveDataError);

    JSONNode namesNotArray = JSONNode::MakeObject();
    namesNotArray.Set("names", JSONNode::MakeScalar("Ann"));
    namesNotArray.Set("intro", JSONNode::MakeInt(1));
    EXPECT_THROW(read(namesNotArray), SaveDataError);

    JSONNode introTwo = JSONNode::MakeObject();
    introTwo.Set("names", JSONNode::MakeArray());
    introTwo.Set("intro", JSONNode::MakeInt(2));
    // The flag is not a test for non-zero: 1 reads as played, but 2 does not.
    EXPECT_FALSE(read(introTwo).havePlayedIntro);

    EXPECT_TRUE(read(JSONNode()).Names().empty());  // absent node: defaults

    UserNames u;
    u.AddName("Bo");
    u.AddName("bo");
    u.AddName("Bo");
    EXPECT_TRUE(u.ContainsName("bo"));
    EXPECT_FALSE(u.ContainsName("BO"));
    // Names are compared with case and may repeat. Removing Bo from Bo, bo, Bo takes out the first
    // match only, which leaves bo, Bo; an unknown name changes nothing.
    u.RemoveName("Bo");
    EXPECT_EQ(u.Names(), (std::vector<std::string>{"bo", "Bo"}));
    u.RemoveName("nobody");
    EXPECT_EQ(u.Names().size(), 2u);
}

}  // namespace
}  // namespace wbn
