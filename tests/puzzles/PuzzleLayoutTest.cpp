// BuildPuzzleLayout: the frame's intro group, spawn point and drag rectangle wired from a layout, by a
// puzzle's own drag-rectangle name or none, the creatures' size, the layout's tuning handed back from the
// same read, and nothing when the layout does not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/DestinationGroup.h"
#include "platform/object/Resources.h"
#include "puzzles/frame/PuzzleController.h"
#include "puzzles/frame/PuzzleScene.h"
#include "support/TestSupport.h"

namespace wbn {
namespace {

using nlohmann::json;
using namespace platform;

// A puzzle with no rule of its own: only its frame fields matter here.
class BarePuzzle : public PuzzleController {
public:
    // The tests here read only what BuildPuzzleLayout wires into the frame, so the module in the
    // table carries no meaning for them.
    BarePuzzle() : PuzzleController(PuzzleFrameTable{Module::Toads}) {}

protected:
    void BeginExitSequence() override {}
    std::vector<int> CollectLostIds() override { return {}; }
    PuzzleExitValues ExitValues(const std::vector<int>&) override { return {}; }
    bool PuzzleOver() const override { return false; }
    PuzzleExitValues PracticeEndValues(bool) override { return {}; }
};

class PuzzleLayoutTest : public testing::EngineTest {
protected:
    // The base SetUp runs first. Resources then looks under the temporary directory, so
    // "scenes/Sample" is read from scenes/Sample.json there.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(assets_.path());
        // The slot count (one) and the two separately named rectangles are what the tests check,
        // so changing them here changes the expected results below.
        const json objects = json::array({
            {{"name", "IntroGroup"}, {"group", {{"slots", json::array({{{"x", -300}, {"y", -420}}})}}}},
            {{"name", "SpawnPoint"}, {"x", -1300}},
            {{"name", "DragBounds"}, {"x", 10}},
            {{"name", "OwnBox"}, {"x", 20}},
        });
        const std::filesystem::path file = assets_.path() + "/scenes/Sample.json";
        // An ofstream does not create directories, and the tests that write Sized.json and
        // Tuned.json rely on this one existing too.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a test reads it.
        std::ofstream(file) << json{{"objects", objects}}.dump();
        puzzle_ = GameObject::Create("Puzzle")->AddComponent<BarePuzzle>();
    }
    // The root is set through a static call and would outlast this fixture, so it is put back
    // before the engine is torn down.
    void TearDown() override {
        Resources::SetRoot("");
        EngineTest::TearDown();
    }
    testing::TempDir assets_;
    BarePuzzle* puzzle_ = nullptr;
};

TEST_F(PuzzleLayoutTest, TheFrameFieldsComeFromTheLayoutUnderThePuzzle) {
    GameObject* layout = BuildPuzzleLayout(*puzzle_, "scenes/Sample");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->transform()->parent(), puzzle_->transform());
    // Each pointer is asserted before it is used, so a field left unwired ends the test with a
    // message instead of a null access.
    ASSERT_NE(puzzle_->_introDestinationGroup.get(), nullptr);
    EXPECT_EQ(puzzle_->_introDestinationGroup->CountAllSlots(), 1);
    ASSERT_NE(puzzle_->_wumbelinSpawnPoint.get(), nullptr);
    EXPECT_EQ(puzzle_->_wumbelinSpawnPoint->name, "SpawnPoint");
    ASSERT_NE(puzzle_->_wumbelinRestrictBounds.get(), nullptr);
    EXPECT_EQ(puzzle_->_wumbelinRestrictBounds->name, "DragBounds");
}

// The third argument picks the rectangle: left out it is "DragBounds", as the test above shows, a
// name replaces that, and nullptr asks for none.
TEST_F(PuzzleLayoutTest, APuzzleNamesItsOwnDragRectangleOrNone) {
    BuildPuzzleLayout(*puzzle_, "scenes/Sample", "OwnBox");
    ASSERT_NE(puzzle_->_wumbelinRestrictBounds.get(), nullptr);
    EXPECT_EQ(puzzle_->_wumbelinRestrictBounds->name, "OwnBox");

    // A second puzzle is needed because puzzle_ already holds OwnBox, which would hide whether
    // nullptr wires nothing.
    auto* roaming = GameObject::Create("Roaming")->AddComponent<BarePuzzle>();
    ASSERT_NE(BuildPuzzleLayout(*roaming, "scenes/Sample", nullptr), nullptr);
    EXPECT_EQ(roaming->_wumbelinRestrictBounds.get(), nullptr);
    EXPECT_NE(roaming->_wumbelinSpawnPoint.get(), nullptr);
    // Asking for no rectangle is a valid choice, so it must not be logged as a missing object.
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0);
}

