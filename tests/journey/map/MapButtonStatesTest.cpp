// What the journey map shows and lets a child tap, in both modes, for players at different points of their journeys.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "journey/map/MapController.h"
#include "journey/map/MapLegendController.h"
#include "journey/map/LegendButton.h"
#include "journey/map/MapLocationController.h"
#include "journey/map/TravelFixture.h"
#include "platform/draw/TextRenderer.h"
#include "core/save/UserData.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::TravelTest;

namespace {

// Checks the whole drawn map against a table of saved games. Cases lists each player's path
// levels, completed paths, visits and parties, with the look expected of every place. The test
// writes these into the save, then sets the practice mode if asked, and only then loads the map.
// LookOf reduces each place on the map to a Look, which is compared with the expected one, and a
// place the case does not list must be hidden. Path labels and the legend's buttons are checked
// last.
constexpr Module kAllPuzzles[] = {Module::ZodidivoZavidi, Module::RizudEzerArira, Module::DovavOzav,
                                  Module::Ferryboat,      Module::Toads,          Module::RuvazUzuz,
                                  Module::Ravezu,         Module::VivurIzudivur,  Module::DezuvurAzer,
                                  Module::ZerurAved,      Module::VivireDirodiz,  Module::ZozuzidivureRedid};
constexpr Module kAllCamps[] = {Module::WumbelinIsle, Module::ZirovuzArad, Module::ZizadAdar, Module::Wumbelinville};
const std::vector<Module> kPath0 = {Module::ZodidivoZavidi, Module::RizudEzerArira, Module::DovavOzav};

// How one place looks: hidden, or shown with its mode, clickability, the path picture shown
// (-1: none) and its banner count (-1: no banner).
struct Look {
    bool shown = false;
    bool clickable = false;
    bool active = false;  // the glow (ACTIVE) rather than the plain patch (INACTIVE)
    int path = -1;
    int altPath = -1;
    int banner = -1;
    // Compares all six fields, so one EXPECT_EQ covers the whole look of a place.
    bool operator==(const Look&) const = default;
};

// GoogleTest finds this by argument lookup when a comparison fails, so it has to stay in the same
// namespace as Look.
void PrintTo(const Look& l, std::ostream* os) {
    *os << (l.shown ? "shown" : "hidden") << (l.clickable ? " clickable" : "") << (l.active ? " active" : " inactive")
        << " path " << l.path << " alt " << l.altPath << " banner " << l.banner;
}

struct StatesCase {
    const char* name;
    PuzzleMode mode = PuzzleMode::JOURNEY;
    int practiceLevel = 0;
    // Indexed by path, 0 to 3, with levels counted from 0.
    std::array<int, 4> levels{0, 0, 0, 0};
    std::vector<int> completed = {};   // paths completed at their level
    std::vector<Module> visited = {};  // journey-mode visits
    int creatorParty = 0;
    int zirovuzArad = 0;            // creatures at the first rest stop
    // Expected; a place not listed is hidden.
    std::map<Module, Look> looks = {};
    // In the journey cases a label goes with a visited puzzle of its path. A camp's path picture
    // alone brings no label.
    std::vector<int> labels = {};  // path labels shown
};

// The isle counts every Wumbelin a player may have that is at no camp and not in the town.
constexpr int kAll = 150;

// A default Look, which is also what LookOf returns for an inactive place.
Look Hidden() { return {}; }
// On a journey a visited puzzle is a plain patch that cannot be tapped, and its path picture is
// the one for the path's level.
Look VisitedPuzzle(int level) { return {true, false, false, level, -1, -1}; }
Look PracticePuzzle(int level) { return {true, true, true, level, -1, -1}; }
// The banner comes first here but last in Look, because most camps in the table need nothing else.
// Camps on a journey can be tapped and glow.
Look Camp(int banner, int path = -1, int alt = -1) { return {true, true, true, path, alt, banner}; }
// In practice a camp is visible but cannot be tapped, and it carries no banner.
Look PracticeCamp(int level, int alt = -1) { return {true, false, false, level, alt, -1}; }

// The same practice level picks the path picture everywhere, whatever levels the save holds.
std::map<Module, Look> Practice(int level) {
    std::map<Module, Look> looks;
    for (Module m : kAllPuzzles) looks[m] = PracticePuzzle(level);
    looks[Module::WumbelinIsle] = PracticeCamp(-1);  // no path leads to the isle
    looks[Module::ZirovuzArad] = PracticeCamp(level);
    // Two paths end at Zizad Adar, so both of its picture sets are in use.
    looks[Module::ZizadAdar] = PracticeCamp(level, level);
    looks[Module::Wumbelinville] = PracticeCamp(level);
    return looks;
}

std::vector<StatesCase> Cases() {
    std::vector<StatesCase> cases;
    // The seven in the creator party are still on the isle, so its banner stays at 150.
    cases.push_back({.name = "a new player sees only the isle with every Wumbelin still there",
                     .creatorParty = 7,
                     .looks = {{Module::WumbelinIsle, Camp(kAll)}}});
    {
        // Path 0 is completed at level 0, which is enough to draw picture 0 at the camp. The
        // twelve creatures there leave 150 - 12 = 138 on the isle's banner.
        StatesCase c{.name = "after the first journey path 0 is drawn to Zirovuz Arad",
                     .completed = {0},
                     .visited = kPath0,
                     .zirovuzArad = 12,
                     .labels = {0}};
        // Appends to the case's own copy of the list, so kPath0 stays as it is for the later case.
        c.visited.push_back(Module::ZirovuzArad);
        c.looks = {{Module::WumbelinIsle, Camp(kAll - 12)},
                   {Module::ZodidivoZavidi, VisitedPuzzle(0)},
                   {Module::RizudEzerArira, VisitedPuzzle(0)},
                   {Module::DovavOzav, VisitedPuzzle(0)},
                   {Module::ZirovuzArad, Camp(12, 0)}};
        cases.push_back(c);
    }
    // At level 0 without completion the camp appears with no path picture. Its banner reads 0,
    // which is different from having no banner (-1).
    cases.push_back({.name = "a journey cut short shows the puzzles entered but not the unfinished camp path",
                     .visited = {Module::ZodidivoZavidi, Module::ZirovuzArad},
                     .looks = {{Module::WumbelinIsle, Camp(kAll)},
                               {Module::ZodidivoZavidi, VisitedPuzzle(0)},
                               {Module::ZirovuzArad, Camp(0, -1)}},
                     .labels = {0}});
    cases.push_back({.name = "puzzles show the level their path has reached",
                     .levels = {2, 0, 0, 0},
                     .visited = kPath0,
                     .looks = {{Module::WumbelinIsle, Camp(kAll)},
                               {Module::ZodidivoZavidi, VisitedPuzzle(2)},
                               {Module::RizudEzerArira, VisitedPuzzle(2)},
                               {Module::DovavOzav, VisitedPuzzle(2)}},
                     .labels = {0}});
    // Uneven levels, 2 and 3, would expose a puzzle that took its level from the wrong path.
    cases.push_back({.name = "the third and fourth paths' puzzles show the levels their paths have reached",
                     .levels = {0, 0, 2, 3},
                     .visited = {Module::Ravezu, Module::VivurIzudivur, Module::DezuvurAzer, Module::ZerurAved,
                                 Module::VivireDirodiz, Module::ZozuzidivureRedid},
                     .looks = {{Module::WumbelinIsle, Camp(kAll)},
                               {Module::Ravezu, VisitedPuzzle(2)},
                               {Module::VivurIzudivur, VisitedPuzzle(2)},
                               {Module::DezuvurAzer, VisitedPuzzle(2)},
                               {Module::ZerurAved, VisitedPuzzle(3)},
                               {Module::VivireDirodiz, VisitedPuzzle(3)},
                               {Module::ZozuzidivureRedid, VisitedPuzzle(3)}},
                     .labels = {2, 3}});
    // Having reached level 1 means level 0 was finished, so the camp's path is drawn with picture
    // 1 although nothing is marked completed.
    cases.push_back({.name = "a camp path above level 0 is drawn even before it is finished there",
                     .levels = {1, 0, 0, 0},
                     .visited = {Module::ZirovuzArad},
                     .looks = {{Module::WumbelinIsle, Camp(kAll)}, {Module::ZirovuzArad, Camp(0, 1)}}});
    // Path 1 stands at level 2, so the second set shows picture 2. Path 2 is at level 0 and not
    // completed, so the first set shows none.
    cases.push_back({.name = "Zizad Adar draws path 1 with its second picture set and path 2 with the first",
                     .levels = {0, 2, 0, 0},
                     .completed = {1},
                     .visited = {Module::ZizadAdar, Module::Ferryboat},
                     .looks = {{Module::WumbelinIsle, Camp(kAll)},
                               {Module::Ferryboat, VisitedPuzzle(2)},
                               {Module::ZizadAdar, Camp(0, -1, 2)}},
                     .labels = {1}});
    // Path 2 qualifies by its level, giving picture 3, and path 1 by completion at level 0, giving
    // picture 0 in the second set.
    cases.push_back({.name = "Zizad Adar reached on both paths draws both",
                     .levels = {0, 0, 3, 0},
                     .completed = {1},
                     .visited = {Module::ZizadAdar},
                     .looks = {{Module::WumbelinIsle, Camp(kAll)}, {Module::ZizadAdar, Camp(0, 3, 0)}}});
    {
        // The town takes its picture from path 3, whose level is 1. The other paths stand at 3, so
        // a mix-up would show.
        StatesCase c{.name = "the town shows once a party has arrived there",
                     .levels = {3, 3, 3, 1},
                     .visited = {Module::Wumbelinville},
                     .looks = {{Module::WumbelinIsle, Camp(kAll)}, {Module::Wumbelinville, Camp(0, 1)}}};
        cases.push_back(c);
    }
    // The saved levels 1, 0, 2, 0 differ from most practice levels, which shows that practice does
    // not read them. No visits are given either, yet every place and all four labels appear.
    for (int level = 0; level < 4; ++level) {
        StatesCase c{.name = "", .mode = PuzzleMode::PRACTICE, .practiceLevel = level, .levels = {1, 0, 2, 0},
                     .creatorParty = 5, .looks = Practice(level), .labels = {0, 1, 2, 3}};
        // The names count levels from 1 while the loop counts from 0. The literals outlive the
        // returned cases, which hold just a pointer to them.
        static const char* names[] = {"practice at level 1 offers every puzzle", "practice at level 2 offers every puzzle",
                                      "practice at level 3 offers every puzzle", "practice at level 4 offers every puzzle"};
        c.name = names[level];
        cases.push_back(c);
    }
    return cases;
}

// TravelTest already brings in the GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class MapButtonStates : public TravelTest, public ::testing::WithParamInterface<StatesCase> {};

Look LookOf(const MapLocationController& l) {
    Look look;
    look.shown = l.gameObject()->activeSelf();
    // Nothing else is read from a hidden place, so leftover pictures or a stale banner on it do
    // not matter.
    if (!look.shown) return look;
    look.clickable = l.IsActive();
    look.active = l._activeGlowImage && l._activeGlowImage->activeSelf();
    // Fails when both the glow and the patch are on and also when neither is.
    EXPECT_NE(look.active, l._inactiveImage && l._inactiveImage->activeSelf()) << "exactly one look of " << ModuleName(l.CorrespondingModule());
    // Gives the index of the one active picture, or -1 for none. Empty slots are passed over, and
    // a second active picture is reported as a failure.
    auto shownIndex = [](const std::vector<Ref<GameObject>>& images) {
        int index = -1;
        for (size_t i = 0; i < images.size(); ++i)
            if (images[i] && images[i]->activeSelf()) {
                EXPECT_EQ(index, -1) << "two path pictures shown";
                index = static_cast<int>(i);
            }
        return index;
    };
    look.path = shownIndex(l._pathImages);
    look.altPath = shownIndex(l._altPathImages);
    // The text is read only while the banner shows, because stoi throws on text that does not
    // start with a number.
    if (l._bannerImage && l._bannerImage->activeSelf())
        look.banner = std::stoi(l._countText->GetComponent<TextRenderer>()->text);
    return look;
}

TEST_P(MapButtonStates, ShowPlacesPathsBannersAndLabelsForTheSavedGame) {
    const StatesCase& c = GetParam();
    StartWithPlayer();
    UserData& u = ud();
    // Levels start at 0 and rise one step per call, so a level of 2 takes two calls.
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < c.levels[p]; ++i) u.pathLevels.IncrementLevelForPath(p);
    // Follows the raising of the levels, since a case means completion at the level the path ends
    // up with.
    for (int p : c.completed) u.pathLevels.SetPathCompleted(p);
    for (Module m : c.visited) u.visitedModules.IncrementModuleVisitCount(m, 0, PuzzleMode::JOURNEY);
    MusterCreatorParty(c.creatorParty);
    for (int i = 0; i < c.zirovuzArad; ++i) u.zirovuzAradParty.AddToParty(1000 + i);
    // Set before loading, so the checks see the map as first drawn rather than after a switch.
    if (c.mode == PuzzleMode::PRACTICE) {
        dm().CurrentPuzzleMode(PuzzleMode::PRACTICE);
        dm().CurrentPuzzleLevel(c.practiceLevel);
    }
    ASSERT_TRUE(Load(Module::Map)) << logs().Dump();
    auto* map = Active<MapController>();
    ASSERT_NE(map, nullptr);
    // Twelve puzzles and four other places. With an empty list the loop below would pass without
    // checking anything.
    ASSERT_EQ(map->_puzzles.size(), 12u);
    ASSERT_EQ(map->_otherModules.size(), 4u);

