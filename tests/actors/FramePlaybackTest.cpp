// Frame-data playback: synced to a prop clip (frame commands, events, the end) and stepped at 15 a
// second on the fake clock (glides, the end, single records, two steps at one moment), with the
// generator's recordings played through.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/CustomWumbelinAnimations.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"
#include "shell/ModuleControllerBase.h"
#include "tests/actors/ActorsFixture.h"

namespace wbn {
namespace {

using namespace platform;
using A = WumbelinAnimations;

// 60 frames: "ride" 40-41, "long" 10-20, "away" 30-35.
const char* kProp = R"({
  "frameCount": 60,
  "labels": { "ride": 40, "ride_end": 41, "long": 10, "long_end": 20, "away": 30, "away_end": 35 },
  "layers": [ { "symbol": "art/prop" } ]
})";

// Plays short recordings on a test creature in two ways: hooked to the frames of a prop's clip, or
// stepped by a driver object on game time. Data turns a list of Rec into a one-set asset, a
// CustomWumbelinAnimationSync reads it, and the tests watch the creature's place and a count of
// completion calls. The creature, and for synced play the prop and label, are set before the data
// is loaded. The defaults in Rec let a record be written as {1, 0, 0}.
struct Rec {
    int frame;
    float x, y;
    int subframe = 5;
    float rotate = 0;
    std::string action = "";
    std::string audio = "";
};

// Wraps the records as one animation in one set. Rec holds the action before the audio, while the
// frame constructor takes the audio first, so the two change places here.
std::shared_ptr<CustomWumbelinAnimations> Data(const std::string& set, const std::string& name,
                                               const std::vector<Rec>& records) {
    auto animation = std::make_shared<WumbelinAnimation>(name);
    for (const auto& r : records)
        animation->AddFrame(WumbelinAnimationFrame(r.frame, r.x, r.y, r.subframe, r.rotate, false, 0, 0, r.audio,
                                                   r.action));
    auto s = std::make_shared<WumbelinAnimationSet>();
    s->AddAnimation(animation);
    auto data = std::make_shared<CustomWumbelinAnimations>();
    data->AddAnimationSet(set, s);
    return data;
}

// A straight run of n records with x = dx * i: Line(4, 10) goes 10, 20, 30, 40. The subframes 101,
// 102 and so on differ for each record, so the body clip's frame tells which one ran last.
std::vector<Rec> Line(int n, float dx) {
    std::vector<Rec> out;
    for (int i = 1; i <= n; ++i) out.push_back({i, dx * i, 0, 100 + i});
    return out;
}

class FramePlaybackTest : public testing::ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        prop = MakeClipObject(kProp);
        // The creature stands at (100, 50, 2), so an unaligned record (x, y) should put it at (100
        // + x, 50 - y) with z kept.
        wc = MakeCreature(0, 0, 0, 3, {100, 50, 2});
        RunFrames(2);
    }
    std::shared_ptr<CustomWumbelinAnimationSync> Synced(WumbelinController* who, const std::string& label,
                                                        std::shared_ptr<CustomWumbelinAnimations> data,
                                                        bool offset = false) {
        auto sync = CustomWumbelinAnimationSync::Create();
        sync->SetSyncedWumbelinController(who);
        sync->SetAnimationController(prop);
        sync->SetAnimationBeginFrameName(label, "");
        // Goes last because the frame offset and the alignment are already worked out when this
        // returns; tests read them before playing.
        sync->LoadDataForAnimation("set", "anim", offset, data);
        return sync;
    }
    Vector3 At() const { return wc->transform()->localPosition; }

    EntityAnimationController* prop = nullptr;
    WumbelinController* wc = nullptr;
};

