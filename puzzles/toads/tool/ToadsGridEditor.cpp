/*
 * Lets an author change puzzle grids through a painted board and immediate-mode panels. Start
 * hooks a mouse callback to the tiles; from then on input comes two ways: tile callbacks write
 * into the current grid, and OnGUI's buttons set the _show flags that decide which panels are
 * drawn. A grid picked from the lists stays the collection's own object, so edits need no copying
 * back before SaveToDisk. After values change, ReloadGrid pushes the grid to the board again.
 * LoadGridEditor sets the grid, its type and the brush together.
 */
#include "puzzles/toads/tool/ToadsGridEditor.h"

#include <sstream>

#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "puzzles/toads/ToadsData.h"
#include "puzzles/toads/ToadsGridFile.h"
#include "puzzles/toads/ToadsGridRules.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/tool/ToadsTileGridViewEditor.h"

namespace wbn {

using namespace platform;

namespace {

constexpr float kPanelSpace = 20;
constexpr float kBrushHeight = 50;
// These three tables are indexed by grid type, so each must keep the order lily, flower, colour.
constexpr const char* kFeatureNames[] = {"lily", "flower", "colour"};
constexpr const char* kColumnHeads[] = {"Lilly Grids", "Flower Grids", "Color Grids"};
constexpr const char* kNewGridButtons[] = {"New Lily Grid", "New Flower Grid", "New Color Grid"};

// The cast holds only while ToadsFeature numbers lily 0, flower 1 and colour 2, as the tables
// above do.
ToadsFeature FeatureOfGridType(int gridType) { return static_cast<ToadsFeature>(gridType); }

ToadsTileEditorView FeatureView(int gridType) {
    return gridType == 0 ? ToadsTileEditorView::Lily
           : gridType == 1 ? ToadsTileEditorView::Flower
                           : ToadsTileEditorView::Color;
}

// The developer's vector text form, "(3.0, 0.0)".
std::string PointText(int x, int y) {
    std::string text(1, '(');  // joined piece by piece: GCC 12 misreads "(" + a number's text
    text += std::to_string(x);
    text += ".0, ";
    text += std::to_string(y);
    text += ".0)";
    return text;
}

// The values row by row, the rows parted by " / ".
std::string GridText(const ToadsTileGrid& grid) {
    std::ostringstream text;
    for (int y = 0; y < kPondSize; ++y) {
        // The first row opens with a space to part it from the colon in the caller's log text, as
        // in "Editing lily grid 2: 0 1 3".
        text << (y ? " / " : " ");
        for (int x = 0; x < kPondSize; ++x) text << (x ? " " : "") << grid.Value(x, y);
    }
    return text.str();
}

}  // namespace

// ---- The board ----

void ToadsGridEditor::Start() {
    ToadsTileGridViewEditor* view = _gridView.get();
    if (!view) return;
    // One block per colour at the same index, so a block's place is also the brush value it
    // paints. The view's colours must be in place before Start runs, since nothing refills the
    // blocks later.
    for (const Color& c : view->_flowerColors) _colorBlocks.push_back(GuiTexture::Solid(50, 50, c));
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x)
            if (ToadsTileViewEditor* tile = view->Tile(x, y)) {
                // The coordinates are captured by value, so each tile reports its own cell.
                tile->OnMouseOverCallback.Add([this, x, y] { OnMouseOverTile(x, y); });
                tile->SwitchView(ToadsTileEditorView::None);
            }
}

// A held button paints, while only the press itself can touch a crab flag. Flipped while held, a
// flag could change back and forth as long as the mouse rested on the tile.
void ToadsGridEditor::OnMouseOverTile(int x, int y) {
    if (Input::GetMouseButton(0)) PaintTile(x, y);
    if (!Input::GetMouseButtonDown(0) || !_currentGrid) return;
    if (!_currentGrid->HasCrabFlags()) _currentGrid->_crabStartLocations = std::vector<std::int32_t>(kPondCells, 0);
    // 1 - flag turns 0 into 1 and 1 into 0. The board does not draw the flags, DrawBrushes lists
    // them as text, so no reload follows.
    if (_currentToolValue == -1) _currentGrid->SetCrabFlag(x, y, 1 - _currentGrid->CrabFlag(x, y));
}

