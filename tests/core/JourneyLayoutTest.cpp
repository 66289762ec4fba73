// The journey layout: its lookups, the shipped asset and broken layouts.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "core/content/MapPaths.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using platform::LogType;

// Leaves displayName and plaqueText at their defaults, since the lookups under test need just the
// id, the ends and the puzzle list.
MapPath Path(int id, Module start, std::vector<Module> puzzles, Module end) {
    MapPath p;
    p.id = id;
    p.start = start;
    p.puzzles = std::move(puzzles);
    p.end = end;
    return p;
}

TEST(JourneyLayout, LookupsFollowLayoutOrder) {
    // Ids and puzzles repeat here: id 5 belongs to entries 0 and 1, Toads to 0 and 1, Ravezu to 1
    // and 2. A lookup by id takes the first match and a lookup by puzzle the last, so the order of
    // entries is part of the result.
    MapPaths layout({Path(5, Module::WumbelinIsle, {Module::Toads}, Module::ZizadAdar),
                     Path(5, Module::ZirovuzArad, {Module::Toads, Module::Ravezu}, Module::ZirovuzArad),
                     Path(6, Module::ZizadAdar, {Module::Ravezu}, Module::ZizadAdar)});
    ASSERT_NE(layout.GetPathByID(5), nullptr);
    EXPECT_EQ(layout.GetPathByID(5)->start, Module::WumbelinIsle);  // the earlier of two
    EXPECT_EQ(layout.GetPathByID(9), nullptr);

    EXPECT_EQ(layout.GetPathContainingPuzzle(Module::Toads), &layout.Paths()[1]);   // the later of two
    EXPECT_EQ(layout.GetPathContainingPuzzle(Module::Ravezu), &layout.Paths()[2]);
    // The first two modules occur only as the start or end of a path and the third nowhere, so the
    // puzzle lookup must not match a path's ends.
    for (Module m : {Module::WumbelinIsle, Module::ZizadAdar, Module::Wumbelinville})
        EXPECT_EQ(layout.GetPathContainingPuzzle(m), nullptr);

    EXPECT_TRUE(layout.GetPathsEndingAtModule(Module::WumbelinIsle).empty());
    auto ending = layout.GetPathsEndingAtModule(Module::ZizadAdar);
    ASSERT_EQ(ending.size(), 2u);
    EXPECT_EQ(ending[0], &layout.Paths()[0]);
    EXPECT_EQ(ending[1], &layout.Paths()[2]);
    ending.clear();  // the caller's own list
    EXPECT_EQ(layout.GetPathsEndingAtModule(Module::ZizadAdar).size(), 2u);
}

class JourneyLayoutAsset : public testing::EngineTest {};

TEST_F(JourneyLayoutAsset, ShippedLayoutFitsTheCode) {
    auto layout = platform::Resources::Load<MapPaths>(MapPaths::RESOURCE_PATH);
    // Stops here on a failed load, because the checks below dereference the layout; the log dump
    // helps to find the refused entry.
    ASSERT_TRUE(layout) << logs().Dump();
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();

    struct Expected {
        int id;
        Module start, end;
    };
    // Paths 1 and 2 share both ends, so the journey forks at ZirovuzArad and meets again at
    // ZizadAdar.
    const Expected paths[] = {{0, Module::WumbelinIsle, Module::ZirovuzArad},
                              {1, Module::ZirovuzArad, Module::ZizadAdar},
                              {2, Module::ZirovuzArad, Module::ZizadAdar},
                              {3, Module::ZizadAdar, Module::Wumbelinville}};
    // A multiset keeps repeats, which a set would hide: one puzzle placed on a second path would
    // raise the size to 13 and its own count to 2.
    std::multiset<Module> puzzles;
    for (auto& e : paths) {
        const MapPath* p = layout->GetPathByID(e.id);
        ASSERT_NE(p, nullptr) << e.id;
        EXPECT_EQ(p->start, e.start) << e.id;
        EXPECT_EQ(p->end, e.end) << e.id;
        EXPECT_FALSE(p->puzzles.empty());
        EXPECT_EQ(p->plaqueText.size(), 4u);
        EXPECT_EQ(p->displayName, "Path_" + std::to_string(e.id) + "_Name");
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(p->plaqueText[level], "Path_" + std::to_string(e.id) + "_Plaque_Level_" + std::to_string(level));
        puzzles.insert(p->puzzles.begin(), p->puzzles.end());
    }
    // The road to the town follows Zozuzidivure Redid, so it ends the path into the town.
    EXPECT_EQ(layout->GetPathByID(3)->puzzles.back(), Module::ZozuzidivureRedid);
    // Each of the twelve puzzles on exactly one path.
    const Module all[] = {Module::ZodidivoZavidi, Module::RizudEzerArira, Module::DovavOzav, Module::Ferryboat,
                          Module::Toads,          Module::RuvazUzuz,      Module::Ravezu,    Module::VivurIzudivur,
                          Module::DezuvurAzer,    Module::ZerurAved,      Module::VivireDirodiz,
                          Module::ZozuzidivureRedid};
    // Size 12 together with a count of 1 for each listed puzzle also rules out an unlisted module
    // on a path.
    EXPECT_EQ(puzzles.size(), 12u);
    for (Module m : all) EXPECT_EQ(puzzles.count(m), 1u) << ModuleName(m);
}