    // Walks the map's places rather than the case's, so a place that shows when it should not is
    // caught too.
    for (auto* list : {&map->_puzzles, &map->_otherModules})
        for (auto& l : *list) {
            ASSERT_TRUE(l);
            auto it = c.looks.find(l->CorrespondingModule());
            EXPECT_EQ(LookOf(*l), it == c.looks.end() ? Hidden() : it->second) << ModuleName(l->CorrespondingModule());
        }
    for (auto& label : map->_pathLabels) {
        const bool expected = std::count(c.labels.begin(), c.labels.end(), label.id) > 0;
        EXPECT_EQ(label.label->gameObject()->activeSelf(), expected) << "label of path " << label.id;
        EXPECT_EQ(label.shadow->activeSelf(), expected) << "ribbon of path " << label.id;
        if (expected) {
            EXPECT_FALSE(label.label->text.empty());
        }
    }
    MapLegendController& legend = *map->_legend;
    const bool practice = c.mode == PuzzleMode::PRACTICE;
    // Only the button of the mode not in use can be pressed.
    EXPECT_EQ(legend._journeyModeButton->IsActive(), practice);
    EXPECT_EQ(legend._practiceModeButton->IsActive(), !practice);
    for (int i = 0; i < 4; ++i) {
        // In practice the chosen level has the mark and the other three rows are buttons. On a
        // journey there are neither.
        EXPECT_EQ(legend._levelButtons[i]->IsActive(), practice && i != c.practiceLevel) << "level button " << i;
        EXPECT_EQ(legend._levelIndicators[i]->activeSelf(), practice && i == c.practiceLevel) << "mark " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Players, MapButtonStates, ::testing::ValuesIn(Cases()), wbn::testing::CaseName());

}  // namespace