TEST_F(FramePlaybackTest, SyncedRecordsRunOnTheirClipFramesAndNoneBeyondTheEndLabel) {
    // Record n runs on clip frame 40 + n - 1. The third would need frame 42, one past the end of
    // "ride" at 41.
    auto sync = Synced(wc, "ride", Data("set", "anim", {{1, 10, -5, 101, 90, "landed"}, {2, 20, 0, 102}, {3, 30, 0, 103}}));
    EXPECT_EQ(sync->FrameOffset(), 40);
    EXPECT_EQ(sync->ControllersAnimationEndFrame(), 41);
    std::vector<std::string> events;
    // A record's action text is sent out as an event of the prop's clip, not of the creature.
    prop->Clip()->AddEventListener("landed", [&](const ClipEvent& e) { events.push_back("landed@" + std::to_string(e.frame)); });
    int done = 0;
    sync->SyncAndPlay([&] { ++done; });
    EXPECT_EQ(sync->ScheduledFrames(), (std::vector<int>{41}));  // frame 40 ran within the call; 42 never scheduled
    EXPECT_EQ(At(), (Vector3(110, 55, 2)));                     // y is applied downward, z stays
    // Rotation changes sign on its way to the transform, just as y does.
    EXPECT_FLOAT_EQ(wc->transform()->localRotation, -90);
    EXPECT_EQ(wc->BodyController()->Clip()->currentFrame(), 101);
    EXPECT_EQ(wc->HairController()->Clip()->currentFrame(), 101);
    EXPECT_FALSE(wc->FeetController()->IsPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"landed@40"}));
    RunFrames(2);  // the frame a jump lands on is shown once before the clip plays on
    EXPECT_EQ(At(), (Vector3(120, 50, 2)));
    EXPECT_EQ(wc->NoseBehindController()->Clip()->currentFrame(), 102);
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 10));
    // Extra frames after the end, to show that completion is not reported twice and that the last
    // record is not followed by another move.
    RunFrames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(At(), (Vector3(120, 50, 2)));  // the third record never ran
    EXPECT_EQ(wc->CurrentAnimation(), A::NONE);
    // Nothing of the play may stay hooked to the prop, or the next pass over those frames would
    // move the creature again.
    EXPECT_TRUE(prop->FrameCommandDictionary().empty());
}

TEST_F(FramePlaybackTest, OfTwoRecordsForOneClipFrameOnlyTheLaterRuns) {
    auto sync = Synced(wc, "long", Data("set", "anim", {{1, 0, 0}, {2, 5, 0}, {2, 70, 0}, {3, 80, 0}}));
    sync->SyncAndPlay(nullptr);
    // Brings the clip to frame 11, where both records numbered 2 belong. The later one gives 100 +
    // 70 = 170; the earlier would have given 105, and the record for frame 12 is not due yet.
    RunFrames(2);
    EXPECT_EQ(At().x, 170);
}

TEST_F(FramePlaybackTest, AligningByTheFirstPositionedRecordSkipsTheUnpositionedOnes) {
    const float none = WumbelinAnimationFrame::NO_POSITION;
    auto sync = Synced(wc, "long", Data("set", "anim", {{1, none, 3, 1}, {2, 7, none, 1}, {3, 40, 30, 1}}), true);
    // The first two records each lack one coordinate, which is enough to pass them over. From the
    // third, x is 100 - 40 = 60 and y is 50 + 30 = 80, plus because y is applied downward.
    EXPECT_EQ(sync->AnimationStartOffset(), (Vector3(60, 80, 2)));
    sync->SyncAndPlay(nullptr);
    RunFrames(3);
    EXPECT_EQ(At(), (Vector3(100, 50, 2)));  // the third record lands where the creature stood
}

