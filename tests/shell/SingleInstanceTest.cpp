// The single-instance registration every shell service uses: when it registers, who replaces whom, who clears it.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/AmbientSoundController.h"
#include "shell/MusicController.h"
#include "shell/SecondaryAudioController.h"
#include "shell/SingleInstance.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::EngineTest;
using wbn::testing::ShellTest;

namespace {

// Records what Instance() answered when its own Start ran.
class Probe : public SingleInstance<Probe> {
public:
    Probe* seenAtStart = nullptr;
    void Start() override { seenAtStart = Instance(); }
};

class SingleInstanceTest : public EngineTest {};

TEST_F(SingleInstanceTest, RegistersWhenItWakesBeforeAnyStart) {
    EXPECT_EQ(Probe::Instance(), nullptr);
    Probe* p = GameObject::Create("P")->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), p);
    // By the end of this frame Start has run. The check above already passed before it, so
    // registration belongs to waking and a Start method can rely on Instance().
    RunFrames(1);
    EXPECT_EQ(p->seenAtStart, p);
}

TEST_F(SingleInstanceTest, AnInactiveObjectRegistersOnlyWhenItWakes) {
    GameObject* go = GameObject::Create("P");
    // The object is switched off before the probe is added. The other way round, the probe would
    // wake as it was added and register at once, as in the test above.
    go->SetActive(false);
    Probe* p = go->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), nullptr);
    go->SetActive(true);
    EXPECT_EQ(Probe::Instance(), p);
}

TEST_F(SingleInstanceTest, AnOlderOneGoingAwayLeavesTheNewerRegistered) {
    Probe* older = GameObject::Create("Old")->AddComponent<Probe>();
    Probe* newer = GameObject::Create("New")->AddComponent<Probe>();
    // Both probes are alive here, so the latest to wake takes the registration without the earlier
    // one having to go first.
    EXPECT_EQ(Probe::Instance(), newer);
    // The older probe may clear the registration only if it still holds it; clearing it regardless
    // would leave the newer one unreachable. The frame after each Destroy lets the removal happen
    // before the check.
    Destroy(older->gameObject());
    RunFrames(1);
    EXPECT_EQ(Probe::Instance(), newer);
    Destroy(newer->gameObject());
    RunFrames(1);
    EXPECT_EQ(Probe::Instance(), nullptr);
}

TEST_F(SingleInstanceTest, TheRegistrationGoesWithItsScene) {
    LoadScene("First", [](Scene&) { GameObject::Create("P")->AddComponent<Probe>(); });
    EXPECT_NE(Probe::Instance(), nullptr);
    // The second scene creates no probe, so nothing can take over the registration and a null
    // answer means the first scene's probe gave it up.
    LoadScene("Second", [](Scene&) {});
    EXPECT_EQ(Probe::Instance(), nullptr);
}

TEST_F(ShellTest, EveryServiceIsReachableOnceTheGameHasStarted) {
    StartGame();
    EXPECT_NE(MainController::Instance(), nullptr);
    EXPECT_NE(DataManager::Instance(), nullptr);
    EXPECT_NE(HUDController::Instance(), nullptr);
    // This one is an assertion because the last check dereferences the instance.
    ASSERT_NE(SecondaryAudioController::Instance(), nullptr);
    EXPECT_NE(MusicController::Instance(), nullptr);
    EXPECT_NE(AmbientSoundController::Instance(), nullptr);
    // The one-shots hang under the controller's own object.
    auto* src = SecondaryAudioController::PlayClip(AudioClip::Create("Line", 1.0), nullptr);
    EXPECT_EQ(src->transform()->parent(), SecondaryAudioController::Instance()->transform());
}

}  // namespace
