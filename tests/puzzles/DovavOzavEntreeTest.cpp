// DovavOzavEntree: the entree code, the three judging tests, the mismatch texts and the counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/dovav_ozav/DovavOzavEntree.h"
#include "tests/puzzles/DovavOzavFixture.h"

using namespace wbn;
using wbn::testing::Entree;

namespace {

// One row: the topping bits of an entree and the eight-digit text expected for it. Counting digits
// from 0 at the left, digit k stands for pizza bit 1 << k while k is below 5, then for sundae bit
// 1 << (k - 5). PEPPER with WHIP therefore sets digits 1 and 5: 01000100.
struct CodeCase {
    std::string name;
    int pizza, sundae;
    std::string code;
};

class EntreeCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(EntreeCodes, EachToppingHasItsOwnDigitPizzaFirst) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(Entree(c.pizza, c.sundae).ToTraceHavenString(), c.code);
}

// 31 is 1+2+4+8+16, the five pizza bits together, and 7 is 1+2+4, the three sundae bits. The row
// names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Entrees, EntreeCodes, ::testing::Values(
    CodeCase{"empty", 0, 0, "00000000"},
    CodeCase{"pineappleMushroomFudge", PINEAPPLE | MUSHROOM, FUDGE, "10010001"},
    CodeCase{"everyPizzaTopping", 31, 0, "11111000"},
    CodeCase{"everySundaeTopping", 0, 7, "00000111"},
    CodeCase{"pepperWhip", PEPPER, WHIP, "01000100"},
    CodeCase{"cheeseSprinkles", CHEESE, SPRINKLES, "00001010"}),
    [](const auto& info) { return info.param.name; });

// Each row sets one of exact, wrong and almost to true. The test compares them separately and does
// not check that itself, so a new row has to keep to it.
struct JudgeCase {
    std::string name;
    int wantPizza, wantSundae, givenPizza, givenSundae;
    bool exact, wrong, almost;
    std::string missing, offending;
};

class EntreeJudging : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(EntreeJudging, ExactlyOneTestHoldsAndTheTextsNameTheDifferences) {
    const JudgeCase& c = GetParam();
    // The wish goes first in the calls below. Swapping the two would turn an almost correct entree
    // into a wrong one.
    const DovavOzavEntree wants = Entree(c.wantPizza, c.wantSundae);
    const DovavOzavEntree given = Entree(c.givenPizza, c.givenSundae);
    EXPECT_EQ(DovavOzavEntree::IsExactlyCorrect(wants, given), c.exact);
    EXPECT_EQ(DovavOzavEntree::IsWrong(wants, given), c.wrong);
    EXPECT_EQ(DovavOzavEntree::IsAlmostCorrect(wants, given), c.almost);
    // Missing means wished but not given, offending means given but not wished. A bare "Mismatch"
    // means no difference on that side; otherwise the names follow, pizza before sundae.
    EXPECT_EQ(DovavOzavEntree::GetMissingToppingsString(wants, given), c.missing);
    EXPECT_EQ(DovavOzavEntree::GetOffendingToppingsString(wants, given), c.offending);
}

INSTANTIATE_TEST_SUITE_P(Wishes, EntreeJudging, ::testing::Values(
    JudgeCase{"theWishItself", PINEAPPLE | CHEESE, WHIP, PINEAPPLE | CHEESE, WHIP, true, false, false, "Mismatch",
              "Mismatch"},
    JudgeCase{"nothingWantsMoreOfEverything", PINEAPPLE | CHEESE, FUDGE, 0, 0, false, false, true,
              "Mismatch_Pineapple_Cheese_Fudge", "Mismatch"},
    JudgeCase{"partOfTheWishWantsTheRest", PINEAPPLE | CHEESE, 0, PINEAPPLE, 0, false, false, true,
              "Mismatch_Cheese", "Mismatch"},
    // The whole wish and one more is wrong, not almost: it has something the troll does not want.
    JudgeCase{"theWishAndOneMore", PEPPER, 0, PEPPER | MUSHROOM, 0, false, true, false, "Mismatch",
              "Mismatch_Mushroom"},
    // The whipped cream is written "Cherry" in the records.
    JudgeCase{"anUnwantedWhip", PINEAPPLE, 0, PINEAPPLE, WHIP, false, true, false, "Mismatch", "Mismatch_Cherry"},
    JudgeCase{"missingAndUnwanted", PEPPERONI | MUSHROOM, SPRINKLES, PEPPERONI, FUDGE, false, true, false,
              "Mismatch_Mushroom_Sprinkles", "Mismatch_Fudge"},
    JudgeCase{"theSundaeAlone", 0, WHIP | FUDGE, 0, FUDGE, false, false, true, "Mismatch_Cherry", "Mismatch"}),
    [](const auto& info) { return info.param.name; });

TEST(DovavOzavEntree, TheTestsReadTheBitsNotTheCounts) {
    DovavOzavEntree counted = Entree(PEPPER, WHIP);
    counted.AddPizzaTopping(PEPPER);  // counted twice, one bit
    const DovavOzavEntree copy = DovavOzavEntree::WithFlags(PEPPER, WHIP);
    // Entree counts PEPPER and WHIP once each, and the second PEPPER makes 3. WithFlags sets the
    // bits but leaves the counts at 0.
    EXPECT_EQ(counted.TotalToppingCount(), 3);
    EXPECT_EQ(copy.TotalToppingCount(), 0);
    EXPECT_TRUE(DovavOzavEntree::IsExactlyCorrect(counted, copy));
    EXPECT_EQ(counted.ToTraceHavenString(), copy.ToTraceHavenString());
}

TEST(DovavOzavEntree, RemovingABitThatIsNotSetStillLowersItsCount) {
    DovavOzavEntree e = Entree(CHEESE, 0);
    e.RemovePizzaTopping(PEPPER);
    EXPECT_EQ(e.pizzaToppingsFlags, CHEESE);
    // CHEESE alone counted 1; removing PEPPER takes it to 0 while the CHEESE bit stays, so a count
    // of 0 does not prove an empty entree.
    EXPECT_EQ(e.TotalPizzaToppings(), 0);
}

TEST(DovavOzavEntree, AFlagsValueOfMinusOneCountsAsNoneWhenAToppingIsAdded) {
    DovavOzavEntree e;
    // -1 has all its bits set, so merely OR-ing a topping in would leave it at -1. The expected
    // text shows just the added bits.
    e.pizzaToppingsFlags = -1;
    e.sundaeToppingsFlags = -1;
    e.AddPizzaTopping(MUSHROOM);
    e.AddSundaeTopping(SPRINKLES);
    EXPECT_EQ(e.ToTraceHavenString(), "00010010");
}

TEST(DovavOzavEntree, ItsTextNamesEveryToppingOfBothKinds) {
    // A kind without toppings gets its own word, SAUCEONLY or ICECREAMONLY. WHIP keeps its name
    // here, unlike in the mismatch texts.
    EXPECT_EQ(Entree(PINEAPPLE | CHEESE, 0).ToString(), "Pizza: PINEAPPLE|CHEESE, Sundae: ICECREAMONLY");
    EXPECT_EQ(Entree(0, WHIP | FUDGE).ToString(), "Pizza: SAUCEONLY, Sundae: WHIP|FUDGE");
}

}  // namespace
