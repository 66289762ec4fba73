// Ravezu's props: the beehive's states and endings, the spin blur, and the durur's frame-data player
// (stepped on the durur's parts, and gliding without a stall when two steps come at one moment).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimations.h"
#include "actors/EntityAnimationController.h"
#include "core/util/ListEx.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/object/Time.h"
#include "puzzles/ravezu/CustomDururAnimationSync.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuBeehiveController.h"
#include "puzzles/ravezu/RavezuChaseBlurController.h"
#include "support/TestSupport.h"
#include "tests/puzzles/RavezuPartsFixture.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

// Drives Ravezu's props one at a time on a bare engine, without the puzzle around them. The hive
// and the blur are built on their own clips and watched until they stop playing. The frame-data
// player is given small hand-made recordings, is bound to a durur before the data is loaded, and
// is then stepped either by its update object or by hand, so that the durur's final place can be
// worked out from the numbers in the test.
class RavezuPropsTest : public wbn::testing::RavezuPartsTest {
protected:
    // The clip player is added first, so it is already on the object when the controller under
    // test joins it.
    template <typename C>
    C* Prop(const char* clip) {
        auto* go = GameObject::Create(clip);
        go->AddComponent<ClipPlayer>(std::string("clips/Ravezu/") + clip);
        return go->AddComponent<C>();
    }
    // This overload hides the base class's four-argument one, so the call has to name the base
    // class. All four traits are 1, which the foot value check relies on.
    DururController* MakeDurur() { return RavezuPartsTest::MakeDurur(1, 1, 1, 1); }
    // One step of a recording: its number, the recorded position and the part frame to show.
    struct Rec {
        int frame;
        float x, y;
        int subframe;
    };
    // Wraps the records as one animation "anim" in one set, "ravezu_custom_heels". A load that
    // asks for another set name finds nothing.
    static std::shared_ptr<CustomWumbelinAnimations> Data(const std::vector<Rec>& records) {
        auto animation = std::make_shared<WumbelinAnimation>("anim");
        for (const auto& r : records)
            animation->AddFrame(WumbelinAnimationFrame(r.frame, r.x, r.y, r.subframe, 0, false, 0, 0, "", ""));
        auto s = std::make_shared<WumbelinAnimationSet>();
        s->AddAnimation(animation);
        auto data = std::make_shared<CustomWumbelinAnimations>();
        data->AddAnimationSet("ravezu_custom_heels", s);
        return data;
    }
};

// A state's label marks its first frame and the same label with "_end" its last. States 1 and 2
// have one label each, while state 3 chooses among three every time it is played.
TEST_F(RavezuPropsTest, TheHivePlaysEachStateToItsEndAndPicksAnEndingAnewAtStateThree) {
    auto* hive = Prop<RavezuBeehiveController>("Beehive");
    RunFrames(1);
    struct Case {
        int state;
        const char* label;
    } cases[] = {{1, "hive_shake1"}, {2, "hive_shake2"}};
    for (const Case& c : cases) {
        hive->state = c.state;
        hive->PlayState(c.state);
        EXPECT_EQ(hive->PlayedLabel(), c.label);
        EXPECT_EQ(hive->startFrame(), hive->GetIndexOfFrameName(c.label));
        EXPECT_EQ(hive->endFrame(), hive->GetIndexOfFrameName(std::string(c.label) + "_end"));
        EXPECT_GT(hive->endFrame(), hive->startFrame());
        ASSERT_TRUE(RunUntil([&] { return !hive->IsPlaying(); }, 120)) << c.label << " plays once and stops";
    }
    std::set<std::string> endings;
    hive->state = 3;
    // Thirty fixed seeds make the random picks repeatable and give each of the three endings a
    // chance to turn up.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        ListEx::Seed(seed);
        hive->PlayState(3);
        const std::string& label = hive->PlayedLabel();
        endings.insert(label);
        // An index above 0 shows that the picked label names a frame in the clip, and the next
        // check that its end comes later.
        EXPECT_GT(hive->GetIndexOfFrameName(label), 0) << label;
        EXPECT_GT(hive->GetIndexOfFrameName(label + "_end"), hive->GetIndexOfFrameName(label)) << label;
        RunUntil([&] { return !hive->IsPlaying(); }, 200);
    }
    EXPECT_EQ(endings, (std::set<std::string>{"hive_shake3_arrow", "hive_shake3_shark", "hive_shake3_scissors"}));
    // The start state is the number of bee branch seats left empty: 3 - 1 = 2, 3 - 2 = 1, and 0
    // for a full branch.
    EXPECT_EQ(RavezuBeehiveController::StartStateFor(1), 2);
    EXPECT_EQ(RavezuBeehiveController::StartStateFor(2), 1);
    EXPECT_EQ(RavezuBeehiveController::StartStateFor(16), 0);
}

