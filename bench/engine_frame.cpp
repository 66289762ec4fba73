// The engine's frame cost in the scenes the game is heading for: 2,000 busy
// objects, 2,000 idle ones beside 200 busy ones, 200 hover areas under a moving pointer, 4 trigger regions over 200
// areas, and building the frame for 96 clip players and for 40 buttons.
//
// Besides the time, each case reports the heap allocations one frame makes
// (counted by the replaced global operator new below): a steady scene should
// allocate next to nothing once it has warmed up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"

// ---- The counting allocator ----
// GCC pairs the replaced operators with the free() inside them and warns; they match by construction.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace wbn::platform;

namespace {

// Runs `frame` once per iteration and reports its allocations per frame.
template <typename Fn>
void Measure(benchmark::State& state, Fn&& frame) {
    for (int i = 0; i < 3; ++i) frame();  // warm up: caches and reused storage fill
    const long long before = g_allocations.load();
    for (auto _ : state) frame();
    const double allocs = static_cast<double>(g_allocations.load() - before);
    state.counters["allocs/frame"] = benchmark::Counter(allocs / static_cast<double>(state.iterations()));
}

// A folder of small pictures, the assets root while a case runs.
class PictureFolder {
public:
    PictureFolder() {
        root_ = std::filesystem::temp_directory_path() / ("wbn-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "art" / "bench");
        for (const char* name : {"body", "eyes", "arm", "button"}) {
            std::ofstream(root_ / "art" / "bench" / (std::string(name) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><rect width="40" height="30"/></svg>)";
        }
        Resources::SetRoot(root_.string());
    }
    ~PictureFolder() {
        Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

private:
    std::filesystem::path root_;
};

// ---- 2,000 busy objects ----

class Busy : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += static_cast<float>(Time::deltaTime);
        transform()->localPosition.x = phase;
    }
};

Routine Loop(Busy* b) {
    for (;;) {
        b->phase *= 0.999f;
        co_await NextFrame();
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* b = GameObject::Create("obj" + std::to_string(i))->AddComponent<Busy>();
        b->StartCoroutine(Loop(b));
    }
    Measure(state, [&] { engine.Frame(); });
    state.SetItemsProcessed(state.iterations() * n);
}

// 2,000 objects whose components have no per-frame work (scenery, hit areas, holders of
// data), beside 200 busy ones: what the idle ones cost the frame.
class Holder : public Component {
public:
    int value = 0;
};

void BM_IdleObjects(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("scenery" + std::to_string(i));
        go->AddComponent<SpriteRenderer>();
        go->AddComponent<Holder>();
    }
    for (int i = 0; i < 200; ++i) GameObject::Create("busy" + std::to_string(i))->AddComponent<Busy>();
    Measure(state, [&] { engine.Frame(); });
    state.SetItemsProcessed(state.iterations() * n);
}

// ---- 200 hover areas under a moving pointer ----

class HoverCounter : public Component, public PointerHandler {
public:
    long long overs = 0;
    void OnPointerOver(const PointerEventData&) override { ++overs; }
};

// A grid of n areas, each a box with a sprite, across the frame (a grid editor's board).
void MakeAreaGrid(int n, Transform* parent = nullptr) {
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("tile" + std::to_string(i), parent);
        go->transform()->localPosition = {-950.0f + static_cast<float>(i % 20) * 100,
                                          -700.0f + static_cast<float>(i / 20) * 140, 0};
        go->AddComponent<BoxCollider2D>()->size = {96, 136};
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->sortingLayerName = (i % 2) ? "Midground" : "Background";
        sprite->sortingOrder = i % 7;
        go->AddComponent<HoverCounter>();
    }
}

void BM_HoverAreas(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    MakeAreaGrid(static_cast<int>(state.range(0)));
    long long step = 0;
    Measure(state, [&] {
        // Sweeps across the board, a new spot every frame.
        const float x = static_cast<float>((step * 37) % 2000) + 24, y = static_cast<float>((step * 53) % 1500) + 18;
        ++step;
        Input::InjectPointerMove({x, y});
        engine.Frame();
    });
}

// ---- 4 trigger regions over 200 areas ----

void BM_Triggers(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    MakeAreaGrid(static_cast<int>(state.range(0)));
    long long entered = 0;
    // Two round regions and two boxes, one of them turned.
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create("region" + std::to_string(i));
        go->transform()->localPosition = {-600.0f + static_cast<float>(i) * 400, 0, 0};
        Collider2D* region = nullptr;
        if (i < 2) {
            auto* circle = go->AddComponent<CircleCollider2D>();
            circle->radius = 180;
            region = circle;
        } else {
            auto* box = go->AddComponent<BoxCollider2D>();
            box->size = {300, 360};
            go->transform()->localRotation = i == 3 ? 30.0f : 0.0f;
            region = box;
        }
        region->isTrigger = true;
        region->triggerEntered.Add([&](Collider2D*, Collider2D*) { ++entered; });
    }
    Measure(state, [&] { engine.Frame(); });
    benchmark::DoNotOptimize(entered);
}

// ---- Building the frame: 96 clip players, 40 buttons ----

// Builds the frame each iteration into a list kept from frame to frame, as the window does.
void MeasureBuildingTheFrame(benchmark::State& state, Engine& engine) {
    engine.Frame();
    std::size_t items = 0;
    DrawList list;
    Measure(state, [&] {
        Drawing::BuildFrame(list);
        items = list.items.size();
        benchmark::DoNotOptimize(list.items.data());
    });
    state.counters["items"] = static_cast<double>(items);
}

const char* kClip = R"({
  "frameCount": 40,
  "layers": [
    { "symbol": "art/bench/body", "keys": [ { "frame": 1, "tween": true }, { "frame": 40, "y": 12, "rotation": 5 } ] },
    { "symbol": "art/bench/eyes", "keys": [ { "frame": 1, "x": 4, "y": 30 } ] },
    { "name": "arm", "keys": [ { "frame": 1, "x": 20 } ],
      "clip": { "frameCount": 12, "layers": [ { "symbol": "art/bench/arm", "keys": [ { "frame": 1 } ] } ] } }
  ]
})";

void BM_BuildFrameClips(benchmark::State& state) {
    Log::SetEcho(false);
    PictureFolder pictures;
    Engine engine;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    std::string error;
    std::shared_ptr<const ClipAsset> asset = ClipAsset::Parse(kClip, "bench/clip", error);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("creature" + std::to_string(i));
        go->transform()->localPosition = {-900.0f + static_cast<float>(i % 12) * 150,
                                          -600.0f + static_cast<float>(i / 12) * 150, static_cast<float>(i % 5)};
        if (i % 2) go->transform()->localScale = {-1, 1, 1};  // facing left
        auto* player = go->AddComponent<ClipPlayer>();
        player->sortingLayerName = "Wumbelin";
        player->sortingOrder = i % 16;
        player->SetClip(asset);
    }
    MeasureBuildingTheFrame(state, engine);
}

void BM_BuildFrameButtons(benchmark::State& state) {
    Log::SetEcho(false);
    PictureFolder pictures;
    Engine engine;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = ui::CreateCanvas("HUD");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        const Rect r{20.0f + static_cast<float>(i % 8) * 250, 20.0f + static_cast<float>(i / 8) * 200, 220, 160};
        Button* b = ui::CreateButton(canvas->transform(), "Button" + std::to_string(i), r, "Play " + std::to_string(i));
        if (auto* image = b->GetComponent<Image>()) image->SetSprite("art/bench/button");
    }
    MeasureBuildingTheFrame(state, engine);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverAreas)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Triggers)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFrameClips)->Arg(96)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFrameButtons)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