void ToadsGridEditor::PaintTile(int x, int y) {
    // Brush -1 marks crab starts and must not be stored as a tile value; 0 is a real value and
    // does paint.
    if (!_currentGrid || _currentToolValue < 0) return;
    // With the button held, the same tile can be reported again and again; leaving early spares a
    // redraw of the whole board.
    if (_currentGrid->Value(x, y) == _currentToolValue) return;
    _currentGrid->SetValue(x, y, _currentToolValue);
    ReloadGrid();
}

void ToadsGridEditor::ReloadGrid() {
    ToadsTileGridViewEditor* view = _gridView.get();
    if (!_currentGrid || !view) return;
    view->SetGridEditor(_currentGrid.get(), _currentGridType);
    // SetGridEditor has just hidden the numbers in the tiles, so the numeric view must be chosen
    // after it, not before.
    if (_viewNumeric) view->SetViewType(ToadsTileEditorView::Number);
}

// Makes a grid the one being edited; (nullptr, -1) ends editing. HideAllPanels has to come first,
// or it would turn off the main panels shown just below it.
void ToadsGridEditor::LoadGridEditor(std::shared_ptr<ToadsTileGrid> grid, int gridType) {
    HideAllPanels();
    if (gridType >= 0 && gridType <= 2) {
        ShowMainPanels();
        _showLilyPallet = gridType == 0;
        _showFlowerPallet = gridType == 1;
        _showColorPallet = gridType == 2;
    }
    _currentGridType = gridType;
    // A brush value means something else in each feature, so a newly loaded grid starts with brush
    // 0.
    _currentToolValue = 0;
    _currentGrid = std::move(grid);
    if (ToadsTileGridViewEditor* view = _gridView.get()) {
        view->SetGridEditor(_currentGrid.get(), gridType);
        if (_viewNumeric) view->SetViewType(ToadsTileEditorView::Number);
    }
}

void ToadsGridEditor::LoadCompositeView(const std::shared_ptr<ToadsTileGrid>& lily,
                                        const std::shared_ptr<ToadsTileGrid>& flower,
                                        const std::shared_ptr<ToadsTileGrid>& colour) {
    // Ending the edit first closes the panels and keeps presses on the preview from painting. If
    // one of the three grids is missing, nothing is stacked afterwards.
    LoadGridEditor(nullptr, -1);
    ToadsTileGridViewEditor* view = _gridView.get();
    if (!view || !lily || !flower || !colour) return;
    // The layers add up on each tile: the first sets the lily picture, the second the flower
    // picture, the third the flower's tint. GameView at the end settles which parts stay visible.
    view->AppendGrid(*lily, 0);
    view->AppendGrid(*flower, 1);
    view->AppendGrid(*colour, 2);
    view->SetViewType(ToadsTileEditorView::GameView);
}

void ToadsGridEditor::ClearGrid() {
    _currentGrid.reset();
    if (ToadsTileGridViewEditor* view = _gridView.get()) view->SetViewType(ToadsTileEditorView::None);
    _showLoadConfirmation = _showSaveConfirmation = _showLoad = _showBrushes = _showTools = _showComposite = false;
}

void ToadsGridEditor::HideAllPanels() {
    // The pallet flags are left alone, so that ShowMainPanels brings back the same brushes after a
    // cancelled dialog.
    _showLoad = _showBrushes = _showTools = _showComposite = _showSaveConfirmation = _showLoadConfirmation = false;
}

void ToadsGridEditor::ShowMainPanels() { _showBrushes = _showTools = true; }

// Opens a grid by its index from 0; the log and the buttons count from 1. Callers pass a gridType
// from 0 to 2 and an index of 0 or more, as only the upper end is checked here.
void ToadsGridEditor::LoadListedGrid(int gridType, int index) {
    const auto& list = _dataFile->gridCollection->List(FeatureOfGridType(gridType));
    if (!list || index >= static_cast<int>(list->size())) return;
    // This shares the listed object instead of copying its values, which is what makes a painted
    // tile part of the next save.
    std::shared_ptr<ToadsTileGrid> grid = (*list)[static_cast<std::size_t>(index)];
    Log::Info(std::string("Editing ") + kFeatureNames[gridType] + " grid " + std::to_string(index + 1) + ":" +
              GridText(*grid));
    LoadGridEditor(grid, gridType);
}

// ---- The disk ----

