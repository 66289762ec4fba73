#pragma once
// The Toads grid authoring tool (developer content, a scene of its own): the
// author picks or makes a lily, flower or colour grid, paints values onto the
// board with brushes (holding the button paints every tile passed over), marks
// crab entry cells, turns and mirrors the grid, deletes it, previews one grid of
// each feature together, and saves the whole collection to the grid file or
// loads it back (ToadsGridFile.h). Its panels are drawn with the developer GUI.
//
// Contracts:
// - The tool edits the data asset's collection in memory; only "Save" writes,
//   and a save replaces the file whole (atomically) or, when it cannot, says so
//   and leaves the file as it was.
// - "Load" of a file that is missing or refused says so (on the panel and in the
//   log) and changes nothing; a good one replaces the collection and nothing is
//   loaded for editing afterwards.
// - With no grid loaded, presses and painting over the board do nothing. A press
//   gives a grid without 144 crab flags a fresh set of zeros; only the brush -1
//   flips a flag, once per press.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImGui.h"

namespace wbn {

class ToadsData;
class ToadsTileGrid;
class ToadsTileGridViewEditor;

class ToadsGridEditor : public platform::GuiBehaviour {
public:
    // Editor-set.
    std::shared_ptr<ToadsData> _dataFile;
    platform::Ref<ToadsTileGridViewEditor> _gridView;

    void Start() override;
    void OnGUI() override;

    void OnMouseOverTile(int x, int y);
    void PaintTile(int x, int y);
    void ReloadGrid();
    void LoadGridEditor(std::shared_ptr<ToadsTileGrid> grid, int gridType);
    void LoadCompositeView(const std::shared_ptr<ToadsTileGrid>& lily, const std::shared_ptr<ToadsTileGrid>& flower,
                           const std::shared_ptr<ToadsTileGrid>& colour);
    void ClearGrid();
    void HideAllPanels();
    void ShowMainPanels();
    // The "Save" and "Load" of the two confirmations.
    void SaveToDisk();
    void LoadFromDisk();

    // ---- State, for tests ----
    ToadsTileGrid* CurrentGrid() const { return _currentGrid.get(); }
    int CurrentGridType() const { return _currentGridType; }
    int CurrentToolValue() const { return _currentToolValue; }
    void CurrentToolValue(int value) { _currentToolValue = value; }
    const std::string& Status() const { return status_; }

private:
    void DrawTopRows();
    void DrawLoadPanel();
    void DrawBrushes(int gridType, const char* title);
    void DrawTools();
    void DrawDeleteConfirmation();
    void DrawCompositePanel();
    void DrawSaveConfirmation();
    void DrawLoadConfirmation();
    void AfterDiskConfirmation();
    void LoadListedGrid(int gridType, int index);
    std::string CrabStartText() const;

    std::shared_ptr<ToadsTileGrid> _currentGrid;
    int _currentGridType = -1;
    bool _showLoad = false, _showBrushes = false, _showLilyPallet = false, _showFlowerPallet = false,
         _showColorPallet = false, _showTools = true, _showDeleteConfirmation = false, _showComposite = false,
         _viewNumeric = false, _showSaveConfirmation = false, _showLoadConfirmation = false;
    int _currentToolValue = 0;
    std::shared_ptr<ToadsTileGrid> _compositeLilyGrid, _compositeFlowerGrid, _compositeColorGrid;
    std::vector<std::shared_ptr<platform::GuiTexture>> _colorBlocks;
    std::string status_;  // what the last save or load did
};

}  // namespace wbn
