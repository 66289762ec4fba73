// Every puzzle's crowds: a party of 16 standing in each group where creatures wait shows every
// creature's hair, eyes, nose and feet, and every place of a group lies on the screen, clear of
// the HUD's buttons.
//
// To add a puzzle: register its scenes in PuzzleFixture.cpp and add a row to kCrowds below: its
// module, a level, the groups (layout names) where creatures wait for the player (their traits
// are checked), and the groups where creatures only stand (a cave, a seat they are done with:
// only their places are checked). Groups that creatures walk off the screen into are left out, and
// so are the steps one creature at a time passes on its way (Dezuvur Azer's step onto the catapult).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/object/Object.h"
#include "shell/ShellScenes.h"
#include "support/CrowdCover.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn {
namespace {

using namespace platform;
using testing::CrowdView;
using testing::PartSight;

using testing::kMostCovered;
using testing::kMostOutside;
using testing::TallParty;
// Two places nearer than this put one creature on top of another.
constexpr float kClosestPlaces = 30;

struct CrowdCase {
    const char* name;
    Module module;
    int level;
    std::vector<const char*> waiting;   // traits and places checked
    std::vector<const char*> standing;  // places checked
    // Objects whose children "Place0", "Place1", ... are where creatures wait (traits and places
    // checked), for waiting places that are no slot group.
    std::vector<const char*> spots = {};
};

// clang-format off
const CrowdCase kCrowds[] = {
    {"ZodidivoZavidi", Module::ZodidivoZavidi, 0, {"IntroGroup", "UpperHoldingArea", "LowerHoldingArea"},
     {"UpperExitGroup", "LowerExitGroup"}},
    {"RizudEzerArira", Module::RizudEzerArira, 0, {"IntroGroup"},
     {"UpperLeftCave", "LowerLeftCave", "UpperRightCave", "LowerRightCave"},
     {"UpperLeftHolding", "LowerLeftHolding", "UpperRightHolding", "LowerRightHolding"}},
    {"DovavOzav", Module::DovavOzav, 0, {"IntroGroup"}, {}},
    {"Ferryboat", Module::Ferryboat, 0, {"IntroGroup", "Seats"}, {}},
    {"Toads", Module::Toads, 0, {"IntroGroup"}, {"ExitGroup"}},
    {"RuvazUzuz", Module::RuvazUzuz, 0, {"IntroGroup"}, {}},
    {"ZerurAved", Module::ZerurAved, 0, {"IntroGroup", "TileGroup"}, {}},
    {"Ravezu", Module::Ravezu, 0, {"IntroGroup"}, {"BranchQueue"}},
    {"VivurIzudivur", Module::VivurIzudivur, 0, {"IntroGroup", "MainGroup"}, {}},
    {"DezuvurAzer", Module::DezuvurAzer, 0, {"IntroGroup"}, {"CatapultGroup", "WallGroup"}},
    {"VivireDirodiz", Module::VivireDirodiz, 0, {"IntroGroup"}, {"LostGroup"}},
    {"ZozuzidivureRedid", Module::ZozuzidivureRedid, 0, {"IntroGroup", "UpperLeftGroup", "LowerRightGroup"},
     {"ExitGroup"}},
};
// clang-format on

// Two parties: practice mode's random one (the seed the review played), and one made to crowd:
// every hair, the tallest feet (propeller, spring, skates) and wide ponytails next to each other.
struct Party {
    const char* name;
    std::vector<int> codes;  // appearance codes; empty: practice mode's 16 random ones from the seed
};

const Party kParties[] = {{"Seed1", {}}, {"Tall", TallParty()}};

struct Param {
    const CrowdCase* crowd;
    const Party* party;
};
void PrintTo(const Param& p, std::ostream* os) { *os << p.crowd->name << " with the " << p.party->name << " party"; }

std::vector<Param> Params() {
    std::vector<Param> out;
    for (const CrowdCase& c : kCrowds)
        for (const Party& p : kParties) out.push_back({&c, &p});
    return out;
}

class PuzzleCrowdTest : public testing::PuzzleTest, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        savedParty_ = ShellOptions::developerParty;
    }
    void TearDown() override {
        ShellOptions::developerParty = savedParty_;
        PuzzleTest::TearDown();
    }

    // Starts the puzzle with the party and waits until nobody walks any more.
    std::vector<WumbelinController*> StartAndSettle(const CrowdCase& c, const Party& p) {
        ShellOptions::developerParty = p.codes;
        StartPractice(c.module, c.level, 1u);
        std::vector<WumbelinController*> party;
        auto* intro = Group("IntroGroup");
        if (!intro) return party;
        for (MultipartBodyController* body : intro->GetControllersForAll())
            if (auto* wc = dynamic_cast<WumbelinController*>(body)) party.push_back(wc);
        EXPECT_TRUE(RunUntil(
            [&] { return std::none_of(party.begin(), party.end(), [](auto* w) { return w->Walking(); }); }, 90 * 30))
            << "the party still walks";
        // Idles would close eyes and turn heads while the crowd is measured.
        for (WumbelinController* wc : party) wc->IdleAllowed(false);
        RunSeconds(3);
        return party;
    }

    DestinationGroup* Group(const char* name) {
        GameObject* go = GameObject::Find(name);
        DestinationGroup* g = go ? go->GetComponent<DestinationGroup>() : nullptr;
        EXPECT_NE(g, nullptr) << "no slot group " << name;
        return g;
    }

    // Stands the party on slots first, first + 1, ... of the group (as many as there are).
    std::vector<WumbelinController*> StandOn(DestinationGroup& g, const std::vector<WumbelinController*>& party,
                                             int first) {
        std::vector<WumbelinController*> placed;
        for (WumbelinController* wc : party) wc->gameObject()->SetActive(true);
        for (size_t i = 0; i < party.size() && first + static_cast<int>(i) < g.CountAllSlots(); ++i) {
            WumbelinController* wc = party[i];
            wc->StopTweening();
            g.AddToSlot(wc, first + static_cast<int>(i));
            g.SnapIntoPosition(wc);
            placed.push_back(wc);
        }
        for (size_t i = placed.size(); i < party.size(); ++i) party[i]->gameObject()->SetActive(false);
        RunFrames(1);
        return placed;
    }

    // Stands the party on the places under a layout object, as many as there are.
    std::vector<WumbelinController*> StandAt(const char* name, const std::vector<WumbelinController*>& party) {
        std::vector<WumbelinController*> placed;
        GameObject* spot = GameObject::Find(name);
        EXPECT_NE(spot, nullptr) << "no object " << name;
        for (WumbelinController* wc : party) wc->gameObject()->SetActive(true);
        for (size_t i = 0; spot && i < party.size(); ++i) {
            Transform* place = spot->transform()->Find("Place" + std::to_string(i));
            if (!place) break;
            party[i]->StopTweening();
            party[i]->transform()->SetPosition(place->position());
            // Lower creatures in front, as every crowd is drawn.
            party[i]->SetSortingOrder(static_cast<int>(-place->position().y), false);
            placed.push_back(party[i]);
        }
        EXPECT_FALSE(placed.empty()) << name << " has no places";
        for (size_t i = placed.size(); i < party.size(); ++i) party[i]->gameObject()->SetActive(false);
        RunFrames(1);
        return placed;
    }

    static std::string Lines(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += "\n  " + l;
        return out;
    }

    std::vector<int> savedParty_;
};