void ToadsGridEditor::SaveToDisk() {
    // A file the game would refuse is never written: the author hears why and keeps the old file.
    if (const std::string why = ToadsGridRules::WhyUnplayable(*_dataFile->gridCollection); !why.empty()) {
        status_ = "Not saved: " + why + "; the game would not play these grids.";
        Log::Error(status_);
        return;
    }
    // One string serves both outcomes: the path after a good save, the reason after a failed one.
    std::string pathOrError;
    if (ToadsGridFile::Save(*_dataFile->gridCollection, &pathOrError)) {
        status_ = "Saved.";
        Log::Info("The grids were saved to " + pathOrError);
        return;
    }
    status_ = "Not saved: " + pathOrError;
    Log::Error("The grids were not saved: " + pathOrError);
}

void ToadsGridEditor::LoadFromDisk() {
    ToadsGridFile::ReadResult read = ToadsGridFile::Load();
    // The tool takes only what the game would play, so that what it saves again is playable too.
    if (read.ok())
        if (const std::string why = ToadsGridRules::WhyUnplayable(*read.collection); !why.empty()) {
            // The refusal is turned into a failed read, so the branch below reports unreadable and
            // unplayable files alike.
            read.collection.reset();
            read.error = "The grid file " + ToadsGridFile::Path() + " is refused: " + why;
        }
    if (!read.ok()) {
        status_ = read.error + "; nothing was changed.";
        Log::Error(status_);
        return;
    }
    // The pointer is copied, not moved, because count still reads read.collection afterwards.
    _dataFile->gridCollection = read.collection;
    auto count = [&read](ToadsFeature f) {
        const auto& list = read.collection->List(f);
        return std::to_string(list ? list->size() : 0);
    };
    status_ = "Loaded.";
    Log::Info("Loaded " + count(ToadsFeature::Lily) + " lily, " + count(ToadsFeature::Flower) + " flower and " +
              count(ToadsFeature::Color) + " colour grids from " + ToadsGridFile::Path());
    // The grid under edit belongs to the collection just replaced. Kept loaded, it would take
    // painting that no later save could write.
    ClearGrid();
    ReloadGrid();
}

// ---- The panels ----

void ToadsGridEditor::OnGUI() {
    if (!_dataFile) return;
    GUILayout::BeginArea({0, 0, 400, 768});
    DrawTopRows();
    GUILayout::BeginVertical();
    // A click in this panel can load a grid at once, so editing is worked out after it and the new
    // grid's brushes appear in the same pass.
    if (_showLoad) DrawLoadPanel();
    // The brushes and the tools side by side: one above the other they would run off the screen's foot.
    const bool editing = _showBrushes && _currentGrid;
    GUILayout::BeginHorizontal();
    GUILayout::BeginVertical();
    if (_showLilyPallet && editing) DrawBrushes(0, "Lily Brushes");
    if (_showFlowerPallet && editing) DrawBrushes(1, "Flower Brushes");
    if (_showColorPallet && editing) DrawBrushes(2, "Color Brushes");
    GUILayout::EndVertical();
    GUILayout::BeginVertical();
    // DrawBrushes and DrawTools use _currentGrid unchecked, so both depend on a grid being loaded;
    // the show flags alone draw nothing.
    if (_showTools && _currentGrid) DrawTools();
    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
    // Deleting empties _currentGrid, so this comes after the brushes and tools that use it.
    if (_showDeleteConfirmation) DrawDeleteConfirmation();
    if (_showComposite) DrawCompositePanel();
    if (_showSaveConfirmation) DrawSaveConfirmation();
    if (_showLoadConfirmation) DrawLoadConfirmation();
    GUILayout::EndVertical();
    GUILayout::EndArea();
}

void ToadsGridEditor::DrawTopRows() {
    GUILayout::BeginHorizontal();
    if (GUILayout::Button("Load Grid")) {
        HideAllPanels();
        _showLoad = true;
    }
    if (GUILayout::Button("View Composite Grid")) {
        HideAllPanels();
        _showComposite = true;
    }
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    if (GUILayout::Button("Save To Disk")) {
        HideAllPanels();
        _showSaveConfirmation = true;
    }
    if (GUILayout::Button("Load From Disk")) {
        HideAllPanels();
        _showLoadConfirmation = true;
    }
    GUILayout::EndHorizontal();
    GUILayout::Label("Last Save To Disk Location: " + ToadsGridFile::Path());
    if (!status_.empty()) GUILayout::Label(status_);
}

