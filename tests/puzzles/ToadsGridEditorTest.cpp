// The Toads grid authoring tool: painting with a held button, crab flags, loading and deleting grids,
// the composite preview, and loading the grid file (missing, refused or good).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/store/Files.h"
#include "puzzles/toads/ToadsData.h"
#include "puzzles/toads/ToadsGridFile.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/tool/ToadsGridEditor.h"
#include "puzzles/toads/tool/ToadsGridEditorScenes.h"
#include "puzzles/toads/tool/ToadsTileGridViewEditor.h"
#include "support/TestSupport.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// Runs the grid authoring scene and works it as an author would, through injected pointer input
// and the editor's own load and save calls. Grids are shared between the collection in the data
// file and the editor, so a test can paint on screen and read the result from the grid it added.
// Each test starts with the scene loaded but no grid chosen; most add a new lily grid first. The
// parameterized suites reuse this set-up to check which files are loaded or saved and what the
// status text then says.
class ToadsGridEditorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene has to be registered before LoadScene can find it by name, and the frames that
        // follow let it come up before its object is looked for.
        RegisterToadsGridEditorScenes(engine().scenes());
        SceneManager::LoadScene(TOADS_GRID_EDITOR_SCENE);
        RunFrames(2);
        editor_ = GameObject::Find(TOADS_GRID_EDITOR_SCENE)->GetComponent<ToadsGridEditor>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null editor_.
        ASSERT_TRUE(editor_);
    }

    ToadsGridEditor& editor() { return *editor_; }
    // Looked up through the data file on each call, because a successful LoadFromDisk puts another
    // collection there. A reference taken before such a load refers to the old one.
    ToadsTileGridCollection& grids() { return *editor_->_dataFile->gridCollection; }
    ToadsTileViewEditor* Tile(int x, int y) { return editor_->_gridView->Tile(x, y); }

    // A new lily grid loaded for editing, as the load panel's "New Lily Grid" does.
    ToadsTileGrid* NewLilyGrid() {
        // The returned raw pointer does not own the grid. It is good only while the collection or
        // the editor still holds it.
        auto grid = std::make_shared<ToadsTileGrid>();
        grids().AddLilyGrid(grid);
        editor().LoadGridEditor(grid, 0);
        return grid.get();
    }

    Vector2 ScreenOf(int x, int y) {
        const Vector3 at = Tile(x, y)->transform()->position();
        return Camera::main()->WorldToScreenPoint(at).xy();
    }
    // Press on one tile, move over the tiles of the row up to another, let go: a frame each.
    void DragAlongRow(int y, int fromX, int toX) {
        // The move comes before the press so that the button goes down on the first tile. Every
        // further tile gets a frame of its own, so the tool sees each position instead of only the
        // last. With fromX equal to toX the loop is skipped, leaving a plain press and release.
        Input::InjectPointerMove(ScreenOf(fromX, y));
        Input::InjectPointerDown(ScreenOf(fromX, y));
        RunFrames(1);
        for (int x = fromX + 1; x <= toX; ++x) {
            Input::InjectPointerMove(ScreenOf(x, y));
            RunFrames(1);
        }
        Input::InjectPointerUp(ScreenOf(toX, y));
        RunFrames(1);
    }
    void PressOn(int x, int y) { DragAlongRow(y, x, x); }

private:
    ToadsGridEditor* editor_ = nullptr;
};

TEST_F(ToadsGridEditorTest, HoldingTheButtonPaintsEveryTilePassedOverAndNothingElse) {
    ToadsTileGrid* grid = NewLilyGrid();
    editor().CurrentToolValue(3);
    DragAlongRow(2, 1, 6);
    // Columns 1 to 6 of row 2 hold the brush value 3; column 0 and those from 7 on keep the 0 of a
    // new grid.
    for (int x = 0; x < kPondSize; ++x) EXPECT_EQ(grid->Value(x, 2), x >= 1 && x <= 6 ? 3 : 0) << x;
    EXPECT_EQ(grid->Value(1, 1), 0);
    EXPECT_EQ(Tile(4, 2)->_currentValue, 3);
    // Moving over tiles without the button paints nothing.
    Input::InjectPointerMove(ScreenOf(9, 2));
    RunFrames(2);
    EXPECT_EQ(grid->Value(9, 2), 0);
}