TEST_F(PuzzleLayoutTest, TheCreaturesSizeComesFromTheLayoutWhenItIsAPositiveNumber) {
    struct Case {
        json scale;  // null: no "wumbelinScale" at all
        float expected;
    };
    // The integer 2 counts as a number just as 0.8 does. A missing key, a string, zero and a
    // negative number all leave the size at 1.
    const Case cases[] = {{0.8, 0.8f}, {2, 2.0f}, {nullptr, 1.0f}, {"0.5", 1.0f}, {0, 1.0f}, {-1, 1.0f}};
    for (const Case& c : cases) {
        json layout{{"objects", json::array({{{"name", "SpawnPoint"}}})}};
        if (!c.scale.is_null()) layout["wumbelinScale"] = c.scale;
        // Each pass overwrites the same file, so the expected values hold only if the layout is
        // read afresh on every call.
        std::ofstream(assets_.path() + "/scenes/Sized.json") << layout.dump();
        // A new puzzle per case keeps the size set by an earlier case from passing for the
        // default.
        auto* puzzle = GameObject::Create("Sized")->AddComponent<BarePuzzle>();
        ASSERT_NE(BuildPuzzleLayout(*puzzle, "scenes/Sized"), nullptr);
        EXPECT_FLOAT_EQ(puzzle->viewScale, c.expected) << c.scale.dump();
    }
}

TEST_F(PuzzleLayoutTest, TheLayoutsTuningComesBackFromTheSameReadAsAnObject) {
    struct Case {
        json tuning;  // null: no "tuning" at all
        json expected;
    };
    // An object comes back whole, nested values included. A missing entry, a number and an array
    // each give an empty object, so a caller can look up keys without checking the type first.
    const Case cases[] = {{{{"wumbelinScale", 0.7}, {"images", {{"Hair", {"a"}}}}},
                           {{"wumbelinScale", 0.7}, {"images", {{"Hair", {"a"}}}}}},
                          {nullptr, json::object()},
                          {5, json::object()},
                          {json::array({1}), json::object()}};
    for (const Case& c : cases) {
        json layout{{"objects", json::array({{{"name", "SpawnPoint"}}})}, {"wumbelinScale", 0.5}};
        if (!c.tuning.is_null()) layout["tuning"] = c.tuning;
        std::ofstream(assets_.path() + "/scenes/Tuned.json") << layout.dump();
        auto* puzzle = GameObject::Create("Tuned")->AddComponent<BarePuzzle>();
        // The start value matches no expected result, so a call that left the argument untouched
        // would fail.
        json tuning = "stale";
        ASSERT_NE(BuildPuzzleLayout(*puzzle, "scenes/Tuned", nullptr, tuning), nullptr) << c.tuning.dump();
        EXPECT_EQ(tuning, c.expected) << c.tuning.dump();
        EXPECT_NE(puzzle->_wumbelinSpawnPoint.get(), nullptr);
        // The first case also has a wumbelinScale of 0.7 inside its tuning. The size still comes
        // from the layout's own 0.5, so the two keys do not mix.
        EXPECT_FLOAT_EQ(puzzle->viewScale, 0.5f);
    }
    // A layout that fails to load must still clear the argument, or the caller would go on with
    // the values of an earlier read.
    json tuning = "stale";
    EXPECT_EQ(BuildPuzzleLayout(*puzzle_, "scenes/Nowhere", nullptr, tuning), nullptr);
    EXPECT_EQ(tuning, json::object());
}

TEST_F(PuzzleLayoutTest, AMissingLayoutWiresNothing) {
    EXPECT_EQ(BuildPuzzleLayout(*puzzle_, "scenes/Nowhere"), nullptr);
    EXPECT_EQ(puzzle_->_introDestinationGroup.get(), nullptr);
    EXPECT_EQ(puzzle_->_wumbelinSpawnPoint.get(), nullptr);
}

}  // namespace
}  // namespace wbn