void ToadsGridEditor::DrawLoadPanel() {
    GUILayout::Space(kPanelSpace);
    if (GUILayout::Button("Cancel Load")) {
        _showLoad = false;
        ShowMainPanels();
    }
    GUILayout::BeginHorizontal();
    for (int type = 0; type < 3; ++type) {
        GUILayout::BeginVertical();
        GUILayout::Label(kColumnHeads[type]);
        auto& list = _dataFile->gridCollection->List(FeatureOfGridType(type));
        const int count = list ? static_cast<int>(list->size()) : 0;
        for (int i = 0; i < count; ++i)
            if (GUILayout::Button("Grid: " + std::to_string(i + 1))) LoadListedGrid(type, i);
        if (GUILayout::Button(kNewGridButtons[type])) {
            // A new grid joins the collection at once, even if never painted, and is opened as the
            // last in its list: after three grids the size becomes 4, so index 3 opens, shown as
            // grid 4. The list is fetched again because it may have been null before Add.
            _dataFile->gridCollection->Add(FeatureOfGridType(type), std::make_shared<ToadsTileGrid>());
            LoadListedGrid(type, static_cast<int>(_dataFile->gridCollection->List(FeatureOfGridType(type))->size()) - 1);
        }
        GUILayout::EndVertical();
    }
    GUILayout::EndHorizontal();
}

// Lists the flagged cells row by row: flags at (3, 0) and (0, 1) give "(3.0, 0.0) (0.0, 1.0) ",
// and no flags give an empty text.
std::string ToadsGridEditor::CrabStartText() const {
    std::string text;
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x)
            if (_currentGrid->CrabFlag(x, y) == 1) text += PointText(x, y) + " ";
    return text;
}

void ToadsGridEditor::DrawBrushes(int gridType, const char* title) {
    ToadsTileGridViewEditor* view = _gridView.get();
    GUILayout::Space(kPanelSpace);
    GUILayout::Label(title);
    // A count of 0 without a board also keeps the loop below from using a null view.
    const int count = !view ? 0
                      : gridType == 0 ? static_cast<int>(view->_lilySprites.size())
                      : gridType == 1 ? static_cast<int>(view->_flowerSprites.size())
                                      : static_cast<int>(_colorBlocks.size());
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<GuiTexture> picture =
            gridType == 0   ? GuiTexture::FromSprite(view->_lilySprites[static_cast<std::size_t>(i)])
            : gridType == 1 ? GuiTexture::FromSprite(view->_flowerSprites[static_cast<std::size_t>(i)])
                            : _colorBlocks[static_cast<std::size_t>(i)];
        // A painted 0 stays 0 in the grid; AppendGrid rolls a kind for it in the preview's copy.
        const std::string text = " Tool Value: " + std::to_string(i) + (i == 0 ? " RANDOM" : "");
        const bool clicked = gridType == 0 ? GUILayout::Button(GUIContent(picture, text), {GUILayout::Height(kBrushHeight)})
                                           : GUILayout::Button(GUIContent(picture, text));
        // Only the brush is chosen here; the grid changes later, through OnMouseOverTile.
        if (clicked) _currentToolValue = i;
    }
    if (_currentGrid->HasCrabFlags()) {
        GUILayout::Label("Crab Start Pos");
        GUILayout::Label(CrabStartText());
    }
    if (GUILayout::Button("Mark Crab A Start Points", {GUILayout::Height(kBrushHeight)})) _currentToolValue = -1;
}

void ToadsGridEditor::DrawTools() {
    ToadsTileGridViewEditor* view = _gridView.get();
    GUILayout::Space(kPanelSpace);
    GUILayout::Label("Grid View Options");
    if (GUILayout::Button("Graphic")) {
        _viewNumeric = false;
        // Switching views needs no reload, since each tile keeps both its picture and its number
        // from the last SetGridEditor.
        if (view) view->SetViewType(FeatureView(_currentGridType));
    }
    if (GUILayout::Button("Numerical")) {
        _viewNumeric = true;
        if (view) view->SetViewType(ToadsTileEditorView::Number);
    }
    GUILayout::Space(kPanelSpace);
    GUILayout::Label("Grid Manipulation");
    // The turns and flips change the grid in place, and so in the collection too; the board
    // follows only through ReloadGrid.
    if (GUILayout::Button("Rotate 90")) {
        _currentGrid->Rotate90();
        ReloadGrid();
    }
    if (GUILayout::Button("Flip Vertical")) {
        _currentGrid->FlipVertical();
        ReloadGrid();
    }
    if (GUILayout::Button("Flip Horizontal")) {
        _currentGrid->FlipHorizontal();
        ReloadGrid();
    }
    GUILayout::Space(kPanelSpace);
    GUILayout::Label("Other");
    if (GUILayout::Button("DeleteGrid")) {
        HideAllPanels();
        _showDeleteConfirmation = true;
    }
}

