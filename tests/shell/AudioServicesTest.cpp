// One-shots, captions with them, music and ambient sounds.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/clips/ClipSoundManager.h"
#include "shell/AmbientSoundController.h"
#include "shell/MusicController.h"
#include "shell/SecondaryAudioController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// These tests play sounds against a running game whose clock moves only when a test runs frames or
// seconds. SetUp starts the game and adds a player, because the sound settings belong to a player.
// Each one-shot gets a completion that bumps a local counter, and the tests then let more game
// time pass than the clip lasts, so a missing, late or repeated call shows up in the count. A
// completion also has an owner, which is the object passed in or else the active module, and it is
// dropped when that owner is destroyed.
class AudioTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartGame();
        ASSERT_TRUE(dm().AddNewUsername("Ann"));
    }
    // A clip known only by its length, as a sound without a file is.
    static std::shared_ptr<AudioClip> Clip(double seconds) { return AudioClip::Create("Line", seconds); }
};

TEST_F(AudioTest, OneShotCompletesOnceAtTheClipsEndEvenWithSoundEffectsOff) {
    for (bool sfx : {true, false}) {
        dm().SetSFX(sfx);
        int calls = 0;
        const double start = Time::time;
        double doneAt = -1;
        SecondaryAudioController::PlayClip(Clip(2.0), [&] {
            ++calls;
            doneAt = Time::time;
        });
        // The extra second after the two-second clip leaves time for a wrong second call to be
        // counted.
        RunSeconds(3);
        EXPECT_EQ(calls, 1) << "sfx " << sfx;
        // At 30 frames a second one frame is about 0.033 s, so 0.05 s lets the completion come one
        // frame late but not two.
        EXPECT_NEAR(doneAt - start, 2.0, 0.05) << "sfx " << sfx;
    }
}

TEST_F(AudioTest, SoundEffectsOffPlaysAtVolumeZero) {
    dm().SetSFX(false);
    auto* src = SecondaryAudioController::PlayClip(Clip(1.0), nullptr);
    ASSERT_NE(src, nullptr);
    // The source exists and runs silently instead of being skipped, which is how the completion
    // can still come at the clip's end.
    EXPECT_EQ(src->GetComponent<AudioSource>()->volume, 0);
    EXPECT_TRUE(ClipSoundManager::Instance().effectsMuted());
}

TEST_F(AudioTest, AOneShotWaitsWhileTimeStandsStill) {
    int calls = 0;
    Time::timeScale = 0;
    SecondaryAudioController::PlayClip(Clip(0.5), [&] { ++calls; });
    // Ninety frames would be three seconds at normal speed, six times the clip's length, so a
    // one-shot that counted frames or real time would have ended here.
    RunFrames(90);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 1;
    RunSeconds(0.6);
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioTest, StopAllRunsCallbacksOnlyWhenAskedAndNeverTwice) {
    int a = 0, b = 0;
    SecondaryAudioController::PlayClip(Clip(5.0), [&] { ++a; });
    RunFrames(1);
    SecondaryAudioController::StopAll(false);
    // Six seconds goes past the clip's five, so a completion that was only delayed by the stop
    // would still be caught.
    RunSeconds(6);
    EXPECT_EQ(a, 0);

    SecondaryAudioController::PlayClip(Clip(5.0), [&] { ++b; });
    RunFrames(1);
    SecondaryAudioController::StopAll(true);
    // The first call has already used up the completion, so this one must find nothing left to
    // run.
    SecondaryAudioController::StopAll(true);
    RunSeconds(6);
    EXPECT_EQ(b, 1);
}

TEST_F(AudioTest, AModuleChangeStopsOneShotsWithoutTheirCallbacks) {
    int calls = 0;
    SecondaryAudioController::PlayClip(Clip(10.0), [&] { ++calls; });
    shell().LoadModule(Module::Map);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
    // The clip had ten seconds to go at most, so its natural end has passed by now.
    RunSeconds(11);
    EXPECT_EQ(calls, 0);
    // Each playing one-shot hangs under the controller as a child, so no children means the
    // stopped one was removed too.
    EXPECT_TRUE(SecondaryAudioController::Instance()->transform()->children().empty());
}

TEST_F(AudioTest, AMissingSoundCallsBackAtOnceWithAWarning) {
    int calls = 0;
    EXPECT_EQ(SecondaryAudioController::PlayResource("audio/narrator/NoSuchLine", [&] { ++calls; }), nullptr);
    // No frame has run since the call, so the completion ran inside PlayResource and a caller
    // waiting for the line is not left hanging.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "Clip not found: audio/narrator/NoSuchLine"));
}

