#pragma once
// What the actor tests share: a headless engine over the game's assets with a
// camera at the origin, and clips made from inline JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/EntityAnimationController.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Camera.h"
#include "support/TestSupport.h"

namespace wbn::testing {

class ActorsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* cam = platform::GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<platform::Camera>();
    }

    // An object showing a clip parsed from JSON, with a clip controller of type C.
    template <typename C = EntityAnimationController>
    C* MakeClipObject(const std::string& json, const std::string& name = "prop") {
        std::string error;
        auto asset = platform::ClipAsset::Parse(json, "test/" + name, error);
        EXPECT_TRUE(asset) << error;
        auto* go = platform::GameObject::Create(name);
        go->AddComponent<platform::ClipPlayer>()->SetClip(asset);
        return go->AddComponent<C>();
    }
};

}  // namespace wbn::testing