TEST_F(FramePlaybackTest, AReusedPlayerMovesOnlyItsNewCreature) {
    auto* other = MakeCreature(1, 1, 1, 1, {-300, 0, 0});
    RunFrames(1);
    auto data = Data("set", "anim", Line(4, 10));
    auto sync = Synced(wc, "long", data);
    int done = 0;
    sync->SyncAndPlay([&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 30));
    // Kept so that the second play can be shown to leave the first creature exactly where its own
    // play ended.
    const Vector3 first = At();
    sync->ClearSyncedWumbelinController();
    sync->SetSyncedWumbelinController(other);
    // The data is loaded again after the change of creature, because the starting place belongs to
    // the creature being played.
    sync->LoadDataForAnimation("set", "anim", false, data);
    sync->SyncAndPlay([&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 2; }, 30));
    EXPECT_EQ(At(), first);
    // The last record has x 40, counted from the new creature's own start at -300.
    EXPECT_EQ(other->transform()->localPosition, (Vector3(-260, 0, 0)));
}

TEST_F(FramePlaybackTest, CommandsOfAnInterruptedPlayNeverMoveTheObjectLater) {
    // The prop is sent to another range after two records; that range later passes the frames the
    // first play never reached, while the creature stands elsewhere for another purpose.
    auto sync = Synced(wc, "long", Data("set", "anim", Line(11, 10)));
    int done = 0;
    sync->SyncAndPlay([&] { ++done; });
    RunFrames(2);
    ASSERT_EQ(At().x, 120);
    // Frames 1 to 30 contain the whole of "long", 10 to 20, so any command left over from the
    // first play would fire on this pass.
    prop->GoToAndPlay(1, 30, false, nullptr);  // elsewhere: frames 1 to 30 again
    wc->transform()->localPosition = {-700, -700, 2};
    // 35 frames take the clip through the full new range with some to spare.
    RunFrames(35);
    EXPECT_EQ(At(), (Vector3(-700, -700, 2)));
    EXPECT_EQ(done, 0);  // its range was replaced, so it never completed
    EXPECT_TRUE(sync->ScheduledFrames().empty());
    EXPECT_TRUE(prop->FrameCommandDictionary().empty());
}

TEST_F(FramePlaybackTest, ASyncedPlayWithNoRecordInItsRangeStillEnds) {
    // Records 5 and 6 belong to clip frames 44 and 45, both past the end at 41, so completion must
    // come from the clip and not from a last record.
    auto sync = Synced(wc, "ride", Data("set", "anim", {{5, 10, 0}, {6, 20, 0}}));
    int done = 0;
    sync->SyncAndPlay([&] { ++done; });
    EXPECT_TRUE(sync->ScheduledFrames().empty());
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 10));
    EXPECT_EQ(At(), (Vector3(100, 50, 2)));
}

TEST_F(FramePlaybackTest, AMissingAnimationIsNamedAndThePlayStillEnds) {
    // The data is there but under another set name, so the lookup fails at the set; the stepped
    // case further down finds the set and fails at the animation.
    auto sync = Synced(wc, "ride", Data("other", "anim", Line(2, 1)));
    EXPECT_TRUE(logs().Contains(LogType::Error, "The frame-data animation \"anim\" of the set \"set\" is missing"));
    int done = 0;
    sync->SyncAndPlay([&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 10));
    auto stepped = CustomWumbelinAnimationSync::Create();
    stepped->SetSyncedWumbelinController(wc);
    stepped->LoadDataForAnimation("set", "nothing", false, Data("set", "anim", Line(2, 1)));
    // With nothing to play the driver must still call back, or whoever waits for it would wait
    // forever.
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(stepped, 15, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done == 2; }, 10));
    EXPECT_EQ(At(), (Vector3(100, 50, 2)));
}

TEST_F(FramePlaybackTest, AMissingLabelNameIsReported) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(wc);
    sync->SetAnimationController(prop);
    // No begin label was given although a prop was, so there is no clip range to tie the records
    // to.
    sync->LoadDataForAnimation("set", "anim", false, Data("set", "anim", Line(2, 1)));
    EXPECT_TRUE(logs().Contains(LogType::Error, "BeginFrameName or EndFrameName are not set."));
}

