// Frame cost of Vivur Izudivur at its busiest: the whole game (shell, HUD and the puzzle's scene) at level 3,
// the 5 x 5 facade of hallways with its 125 narrow doors and the 16 creatures: eight guests in their rooms,
// one walking into a door behind its mask over and over, one falling from a folding platform with its
// recording, the clock stepping down with the dusk, the squirrel talking, and one more dragged by the
// pointer across the doors so that their drop zones light up; every frame's draw list is built as a window
// would draw it.
#include <benchmark/benchmark.h>

#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "bench/PuzzleBench.h"
#include "platform/input/Input.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "puzzles/vivur_izudivur/ClockController.h"
#include "puzzles/vivur_izudivur/DoorAnimationController.h"
#include "puzzles/vivur_izudivur/DoorController.h"
#include "puzzles/vivur_izudivur/DoorGridController.h"
#include "puzzles/vivur_izudivur/SquirrelController.h"
#include "puzzles/vivur_izudivur/VivurIzudivurController.h"
#include "puzzles/vivur_izudivur/VivurIzudivurScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

constexpr int kHardestLevel = 3;
constexpr int kGuests = 8;

struct HotelScene {
    bench::PuzzleBenchGame game{RegisterVivurIzudivurScenes, Module::VivurIzudivur, kHardestLevel, 7u,
                                RegisterVivurIzudivurTemplates};
    Engine& engine = game.engine;
    VivurIzudivurController* hotel = nullptr;
    WumbelinController* walker = nullptr;
    WumbelinController* faller = nullptr;
    WumbelinController* dragged = nullptr;
    DoorController* walkDoor = nullptr;
    DoorController* fallDoor = nullptr;
    long long frame = 0;
    int falls = 0;
    long long walkingFrames = 0;

    HotelScene() {
        hotel = game.FramesUntil<VivurIzudivurController>(900, [](VivurIzudivurController& h) { return h.IntroStarted(); });
        if (!hotel || !hotel->Doors() || !hotel->Doors()->Built()) return;
        hotel->CancelIntro();
        engine.Frame();
        DoorGridController& grid = *hotel->Doors();
        const auto& views = hotel->Views();
        for (int g = 0; g < kGuests; ++g) {
            DoorController* door = grid.Door(g % 5, (g * 2) % 5, g % 5);
            Open(*door);
            WumbelinController* wc = views[static_cast<std::size_t>(g)].get();
            hotel->MainGroup()->Remove(wc);
            door->AddWumbelinToDoor(wc);
            wc->transform()->SetPosition(door->GetTargetPositionOfWumbelin(wc));
            wc->SetSortingLayer(VivurIzudivurController::INSIDE_SORTING_LAYER, true);
            wc->SetSortingOrder(door->GetSortingOrderOfWumbelin(wc) + 1, true);
        }
        walkDoor = grid.Door(3, 3, 2);
        Open(*walkDoor);
        fallDoor = grid.Door(4, 1, 0);
        walker = views[kGuests].get();
        faller = views[kGuests + 1].get();
        dragged = views[15].get();
        game.TakeByBody(dragged);
    }

    static void Open(DoorController& door) {
        door.doorIsOpen = true;
        door.ShowInterior();
        door.doorAnimation()->PlayDoorOpen(nullptr);
    }

    // Keeps a creature walking into its door, another falling, the clock ticking and the squirrel talking,
    // and sways the finger over the doors.
    void Frame() {
        ++frame;
        if (!walker->Walking()) {
            const Vector2 mat = walkDoor->GetDoormatPosition();
            walker->transform()->SetPosition({mat.x, mat.y, 0});
            walkDoor->MakeSideMaskActive(true);
            walker->TweenAlongPath({{mat.x + 50, mat.y + 10, 0}, {mat.x, mat.y + 4, 0}}, 0, 1.0f);
        }
        if (!fallDoor->doorAnimation()->IsPlaying()) {
            const Vector2 mat = fallDoor->GetDoormatPosition();
            faller->transform()->SetPosition({mat.x, mat.y, 0});
            fallDoor->PlayWumbelinFallDown(faller, [this] { ++falls; });
        }
        ClockController* clock = hotel->_clock.get();
        if (frame % 20 == 1) clock->SetTime(static_cast<int>(12 - (frame / 20) % 12), true);
        SortedEntityAnimationController* squirrel = hotel->_squirrel->_game.get();
        if (!squirrel->IsPlaying()) hotel->_squirrel->PlayIntroAnimation(kHardestLevel, 2, nullptr);
        const float t = static_cast<float>(frame % 150) / 150;
        const float x = -900 + (t < 0.5f ? t : 1 - t) * 2 * 1350;
        Input::InjectPointerMove(game.Screen({x, (frame / 150) % 2 ? 80.0f : 320.0f}));
        engine.Frame();
        if (walker->Walking()) ++walkingFrames;
    }
};

void BM_VivurIzudivurBusiestFrame(benchmark::State& state) {
    Log::SetEcho(false);
    HotelScene scene;
    if (!scene.hotel || !scene.walkDoor || !scene.fallDoor) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) scene.Frame();  // pictures and clips loaded, everything under way
    bench::TimeDrawnFrames(state, [&scene] { scene.Frame(); });
    // What the scene really did, so a broken scene does not pass for a fast one.
    state.counters["doors"] = static_cast<double>(scene.hotel->Doors()->AllDoors().size());
    state.counters["guests"] = scene.hotel->GuestCount();
    state.counters["walkingShare"] = static_cast<double>(scene.walkingFrames) / static_cast<double>(scene.frame);
    state.counters["falls"] = scene.falls;
    state.counters["dragged"] = scene.dragged->Dragging();
    state.counters["creatures"] = static_cast<double>(scene.hotel->Views().size());
}

}  // namespace

BENCHMARK(BM_VivurIzudivurBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