TEST_F(ToadsGridEditorTest, LoadingAGridBringsTheBrushBackToAnyKind) {
    NewLilyGrid();
    editor().CurrentToolValue(2);
    // The brush was 2 before this load and must read 0 after it. The second argument is the grid
    // type that CurrentGridType then returns.
    editor().LoadGridEditor((*grids()._lilyGridCollection)[0], 0);
    EXPECT_EQ(editor().CurrentToolValue(), 0);
    EXPECT_EQ(editor().CurrentGridType(), 0);
}

TEST_F(ToadsGridEditorTest, OnlyTheCrabBrushFlipsAFlagOncePerPressAndAnyPressGivesMissingFlags) {
    ToadsTileGrid* grid = NewLilyGrid();
    grid->_crabStartLocations = std::vector<std::int32_t>{1, 1};  // not 144: replaced on the first press
    editor().CurrentToolValue(2);
    // An ordinary brush is enough to replace flags of the wrong length. The new ones are all zero:
    // cell (0, 0) had a 1 in the short list and reads 0 afterwards.
    PressOn(5, 0);
    ASSERT_TRUE(grid->HasCrabFlags());
    EXPECT_EQ(grid->CrabFlag(5, 0), 0);
    EXPECT_EQ(grid->CrabFlag(0, 0), 0);
    // The value -1 selects the crab brush, which flips flags instead of painting.
    editor().CurrentToolValue(-1);
    DragAlongRow(0, 5, 8);  // held over four tiles: only the pressed one flips
    EXPECT_EQ(grid->CrabFlag(5, 0), 1);
    EXPECT_EQ(grid->CrabFlag(6, 0), 0);
    EXPECT_EQ(grid->Value(6, 0), 0);  // the crab brush paints no value
    // A second press on the same cell takes its flag from 1 back to 0, so a press toggles and does
    // not merely set.
    PressOn(5, 0);
    EXPECT_EQ(grid->CrabFlag(5, 0), 0);
}

TEST_F(ToadsGridEditorTest, WithNoGridLoadedPressesAndPaintingDoNothing) {
    // Comparing the whole collection as text catches a change in any grid, not just in the cells
    // pressed.
    const std::string before = ToadsGridFile::ToJson(grids());
    editor().CurrentToolValue(2);
    DragAlongRow(3, 0, 4);
    editor().CurrentToolValue(-1);
    PressOn(7, 7);
    EXPECT_EQ(editor().CurrentGrid(), nullptr);
    EXPECT_EQ(ToadsGridFile::ToJson(grids()), before);
}

TEST_F(ToadsGridEditorTest, TheCompositePreviewLeavesEveryGridAsItWas) {
    auto lily = (*grids()._lilyGridCollection)[0];
    auto flower = (*grids()._flowerGridCollection)[0];
    auto colour = (*grids()._colorGridCollection)[0];
    // A copy of the grid itself, since lily points at the very grid handed to the preview; a
    // second pointer would only compare that grid with itself.
    const ToadsTileGrid before = *lily;
    editor().LoadCompositeView(lily, flower, colour);
    EXPECT_EQ(lily->_tiles, before._tiles);
    // A preview leaves no grid loaded for editing.
    EXPECT_EQ(editor().CurrentGrid(), nullptr);
    // A cell of any kind (0) shows one of the kinds; the lily picture and the flower are shown.
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x)
            if (lily->Value(x, y) == 0) {
                ToadsTileViewEditor* t = Tile(x, y);
                EXPECT_NE(t->_lilySprite->sprite, ToadsTileGridViewEditor::GetLilySprite(0));
                EXPECT_TRUE(t->_lilySprite->gameObject()->activeSelf());
                EXPECT_TRUE(t->_flowerSprite->gameObject()->activeSelf());
                return;
            }
}

