// Frame cost of a scene of creatures: 16 Wumbelins, half of them idling and half
// walking to and fro along paths, and one more dragged by the pointer over two
// drop targets, with every frame's draw list built as a window would draw it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinTemplate.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

constexpr WumbelinAnimations kIdles[3] = {WumbelinAnimations::IDLE_BLINK, WumbelinAnimations::IDLE_BOP,
                                          WumbelinAnimations::IDLE_TURN};

struct CreatureScene {
    Engine engine{std::make_unique<HeadlessBackend>()};
    std::vector<WumbelinController*> creatures;
    WumbelinController* dragged = nullptr;
    long long frame = 0;

    CreatureScene() {
        RegisterWumbelinTemplates(engine.templates());
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        for (int i = 0; i < 2; ++i) {
            auto* go = GameObject::Create("target");
            go->layer = LayerMask::NameToLayer("DropTarget");
            go->transform()->localPosition = {i ? 400.0f : -400.0f, -300, 0};
            go->AddComponent<BoxCollider2D>()->size = {300, 200};
            go->AddComponent<DropTargetController>();
        }
        for (int i = 0; i < 16; ++i) creatures.push_back(Make(i * 39, {-900.0f + i * 115, i < 8 ? 200.0f : -50, 0}));
        for (int i = 0; i < 8; ++i) creatures[static_cast<size_t>(i)]->PlayAnimation(kIdles[i % 3], false);
        for (int i = 8; i < 16; ++i) WalkOn(creatures[static_cast<size_t>(i)], i % 2 ? 1 : -1);
        dragged = Make(624, {0, -500, 0});
        dragged->wumbelinPickedUp.Add([](WumbelinController* w) {
            w->MoveToDragLayer(true);
            w->PlayAnimation(WumbelinAnimations::DANGLE, true);
        });
        engine.Frame();
        Input::InjectPointerMove(Screen({0, -420}));
        Input::InjectPointerDown(Screen({0, -420}));
        engine.Frame();
    }

    WumbelinController* Make(int code, Vector3 at) {
        WumbelinController* wc = WumbelinController::InstantiateNewController();
        wc->InitWithData(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(code)), true);
        wc->transform()->localPosition = at;
        return wc;
    }

    // Walks 500 units one way, then back, for ever.
    void WalkOn(WumbelinController* wc, float way) {
        const Vector3 from = wc->transform()->position();
        wc->ClearOnTweenCompleteEvent();
        wc->wumbelinTweenComplete.Add([this, wc, way] { WalkOn(wc, -way); });
        wc->TweenAlongPath({from + Vector3{way * 250, 60, 0}, from + Vector3{way * 500, 0, 0}}, -1, 0);
    }

    static Vector2 Screen(Vector2 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }

    // One frame: the idlers play on, the pointer sways the dragged creature over the targets.
    void Frame() {
        ++frame;
        for (int i = 0; i < 8; ++i) {
            WumbelinController* wc = creatures[static_cast<size_t>(i)];
            if (wc->CurrentAnimation() == WumbelinAnimations::NONE) wc->PlayAnimation(kIdles[(frame + i) % 3], false);
        }
        const float x = static_cast<float>((frame % 120) < 60 ? frame % 60 : 60 - frame % 60) * 14 - 420;
        Input::InjectPointerMove(Screen({x, -200}));
        engine.Frame();
    }
};

void BM_CreaturesFrame(benchmark::State& state) {
    Log::SetEcho(false);
    CreatureScene scene;
    for (int i = 0; i < 60; ++i) scene.Frame();  // pictures and clips loaded, walks under way
    DrawList list;  // kept from frame to frame, as the window keeps its own
    for (auto _ : state) {
        scene.Frame();
        Drawing::BuildFrame(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    // What the scene really did, so a broken scene does not pass for a fast one.
    int walking = 0, idling = 0;
    for (WumbelinController* wc : scene.creatures) {
        walking += wc->Walking();
        idling += wc->CurrentAnimation() == WumbelinAnimations::IDLE_BLINK ||
                  wc->CurrentAnimation() == WumbelinAnimations::IDLE_BOP ||
                  wc->CurrentAnimation() == WumbelinAnimations::IDLE_TURN;
    }
    state.counters["walking"] = walking;
    state.counters["idling"] = idling;
    state.counters["dragged"] = scene.dragged->Dragging();
}

}  // namespace

BENCHMARK(BM_CreaturesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
