// Dovav Ozav in play: how the trolls judge a delivered entree, where a rejected one is tossed, the
// count of failed deliveries and its punches and ejections, completion, and the dead end of a failed
// puzzle that the leave arrow now opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "tests/puzzles/DovavOzavFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::DovavOzavTest;
using wbn::testing::Entree;
using wbn::testing::LoggedRecord;

namespace {

// The lowest topping bit of a wish as an entree of its own (pizza first).
DovavOzavEntree OneOf(const DovavOzavEntree& wish) {
    // Bits are tried from 1 upwards and the first hit returns, so pizza flags 6 (2 and 4) give an
    // entree with flag 2 alone.
    for (int bit = 1; bit <= 16; bit <<= 1)
        if (wish.pizzaToppingsFlags & bit) return DovavOzavEntree::WithFlags(bit, 0);
    // Reached only when the wish has no pizza topping; a wish with none at all gives the empty
    // entree.
    for (int bit = 1; bit <= 4; bit <<= 1)
        if (wish.sundaeToppingsFlags & bit) return DovavOzavEntree::WithFlags(0, bit);
    return DovavOzavEntree();
}

// The flags are joined with OR, so a topping found in both entrees is there once.
DovavOzavEntree Both(const DovavOzavEntree& a, const DovavOzavEntree& b) {
    return DovavOzavEntree::WithFlags(a.pizzaToppingsFlags | b.pizzaToppingsFlags,
                                      a.sundaeToppingsFlags | b.sundaeToppingsFlags);
}

int Bits(const DovavOzavEntree& e) {
    int n = 0;
    // Both sets are tested up to bit 16. Sundae flags end at 4, so the higher bits add nothing
    // there; pizza 5 and sundae 2 make 3.
    for (int v : {e.pizzaToppingsFlags, e.sundaeToppingsFlags})
        for (int bit = 1; bit <= 16; bit <<= 1) n += (v & bit) ? 1 : 0;
    return n;
}

// Level 1 with seed 4 gives both trolls at least two toppings (checked by the tests that need it).
constexpr std::uint32_t kTwoEachSeed = 4;

TEST_F(DovavOzavTest, TheExactEntreeIsAcceptedCarriedToTheRockAndEatenAndTheArrowComesOn) {
    // Rezu is the one troll at level 0, so a single accepted entree completes the puzzle.
    StartAt(0, 5u);
    const DovavOzavEntree wanted = wish(0);
    EXPECT_FALSE(hud().arrowEnabled());
    Deliver(wanted);
    const auto accepts = Records(WBNLogEventType::TROLL_ACCEPTS);
    ASSERT_EQ(accepts.size(), 1u);
    EXPECT_EQ(accepts[0].Keys(), (std::vector<std::string>{"troll", "objectID", "instanceID", "location"}));
    EXPECT_EQ(accepts[0].Value("troll"), "Rezu");
    EXPECT_EQ(accepts[0].Value("objectID"), wanted.ToTraceHavenString());
    EXPECT_EQ(accepts[0].Value("instanceID"), "1");
    EXPECT_EQ(accepts[0].Value("location"), "187");
    EXPECT_EQ(CountRecords(WBNLogEventType::TROLL_REJECTS_DELIVERY), 0);
    EXPECT_TRUE(troll(0).hasCorrectPizza);
    EXPECT_TRUE(troll(0).willHaveCorrectPizza);
    ASSERT_TRUE(troll(0).carriedPizza);
    EXPECT_EQ(troll(0).carriedPizza->entreeDefinition->ToTraceHavenString(), wanted.ToTraceHavenString());
    EXPECT_TRUE(puzzle()._isComplete);
    // An accepted delivery is not a failed try, so the count stays at zero.
    EXPECT_EQ(puzzle()._currentTries, 0);
    EXPECT_TRUE(hud().arrowEnabled());
    EXPECT_TRUE(logs().Contains("PP Success"));
    ASSERT_TRUE(RunUntil([this] { return logs().Contains("PP End"); }, 300));
    // Completion alone does not end the test: the closing sequence has to run through to its last
    // log line, after which the puzzle takes no more input.
    EXPECT_FALSE(puzzle().AllowPuzzleInput());
    // The waiting line and the deliverer now stand in the exit groups.
    EXPECT_EQ(puzzle()._exitDestinationGroup->CountFilledSlots(), 15);
    // With the fifteen from the waiting line this accounts for the full party of sixteen.
    EXPECT_EQ(puzzle()._exitDestinationGroupForDelivery->CountFilledSlots(), 1);
}

// A deliverer called while it still walks (in from the line, or on to the second stand) sets off
// anew for the start, and none of its clips is asked for the walk it already plays (each such ask
// is a line in the log).
TEST_F(DovavOzavTest, ADelivererCalledWhileStillWalkingSetsOffAnewWithoutAskingForTheWalkItPlays) {
    StartAt(0, 5u);
    WumbelinController* wc = puzzle()._currentWumbelin.get();
    ASSERT_TRUE(wc);
    // Remembered before the walk begins, as the place the deliverer has to come back to.
    const Vector3 start = wc->transform()->position();
    wc->TweenAlongPath({{start.x + 300, start.y, start.z}}, -1, 3);
    RunFrames(5);
    // Without a walk under way the rest would pass without testing anything, so this is fatal.
    ASSERT_TRUE(wc->Walking());
    // Emptied so that the count below covers just what the new call causes.
    logs().Clear();
    // This builds the sequence; nothing in it moves until StartQueue is called.
    EventSequencer* next = puzzle().QueueNextWumbelin();
    ASSERT_TRUE(next);
    next->StartQueue();
    RunFrames(1);
    EXPECT_EQ(logs().Count("Stopping frame because startFrameIndex"), 0) << logs().Dump();
    ASSERT_TRUE(RunUntil([&] { return !wc->Walking(); }, 300)) << "the deliverer never got back to the start";
    // A tolerance of one unit, since the walk need not end on the exact same float.
    EXPECT_NEAR(wc->transform()->position().x, start.x, 1.0f);
}

TEST_F(DovavOzavTest, WhenTheFirstTrollAcceptsTheOthersAreNotJudged) {
    StartAt(1, kTwoEachSeed);
    Deliver(wish(0));
    EXPECT_EQ(CountRecords(WBNLogEventType::TROLL_ACCEPTS), 1);
    // Neither kind of comment may appear: once Rezu has accepted, Zudoz must not be asked about
    // the same entree.
    EXPECT_EQ(CountRecords(WBNLogEventType::TROLL_WANTS_MORE) + CountRecords(WBNLogEventType::TROLL_DISLIKES_SOMETHING),
              0);
    EXPECT_FALSE(puzzle()._isComplete);  // Zudoz still waits
    // Rezu has eaten his fill: the next entree is judged by Zudoz alone.
    Deliver(DovavOzavEntree());
    const auto more = Records(WBNLogEventType::TROLL_WANTS_MORE);
    // An empty entree would make Rezu ask for more as well if he still judged, giving two records
    // instead of one.
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0].Value("troll"), "Zudoz");
}