TEST_F(RavezuPropsTest, TheBlurShowsOnlyWhileItPlaysItsThirteenFramesAndThenCallsBack) {
    auto* blur = Prop<RavezuChaseBlurController>("Blur");
    RunFrames(1);
    EXPECT_FALSE(blur->Showing());
    int ended = 0;
    blur->PlayBlur([&] { ++ended; });
    EXPECT_TRUE(blur->Showing());
    EXPECT_EQ(blur->endFrame(), 13);
    ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 60));
    EXPECT_FALSE(blur->Showing());
    blur->PlayBlur(nullptr);  // a second spin, without a callback
    ASSERT_TRUE(RunUntil([&] { return !blur->Showing(); }, 60));
    // Still 1 after the second spin: the first callback is not kept and called again.
    EXPECT_EQ(ended, 1);
}

// Movement is relative to the first record, and the recorded y runs the other way from the
// scene's. From (100, 50), the records' change of +60 in x and -60 in y ends at (160, 110), with z
// left at 2.
TEST_F(RavezuPropsTest, SteppedRecordsPlaceTheDururAndShowTheirSubframeOnAllButTheShadow) {
    DururController* d = MakeDurur();
    ASSERT_NE(d, nullptr);
    d->transform()->localPosition = {100, 50, 2};
    RunFrames(1);
    // Taken before the playback, since the shadow is expected to keep this very frame while the
    // other parts change theirs.
    const int shadowFrame = d->ShadowController()->Clip()->currentFrame();
    auto sync = CustomDururAnimationSync::Create();
    sync->SetSyncedDururController(d);
    sync->SetAnimationBeginFrameName("land", "anything");
    // The end name comes from the first argument plus "_end"; the second has no part in it.
    EXPECT_EQ(sync->EndFrameName(), "land_end");
    sync->LoadDataForAnimation(Data({{1, 10, 0, 40}, {2, 40, -30, 41}, {3, 70, -60, 42}}), "ravezu_custom_heels",
                               "anim", true);
    bool done = false;
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, 15, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 60));
    EXPECT_EQ(d->transform()->localPosition, Vector3(160, 110, 2)) << "record 0 lands where the durur stood";
    for (EntityAnimationController* part :
         {d->BodyController(), d->HairController(), d->EyesController(), d->NoseController(), d->NoseBehindController(),
          d->FootFrontController(), d->FootBackController()})
        EXPECT_EQ(part->Clip()->currentFrame(), 42);
    EXPECT_EQ(d->ShadowController()->Clip()->currentFrame(), shadowFrame) << "the shadow keeps its frame";
    EXPECT_GT(d->transform()->localScale.x, 0) << "moving right, it faces right";
    EXPECT_EQ(sync->GetSyncedDururFootValue(), 1);
}

// A glide timed by the gap between steps would have no length here, because the two calls share
// one moment. The recording's own step gives it one.
TEST_F(RavezuPropsTest, TwoStepsAtOneMomentGlideOverTheRecordingsOwnStepInsteadOfStalling) {
    DururController* d = MakeDurur();
    ASSERT_NE(d, nullptr);
    RunFrames(1);
    auto sync = CustomDururAnimationSync::Create();
    sync->SetSyncedDururController(d);
    sync->LoadDataForAnimation(Data({{1, 0, 0, 1}, {2, 90, 0, 1}}), "ravezu_custom_heels", "anim", true);
    // The result tells whether the last record has been reached: with two records, false on the
    // first step and true on the second.
    EXPECT_FALSE(sync->ManualAdvance(true));
    EXPECT_TRUE(sync->ManualAdvance(true));  // no time between the two
    ASSERT_TRUE(RunUntil([&] { return sync->UpdateForLerp(); }, 10)) << "the glide never arrives";
    EXPECT_EQ(d->transform()->localPosition.x, 90);
}

TEST_F(RavezuPropsTest, ASingleRecordEndsOnTheFirstStepAndAMissingAnimationMovesNothingButEnds) {
    DururController* d = MakeDurur();
    ASSERT_NE(d, nullptr);
    RunFrames(1);
    auto sync = CustomDururAnimationSync::Create();
    sync->SetSyncedDururController(d);
    sync->LoadDataForAnimation(Data({{1, 5, 5, 3}}), "ravezu_custom_heels", "anim", false);
    // The first record is also the last, so the very first step reports the end.
    EXPECT_TRUE(sync->ManualAdvance(true));

    d->transform()->localPosition = {-40, 30, 0};
    auto missing = CustomDururAnimationSync::Create();
    missing->SetSyncedDururController(d);
    // The data holds only the heels set, so this load finds no records and logs an error. The
    // callback must still come, or whoever waits for the playback would wait for ever.
    missing->LoadDataForAnimation(Data({{1, 5, 5, 3}}), "ravezu_custom_boots", "anim", true);
    EXPECT_TRUE(logs().Contains(LogType::Error, "\"ravezu_custom_boots\" is missing"));
    bool done = false;
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(missing, 15, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }, 30));
    EXPECT_EQ(d->transform()->localPosition, Vector3(-40, 30, 0));
}

}  // namespace
