// One frame of the engine with 2,000 active objects, each with a component
// that does a little work in Update and a running routine.
#include <benchmark/benchmark.h>

#include "platform/object/Engine.h"
#include "platform/object/Log.h"

using namespace wbn::platform;

namespace {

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
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
