// Captions shown with captioned sounds.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "shell/ClosedCaptioningController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

TEST(CaptionKeys, FileNameWithoutFoldersCutBeforeTheStar) {
    struct Case {
        const char* path;
        const char* key;
    } cases[] = {{"audio/narrator/NARsuccess1", "NARsuccess1"},
                 {"NARlost2*alt", "NARlost2"},
                 {"swf/DovavOzav/audio/AR1BAD3*2", "AR1BAD3"},
                 {"plain", "plain"}};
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
    EXPECT_FALSE(shell().CheckForClosedCaptioning("audio/narrator/NARsuccess1"));
    EXPECT_FALSE(hud().CaptionShown());
}

TEST_F(CaptionTest, OverlappingCaptionsBelongToTheLaterSound) {
    dm().SetCaptions(true);
    ASSERT_TRUE(shell().CheckForClosedCaptioning("audio/narrator/NARsuccess1"));
    ASSERT_TRUE(shell().CheckForClosedCaptioning("audio/narrator/NARsuccess2"));
    shell().HideClosedCaptioning("audio/narrator/NARsuccess1");
    EXPECT_TRUE(hud().CaptionShown());
    shell().HideClosedCaptioning("audio/narrator/NARsuccess2");
    EXPECT_FALSE(hud().CaptionShown());
    EXPECT_FALSE(shell().CheckForClosedCaptioning("audio/narrator/NoCaptionForThis"));
}

TEST_F(CaptionTest, ACaptionDuringALoadShowsAboveTheLoadingScreenUntilItHides) {
    dm().SetCaptions(true);
    shell().LoadModule(Module::Map);
    RunFrames(1);
    ASSERT_TRUE(shell().LoadingScreenShown());
    ASSERT_TRUE(shell().CheckForClosedCaptioning("audio/narrator/NARsuccess3"));
    auto* cc = hud()._closedCaptioning.get();
    EXPECT_EQ(cc->CurrentSortOrder(), ClosedCaptioningController::TOP_SORT_ORDER);
    ASSERT_TRUE(RunUntil([&] { return !shell().LoadingScreenShown(); }, 100));
    EXPECT_NE(cc->CurrentSortOrder(), ClosedCaptioningController::TOP_SORT_ORDER);
}

}  // namespace