TEST_P(PuzzleCrowdTest, EveryWaitingCreatureShowsItsTraitsAndEveryPlaceIsOnScreen) {
    const CrowdCase& c = *GetParam().crowd;
    std::vector<WumbelinController*> party = StartAndSettle(c, *GetParam().party);
    ASSERT_EQ(party.size(), 16u) << "the party is not in its start group";
    const CrowdView view = testing::CurrentView();
    for (const char* name : c.waiting) {
        DestinationGroup* g = Group(name);
        if (!g) continue;
        // A group of more places than the party fills its first ones, or any of them (a dock's
        // returning creatures take a free place at random): its first and its last 16.
        const int last = std::max(0, g->CountAllSlots() - static_cast<int>(party.size()));
        for (int first : {0, last}) {
            const auto placed = StandOn(*g, party, first);
            const auto hidden =
                testing::HiddenParts(placed, testing::MeasureCrowd(placed, view), kMostCovered, kMostOutside);
            EXPECT_TRUE(hidden.empty()) << name << " from slot " << first << " with " << placed.size()
                                        << " creatures hides:" << Lines(hidden);
            if (last == 0) break;
        }
    }
    for (const char* name : c.spots) {
        const auto placed = StandAt(name, party);
        const auto hidden = testing::HiddenParts(placed, testing::MeasureCrowd(placed, view), kMostCovered, kMostOutside);
        EXPECT_TRUE(hidden.empty()) << name << " with " << placed.size() << " creatures hides:" << Lines(hidden);
    }
    std::vector<const char*> places = c.waiting;
    places.insert(places.end(), c.standing.begin(), c.standing.end());
    for (const char* name : places) {
        DestinationGroup* g = Group(name);
        if (!g) continue;
        for (int i = 0; i < g->CountAllSlots(); ++i)
            for (int j = i + 1; j < g->CountAllSlots(); ++j) {
                const Vector3 a = g->GetSlotPosition(i), b = g->GetSlotPosition(j);
                EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), kClosestPlaces)
                    << name << "'s places " << i << " and " << j << " put one creature on another";
            }
        for (int first = 0; first < g->CountAllSlots(); first += static_cast<int>(party.size())) {
            const auto placed = StandOn(*g, party, first);
            const auto off = testing::HiddenParts(placed, testing::MeasureCrowd(placed, view), 1.0f, kMostOutside);
            EXPECT_TRUE(off.empty()) << name << " from slot " << first << " stands off the view:" << Lines(off);
        }
    }
}

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
    return std::string(info.param.crowd->name) + "_" + info.param.party->name;
}

INSTANTIATE_TEST_SUITE_P(Puzzles, PuzzleCrowdTest, ::testing::ValuesIn(Params()), ParamName);

}  // namespace
}  // namespace wbn
