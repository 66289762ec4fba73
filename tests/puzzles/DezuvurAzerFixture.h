#pragma once
// What the Dezuvur Azer scene tests share: a journey party of distinct creatures, the running
// puzzle with its machine and wall, the machine's toggles and launch button pressed as a player's
// clicks press them, and waits for the wall, the ball and the launches.
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGrid.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGridController.h"
#include "puzzles/dezuvur_azer/MudballMachineController.h"
#include "puzzles/dezuvur_azer/MudballMachineParts.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

namespace dezuvur_test {

// A click on the toggle, as the pointer's click reaches it.
inline void Click(platform::Toggle* toggle) { toggle->OnPointerClick(platform::UiPointerEventData{}); }
inline void ClickColor(MudballMachineController& m, int i) { Click(MudballMachineController::Toggles(m.colorGroup)[i]); }
inline void ClickShape(MudballMachineController& m, int i) { Click(MudballMachineController::Toggles(m.shapeGroup)[i]); }
inline void ClickFill(MudballMachineController& m, int i) {
    Click(MudballMachineController::Toggles(m.shapeColorGroup)[i]);
}
inline void ClickLaunch(MudballMachineController& m) { m.arrowButton->OnPointerClick(platform::UiPointerEventData{}); }

// Sets the machine's toggles to the tile's combination, then fires.
inline void Aim(MudballMachineController& m, const DezuvurAzerTile& tile) {
    if (static_cast<int>(m.Color()) != static_cast<int>(tile._color)) ClickColor(m, static_cast<int>(tile._color));
    if (static_cast<int>(m.Shape()) != static_cast<int>(tile._shape)) ClickShape(m, static_cast<int>(tile._shape));
    if (tile._fillColor != DezuvurAzerColors::None && m.ShapeColor() != tile._fillColor)
        ClickFill(m, static_cast<int>(tile._fillColor));
}
inline void FireAt(MudballMachineController& m, const DezuvurAzerTile& tile) {
    Aim(m, tile);
    ClickLaunch(m);
}

}  // namespace dezuvur_test

class DezuvurAzerTest : public PuzzleTest {
protected:
    // n creatures of distinct looks, in party order.
    static std::vector<Wumbelin> Party(int n) {
        std::vector<Wumbelin> party;
        for (int i = 0; i < n; ++i) party.push_back(Wumbelin::DecodeAppearance((i * 39 + 7) % 625));
        return party;
    }

    // A journey with a party of n at the level, until the wall is ready.
    void Start(int level, int n) {
        StartJourney(Module::DezuvurAzer, level, Party(n));
        ASSERT_TRUE(RunUntil([this] { return da().Initialized(); }, 600)) << logs().Dump();
    }
    // ... and until the first ball is on the machine and the catapult's first refill has ended.
    void StartAndWaitForTheArrow(int level, int n) {
        Start(level, n);
        ASSERT_TRUE(RunUntil([this] { return CountRecords(WBNLogEventType::ANIMATION_END) > 0; }, 900))
            << logs().Dump();
        ASSERT_TRUE(RunUntilArrow()) << logs().Dump();
    }

    DezuvurAzerController& da() { return *dynamic_cast<DezuvurAzerController*>(shell().ActiveModule()); }
    MudballMachineController& machine() { return *da()._mudballMachineController; }
    DezuvurAzerGridController& grid() { return *da()._gridController; }
    DestinationGroup& Catapult() { return *da()._catapultGroup; }
    DestinationGroup& Wall() { return *da()._wallGroup; }
    DestinationGroup& Intro() { return *da()._introDestinationGroup; }

    bool RunUntilArrow(int maxFrames = 900) {
        return RunUntil([this] { return machine().ArrowOn(); }, maxFrames);
    }
    // Until no launch is owed or under way, no refill walks and the arrow is back (or the mud is out).
    bool RunUntilSettled(int maxFrames = 1800) {
        return RunUntil(
            [this] {
                return da().WumbelinsToLaunch() == 0 && !da().Launching() && !da().RefillUnderWay() &&
                       (machine().ArrowOn() || da().MudIsEmpty()) && !da().TileInFlight();
            },
            maxFrames);
    }

    void ClickColor(int i) { dezuvur_test::ClickColor(machine(), i); }
    void ClickShape(int i) { dezuvur_test::ClickShape(machine(), i); }
    void ClickFill(int i) { dezuvur_test::ClickFill(machine(), i); }
    void ClickLaunch() { dezuvur_test::ClickLaunch(machine()); }
    void Aim(const DezuvurAzerTile& tile) { dezuvur_test::Aim(machine(), tile); }
    void FireAt(const DezuvurAzerTile& tile) { dezuvur_test::FireAt(machine(), tile); }

    // A tile with that many dots (0: a plain tile no ball has hit, whose neighbours carry no dots).
    DezuvurAzerTile* TileWith(int dots) {
        for (DezuvurAzerTile* t : grid().Grid()->AllTiles())
            if (t->_value == dots && !t->_hit && !t->_hasBeenTargeted) return t;
        return nullptr;
    }
    int OnTheWall() { return Wall().CountFilledSlots(); }
};

}  // namespace wbn::testing