TEST_F(ToadsGridEditorTest, DeletingAGridTakesItFromItsListAndLeavesNothingLoaded) {
    ToadsTileGrid* grid = NewLilyGrid();
    // Counted after the new grid was added, so the list must end one shorter than this.
    const std::size_t count = grids()._lilyGridCollection->size();
    grids().RemoveLilyGrid(grid);
    // Taking the grid out of the list and clearing the editor are two separate steps. After both,
    // the raw grid pointer must not be used, as nothing here keeps the grid alive.
    editor().LoadGridEditor(nullptr, -1);
    EXPECT_EQ(grids()._lilyGridCollection->size(), count - 1);
    EXPECT_EQ(editor().CurrentGrid(), nullptr);
    EXPECT_FALSE(Tile(0, 0)->_lilySprite->gameObject()->activeSelf());
}

struct DiskCase {
    std::string name;
    std::string file;  // none: no file
    bool loads;
};

// Joins the editor fixture with WithParamInterface, so that each file case runs against a freshly
// loaded scene.
class ToadsGridEditorLoads : public ToadsGridEditorTest, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(ToadsGridEditorLoads, ReplaceTheGridsOnlyWithAGoodFileAndSayWhat) {
    const DiskCase& c = GetParam();
    // An empty text stands for no file at all, so nothing is written and the load meets a missing
    // path. Otherwise the version folder has to exist before the file can be written.
    if (!c.file.empty()) {
        ASSERT_TRUE(Files::CreateDirectories(Files::Combine(dataDir(), "1.0")));
        ASSERT_TRUE(Files::WriteAllTextAtomic(ToadsGridFile::Path(), c.file));
    }
    NewLilyGrid();
    // Holding the old collection keeps it alive, so a new one cannot turn up at the same address
    // and look unchanged.
    auto before = editor()._dataFile->gridCollection;
    editor().LoadFromDisk();
    if (c.loads) {
        // The grid being edited belonged to the replaced collection, so a good load also leaves
        // nothing loaded.
        EXPECT_NE(editor()._dataFile->gridCollection, before);
        EXPECT_EQ(editor().CurrentGrid(), nullptr);
        EXPECT_EQ(editor().Status(), "Loaded.");
    } else {
        // After a refused load the same collection object stays in place and the author's grid
        // stays open.
        EXPECT_EQ(editor()._dataFile->gridCollection, before);
        EXPECT_NE(editor().CurrentGrid(), nullptr);
        EXPECT_NE(editor().Status().find(ToadsGridFile::Path()), std::string::npos) << editor().Status();
        EXPECT_NE(editor().Status().find("nothing was changed"), std::string::npos);
    }
}

// The shipped grids as a file: what the game plays.
std::string ShippedFile() { return ToadsGridFile::ToJson(*ToadsData::LoadShipped()->gridCollection); }

// The shipped grids with the first lily grid's crab flags gone, as a file.
std::string WithoutCrabFlags() {
    auto shipped = ToadsData::LoadShipped()->gridCollection;
    // Clearing the optional is not the same as filling it with zeros: the grid then has no flag
    // list at all.
    shipped->_lilyGridCollection->front()->_crabStartLocations.reset();
    return ToadsGridFile::ToJson(*shipped);
}

