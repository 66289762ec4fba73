#pragma once
// What the Zeru'r Aved scene tests share: the running puzzle and its props, a
// creature's right and wrong tiles (read from the puzzle's own rule), drops as
// the creature's pick-up and drop events deliver them, real drags through the
// pointer (for what needs the place a drag began), and waits for the falls.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/SpriteFader.h"
#include "actors/WumbelinController.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "puzzles/zerur_aved/GateAnimationController.h"
#include "puzzles/zerur_aved/HieroglyphRowController.h"
#include "puzzles/zerur_aved/LionAnimationController.h"
#include "puzzles/zerur_aved/TileAnimationController.h"
#include "puzzles/zerur_aved/TileMarker.h"
#include "puzzles/zerur_aved/ZerurAvedController.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

class ZerurAvedTest : public PuzzleTest {
protected:
    static Wumbelin Make(int hair, int eyes, int nose, int feet) {
        return Wumbelin::DecodeAppearance(hair * 125 + eyes * 25 + nose * 5 + feet);
    }
    // n creatures of different looks (all traits differ between neighbours).
    static std::vector<Wumbelin> Party(int n) {
        std::vector<Wumbelin> party;
        for (int i = 0; i < n; ++i) party.push_back(Make(i % 5, (i / 5) % 5, (i + 2) % 5, (i * 3) % 5));
        return party;
    }

    // Starts a journey with the party and waits until the walk-in has ended.
    void Start(const std::vector<Wumbelin>& party, int level = 0) {
        StartJourney(Module::ZerurAved, level, party);
        WaitForTheWalkIn();
    }
    void StartPracticeAt(int level, std::uint32_t seed = 7u) {
        StartPractice(Module::ZerurAved, level, seed);
        WaitForTheWalkIn();
    }
    void WaitForTheWalkIn() {
        ASSERT_TRUE(RunUntil([this] { return za().IntroWalkEnded(); }, 900)) << logs().Dump();
    }

    ZerurAvedController& za() { return *dynamic_cast<ZerurAvedController*>(shell().ActiveModule()); }
    WumbelinController* View(int partyIndex) { return za().Views()[static_cast<std::size_t>(partyIndex)].get(); }
    int PartySize() { return static_cast<int>(za().Views().size()); }
    DestinationGroup& Intro() { return *za()._introDestinationGroup; }
    DestinationGroup& Tiles() { return *za()._tileDestinationGroup; }
    GateAnimationController& Gate() { return *za()._gateAnimation; }
    TileAnimationController& Floor() { return *za()._tilesAnimation; }
    DropTargetController* TileTarget(int tile) {
        TileMarker* marker = za().Tile(tile);
        return marker ? marker->GetComponent<DropTargetController>() : nullptr;
    }
    DropTargetController* Abyss() {
        platform::GameObject* go = platform::GameObject::Find(ZerurAvedController::ABYSS_TARGET_NAME);
        return go ? go->GetComponent<DropTargetController>() : nullptr;
    }
    int OnTiles() { return Tiles().CountFilledSlots(); }
    int Waiting() { return Intro().CountFilledSlots(); }

    // A free tile of the creature's own; -1 when none.
    int RightTile(WumbelinController* wc) {
        for (int t : za().TilesOf(*wc))
            if (!Tiles().SlotIsOccupied(t)) return t;
        return -1;
    }
    // A free tile that is not the creature's; -1 when none.
    int WrongTile(WumbelinController* wc) {
        const std::vector<int> own = za().TilesOf(*wc);
        for (int t = 0; t < 16; ++t)
            if (!Tiles().SlotIsOccupied(t) && std::find(own.begin(), own.end(), t) == own.end()) return t;
        return -1;
    }
    // A waiting creature that may be dragged; none when there is none.
    WumbelinController* AnyWaiting() {
        for (MultipartBodyController* body : Intro().GetControllersForAll())
            if (auto* wc = dynamic_cast<WumbelinController*>(body)) return wc;
        return nullptr;
    }

    void Pick(WumbelinController* wc) { wc->wumbelinPickedUp.Raise(wc); }
    void Drop(WumbelinController* wc, DropTargetController* target) { wc->wumbelinDropped.Raise(wc, target); }
    // Carries the creature onto a tile, as a drag does.
    void PutOn(WumbelinController* wc, int tile) {
        Pick(wc);
        wc->transform()->SetPosition(za().Tile(tile)->transform()->position());
        Drop(wc, TileTarget(tile));
    }
    // A drag through the pointer from the creature to where its feet come to stand.
    void DragTo(WumbelinController* wc, platform::Vector3 feet) {
        platform::Camera* cam = za().moduleCamera.get();
        const platform::Vector3 start = wc->transform()->position() + platform::Vector3{0, 60, 0};
        auto screen = [cam](platform::Vector3 world) { return cam->WorldToScreenPoint(world).xy(); };
        platform::Input::InjectPointerMove(screen(start));
        platform::Input::InjectPointerDown(screen(start));
        RunFrames(2);
        const platform::Vector3 finger = feet - platform::Vector3{0, wc->DragHeightOffset(), 0};
        platform::Input::InjectPointerMove(screen(finger));
        RunFrames(3);
        platform::Input::InjectPointerUp(screen(finger));
        RunFrames(1);
    }

    bool RunUntilQuiet(int maxFrames = 900) {
        return RunUntil([this] { return !za().SequenceRunning(); }, maxFrames);
    }
    bool Arrow() { return hud().arrowEnabled(); }
};

}  // namespace wbn::testing