// Saved games hold a path id and a position in the path's puzzle list, so a layout read in part
// would move players: one broken entry refuses it whole, and the error names asset and entry.
TEST_F(JourneyLayoutAsset, ABrokenEntryRefusesTheWholeLayout) {
    // This valid entry comes first in the list, so the broken one after it is reported as path 1.
    // Its puzzles mix a name with a number, as both forms are accepted.
    const std::string good = R"({"id": 3, "start": "ZizadAdar", "end": "Wumbelinville", "puzzles": ["Toads", 8]})";
    // Positions in the messages count from 0: NoSuchPuzzle is the second of three and is reported
    // as puzzle 1. The id is added once it could be read, which is why the entry with id "one" and
    // the bare text are named by position alone. Optional texts may be missing, but one of the
    // wrong type refuses the layout.
    const struct {
        const char* entry;
        const char* named;
    } cases[] = {
        {R"({"id": 0, "start": "WumbelinIsle", "end": 5, "puzzles": ["Toads", "NoSuchPuzzle", 7]})",
         "path 1 (id 0), puzzle 1 \"NoSuchPuzzle\" is no module"},
        {R"({"id": 0, "start": "WumbelinIsle", "end": 5, "puzzles": ["Toads", 21]})", "path 1 (id 0), puzzle 1 21"},
        {R"({"id": 0, "start": "WumbelinIsle", "end": 5, "puzzles": [null]})", "puzzle 0 null"},
        {R"({"id": "one", "start": "ZirovuzArad", "end": "ZizadAdar", "puzzles": []})", "path 1 has no integer \"id\""},
        {R"({"id": 2, "start": "Nowhere", "end": "ZizadAdar", "puzzles": []})", "path 1 (id 2) has no usable \"start\""},
        {R"({"id": 2, "start": "ZirovuzArad", "puzzles": []})", "path 1 (id 2) has no usable \"end\""},
        {R"({"id": 2, "start": "ZirovuzArad", "end": "ZizadAdar"})", "path 1 (id 2) has no list \"puzzles\""},
        {R"({"id": 2, "start": 5, "end": 12, "puzzles": [], "displayName": 4})", "\"displayName\" that is not text"},
        {R"({"id": 2, "start": 5, "end": 12, "puzzles": [], "plaqueText": ["a", 1]})", "\"plaqueText\""},
        {R"("a path")", "path 1 has no integer \"id\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Clearing per case keeps an earlier case's message from satisfying the checks below.
        logs().Clear();
        auto json = nlohmann::json::parse("{\"mapPaths\": [" + good + ", " + c.entry + "]}");
        EXPECT_EQ(MapPaths::FromJson(json, "Main/MapPaths"), nullptr);
        EXPECT_TRUE(logs().Contains(LogType::Error, "\"Main/MapPaths\" is refused")) << logs().Dump();
        EXPECT_TRUE(logs().Contains(LogType::Error, c.named)) << logs().Dump();
    }

    // An array as root, an object without the key and a key that holds no list give the same
    // error.
    for (const char* root : {"[]", "{}", R"({"mapPaths": {}})"}) {
        EXPECT_EQ(MapPaths::FromJson(nlohmann::json::parse(root), "Main/MapPaths"), nullptr) << root;
        EXPECT_TRUE(logs().Contains(LogType::Error, "has no list \"mapPaths\"")) << root;
    }

    // The good entry alone reads, with its optional texts absent.
    auto layout = MapPaths::FromJson(nlohmann::json::parse("{\"mapPaths\": [" + good + "]}"), "Main/MapPaths");
    ASSERT_NE(layout, nullptr);
    // The number 8 comes back as RuvazUzuz, so the numeric values of Module are part of the asset
    // format.
    EXPECT_EQ(layout->GetPathByID(3)->puzzles, (std::vector<Module>{Module::Toads, Module::RuvazUzuz}));
    EXPECT_TRUE(layout->GetPathByID(3)->plaqueText.empty());
}

}  // namespace
}  // namespace wbn
