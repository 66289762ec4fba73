#pragma once
// What the puzzle tests share: a headless engine with the shell, the creature
// template and every puzzle scene registered over the game's assets; a start
// straight into a puzzle in practice mode (as --module does) or in journey mode
// with a party; and the research records the puzzle wrote, read back from the
// log in their key order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/records/Module.h"
#include "core/records/WBNLogData.h"
#include "core/records/Wumbelin.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"
#include "support/TestSupport.h"

namespace wbn::testing {

// One research record as the log echoed it: its event code and its keys and values in order.
struct LoggedRecord {
    int event = 0;
    std::vector<std::pair<std::string, std::string>> data;

    std::vector<std::string> Keys() const;
    // The value of a key; "" when the record lacks it.
    std::string Value(const std::string& key) const;
};

// The records a test reads back. Reading past the end fails the test with a message and gives an
// empty record (event 0, no keys), so a record the puzzle never wrote cannot crash the test program.
class LoggedRecords : public std::vector<LoggedRecord> {
public:
    using std::vector<LoggedRecord>::vector;
    const LoggedRecord& operator[](size_t i) const { return Checked(i); }
    const LoggedRecord& at(size_t i) const { return Checked(i); }
    const LoggedRecord& front() const { return Checked(0); }
    const LoggedRecord& back() const { return empty() ? Checked(0) : Checked(size() - 1); }

private:
    const LoggedRecord& Checked(size_t i) const;
};

// Checks a PUZZLE_EXIT record: its keys in order, then its four values.
void ExpectExitRecord(const LoggedRecord& record, const std::vector<std::string>& keys, const std::string& reason,
                      const std::string& departing, const std::string& leftBehind, const std::string& ejected = "0");

class PuzzleTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The developer's start: the practice player, 16 creatures drawn from the seed.
    void StartPractice(Module m, int level, std::uint32_t seed);
    // A player travelling path 0 at that level with this party, the module loaded.
    void StartJourney(Module m, int level, std::vector<Wumbelin> party);
    // Runs until the shell has shown the module (ready, loading screen gone) and its post-start
    // routine has ended.
    void WaitUntilShown();

    LoggedRecords Records() const;
    LoggedRecords Records(WBNLogEventType type) const;
    int CountRecords(WBNLogEventType type) const { return static_cast<int>(Records(type).size()); }

    // The one exit record a journey's exit wrote since the log was cleared, with `reason`, the
    // `travellers` (ids) departing and the rest of the `party` left behind; the travellers are
    // the travelling party now and the others are back at the creator's camp.
    void ExpectExitLeavesTheRestAtCamp(const std::string& reason, std::vector<int> travellers, int party);

    // Presses the HUD's leave arrow the way the HUD does.
    void PressLeaveArrow() { HUDController::Instance()->OnArrow(); }
    // Leaves through the map button's path into the puzzle: the shell's quit call.
    void QuitToMap();
    // Presses the first button of the dialog that stands open and runs until the isle loads; fails the
    // test when no dialog stands open or the isle does not come.
    void ConfirmDialogToTheIsle();
    // One-shot sounds playing now whose name holds the text.
    int SoundsPlaying(const std::string& name) const;

    DataManager& dm() { return *DataManager::Instance(); }
    MainController& shell() { return *MainController::Instance(); }
    HUDController& hud() { return *HUDController::Instance(); }

private:
    DeveloperStart savedStart_;
    bool savedDebugContent_ = false;
};

}  // namespace wbn::testing