struct JudgeCase {
    std::string name;
    // Which entree: 0 part of Rezu's wish, 1 a topping of each, 2 part of Zudoz's, 3 Zudoz's wish.
    int entree;
    // Event numbers: 165 accepts, 166 wants more, 167 dislikes something.
    std::vector<int> events;  // the troll records, in troll order
    // Both stay empty when a troll accepts, because then nothing is tossed.
    std::string tosser, tossLocation;
};

class DovavOzavJudging : public DovavOzavTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(DovavOzavJudging, EachTrollSaysWhatItThinksAndTheEntreeIsTossedAsTheyDecide) {
    const JudgeCase& c = GetParam();
    StartAt(1, kTwoEachSeed);
    // With a single topping, part of a wish would be the whole wish and would be accepted, so the
    // cases hold only if both wishes have at least two.
    ASSERT_GE(Bits(wish(0)), 2);
    ASSERT_GE(Bits(wish(1)), 2);
    // The order must match the numbers explained at JudgeCase::entree, which index this array.
    const DovavOzavEntree entrees[] = {OneOf(wish(0)), Both(OneOf(wish(0)), OneOf(wish(1))), OneOf(wish(1)), wish(1)};
    Deliver(entrees[c.entree]);
    std::vector<int> events;
    // The records are gone through in the order they were written, so the comparison checks who
    // spoke first as well as what was said.
    for (const LoggedRecord& r : Records())
        if (r.event >= 165 && r.event <= 167) events.push_back(r.event);
    EXPECT_EQ(events, c.events);
    const auto tossed = Records(WBNLogEventType::TROLL_REJECTS_DELIVERY);
    if (c.tosser.empty()) {
        EXPECT_TRUE(tossed.empty());
        return;
    }
    ASSERT_EQ(tossed.size(), 1u);
    EXPECT_EQ(tossed[0].Keys(), (std::vector<std::string>{"troll", "objectID", "instanceID", "location"}));
    EXPECT_EQ(tossed[0].Value("troll"), c.tosser);
    EXPECT_EQ(tossed[0].Value("location"), c.tossLocation);
    for (const LoggedRecord& r : Records()) {
        // Level 1 has two trolls, so a name other than Rezu is taken as Zudoz. For records without
        // a troll the chosen wish is simply not used.
        const DovavOzavEntree& w = wish(r.Value("troll") == "Rezu" ? 0 : 1);
        if (r.event == 166) {
            // The wish comes first and the delivered entree second. A troll that wants more names
            // what is missing, one that dislikes the entree names what offends.
            EXPECT_EQ(r.Value("reason"), DovavOzavEntree::GetMissingToppingsString(w, entrees[c.entree]));
        } else if (r.event == 167) {
            EXPECT_EQ(r.Value("reason"), DovavOzavEntree::GetOffendingToppingsString(w, entrees[c.entree]));
        }
    }
}

