#pragma once
// The journey fixture with the rest stop scenes, opened at a rest stop for the
// developer player, and the player's hand: drags and presses through the
// pointer, as a child would make them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/progress/CubbyData.h"
#include "core/save/UserData.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopController.h"
#include "journey/JourneyFixture.h"
#include "journey/reststop/RestStopVisit.h"

namespace wbn::testing {

class RestStopTest : public JourneyTest {
protected:
    void RegisterScenes() override;

    // Starts the shell, sets the visit up and opens the camp; runs until it reports ready.
    void Open(const RestStopVisit& visit, bool sfx = true);
    // Runs the visit's set-up only (the camp is opened by Reopen or Open).
    void Prepare(const RestStopVisit& visit);
    // Opens the camp (again) as it stands in the saved game, from the map.
    void Reopen(Module camp);

    UserData& user() { return ud(); }
    RestStopController& rest() { return *dynamic_cast<RestStopController*>(shell().ActiveModule()); }
    CubbyController& wall() { return *rest()._cubbyController; }
    DestinationGroup& ground() { return *rest()._groundDestinationGroup; }
    CubbyData& grid() { return *dm().GetCubbyWumbelinsForRestArea(rest()._thisRestStop); }
    TravelParty& campParty();

    // The creature standing in ground slot i; none for a free slot.
    WumbelinController* OnGround(int slot);
    std::vector<int> GroundIds() { return ground().GetIdsForAll(); }
    // Drags the creature with the pointer and lets go where its feet stand at `feet`.
    void Drag(WumbelinController* w, platform::Vector3 feet);
    void DragToCubby(WumbelinController* w, int col, int row);
    // Where a creature stands in cubby (col, row) of the display, and on ground slot i.
    platform::Vector3 CubbySpot(int col, int row);
    platform::Vector3 GroundSpot(int slot);
    void DragToGround(WumbelinController* w, int slot);
    // Runs until no scroll runs.
    void FinishScroll();

    // A research record as the log shows it: its event and its data in order.
    struct Record {
        WBNLogEventType event;
        std::vector<std::pair<std::string, std::string>> data;
        // The value of a key; none when absent.
        const std::string* Get(const std::string& key) const;
        std::vector<std::string> Keys() const;
    };
    // The records of that event logged since the log capture began (or was cleared).
    std::vector<Record> Records(WBNLogEventType event);
    // A grid of `columns` empty columns with the ids placed at (column, row).
    struct Placed {
        int column, row;
    };
    // Registers a creature per place and puts it into the camp's cubby grid there; their ids.
    std::vector<int> FillCubbies(Module camp, int columns, const std::vector<Placed>& places);

private:
    void StartGame();
    bool started_ = false;
};

}  // namespace wbn::testing
