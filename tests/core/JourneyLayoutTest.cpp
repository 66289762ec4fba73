// The journey layout: its lookups, the shipped asset and broken layouts.
#include <gtest/gtest.h>

#include <set>

#include "core/content/MapPaths.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using platform::LogType;

MapPath Path(int id, Module start, std::vector<Module> puzzles, Module end) {
    MapPath p;
    p.id = id;
    p.start = start;
    p.puzzles = std::move(puzzles);
    p.end = end;
    return p;
}

TEST(JourneyLayout, LookupsFollowLayoutOrder) {
    MapPaths layout({Path(5, Module::WumbelinIsle, {Module::Toads}, Module::ZizadAdar),
                     Path(5, Module::ZirovuzArad, {Module::Toads, Module::Ravezu}, Module::ZirovuzArad),
                     Path(6, Module::ZizadAdar, {Module::Ravezu}, Module::ZizadAdar)});
    ASSERT_NE(layout.GetPathByID(5), nullptr);
    EXPECT_EQ(layout.GetPathByID(5)->start, Module::WumbelinIsle);  // the earlier of two
    EXPECT_EQ(layout.GetPathByID(9), nullptr);

    EXPECT_EQ(layout.GetPathContainingPuzzle(Module::Toads), &layout.Paths()[1]);   // the later of two
    EXPECT_EQ(layout.GetPathContainingPuzzle(Module::Ravezu), &layout.Paths()[2]);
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
    ASSERT_TRUE(layout) << logs().Dump();
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();

    struct Expected {
        int id;
        Module start, end;
    };
    const Expected paths[] = {{0, Module::WumbelinIsle, Module::ZirovuzArad},
                              {1, Module::ZirovuzArad, Module::ZizadAdar},
                              {2, Module::ZirovuzArad, Module::ZizadAdar},
                              {3, Module::ZizadAdar, Module::Wumbelinville}};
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
    EXPECT_EQ(puzzles.size(), 12u);
    for (Module m : all) EXPECT_EQ(puzzles.count(m), 1u) << ModuleName(m);
}

TEST_F(JourneyLayoutAsset, BrokenEntriesAreNamedAndLeftOut) {
    auto json = nlohmann::json::parse(R"({"mapPaths": [
        {"id": 0, "start": "WumbelinIsle", "end": 5, "puzzles": ["Toads", "NoSuchPuzzle", 7], "plaqueText": ["a"]},
        {"id": "one", "start": "ZirovuzArad", "end": "ZizadAdar"},
        {"id": 2, "start": "Nowhere", "end": "ZizadAdar"},
        {"id": 3, "start": "ZizadAdar", "end": "Wumbelinville"}
    ]})");
    auto layout = MapPaths::FromJson(json, "test layout");
    ASSERT_EQ(layout->Paths().size(), 2u);
    const MapPath* p0 = layout->GetPathByID(0);
    ASSERT_NE(p0, nullptr);
    EXPECT_EQ(p0->end, Module::ZirovuzArad);
    EXPECT_EQ(p0->puzzles, (std::vector<Module>{Module::Toads, Module::Toads}));
    EXPECT_TRUE(logs().Contains(LogType::Error, "NoSuchPuzzle"));
    EXPECT_TRUE(logs().Contains(LogType::Error, "test layout path 1"));
    EXPECT_TRUE(logs().Contains(LogType::Error, "test layout path id 2"));
    EXPECT_TRUE(layout->GetPathByID(3)->puzzles.empty());

    EXPECT_TRUE(MapPaths::FromJson(nlohmann::json::array(), "not an object")->Paths().empty());
}

}  // namespace
}  // namespace wbn