void ToadsGridEditor::DrawDeleteConfirmation() {
    GUILayout::Label("Confirm Delete");
    if (GUILayout::Button("Delete")) {
        // HideAllPanels does not cover this flag, so both buttons clear it themselves.
        _showDeleteConfirmation = false;
        // The type and the pointer must still be set here, so LoadGridEditor(nullptr, -1), which
        // drops both, comes last.
        if (_currentGridType >= 0 && _currentGridType <= 2)
            _dataFile->gridCollection->Remove(FeatureOfGridType(_currentGridType), _currentGrid.get());
        LoadGridEditor(nullptr, -1);
    }
    if (GUILayout::Button("Cancel")) {
        _showDeleteConfirmation = false;
        ShowMainPanels();
    }
}

void ToadsGridEditor::DrawCompositePanel() {
    GUILayout::Space(kPanelSpace);
    if (GUILayout::Button("Cancel Composite Build")) {
        _showComposite = false;
        ShowMainPanels();
    }
    std::shared_ptr<ToadsTileGrid>* chosen[] = {&_compositeLilyGrid, &_compositeFlowerGrid, &_compositeColorGrid};
    GUILayout::BeginHorizontal();
    for (int type = 0; type < 3; ++type) {
        GUILayout::BeginVertical();
        GUILayout::Label(kColumnHeads[type]);
        const auto& list = _dataFile->gridCollection->List(FeatureOfGridType(type));
        for (std::size_t i = 0; list && i < list->size(); ++i) {
            // Each column works like radio buttons because the tick is worked out from a single
            // pick: with grid 1 picked, ticking grid 3 moves the pick and grid 1 shows unticked in
            // the next pass. Unticking the picked grid leaves the column without one.
            const bool on = *chosen[type] == (*list)[i];
            const bool now = GUILayout::Toggle(on, "Grid: " + std::to_string(i + 1));
            if (now && !on) *chosen[type] = (*list)[i];
            if (!now && on) chosen[type]->reset();
        }
        GUILayout::EndVertical();
    }
    GUILayout::EndHorizontal();
    // The button works only with a pick in each column. The switch is global to the GUI, so it
    // must go back to true or whatever is drawn later would be disabled too.
    GUI::enabled = _compositeLilyGrid && _compositeFlowerGrid && _compositeColorGrid;
    if (GUILayout::Button("LoadCompositeView"))
        LoadCompositeView(_compositeLilyGrid, _compositeFlowerGrid, _compositeColorGrid);
    GUI::enabled = true;
}

// Both dialogs end here, whether the work succeeded, failed or was cancelled. After a good load no
// grid is open, so the main panels stay undrawn until one is picked.
void ToadsGridEditor::AfterDiskConfirmation() {
    _showComposite = _showSaveConfirmation = _showLoadConfirmation = _showLoad = false;
    ShowMainPanels();
}

void ToadsGridEditor::DrawSaveConfirmation() {
    GUILayout::Label("Are you sure you want to Save all grids?  This will overwrite the existing file!");
    GUILayout::Space(kPanelSpace);
    if (GUILayout::Button("Save")) {
        SaveToDisk();
        AfterDiskConfirmation();
    }
    GUILayout::Space(10);
    if (GUILayout::Button("Cancel")) AfterDiskConfirmation();
}

void ToadsGridEditor::DrawLoadConfirmation() {
    GUILayout::Label("Are you sure you want to Load all grids?  This will overwrite any unsaved changes!");
    GUILayout::Space(kPanelSpace);
    if (GUILayout::Button("Load")) {
        // A good load turns the panel flags off in ClearGrid, so AfterDiskConfirmation has to
        // follow it.
        LoadFromDisk();
        AfterDiskConfirmation();
    }
    GUILayout::Space(10);
    if (GUILayout::Button("Cancel")) AfterDiskConfirmation();
}

}  // namespace wbn
