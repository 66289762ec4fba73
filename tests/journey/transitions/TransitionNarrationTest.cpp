// Which narration lines a transition may play, by next stop, kind of narration, level and path.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "journey/transitions/TransitionNarration.h"
#include "platform/object/Random.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::TransitionNarration;
using Lines = std::set<std::string>;

namespace {

// The candidates are worked out while the table is built, so a case holds a finished answer next
// to the expected one and the test body only compares.
struct NarrationCase {
    const char* name;
    std::vector<std::string> candidates;
    // A set, because the order of the lines does not matter; the draw picks among them by chance.
    Lines expected;
};

std::vector<std::string> Departure(NarrationType t, int level) { return DepartureCandidates(t, level); }
std::vector<std::string> Road(NarrationType t) { return RoadCandidates(t); }
// The path matters for one stop in the table, the second rest stop, which two paths reach, so the
// other rows leave it at 0.
std::vector<std::string> Map(Module next, NarrationType t, int level, int path = 0) {
    return MapTransitionCandidates(next, t, level, path);
}

// The kind of narration and the level are separate arguments. A LEVEL2 kind goes with level 1 in
// the table, since levels count from 0.
const NarrationType L1 = NarrationType::LEVEL1, FIRST = NarrationType::LEVEL2_FIRST,
                    SECOND = NarrationType::LEVEL2_SECOND, GEN = NarrationType::GENERIC,
                    PRACTICE = NarrationType::PRACTICE;

// Level 0 in a call is "level 1" in a case name. Generic narration mostly offers a stop's full
// set, with exceptions by level: the departure drops 1E at level index 3, and the beehive drops 6c
// at index 2 but has it at 1 and 3. The neighbouring levels are listed so that a shifted
// comparison shows up.
std::vector<NarrationCase> Cases() {
    // The strings are file names and are compared letter by letter, so "Maptrans4b" at level 1 and
    // "MapTrans4b" in the generic set are different lines. The rest stops take no notice of the
    // kind: the first has one fixed pair, and the second picks its three by path, with none for a
    // path other than 1 or 2. An empty expected set means the stop must offer nothing, not a
    // default line.
    return {
        {"departure at level 1", Departure(L1, 0), {"Transition1A"}},
        {"departure on the first level 2 visit", Departure(FIRST, 1), {"Transition1E"}},
        {"departure on the second level 2 visit", Departure(SECOND, 1), {"Transition1E"}},
        {"departure in practice", Departure(PRACTICE, 0), {"Transition1E"}},
        {"departure generic at level 2",
         Departure(GEN, 1),
         {"Transition1A", "Transition1B", "Transition1C", "Transition1D", "Transition1E", "Transition1F"}},
        {"departure generic at level 3",
         Departure(GEN, 2),
         {"Transition1A", "Transition1B", "Transition1C", "Transition1D", "Transition1E", "Transition1F"}},
        {"departure generic at level 4 leaves out 1E",
         Departure(GEN, 3),
         {"Transition1A", "Transition1B", "Transition1C", "Transition1D", "Transition1F"}},
        {"road generic", Road(GEN), {"Transition2A", "Transition2B", "Transition2C", "Transition2D"}},
        {"road at level 1", Road(L1), {"Transition2A"}},
        {"road on a level 2 visit", Road(SECOND), {"Transition2A"}},
        {"trolls at level 1", Map(Module::RizudEzerArira, L1, 0), {"MapTrans1b"}},
        {"trolls generic", Map(Module::RizudEzerArira, GEN, 2), {"MapTrans1a", "MapTrans1b", "MapTrans1c"}},
        {"pizza stand at level 1", Map(Module::DovavOzav, L1, 0), {"MapTrans2a"}},
        {"pizza stand on a level 2 visit", Map(Module::DovavOzav, FIRST, 1), {"MapTrans2b"}},
        {"pizza stand generic", Map(Module::DovavOzav, GEN, 3), {"MapTrans2b", "MapTrans2c"}},
        {"first rest stop whatever the kind", Map(Module::ZirovuzArad, SECOND, 1), {"MapTrans1c", "MapTrans2c"}},
        {"first rest stop at level 1", Map(Module::ZirovuzArad, L1, 0), {"MapTrans1c", "MapTrans2c"}},
        {"ferry at level 1", Map(Module::Ferryboat, L1, 0), {"MapTrans3b"}},
        {"ferry on a level 2 visit", Map(Module::Ferryboat, SECOND, 1), {"MapTrans3c"}},
        {"ferry generic", Map(Module::Ferryboat, GEN, 2), {"MapTrans3a", "MapTrans3b", "MapTrans3c", "MapTrans3d"}},
        {"toads at level 1 is spelt with a small t", Map(Module::Toads, L1, 0), {"Maptrans4b"}},
        {"toads on a level 2 visit", Map(Module::Toads, FIRST, 1), {"MapTrans4c"}},
        {"toads generic is spelt with a capital T",
         Map(Module::Toads, GEN, 2),
         {"MapTrans4a", "MapTrans4b", "MapTrans4c", "MapTrans4d"}},
        {"stone circle generic", Map(Module::RuvazUzuz, GEN, 1), {"MapTrans5a", "MapTrans5b", "MapTrans5d"}},
        {"stone circle at level 1", Map(Module::RuvazUzuz, L1, 0), {"MapTrans5b"}},
        {"beehive at level 1", Map(Module::Ravezu, L1, 0), {"MapTrans6b"}},
        {"beehive generic at level 3 leaves out 6c", Map(Module::Ravezu, GEN, 2), {"MapTrans6a", "MapTrans6b", "MapTrans6d"}},
        {"beehive generic at level 2",
         Map(Module::Ravezu, GEN, 1),
         {"MapTrans6a", "MapTrans6b", "MapTrans6c", "MapTrans6d"}},
        {"beehive generic at level 4",
         Map(Module::Ravezu, GEN, 3),
         {"MapTrans6a", "MapTrans6b", "MapTrans6c", "MapTrans6d"}},
        {"doors generic", Map(Module::VivurIzudivur, GEN, 2), {"MapTrans7a", "MapTrans7b", "MapTrans7c"}},
        {"mud machine on a level 2 visit", Map(Module::DezuvurAzer, SECOND, 1), {"MapTrans8b"}},
        {"second rest stop from path 1", Map(Module::ZizadAdar, L1, 0, 1), {"MapTrans3d", "MapTrans4d", "MapTrans5d"}},
        {"second rest stop from path 2", Map(Module::ZizadAdar, GEN, 2, 2), {"MapTrans6d", "MapTrans7c", "MapTrans8c"}},
        {"second rest stop from another path has no line", Map(Module::ZizadAdar, GEN, 2, 3), {}},
        {"hieroglyphs generic", Map(Module::ZerurAved, GEN, 3), {"MapTrans9a", "MapTrans9b", "MapTrans9c"}},
        {"mirrors at level 1", Map(Module::VivireDirodiz, L1, 0), {"MapTrans10c"}},
        {"mirrors in practice at level 1", Map(Module::VivireDirodiz, PRACTICE, 0), {"MapTrans10b"}},
        {"mirrors on a level 2 visit", Map(Module::VivireDirodiz, FIRST, 1), {"MapTrans10c"}},
        {"mirrors generic",
         Map(Module::VivireDirodiz, GEN, 2),
         {"MapTrans10a", "MapTrans10b", "MapTrans10c", "MapTrans10d"}},
        {"bubbles at level 1", Map(Module::ZozuzidivureRedid, L1, 0), {"MapTrans11b"}},
        {"bridges have no line (the departure speaks for them)", Map(Module::ZodidivoZavidi, GEN, 1), {}},
        {"the town has no line (the road speaks for it)", Map(Module::Wumbelinville, L1, 0), {}},
        {"no next stop has no line", Map(Module::Map, L1, 0), {}},
    };
}

class Narrations : public ::testing::TestWithParam<NarrationCase> {};

TEST_P(Narrations, OfferExactlyTheLinesForTheStopKindAndLevel) {
    const NarrationCase& c = GetParam();
    // Turning the candidates into a set drops repeats, so this line alone would accept a list that
    // holds the same name twice.
    EXPECT_EQ(Lines(c.candidates.begin(), c.candidates.end()), c.expected);
    // Catches those repeats: two equal names give a vector of 2 against a set of 1.
    EXPECT_EQ(c.candidates.size(), c.expected.size()) << "a line listed twice would be drawn twice as often";
}

INSTANTIATE_TEST_SUITE_P(Table, Narrations, ::testing::ValuesIn(Cases()), wbn::testing::CaseName());

// Tests the draw apart from the rules that make the list, so a failure here points to Pick and one
// in the table points to the candidates.
TEST(NarrationPick, DrawsEveryCandidateAndNothingElse) {
    // A fixed seed makes the 400 draws the same on each run, so the limit below cannot fail now
    // and then by chance.
    platform::Random::InitState(7);
    const std::vector<std::string> lines = {"MapTrans4a", "MapTrans4b", "MapTrans4c", "MapTrans4d"};
    std::map<std::string, int> drawn;
    for (int i = 0; i < 400; ++i) ++drawn[Pick(lines)];
    // Fewer keys than lines means one was not drawn, and more means Pick returned a string that is
    // not in the list.
    ASSERT_EQ(drawn.size(), lines.size());
    // An even draw gives about 100 each. The limit of 60 leaves room for chance but fails a draw
    // that nearly skips the first or last line, as a range off by one would.
    for (auto& [line, n] : drawn) EXPECT_GT(n, 60) << line << " is drawn far less than its share";
    // Stops without a line give an empty list, so Pick must accept one and must not index into it.
    EXPECT_EQ(Pick({}), "");
}

}  // namespace
