#pragma once
// No window, no sound device, a deterministic clock: every frame is exactly
// `frameDelta` seconds (1/30 unless a test says otherwise).
#include <functional>

#include "platform/object/Engine.h"

namespace wbn::platform {

class HeadlessBackend : public Backend {
public:
    double frameDelta = 1.0 / 30.0;
    // Called at the start of each frame's input step (scenario scripts and tests feed input here).
    std::function<void(Engine&)> onPoll;

    bool IsHeadless() const override { return true; }
    void PollEvents(Engine& engine) override {
        if (onPoll) onPoll(engine);
    }
    double FrameDelta() override { return frameDelta; }
};

}  // namespace wbn::platform
