#pragma once
// What the Vivur Izudivur scene tests share: a journey party of known creatures, the running hotel
// with its hidden attributes set by the test (so that who fits where is known), drags as the
// creature's own pick-up and drop events deliver them, and waits for a drop's sequence to end.
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "puzzles/vivur_izudivur/ClockController.h"
#include "puzzles/vivur_izudivur/DoorAnimationController.h"
#include "puzzles/vivur_izudivur/DoorController.h"
#include "puzzles/vivur_izudivur/DoorGridController.h"
#include "puzzles/vivur_izudivur/SquirrelController.h"
#include "puzzles/vivur_izudivur/VivurIzudivurController.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

class VivurIzudivurTest : public PuzzleTest {
protected:
    static Wumbelin Make(int hair, int eyes, int nose, int feet) {
        return Wumbelin::DecodeAppearance(hair * 125 + eyes * 25 + nose * 5 + feet);
    }
    // Sixteen creatures: hair and eyes run through every pair of a 4 x 4 square, nose and feet vary.
    static std::vector<Wumbelin> Party(int count = 16) {
        std::vector<Wumbelin> party;
        for (int i = 0; i < count; ++i) party.push_back(Make(i % 4, i / 4, (i * 3) % 5, (i * 2) % 5));
        return party;
    }

    // Starts the journey, waits for the intro, sets the hidden attributes (columns hair, rows eyes,
    // hallways nose), and by default cuts the intro short.
    void Start(int level, const std::vector<Wumbelin>& party, bool skipIntro = true) {
        StartJourney(Module::VivurIzudivur, level, party);
        ASSERT_TRUE(RunUntilIntroStarts()) << logs().Dump();
        DoorGridController& grid = *hotel().Doors();
        grid.horizontalAttribute = WumbelinAttributes::HAIR;
        grid.verticalAttribute = level >= 1 ? WumbelinAttributes::EYES : WumbelinAttributes::NONE;
        grid.hallwayAttribute = level == 3 ? WumbelinAttributes::NOSE : WumbelinAttributes::NONE;
        if (!skipIntro) return;
        hotel().CancelIntro();
        RunFrames(2);
        ASSERT_TRUE(hotel().DraggingOn());
    }

    // The developer's start in practice, 16 creatures from the seed, the intro cut short.
    void StartPracticeAndPlay(int level, std::uint32_t seed) {
        StartPractice(Module::VivurIzudivur, level, seed);
        ASSERT_TRUE(RunUntilIntroStarts()) << logs().Dump();
        hotel().CancelIntro();
        RunFrames(2);
    }
    bool RunUntilIntroStarts() {
        return RunUntil([] {
            const VivurIzudivurController* h = VivurIzudivurController::Instance();
            return h && h->IntroStarted();
        }, 300);
    }

    VivurIzudivurController& hotel() { return *VivurIzudivurController::Instance(); }
    DoorGridController& grid() { return *hotel().Doors(); }
    DestinationGroup& Main() { return *hotel().MainGroup(); }
    WumbelinController* View(int partyIndex) { return hotel().Views()[static_cast<std::size_t>(partyIndex)].get(); }
    DoorController* Door(int row, int column, int hallway = -1) { return grid().Door(row, column, hallway); }
    static DropTargetController* Target(DoorController* door) {
        return door ? door->GetComponentInChildren<DropTargetController>() : nullptr;
    }

    void Pick(WumbelinController* wc) { wc->wumbelinPickedUp.Raise(wc); }
    void Drop(WumbelinController* wc, DropTargetController* target) { wc->wumbelinDropped.Raise(wc, target); }
    // Carries the creature onto a door, as a drag does.
    void DropOnDoor(WumbelinController* wc, DoorController* door) {
        Pick(wc);
        const platform::Vector2 mat = door->GetDoormatPosition();
        wc->transform()->SetPosition({mat.x, mat.y + 40, 0});
        Drop(wc, Target(door));
    }
    // Drops onto the door and waits until its sequence (walk-in or fall) has ended.
    bool DropAndSettle(WumbelinController* wc, DoorController* door, int maxFrames = 600) {
        DropOnDoor(wc, door);
        return RunUntilSettled(maxFrames);
    }
    bool RunUntilSettled(int maxFrames = 600) {
        return RunUntil([this] { return !hotel().DropInProgress(); }, maxFrames);
    }
    // A drag by the pointer, as a player's finger: takes the creature by its body and lets it go where
    // its feet stand at `feet`.
    void FingerDrag(WumbelinController* wc, platform::Vector2 feet) {
        platform::Camera* cam = hotel().moduleCamera.get();
        const platform::Vector3 at = wc->transform()->position();
        const auto screen = [cam](platform::Vector2 world) { return cam->WorldToScreenPoint({world.x, world.y, 0}).xy(); };
        const platform::Vector2 body{at.x, at.y + 40};
        platform::Input::InjectPointerMove(screen(body));
        platform::Input::InjectPointerDown(screen(body));
        RunFrames(2);
        const platform::Vector2 finger{feet.x, feet.y - wc->DragHeightOffset()};
        platform::Input::InjectPointerMove(screen(finger));
        RunFrames(3);
        platform::Input::InjectPointerUp(screen(finger));
        RunFrames(2);
    }
    bool Inside(const WumbelinController* wc, DoorController* door) { return door->GetIndexOfWumbelin(wc) >= 0; }
    // Doors that turn everyone away: their column "belongs" to a hair no creature has.
    void CloseColumn(int column) {
        for (int r = 0; r < grid().Rows(); ++r) grid().Door(r, column, -1)->SetCriterion(WumbelinAttributes::HAIR, 7);
    }
    bool Arrow() { return hud().arrowEnabled(); }
};

}  // namespace wbn::testing