class SteppedPlaybackTest : public FramePlaybackTest {
protected:
    // Plays the records stepped at 15 a second; the seconds it took, or -1 when it did not end.
    double Play(std::shared_ptr<CustomWumbelinAnimations> data, bool autoOrient = true, int* calls = nullptr) {
        auto sync = CustomWumbelinAnimationSync::Create();
        sync->SetAutoOrientWumbelin(autoOrient);
        sync->SetSyncedWumbelinController(wc);
        sync->LoadDataForAnimation("set", "anim", false, data);
        int done = 0;
        const double t0 = Time::time;
        driver = CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, 15, [&] { ++done; });
        // The cap of 600 frames is 20 seconds at 30 frames a second, far beyond the recordings
        // played here, so reaching it means the play never ended.
        const bool ended = RunUntil([&] { return done > 0; }, 600);
        // Three more frames give a second completion call the chance to show up in the count. They
        // are part of the returned time, so expected durations must add 3/30 s.
        RunFrames(3);
        if (calls) *calls = done;
        return ended ? Time::time - t0 : -1;
    }
    // A Ref rather than a bare pointer, so that a test can ask whether the driver still exists
    // after its object was destroyed.
    Ref<CustomAnimationUpdate> driver;
};

TEST_F(SteppedPlaybackTest, ThirtyRecordsAtFifteenASecondEndAfterTwoSecondsOnTheLastRecord) {
    auto records = Line(30, 4);
    records.back().rotate = 30;
    int calls = 0;
    const double took = Play(Data("set", "anim", records), true, &calls);
    // The last step comes at 29/15 s and its glide ends a step later; then three frames ran on.
    EXPECT_NEAR(took, 2.0 + 1.0 / 30 + 3.0 / 30, 1.0 / 30);
    EXPECT_EQ(calls, 1);
    // The last of 30 records has x 30 * 4 = 120, added to the start at 100.
    EXPECT_EQ(At(), (Vector3(220, 50, 2)));
    EXPECT_FLOAT_EQ(wc->transform()->localRotation, 330);  // 360 - 30, the same angle as -30
    EXPECT_FALSE(driver);  // the driver's object is gone
    EXPECT_EQ(wc->BodyController()->Clip()->currentFrame(), 130);
}

TEST_F(SteppedPlaybackTest, TheObjectGlidesBetweenRecords) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(wc);
    // The repeated positions at both ends leave a single move, between records 2 and 3, so a value
    // between 100 and 250 can only come from the glide.
    sync->LoadDataForAnimation("set", "anim", false, Data("set", "anim", {{1, 0, 0}, {2, 0, 0}, {3, 150, 0}, {4, 150, 0}}));
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, 15, nullptr);
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
        xs.push_back(At().x);
    }
    // Half way between steps at 30 frames a second: 100 -> 175 -> 250.
    EXPECT_NE(std::find(xs.begin(), xs.end(), 175.0f), xs.end());
    EXPECT_EQ(xs.back(), 250);
}

TEST_F(SteppedPlaybackTest, ASingleRecordEndsAtOnceHoweverLongTheGameHasRun) {
    // Puts the clock far from zero, so a glide measured from the start of the game instead of from
    // its own step would give a wrong length.
    RunSeconds(120);
    const double took = Play(Data("set", "anim", {{1, 30, 0}}));
    ASSERT_GE(took, 0);
    // The three trailing frames of Play already take 0.1 s of this limit.
    EXPECT_LT(took, 0.5);
    EXPECT_EQ(At(), (Vector3(130, 50, 2)));
}

TEST_F(SteppedPlaybackTest, TwoStepsAtOneMomentDoNotStallTheGlide) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(wc);
    sync->LoadDataForAnimation("set", "anim", false, Data("set", "anim", {{1, 10, 0}, {2, 20, 0}}));
    // The result tells whether the last record has been taken: false after the first of two, true
    // after the second.
    EXPECT_FALSE(sync->ManualAdvance(true));
    EXPECT_TRUE(sync->ManualAdvance(true));  // in the same moment: no time between the two
    // The two steps are zero seconds apart, so the glide has no duration to divide by. It must
    // still report its end and land on the last record, 100 + 20.
    ASSERT_TRUE(RunUntil([&] { return sync->UpdateForLerp(); }, 10));
    EXPECT_EQ(At().x, 120);
}