TEST_F(AudioTest, MusicPlaysOnlyWhileTheMusicSettingIsOn) {
    auto* music = MusicController::Instance();
    ASSERT_NE(music, nullptr);
    dm().SetMusic(false);
    music->PlayMusic("audio/music/Theme");
    EXPECT_FALSE(music->GetAudioSource()->isPlaying());
}

TEST_F(AudioTest, AmbientSoundsComeEveryThreeToFourSecondsOfGameTime) {
    auto* ambient = AmbientSoundController::Instance();
    ASSERT_NE(ambient, nullptr);
    // The table is replaced with one entry, so Toads has a list and the Ferryboat has none,
    // whatever the game's own data says.
    ambient->_moduleSounds = {{Module::Toads, {"Pond"}}};
    const double begun = Time::time;
    ambient->BeginForModule(Module::Toads);
    EXPECT_TRUE(ambient->running());
    // The wait is drawn when the module begins. No frame runs in between, so the target can be
    // compared directly with the time read before.
    EXPECT_GE(ambient->targetTime() - begun, 3.0);
    EXPECT_LE(ambient->targetTime() - begun, 4.0);
    ambient->StopModule();
    EXPECT_FALSE(ambient->running());
    ambient->BeginForModule(Module::Ferryboat);  // no list: stays stopped
    EXPECT_FALSE(ambient->running());
}

}  // namespace

namespace {

TEST_F(AudioTest, AModulesOneShotCompletionDoesNotOutliveTheModule) {
    auto* module = shell().ActiveModule();
    ASSERT_NE(module, nullptr);
    int calls = 0;
    // A sound of a known length, as narration is.
    ASSERT_NE(module->PlaySecondaryAudioResource("audio/narrator/NARsuccess1", [&] { ++calls; }), nullptr);
    Destroy(module->gameObject());
    // The frame lets the destruction take effect before StopAll asks for the completions to run.
    RunFrames(1);
    SecondaryAudioController::StopAll(true);  // would run the completion
    RunSeconds(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace

namespace {

// Who owns a one-shot's completion, and what becomes of the owner before the sound ends.
struct OwnerCase {
    const char* name;
    // When false, null is passed as the owner and the active module takes its place.
    bool giveOwner;
    // Destroys the prop in either case; with no owner given this must make no difference, since
    // the prop then owns nothing.
    bool destroyOwner;
    int calls;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class OneShotOwner : public AudioTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OneShotOwner, ACompletionWhoseOwnerHasGoneIsDropped) {
    const OwnerCase& c = GetParam();
    GameObject* prop = GameObject::Create("Prop");
    auto* owner = prop->AddComponent<AudioSource>();
    int calls = 0;
    SecondaryAudioController::PlayClip(Clip(0.5), [&] { ++calls; }, c.giveOwner ? owner : nullptr);
    // The prop goes before any frame has run, well ahead of the sound's end at 0.5 s.
    if (c.destroyOwner) Destroy(prop);
    RunSeconds(1);
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Owners, OneShotOwner,
                         ::testing::Values(OwnerCase{"OwnerStays", true, false, 1},
                                           OwnerCase{"OwnerDestroyed", true, true, 0},
                                           // No owner given: the home isle's module owns it, and stays.
                                           OwnerCase{"ActiveModuleOwnsIt", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, ASoundEndingWhileItsModuleIsUnloadedNeverCallsIntoIt) {
    // The sound ends in the unload's wait, after the module is destroyed and before the
    // one-shots are stopped.
    int calls = 0;
    SecondaryAudioController::PlayClip(Clip(0.15), [&] { ++calls; });
    shell().LoadModule(Module::Map);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
    EXPECT_EQ(calls, 0);
}

TEST_F(AudioTest, TheCaptionOfADroppedCompletionStillGoes) {
    dm().SetCaptions(true);
    GameObject* prop = GameObject::Create("Prop");
    auto* owner = prop->AddComponent<AudioSource>();
    int calls = 0;
    ASSERT_NE(SecondaryAudioController::PlayResource("audio/narrator/NARsuccess1", [&] { ++calls; }, "", owner), nullptr);
    ASSERT_TRUE(hud().CaptionShown());
    Destroy(prop);
    RunSeconds(3);
    EXPECT_EQ(calls, 0);
    // The caption has to be taken down apart from the caller's completion, otherwise dropping the
    // completion would leave the text on the screen.
    EXPECT_FALSE(hud().CaptionShown());
}

}  // namespace
