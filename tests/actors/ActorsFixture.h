#pragma once
// What the actor tests share: a headless engine with the creature's template
// registered over the game's assets and a camera at the origin, a silent sound
// device of its own that records what was played, creatures made from records,
// and clips made from inline JSON.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/EntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinTemplate.h"
#include "platform/audio/AudioDevice.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/draw/Camera.h"
#include "support/RecordingAudioDevice.h"
#include "support/TestSupport.h"

namespace wbn::testing {

class ActorsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto device = std::make_unique<RecordingAudioDevice>();
        sounds_ = device.get();
        previousDevice_ = platform::AudioDevice::SetCurrent(std::move(device));
        RegisterWumbelinTemplates(engine().templates());
        auto* cam = platform::GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<platform::Camera>();
    }

    void TearDown() override {
        EngineTest::TearDown();  // sources go with the engine, before their device
        platform::AudioDevice::SetCurrent(std::move(previousDevice_));
    }

    // How many sounds whose resource path starts with `prefix` were played in this test.
    int SoundsPlayed(const std::string& prefix) const {
        int n = 0;
        for (auto& v : sounds_->voices())
            if (v.clip.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // A creature of that appearance (hair, eyes, nose, feet) standing at `at`.
    WumbelinController* MakeCreature(int hair = 0, int eyes = 0, int nose = 0, int feet = 0,
                                     platform::Vector3 at = {0, 0, 0}) {
        WumbelinController* wc = WumbelinController::InstantiateNewController();
        auto record = std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(hair * 125 + eyes * 25 + nose * 5 + feet));
        wc->InitWithData(record, true);
        wc->transform()->SetPosition(at);
        return wc;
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

private:
    RecordingAudioDevice* sounds_ = nullptr;
    std::unique_ptr<platform::AudioDevice> previousDevice_;
};

}  // namespace wbn::testing
