// Captions shown with captioned sounds.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "support/RecordingAudioDevice.h"
#include "platform/audio/AudioDevice.h"
#include "platform/object/Resources.h"
#include "shell/ClosedCaptioningController.h"
#include "shell/SecondaryAudioController.h"
#include "core/save/UserData.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// A caption is looked up by a key cut from the sound's path, and it stays up until the sound that
// last showed it ends. The first test checks the cutting alone and needs no game; the others start
// one, add a player and switch captions on where they need them. Some call the shell's show and
// hide directly to pin down which sound may take a caption away. The last plays real voice files
// on a recording device and compares the caption's time on screen with the file's length.
TEST(CaptionKeys, FileNameWithoutFoldersCutBeforeTheStar) {
    struct Case {
        const char* path;
        const char* key;
    } cases[] = {{"audio/narrator/NARsuccess1", "NARsuccess1"},
                 {"NARlost2*alt", "NARlost2"},
                 {"swf/DovavOzav/audio/AR1BAD3*2", "AR1BAD3"},
                 {"plain", "plain"}};
    // For example "swf/DovavOzav/audio/AR1BAD3*2" loses its folders and becomes "AR1BAD3*2", then
    // loses the star and what follows, leaving "AR1BAD3".
    for (auto& c : cases) EXPECT_EQ(MainController::CaptionKey(c.path), c.key) << c.path;
}

class CaptionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartGame();
        ASSERT_TRUE(dm().AddNewUsername("Ann"));
    }
};

TEST_F(CaptionTest, NoCaptionWhileCaptionsAreOff) {
    // A new player starts with captions off. This same line does have a caption, as the next test
    // shows, so the refusal comes from the setting.
    EXPECT_FALSE(shell().CheckForClosedCaptioning("audio/narrator/NARsuccess1"));
    EXPECT_FALSE(hud().CaptionShown());
}

TEST_F(CaptionTest, OverlappingCaptionsBelongToTheLaterSound) {
    dm().SetCaptions(true);
    ASSERT_TRUE(shell().CheckForClosedCaptioning("audio/narrator/NARsuccess1"));
    ASSERT_TRUE(shell().CheckForClosedCaptioning("audio/narrator/NARsuccess2"));
    // The second sound has taken the caption over, so the end of the first must not remove it.
    shell().HideClosedCaptioning("audio/narrator/NARsuccess1");
    EXPECT_TRUE(hud().CaptionShown());
    shell().HideClosedCaptioning("audio/narrator/NARsuccess2");
    EXPECT_FALSE(hud().CaptionShown());
    // Captions are still on here, so false means that this key has no text.
    EXPECT_FALSE(shell().CheckForClosedCaptioning("audio/narrator/NoCaptionForThis"));
}

// A clip line starts with its full label and stops with the name before the star.
TEST_F(CaptionTest, AClipLineShownByItsFullLabelIsHiddenByItsNameAlone) {
    dm().SetCaptions(true);
    ASSERT_TRUE(shell().CheckForClosedCaptioning("NARlost2*alt"));
    // "NARlost" is only the beginning of the shown key "NARlost2", so this checks that whole keys
    // are compared and not prefixes.
    shell().HideClosedCaptioning("NARlost");
    EXPECT_TRUE(hud().CaptionShown());
    shell().HideClosedCaptioning("NARlost2");
    EXPECT_FALSE(hud().CaptionShown());
}

TEST_F(CaptionTest, ACaptionDuringALoadShowsAboveTheLoadingScreenUntilItHides) {
    dm().SetCaptions(true);
    shell().LoadModule(Module::Map);
    // The loading screen is up only after a frame has run, and the caption must be shown while it
    // is.
    RunFrames(1);
    ASSERT_TRUE(shell().LoadingScreenShown());
    ASSERT_TRUE(shell().CheckForClosedCaptioning("audio/narrator/NARsuccess3"));
    auto* cc = hud()._closedCaptioning.get();
    EXPECT_EQ(cc->CurrentSortOrder(), ClosedCaptioningController::TOP_SORT_ORDER);
    ASSERT_TRUE(RunUntil([&] { return !shell().LoadingScreenShown(); }, 100));
    // The raised order lasts only while the loading screen does; the caption must not stay on top
    // of everything afterwards.
    EXPECT_NE(cc->CurrentSortOrder(), ClosedCaptioningController::TOP_SORT_ORDER);
}

// The narrator's lines are real voice files, one per language; the caption goes when the voice ends.
TEST_F(CaptionTest, ANarratedLineKeepsItsCaptionUpExactlyAsLongAsItsVoiceInEitherLanguage) {
    dm().SetCaptions(true);
    const double frame = 1.0 / 30.0;
    wbn::testing::ScopedRecordingDevice device;
    for (Language language : {Language::ENGLISH, Language::SPANISH}) {
        dm().CurrentUserData()->language = language;
        // The caller passes the same path in both languages, and for Spanish the file under "es"
        // must be the one that plays.
        const std::string voice = language == Language::ENGLISH ? "audio/narrator/NARlost3" : "audio/narrator/es/NARlost3";
        auto file = Resources::FindFile(voice, {".ogg"});
        ASSERT_TRUE(file) << voice;
        // The expected length is read from the voice file itself, so a new recording needs no
        // change here.
        auto info = AudioClip::ReadFileInfo(*file);
        ASSERT_TRUE(info) << *file;

        ASSERT_NE(SecondaryAudioController::PlayResource("audio/narrator/NARlost3", nullptr), nullptr);
        ASSERT_FALSE(device->voices().empty());
        EXPECT_EQ(device->voices().back().clip, voice);
        const double start = Time::time;
        ASSERT_TRUE(hud().CaptionShown());
        double lastShown = start;
        // Remembers the last frame with the caption up, which together with the first frame
        // without it brackets the moment it went. The 600 frames allow 20 seconds.
        ASSERT_TRUE(RunUntil([&] {
            if (hud().CaptionShown()) lastShown = Time::time;
            return !hud().CaptionShown();
        }, 600));
        const double hiddenAt = Time::time;
        EXPECT_LT(lastShown - start, info->length) << voice;
        EXPECT_GE(hiddenAt - start + 1e-6, info->length) << voice;
        // A voice of 2.0 s must still have its caption in the last frame before 2.0 and lose it
        // between 2.0 and about 2.033, one frame later. The 1e-6 absorbs rounding in the summed
        // frame times.
        EXPECT_LE(hiddenAt - start, info->length + frame + 1e-6) << voice;
    }
}

}  // namespace