// GoogleTest builds these values while registering tests, before any SetUp, so ShippedFile and
// WithoutCrabFlags have to work without a running scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsGridEditorLoads,
    ::testing::Values(DiskCase{"missing", "", false}, DiskCase{"not JSON", "{{", false},
                      DiskCase{"a short grid", "{\"_lilyGridCollection\":[{\"_tiles\":[0,0]}]}", false},
                      // The game would refuse these: so does the tool.
                      DiskCase{"with only lily grids", "{\"_lilyGridCollection\":[],\"_flowerGridCollection\":null}",
                               false},
                      DiskCase{"a grid without crab flags", WithoutCrabFlags(), false},
                      DiskCase{"good", ShippedFile(), true}),
    wbn::testing::CaseName());

// Crab entries for a new lily grid, as an author marks them: one per kind at either side.
void MarkCrabEntries(ToadsTileGrid& grid) {
    // With four lily kinds this marks rows 0 to 3 in the first and the last column, eight flags in
    // all.
    for (int y = 0; y < kLilyKinds; ++y) {
        grid.SetCrabFlag(0, y, 1);
        grid.SetCrabFlag(kPondSize - 1, y, 1);
    }
}

TEST_F(ToadsGridEditorTest, SavingWritesTheWholeCollectionAndSaysSo) {
    ToadsTileGrid* grid = NewLilyGrid();
    grid->SetValue(0, 0, 4);
    // A lily grid without crab entries is refused on saving, so the flags must be set before
    // SaveToDisk.
    MarkCrabEntries(*grid);
    editor().SaveToDisk();
    EXPECT_EQ(editor().Status(), "Saved.");
    const ToadsGridFile::ReadResult read = ToadsGridFile::Load();
    ASSERT_TRUE(read.ok()) << read.error;
    // The new grid was added last, so it is read back from the end of the list.
    EXPECT_EQ(read.collection->_lilyGridCollection->back()->Value(0, 0), 4);
    EXPECT_EQ(read.collection->_lilyGridCollection->size(), grids()._lilyGridCollection->size());
}

// The tool writes no file the game would refuse: it says why and leaves the file as it was.
struct RefusedSave {
    std::string name;
    // Called once a good file is on disk and before the save; it breaks the collection either
    // directly or through the fixture.
    std::function<void(ToadsGridEditorTest&, ToadsTileGridCollection&)> change;
    std::string why;
};

// The using-declaration makes the protected NewLilyGrid public here, because the case lambdas are
// not members of the fixture.
class ToadsGridEditorRefusedSaves : public ToadsGridEditorTest, public ::testing::WithParamInterface<RefusedSave> {
public:
    using ToadsGridEditorTest::NewLilyGrid;
};

TEST_P(ToadsGridEditorRefusedSaves, WriteNothingAndSayWhy) {
    // A good file is put on disk first, so that a refused save can be shown to leave its contents
    // untouched.
    ASSERT_TRUE(ToadsGridFile::Save(*ToadsData::LoadShipped()->gridCollection, nullptr));
    const auto before = Files::ReadAllText(ToadsGridFile::Path());
    GetParam().change(*this, grids());
    editor().SaveToDisk();
    EXPECT_EQ(Files::ReadAllText(ToadsGridFile::Path()), before) << "the file was written";
    EXPECT_NE(editor().Status().find("Not saved"), std::string::npos) << editor().Status();
    EXPECT_NE(editor().Status().find(GetParam().why), std::string::npos) << editor().Status();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToadsGridEditorRefusedSaves,
    ::testing::Values(RefusedSave{"a whole list missing",
                                  [](ToadsGridEditorTest&, ToadsTileGridCollection& c) { c._colorGridCollection.reset(); },
                                  "_colorGridCollection holds no grid"},
                      RefusedSave{"a new grid without crab entries",
                                  [](ToadsGridEditorTest& t, ToadsTileGridCollection&) {
                                      // The cast holds because these cases run only on this
                                      // fixture, and it reaches NewLilyGrid where it is public.
                                      static_cast<ToadsGridEditorRefusedSaves&>(t).NewLilyGrid();
                                  },
                                  "crab entries"}),
    wbn::testing::CaseName());

}  // namespace
