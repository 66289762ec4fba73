#pragma once
// Helpers of the input, hit-area and drawing tests: areas with a renderer, a
// handler that records what it hears, and pointer actions in world units.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2D.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Resources.h"
#include "support/TestSupport.h"

namespace wbn::testing {

// Records every pointer event as "<object>.<event>".
class PointerRecorder : public platform::Component, public platform::PointerHandler {
public:
    explicit PointerRecorder(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
    void OnPointerDown(const platform::PointerEventData& e) override { Note("down", e); }
    void OnPointerDrag(const platform::PointerEventData& e) override { Note("drag", e); }
    void OnPointerUp(const platform::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const platform::PointerEventData& e) override { Note("click", e); }
    void OnPointerOver(const platform::PointerEventData& e) override {
        if (recordOver) Note("over", e);
    }
    bool recordOver = false;
    platform::PointerEventData last;

private:
    void Note(const char* what, const platform::PointerEventData& e) {
        last = e;
        log_->push_back(gameObject()->name + "." + what);
    }
    std::shared_ptr<std::vector<std::string>> log_;
};

// An object at `pos` with a box area of `size`, a renderer on `layer` with `order`, and a recorder.
inline platform::GameObject* MakeArea(const std::string& name, platform::Vector3 pos, platform::Vector2 size,
                                      std::shared_ptr<std::vector<std::string>> log,
                                      const std::string& layer = "Default", int order = 0) {
    auto* go = platform::GameObject::Create(name);
    go->transform()->localPosition = pos;
    go->AddComponent<platform::BoxCollider2D>()->size = size;
    auto* r = go->AddComponent<platform::SpriteRenderer>();
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    go->AddComponent<PointerRecorder>(std::move(log));
    return go;
}

// The fixture folder of these tests (pictures, scripts), found beside this header.
inline std::string FixtureDir() {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "input").string();
}

// An engine test with the fixture folder as the assets root.
class FixtureAssetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Resources::SetRoot(FixtureDir());
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::Resources::SetRoot("");
    }
};

// World units to screen pixels through the main camera (or the default mapping).
inline platform::Vector2 ToScreen(platform::Vector2 world) {
    if (auto* c = platform::Camera::main()) return c->WorldToScreenPoint(world).xy();
    return platform::Camera::DefaultWorldToScreen(world);
}

inline void PressAt(platform::Vector2 world) {
    platform::Input::InjectPointerMove(ToScreen(world));
    platform::Input::InjectPointerDown(ToScreen(world));
}
inline void MoveTo(platform::Vector2 world) { platform::Input::InjectPointerMove(ToScreen(world)); }
inline void ReleaseAt(platform::Vector2 world) {
    platform::Input::InjectPointerMove(ToScreen(world));
    platform::Input::InjectPointerUp(ToScreen(world));
}

}  // namespace wbn::testing
