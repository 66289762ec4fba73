// The Wumbelin record: appearance codes, its saved text form, cohorts, trait queries, practice sets, checkers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "core/records/Wumbelin.h"
#include "platform/object/Random.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using platform::LogType;
using platform::Random;
using testing::LogCapture;

// The warning that a registered creature's setters log when they refuse a change. The freeze tests
// look for it, and its absence shows that a write went through a path the freeze does not cover.
constexpr const char* kFrozen = "Trying to change data for an already-created Wumbelin";

// Builds a creature with no id, which is what keeps its setters open. A test that needs a
// registered one calls id() afterwards; setting the id first would make the trait and name setters
// refuse. Pass -1 for a trait that should stay unset.
Wumbelin Make(int hair, int eyes, int nose, int feet, int nameId = -1) {
    Wumbelin w;
    w.hair(hair);
    w.eyes(eyes);
    w.nose(nose);
    w.feet(feet);
    w.name_id(nameId);
    return w;
}

struct Traits {
    int hair, eyes, nose, feet;
};

TEST(WumbelinRecordTest, AppearanceCodesAndTheirInverse) {
    // The code is a base-5 number with hair as the highest digit, then eyes, nose and feet. For
    // {1, 0, 4, 2} that is 1 * 125 + 0 * 25 + 4 * 5 + 2 = 147, and all fours give 624, the last of
    // the 625 codes.
    const struct {
        Traits traits;
        int code;
    } cases[] = {
        {{0, 0, 0, 0}, 0}, {{4, 4, 4, 4}, 624}, {{1, 0, 4, 2}, 147}, {{0, 0, 0, 1}, 1}, {{0, 1, 0, 0}, 25},
    };
    for (const auto& c : cases) {
        const Wumbelin w = Make(c.traits.hair, c.traits.eyes, c.traits.nose, c.traits.feet);
        EXPECT_EQ(Wumbelin::EncodeAppearance(w), c.code);
        const Wumbelin back = Wumbelin::DecodeAppearance(c.code);
        EXPECT_EQ(back.hair(), c.traits.hair);
        EXPECT_EQ(back.eyes(), c.traits.eyes);
        EXPECT_EQ(back.nose(), c.traits.nose);
        EXPECT_EQ(back.feet(), c.traits.feet);
        // Decoding fills in the traits only. Name and id stay at -1, so the result is not yet
        // registered and can still be given a name.
        EXPECT_EQ(back.name_id(), -1);
        EXPECT_EQ(back.id(), -1);
    }
    for (int code = 0; code < Wumbelin::APPEARANCE_COUNT; ++code)
        ASSERT_EQ(Wumbelin::EncodeAppearance(Wumbelin::DecodeAppearance(code)), code);
}

TEST(WumbelinRecordTest, FreshRecordTextFormsAndTheReaderTakesThemBack) {
    const Wumbelin fresh;
    // The parts are id, traits, name, cohort module and cohort number. The traits have no
    // separator, so an unset one takes two characters, "-1", and a reader cannot find a trait by a
    // fixed position.
    EXPECT_EQ(fresh.encode(), "-1|-1-1-1-1|-1|1|0");
    // This form writes each trait plus one, so unset becomes 0 and every trait stays a single
    // digit.
    EXPECT_EQ(fresh.ToTraceHavenString(), "0000");
    EXPECT_EQ(fresh.ToString(), "[Wumbelin -1|-1-1-1-1|-1|1|0]");

    // What the writer writes for an unset creature must read back.
    Wumbelin back = Make(1, 2, 3, 4, 5);
    // The target starts with all traits and a name set, so the check passes only if reading
    // overwrites them with -1 and does not skip unset values.
    ASSERT_TRUE(back.decode(fresh.encode()));
    EXPECT_EQ(back.encode(), fresh.encode());
    EXPECT_FALSE(back.IsComplete());
}

