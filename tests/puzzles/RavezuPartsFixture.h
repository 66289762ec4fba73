#pragma once
// What the Ravezu part tests share: a bare engine with the puzzle's templates and a main camera, and
// dururs of given traits made as the scene makes them.
#include <memory>

#include "platform/draw/Camera.h"
#include "puzzles/ravezu/Durur.h"
#include "puzzles/ravezu/DururController.h"
#include "support/TestSupport.h"

namespace wbn::testing {

class RavezuPartsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRavezuTemplates(engine().templates());
        auto* cam = platform::GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<platform::Camera>();
    }

    // A durur with these four traits; none when the template cannot be made.
    DururController* MakeDurur(int hair, int eyes, int nose, int feet) {
        DururController* d = DururController::InstantiateNewController(nullptr);
        if (!d) return nullptr;
        auto record = std::make_shared<Durur>();
        const int t[4] = {hair, eyes, nose, feet};
        for (int a = 0; a < 4; ++a) record->SetTraitByInt(a, t[a]);
        d->InitWithData(record);
        return d;
    }
};

}  // namespace wbn::testing