// The first and third rows mirror each other: the troll whose wish was partly met wants more and
// does the tossing, Rezu at 188 and Zudoz at 189. When both dislike the entree, Zudoz tosses it at
// 191. In the last row Rezu dislikes it, but Zudoz accepts and so it is kept.
INSTANTIATE_TEST_SUITE_P(Level1, DovavOzavJudging, ::testing::Values(
    JudgeCase{"RezuWantsMoreZudozDislikes", 0, {166, 167}, "Rezu", "188"},
    JudgeCase{"BothDislike", 1, {167, 167}, "Zudoz", "191"},
    JudgeCase{"RezuDislikesZudozWantsMore", 2, {167, 166}, "Zudoz", "189"},
    JudgeCase{"RezuDislikesZudozAccepts", 3, {167, 165}, "", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(DovavOzavTest, AnEntreeGivenAgainIsARepeatForTheTrollThatWantsMore) {
    StartAt(0, 5u);
    Compose(DovavOzavEntree());
    Submit();
    const auto first = HeadNamesUntilSettled();
    // Nothing is composed this time. The first submit cleared the toggles, so the same empty
    // entree goes out again and counts as its second instance.
    Submit();
    const auto second = HeadNamesUntilSettled();
    EXPECT_NE(std::find(first.begin(), first.end(), "Almost Correct Entree for Rezu"), first.end());
    EXPECT_NE(std::find(second.begin(), second.end(), "Repeat Entree for Rezu"), second.end());
    EXPECT_EQ(Records(WBNLogEventType::TROLL_WANTS_MORE).back().Value("instanceID"), "2");
}

TEST_F(DovavOzavTest, TheSixthFailureWarnsTheSeventhAndEighthEjectTheDeliverersInTurn) {
    StartAt(0, 5u);
    WumbelinController* first = puzzle()._currentWumbelin.get();
    // The last in the waiting line delivers next. Both pointers are taken now, because
    // _currentWumbelin changes with an ejection.
    auto* next = dynamic_cast<WumbelinController*>(puzzle()._introDestinationGroup->GetLastWumbelinController());
    ASSERT_TRUE(first && next);
    for (int i = 1; i <= 5; ++i) Deliver(DovavOzavEntree());
    EXPECT_EQ(CountRecords(WBNLogEventType::WUMBELIN_EJECTED), 0);
    Compose(DovavOzavEntree());
    // Composed and submitted by hand instead of through Deliver, so that the names of the steps
    // can be gathered while the warning plays.
    Submit();
    const auto warned = HeadNamesUntilSettled();
    EXPECT_NE(std::find(warned.begin(), warned.end(), "EventSequence_PlayMovieClipRange"), warned.end());
    EXPECT_EQ(puzzle()._currentWumbelin.get(), first);  // the warning punch: it stays
    EXPECT_EQ(CountRecords(WBNLogEventType::WUMBELIN_EJECTED), 0);
    Deliver(DovavOzavEntree());
    auto ejected = Records(WBNLogEventType::WUMBELIN_EJECTED);
    ASSERT_EQ(ejected.size(), 1u);
    EXPECT_EQ(ejected[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "reason", "cohortID"}));
    EXPECT_EQ(ejected[0].Value("objectID"), first->Data()->ToTraceHavenString());
    // The reason carries the number of the failure, so the seventh writes Incorrect_7 and the next
    // Incorrect_8.
    EXPECT_EQ(ejected[0].Value("reason"), "Incorrect_7");
    EXPECT_EQ(ejected[0].Value("location"), "187");
    // The ejected deliverer is switched off, not gone: its data is still read for the next check.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(puzzle()._lostWumbelins, (std::vector<int>{first->Data()->id()}));
    EXPECT_EQ(puzzle()._currentWumbelin.get(), next);  // the next from the end of the waiting line
    Deliver(DovavOzavEntree());
    ejected = Records(WBNLogEventType::WUMBELIN_EJECTED);
    ASSERT_EQ(ejected.size(), 2u);
    EXPECT_EQ(ejected[1].Value("reason"), "Incorrect_8");
    EXPECT_EQ(ejected[1].Value("objectID"), next->Data()->ToTraceHavenString());
    // Sixteen came in and two were ejected.
    EXPECT_EQ(puzzle().RemainingWumbelins(), 14);
}

TEST_F(DovavOzavTest, AnAcceptedDeliveryNeitherCountsNorResetsTheFailures) {
    StartAt(1, kTwoEachSeed);
    Deliver(DovavOzavEntree());
    Deliver(wish(0));
    // Still 1 after the accepted entree: a reset would give 0, and counting the success would give
    // 2.
    EXPECT_EQ(puzzle()._currentTries, 1);
    Deliver(DovavOzavEntree());
    EXPECT_EQ(puzzle()._currentTries, 2);
}

TEST_F(DovavOzavTest, ALookAlikeIsCountedOnlyWhileItIsStillInPlay) {
    const Wumbelin twin = Wumbelin::DecodeAppearance(137);
    // Two with the same appearance share an object ID, so only the instance number can tell their
    // records apart.
    StartJourney(Module::DovavOzav, 0, {twin, twin});
    ASSERT_TRUE(RunUntilInput());
    puzzle()._triesBeforePenalty = 0;  // every failure ejects
    Deliver(DovavOzavEntree());
    Deliver(DovavOzavEntree());
    const auto ejected = Records(WBNLogEventType::WUMBELIN_EJECTED);
    ASSERT_EQ(ejected.size(), 2u);
    // The number is how many of that look are still in play, the ejected one included: 2 for the
    // first, then 1 for the one that is left.
    EXPECT_EQ(ejected[0].Value("instanceID"), "2");
    EXPECT_EQ(ejected[1].Value("instanceID"), "1");
}

TEST_F(DovavOzavTest, WhenNobodyIsLeftToDeliverTheLeaveArrowLetsTheChildGoOn) {
    StartJourney(Module::DovavOzav, 0, Wumbelin::GenerateRandomSetFreeplay(1));
    ASSERT_TRUE(RunUntilInput());
    // Kept now, since nobody will be delivering once the only one has been ejected.
    const int id = puzzle()._currentWumbelin->Data()->id();
    // Six failures end with the warning and the seventh ejects the single deliverer, which leaves
    // nobody to go on.
    for (int i = 0; i < 7; ++i) Deliver(DovavOzavEntree());
    EXPECT_TRUE(puzzle()._isFailed);
    EXPECT_TRUE(logs().Contains("PP Fail"));
    EXPECT_FALSE(machine().SubmitInteractable());
    EXPECT_TRUE(hud().arrowEnabled());
    PressLeaveArrow();
    ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::PUZZLE_EXIT) == 1; }, 300));
    const auto exit = Records(WBNLogEventType::PUZZLE_EXIT)[0];
    EXPECT_EQ(exit.Value("reason"), "ALL_EJECTED");
    // Nobody departs and one was ejected, so the record accounts for the whole party.
    EXPECT_EQ(exit.Value("numWumbelinsDeparting"), "0");
    EXPECT_EQ(exit.Value("ejectedCount"), "1");
    RunFrames(2);
    // The ejected one must be out of the user's current party as well, not just out of the puzzle.
    EXPECT_FALSE(dm().CurrentUserData()->currentParty.Contains(id));
}

}  // namespace