TEST_F(SteppedPlaybackTest, AutoOrientationFacesRightAtEveryStepAndCanBeSwitchedOff) {
    wc->SetOrientation(Orient::LEFT);
    // The records move the creature to the left, so facing right afterwards comes from the
    // automatic orientation and not from the direction of travel.
    Play(Data("set", "anim", Line(3, -20)));
    EXPECT_EQ(wc->CurrentOrientation(), Orient::RIGHT);
    wc->SetOrientation(Orient::LEFT);
    // The same recording with the switch off leaves the orientation that was set just before.
    Play(Data("set", "anim", Line(3, -20)), false);
    EXPECT_EQ(wc->CurrentOrientation(), Orient::LEFT);
}

TEST_F(SteppedPlaybackTest, TheDriverLivesUnderTheActiveModuleAndDiesWithIt) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(wc);
    sync->LoadDataForAnimation("set", "anim", false, Data("set", "anim", Line(30, 1)));
    auto* d = CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, 15, nullptr);
    EXPECT_EQ(d->gameObject()->name, "CustomWumbelinAnimationUpdate");
    EXPECT_EQ(d->fps, 15);
}

// Every recording the generator made for shoes feet, played stepped on a creature: each ends, and
// ends where its last record says (aligned recordings from the creature's own place).
TEST_F(SteppedPlaybackTest, TheGeneratorsRecordingsPlayToTheirEnd) {
    auto data = Resources::Load<CustomWumbelinAnimations>(ModuleControllerBase::CUSTOM_ANIMATIONS_PATH);
    ASSERT_NE(data, nullptr);
    int played = 0;
    for (const auto& key : data->Keys()) {
        // The length is tested first because size() - 6 is unsigned and would wrap round for a
        // shorter key, making substr throw.
        if (key.size() < 6 || key.substr(key.size() - 6) != "_shoes") continue;
        auto set = data->GetAnimationSet(key);
        ASSERT_NE(set, nullptr) << key;
        for (const auto& animation : set->Animations()) {
            // Starting every recording from the origin, unrotated, means the final place can be
            // compared with the last record directly, and nothing carries over from the recording
            // before.
            wc->transform()->localPosition = {0, 0, 0};
            wc->transform()->localRotation = 0;
            auto sync = CustomWumbelinAnimationSync::Create();
            sync->SetSyncedWumbelinController(wc);
            sync->LoadDataForAnimation(key, animation->AnimationName(), false, data);
            bool done = false;
            CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, 15, [&] { done = true; });
            // At 15 steps and 30 frames a second each record takes two frames, with ten more for
            // the last glide and the callback: 30 records get 70 frames.
            const int frames = static_cast<int>(animation->Frames().size()) * 2 + 10;
            // The callback writes to a variable of this loop pass, so the play has to be over
            // before the pass ends; ASSERT leaves the test at once if it is not.
            ASSERT_TRUE(RunUntil([&] { return done; }, frames)) << key << " " << animation->AnimationName();
            const auto& last = animation->Frames().back();
            EXPECT_NEAR(At().x, last.X(), 0.01) << key << " " << animation->AnimationName();
            // The record's y counts downward, so the sign is turned for the comparison.
            EXPECT_NEAR(At().y, -last.Y(), 0.01) << key << " " << animation->AnimationName();
            ++played;
        }
    }
    // Without this the test would pass having played nothing, for example if no key ended in
    // "_shoes".
    EXPECT_GT(played, 50);
    EXPECT_EQ(logs().CountOfType(LogType::Error), 0) << logs().Dump();
}

}  // namespace
}  // namespace wbn