TEST(WumbelinRecordTest, SavedTextFormOfACreature) {
    Wumbelin w = Make(1, 0, 4, 2, 33);
    w.id(7);
    w.Cohort_Module(Module::ZirovuzArad);
    w.Cohort_Number(3);
    EXPECT_EQ(w.encode(), "7|1042|33|5|3");
    EXPECT_EQ(w.ToTraceHavenString(), "2153");
    EXPECT_EQ(Make(0, 1, 2, 3).ToTraceHavenString(), "1234");
    // Hair 2, eyes unset, nose 0 and feet 4 become 3, 0, 1 and 5.
    EXPECT_EQ(Make(2, -1, 0, 4).ToTraceHavenString(), "3015");
}

TEST(WumbelinRecordTest, ReadingTheSavedTextForm) {
    // Three parts are enough: id, traits and name. The cohort is taken only when module and number
    // are both there, so the row with four parts keeps the default cohort. In "1-132" the minus
    // and the 1 after it form one unset trait, giving 1, -1, 3, 2.
    const struct {
        const char* text;
        int id;
        Traits traits;
        int nameId;
        Module module;
        int number;
    } cases[] = {
        {"12|0000|5", 12, {0, 0, 0, 0}, 5, Module::WumbelinIsle, 0},
        {"7|1042|33|5|3", 7, {1, 0, 4, 2}, 33, Module::ZirovuzArad, 3},
        {"5|2341|8|12", 5, {2, 3, 4, 1}, 8, Module::WumbelinIsle, 0},  // 4 parts: cohort untouched
        {"3|1-132|4|16|2", 3, {1, -1, 3, 2}, 4, Module::Wumbelinville, 2},
        {"-1|-1-1-1-1|-1|1|0", -1, {-1, -1, -1, -1}, -1, Module::WumbelinIsle, 0},
        {"9|43210|1|0|1|extra", 9, {4, 3, 2, 1}, 1, Module::Map, 1},  // text past the traits is ignored
        // Each trait is one digit: one past 4 reads as stored (the registry leaves such a creature out).
        {"12|0590|5", 12, {0, 5, 9, 0}, 5, Module::WumbelinIsle, 0},
        // Numbers as every stored integer reads: white space around and a sign.
        {" +12 |0000| 5 |+5| 3\t", 12, {0, 0, 0, 0}, 5, Module::ZirovuzArad, 3},
        {"-4|1111|-2|1|-1", -4, {1, 1, 1, 1}, -2, Module::WumbelinIsle, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new record for each row, so a cohort missing from the text shows as the default,
        // WumbelinIsle and 0, and not as the previous row's.
        Wumbelin w;
        ASSERT_TRUE(w.decode(c.text));
        EXPECT_EQ(w.id(), c.id);
        EXPECT_EQ(w.hair(), c.traits.hair);
        EXPECT_EQ(w.eyes(), c.traits.eyes);
        EXPECT_EQ(w.nose(), c.traits.nose);
        EXPECT_EQ(w.feet(), c.traits.feet);
        EXPECT_EQ(w.name_id(), c.nameId);
        EXPECT_EQ(w.Cohort_Module(), c.module);
        EXPECT_EQ(w.Cohort_Number(), c.number);
    }
}

TEST(WumbelinRecordTest, ReadingWithoutCohortKeepsTheRecordsOwnCohortAndIgnoresTheFreeze) {
    Wumbelin w;
    // The id makes this record frozen for its setters. Reading must still replace the traits and
    // name, and without the warning, or a saved creature could not be loaded over a registered
    // one.
    w.id(40);
    w.Cohort_Module(Module::ZizadAdar);
    w.Cohort_Number(9);
    LogCapture logs;
    ASSERT_TRUE(w.decode("12|0123|5"));
    EXPECT_EQ(w.hair(), 0);
    EXPECT_EQ(w.feet(), 3);
    EXPECT_EQ(w.Cohort_Module(), Module::ZizadAdar);
    EXPECT_EQ(w.Cohort_Number(), 9);
    EXPECT_FALSE(logs.Contains(kFrozen));
}

TEST(WumbelinRecordTest, TextsThatDoNotReadFail) {
    // A bad part fails the whole text, even in the optional cohort: "12|0000|5|1|x" is refused,
    // not read as a creature without a cohort. The last text has an id too large for a 32-bit int,
    // which must fail and not wrap round.
    for (const char* text : {"", "12", "12|0000", "x|0000|5", "12|000|5", "12|0000|", "12|0000|five",
                             "12|0-200|5",       // only -1 stands for an unset trait
                             "12|0+00|5", "12|0 00|5", "12|x000|5",  // a trait is a digit, nothing else
                             "12|0000|5|1|x", "12|0000|5| |1", "1 2|0000|5", "99999999999|0000|5"}) {
        SCOPED_TRACE(text);
        Wumbelin w;
        std::string error;
        // The error text is an optional second argument: other tests leave it out, and here each
        // failure must fill it.
        EXPECT_FALSE(w.decode(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(WumbelinRecordTest, ACohortModuleOutsideTheTableIsKeptAsStored) {
    Wumbelin w;
    ASSERT_TRUE(w.decode("12|0000|5|21|1"));
    // Reading does not check the module against the table, so code that uses the stored module as
    // an index has to check its range first.
    EXPECT_EQ(static_cast<int>(w.Cohort_Module()), 21);
    EXPECT_EQ(w.encode(), "12|0000|5|21|1");  // written back unchanged
    EXPECT_EQ(w.GetCohortID(), "Wumbelin_Isle_0001");  // no camp: the home isle's prefix
}

TEST(WumbelinRecordTest, SavedFormRoundTrips) {
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        Wumbelin w = Wumbelin::DecodeAppearance(Random::Range(0, 625));
        w.name_id(Random::Range(0, 500));
        // The id comes after the name because a registered creature refuses name_id; in the other
        // order the name would stay at -1 and the test would cover less. The cohort setters below
        // work either way.
        w.id(i);
        w.Cohort_Module(static_cast<Module>(Random::Range(0, MODULE_COUNT)));
        w.Cohort_Number(Random::Range(0, 20000));
        Wumbelin back;
        ASSERT_TRUE(back.decode(w.encode()));
        ASSERT_EQ(back.encode(), w.encode());
    }
}

TEST(WumbelinRecordTest, RegisteredCreatureKeepsItsTraitsAndName) {
    Wumbelin w = Make(1, 2, 3, 4, 10);
    // From here on the creature counts as registered. Traits and name are refused through the
    // general setter and the named ones alike, each try keeping the old value and logging one
    // warning, hence the count of 3.
    w.id(5);
    LogCapture logs;
    w.SetAttributeValue(WumbelinAttributes::FEET, 3);
    w.hair(0);
    w.name_id(11);
    EXPECT_EQ(w.feet(), 4);
    EXPECT_EQ(w.hair(), 1);
    EXPECT_EQ(w.name_id(), 10);
    EXPECT_EQ(logs.Count(kFrozen), 3);
    EXPECT_TRUE(logs.Contains(LogType::Warning, kFrozen));

    // The id and the cohort stay writable.
    w.Cohort_Module(Module::ZizadAdar);
    w.Cohort_Number(2);
    // The new id replaces the old one without a warning, so the count stays at 3.
    w.id(6);
    EXPECT_EQ(w.encode(), "6|1234|10|12|2");
    EXPECT_EQ(logs.Count(kFrozen), 3);
}

TEST(WumbelinRecordTest, CloneCopiesEverythingAndStaysFrozenWhenRegistered) {
    Wumbelin w = Make(4, 3, 2, 1, 8);
    w.Cohort_Module(Module::Wumbelinville);
    w.Cohort_Number(4);
    Wumbelin open = w.Clone();
    EXPECT_EQ(open.encode(), w.encode());
    // The clone is a separate record: a change to it must not reach w. It accepts the change
    // because w had no id when it was cloned.
    open.hair(0);
    EXPECT_EQ(open.hair(), 0);
    EXPECT_EQ(w.hair(), 4);

    w.id(3);
    // The freeze follows the id, and the clone copies the id, so this copy is as closed as its
    // source. To get an editable look-alike of a registered creature, start from its appearance
    // code, which carries no id.
    Wumbelin frozen = w.Clone();
    EXPECT_EQ(frozen.encode(), "3|4321|8|16|4");
    LogCapture logs;
    frozen.eyes(0);
    EXPECT_EQ(frozen.eyes(), 3);
    EXPECT_TRUE(logs.Contains(kFrozen));
}

TEST(WumbelinRecordTest, TraitQueriesOutsideTheFourAttributes) {
    const Wumbelin w = Make(2, -1, 0, 4);
    EXPECT_TRUE(w.IsAttributeSet(WumbelinAttributes::HAIR));
    EXPECT_FALSE(w.IsAttributeSet(WumbelinAttributes::EYES));
    // NONE and NUM_ATTRIBUTES are not traits. Queries answer false or -1 for them, so a caller can
    // pass them without a check of its own.
    EXPECT_FALSE(w.IsAttributeSet(WumbelinAttributes::NONE));
    EXPECT_FALSE(w.IsAttributeSet(WumbelinAttributes::NUM_ATTRIBUTES));
    EXPECT_EQ(w.GetTraitValue(WumbelinAttributes::NONE), -1);
    EXPECT_EQ(w.GetTraitValue(WumbelinAttributes::NUM_ATTRIBUTES), -1);
    EXPECT_FALSE(w.IsComplete());
    // Zero is a real trait value; only -1 means unset. A test for completeness that treated 0 as
    // missing would fail here.
    EXPECT_TRUE(Make(0, 0, 0, 0).IsComplete());

    Wumbelin s;
    // This record has no id, so it is not the freeze that stops these writes: setting something
    // that is not one of the four attributes simply leaves the record as it was.
    s.SetAttributeValue(WumbelinAttributes::NONE, 3);
    s.SetAttributeValue(WumbelinAttributes::NUM_ATTRIBUTES, 3);
    EXPECT_EQ(s.encode(), Wumbelin().encode());
}

TEST(WumbelinRecordTest, NextAndPreviousTraitsWrap) {
    const Wumbelin w = Make(4, 0, 2, -1);
    // Values go round 0 to 4, so after 4 comes 0 and before 0 comes 4. Unset goes forward to 0,
    // but backward it lands on 3 and not 4, because -1 - 1 = -2 wraps to 3. NONE reads as -1 and
    // so gives the same pair.
    const struct {
        WumbelinAttributes attribute;
        int next, previous;
    } cases[] = {
        {WumbelinAttributes::HAIR, 0, 3},  {WumbelinAttributes::EYES, 1, 4}, {WumbelinAttributes::NOSE, 3, 1},
        {WumbelinAttributes::FEET, 0, 3},  // unset counts as -1
        {WumbelinAttributes::NONE, 0, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.GetIncrementedTraitValue(c.attribute), c.next);
        EXPECT_EQ(w.GetDecrementedTraitValue(c.attribute), c.previous);
    }
    EXPECT_EQ(Wumbelin::GetIncrementedTraitValue(4), 0);
    EXPECT_EQ(Wumbelin::GetDecrementedTraitValue(0), 4);
    EXPECT_EQ(Wumbelin::GetDecrementedTraitValue(-1), 3);
}

TEST(WumbelinRecordTest, CohortIds) {
    // A number of zero or less means no cohort and gives "." whatever the module. Otherwise the
    // number is padded to four digits but never cut, so 12345 keeps all five. Toads has no camp
    // and takes the home isle's prefix.
    const struct {
        Module module;
        int number;
        const char* id;
    } cases[] = {
        {Module::ZirovuzArad, 0, "."},
        {Module::ZirovuzArad, -4, "."},
        {Module::Wumbelinville, 12345, "Wumbelinville_12345"},
        {Module::ZizadAdar, 12, "Zizad_Adar_0012"},
        {Module::ZirovuzArad, 1, "Zirovuz_Arad_0001"},
        {Module::WumbelinIsle, 9999, "Wumbelin_Isle_9999"},
        {Module::Toads, 7, "Wumbelin_Isle_0007"},
    };
    for (const auto& c : cases) {
        Wumbelin w;
        w.Cohort_Module(c.module);
        w.Cohort_Number(c.number);
        EXPECT_EQ(w.GetCohortID(), c.id);
    }
}

TEST(WumbelinRecordTest, MismatchStrings) {
    // The differing traits are listed in the fixed order hair, eyes, nose, feet, whatever their
    // values. Equal creatures give an empty text, without the MISMATCH prefix, so emptiness is the
    // sign of a match.
    const struct {
        Wumbelin a, b;
        const char* expected;
    } cases[] = {
        {Make(1, 2, 3, 4), Make(1, 2, 3, 4), ""},
        {Make(1, 2, 3, 4), Make(1, 0, 3, 0), "MISMATCH_EYES_FEET"},
        {Make(1, 2, 3, 4), Make(0, 0, 0, 0), "MISMATCH_HAIR_EYES_NOSE_FEET"},
        {Make(1, -1, 3, 4), Make(1, 2, 3, 4), "MISMATCH_EYES"},  // an unset trait differs like any value
        {Make(-1, -1, -1, -1), Make(-1, -1, -1, -1), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Wumbelin::GetMismatchString(c.a, c.b, false), c.expected);
        // Both settings of the last argument must return the same text for these pairs.
        EXPECT_EQ(Wumbelin::GetMismatchString(c.a, c.b, true), c.expected);
    }
}

TEST(WumbelinRecordTest, NamesAndDescriptions) {
    EXPECT_EQ(Wumbelin::GetTraitName(WumbelinAttributes::EYES, -1), "None");
    EXPECT_EQ(Wumbelin::GetTraitName(WumbelinAttributes::FEET, 4), "skates");
    EXPECT_EQ(Wumbelin::GetWumbelinDescription(Make(0, 1, -1, 3)),
              "Hair: shaggy; Eyes: sleepy; Nose: None; Feet: shoes");
    EXPECT_EQ(WumbelinAttribute(WumbelinAttributes::EYES, 1).ToString(), "EYES , trait: sleepy");
    // The trait is written plus one, as in the creature's own trace form, so trait 2 reads as 3.
    EXPECT_EQ(WumbelinAttribute(WumbelinAttributes::HAIR, 2).ToTraceHavenString(), "HAIR3");
    // An attribute without a name is written as its number: 7, followed by 2 + 1, gives "73".
    EXPECT_EQ(WumbelinAttribute(static_cast<WumbelinAttributes>(7), 2).ToTraceHavenString(), "73");
}

TEST(WumbelinRecordTest, RandomAttributeHonoursTheExclusions) {
    using A = WumbelinAttributes;
    // With all four excluded there is nothing left to draw, and the answer is NONE. A caller that
    // builds up exclusions has to expect it.
    EXPECT_EQ(Wumbelin::GetRandomWumbelinAttribute({A::HAIR, A::EYES, A::NOSE, A::FEET}), A::NONE);
    Random::InitState(3);
    std::map<A, int> seen;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(Wumbelin::GetRandomWumbelinAttribute({A::HAIR, A::NOSE, A::FEET}), A::EYES);
        ++seen[Wumbelin::GetRandomWumbelinAttribute({A::HAIR, A::NOSE})];
        const A any = Wumbelin::GetRandomWumbelinAttribute();
        EXPECT_TRUE(any >= A::HAIR && any <= A::FEET);
    }
    EXPECT_EQ(seen.size(), 2u);
    // With two attributes left, 400 draws give about 200 each. The floor of 120 is eight standard
    // deviations lower, so it catches a lopsided choice: unlike the trait draw below, an excluded
    // attribute must not hand its whole share to a neighbour.
    EXPECT_GT(seen[A::EYES], 120);
    EXPECT_GT(seen[A::FEET], 120);
}

TEST(WumbelinRecordTest, RandomTraitSkipsTheExcludedOneOntoTheNext) {
    Random::InitState(11);
    std::map<int, int> excluded2;
    std::map<int, int> none;
    const int draws = 10000;
    for (int i = 0; i < draws; ++i) {
        // The draw is over all five values, and the excluded one is moved up by one instead of
        // drawn again. So 3 collects its own 2000 and the 2000 of the excluded 2, while 0, 1 and 4
        // keep 2000 each.
        ++excluded2[Wumbelin::GetRandomWumbelinTrait(2)];
        // Passing -1 excludes nothing, since no trait has that value, and the five shares stay
        // even.
        ++none[Wumbelin::GetRandomWumbelinTrait(-1)];
    }
    EXPECT_EQ(excluded2.count(2), 0u);
    EXPECT_NEAR(excluded2[3], 4000, 300);  // twice the share of each other trait
    for (int t : {0, 1, 4}) EXPECT_NEAR(excluded2[t], 2000, 250);
    for (int t = 0; t < 5; ++t) EXPECT_NEAR(none[t], 2000, 250);
    // The excluded 4 moves onto 0.
    for (int i = 0; i < 200; ++i) EXPECT_NE(Wumbelin::GetRandomWumbelinTrait(4), 4);
}

TEST(WumbelinRecordTest, PracticeSetGivesEveryAppearanceOnce) {
    Random::InitState(5);
    // Four traits of five values make 625 appearances, so a set of that size must hold each
    // exactly once. The codes collected below prove it, because each appearance has one code.
    const auto all = Wumbelin::GenerateRandomSetFreeplay(625);
    ASSERT_EQ(all.size(), 625u);
    std::set<int> codes;
    for (const auto& w : all) {
        codes.insert(Wumbelin::EncodeAppearance(w));
        // Practice creatures get name 0, not the -1 of a fresh record, while the id stays -1, so
        // they remain editable.
        EXPECT_EQ(w.name_id(), 0);
        EXPECT_EQ(w.id(), -1);
        EXPECT_TRUE(w.IsComplete());
    }
    EXPECT_EQ(codes.size(), 625u);

    const auto party = Wumbelin::GenerateRandomSetFreeplay(16);
    std::set<int> partyCodes;
    for (const auto& w : party) partyCodes.insert(Wumbelin::EncodeAppearance(w));
    EXPECT_EQ(partyCodes.size(), 16u);

    // A size of zero or less gives an empty set.
    EXPECT_TRUE(Wumbelin::GenerateRandomSetFreeplay(0).empty());
    EXPECT_TRUE(Wumbelin::GenerateRandomSetFreeplay(-3).empty());
}

TEST(WumbelinRecordTest, PracticeSetLargerThanTheAppearancesStopsAtThemWithAWarning) {
    LogCapture logs;
    // The set cannot exceed 625 without repeating an appearance, so the result is cut short. A
    // caller must use the size it gets back, not the size it asked for.
    const auto all = Wumbelin::GenerateRandomSetFreeplay(700);
    EXPECT_EQ(all.size(), 625u);
    EXPECT_EQ(logs.CountOfType(LogType::Warning), 1);
}

TEST(WumbelinRecordTest, IdenticalPracticeSetSharesOneAppearanceInSeparateRecords) {
    Random::InitState(9);
    auto same = Wumbelin::GenerateAllIdenticalSetFreeplay(5);
    ASSERT_EQ(same.size(), 5u);
    for (const auto& w : same) {
        EXPECT_TRUE(Wumbelin::CheckAppearanceEquality(w, same[0]));
        EXPECT_EQ(w.name_id(), 0);
        EXPECT_EQ(w.id(), -1);
    }
    // The wrapping increment always gives a different hair, even from 4, so the appearance is sure
    // to change. The setter accepts it because these records have no id.
    same[0].hair(Wumbelin::GetIncrementedTraitValue(same[0].hair()));
    EXPECT_FALSE(Wumbelin::CheckAppearanceEquality(same[0], same[1]));
    EXPECT_TRUE(Wumbelin::GenerateAllIdenticalSetFreeplay(0).empty());
}

TEST(WumbelinRecordTest, DuplicatesAndListTextOverEveryKindOfList) {
    const Wumbelin a = Make(0, 1, 2, 3);
    const Wumbelin b = Make(4, 4, 4, 4);
    // Looks like a but has a name of its own. Counting goes by appearance alone, so it is still a
    // duplicate of a.
    const Wumbelin a2 = Make(0, 1, 2, 3, 99);
    const std::vector<Wumbelin> values = {a, b, a2};
    // The count includes the creature itself when it is in the list, so 1, not 0, means that it
    // has no double there.
    EXPECT_EQ(Wumbelin::CountDuplicates(a, values), 2);
    EXPECT_EQ(Wumbelin::CountDuplicates(b, values), 1);
    EXPECT_EQ(Wumbelin::CountDuplicates(Make(1, 1, 1, 1), values), 0);

    // Lists may hold values, raw pointers or shared pointers, and a null entry is skipped. In the
    // list text below it leaves no empty place or doubled underscore.
    const std::vector<const Wumbelin*> pointers = {&a, nullptr, &a2, &b};
    EXPECT_EQ(Wumbelin::CountDuplicates(a, pointers), 2);
    const std::vector<std::shared_ptr<Wumbelin>> shared = {std::make_shared<Wumbelin>(b), nullptr};
    EXPECT_EQ(Wumbelin::CountDuplicates(b, shared), 1);

    // Each creature is a "w" and its trace form, with traits written plus one, joined by
    // underscores: 0, 1, 2, 3 becomes w1234.
    EXPECT_EQ(Wumbelin::GetListAsString(std::vector<Wumbelin>{a, b}), "w1234_w5555");
    EXPECT_EQ(Wumbelin::GetListAsString(pointers), "w1234_w1234_w5555");
    EXPECT_EQ(Wumbelin::GetListAsString(std::vector<Wumbelin>{}), "");
}

// Adds nothing of its own, so the test exercises exactly what the base class provides.
class SampleChecker : public WumbelinAttributeChecker {};

TEST(WumbelinRecordTest, AttributeCheckerMembership) {
    SampleChecker checker;
    EXPECT_FALSE(checker.HasTrait(WumbelinAttributes::HAIR, 0));
    checker.AddAttribute(WumbelinAttribute(WumbelinAttributes::NOSE, 3));
    // The same pair goes in twice on purpose: one ClearTraits at the end must leave neither
    // behind.
    checker.AddAttribute(WumbelinAttribute(WumbelinAttributes::NOSE, 3));
    checker.AddAttribute(WumbelinAttribute(WumbelinAttributes::EYES, 0));
    EXPECT_TRUE(checker.HasTrait(WumbelinAttributes::NOSE, 3));
    EXPECT_TRUE(checker.HasTrait(WumbelinAttributes::EYES, 0));
    // Attribute and trait count as a pair. NOSE was added with 3 and EYES with 0, and that must
    // not make NOSE with 0 a member.
    EXPECT_FALSE(checker.HasTrait(WumbelinAttributes::NOSE, 0));
    EXPECT_FALSE(checker.HasTrait(WumbelinAttributes::FEET, 3));
    checker.ClearTraits();
    EXPECT_FALSE(checker.HasTrait(WumbelinAttributes::NOSE, 3));
}

}  // namespace
}  // namespace wbn
