// Zozuzidivure Redid's clips and clip controllers: every label the controllers play is in its clip, the
// ranges the recordings are played in hold them, the recordings' own events are left to them; a hoop group calls
// back once; a launch takes the creature through the hoop into its bubble; the swirl into a void takes the
// creature away and calls nobody.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/CustomWumbelinAnimations.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipPlayer.h"
#include "tests/puzzles/ZozuzidivureRedidFixture.h"

using namespace wbn;
using namespace wbn::platform;
using namespace wbn::testing;

namespace {

struct ClipCase {
    std::string clip;
    std::vector<std::string> ranges;  // each needs its "_end" label too
    std::vector<std::string> frames;  // single labelled frames
};

// The Switch and Stasis rows start empty and are filled by the loop below, which reaches them by
// position as out[8] and out[9]. A row inserted above them would send the colour labels to the
// wrong clip.
std::vector<ClipCase> Clips() {
    std::vector<ClipCase> out{
        {"Bubble", {"pre_form_right", "form_right", "pre_form_up", "form_up", "idle", "pop", "swirl", "collide", "hidden"}, {}},
        {"PadRight", {"idle_right", "blow_right", "idle_up", "blow_up"}, {}},
        {"PadUp", {"idle_right", "blow_right", "idle_up", "blow_up"}, {}},
        {"HoopUp", {"show", "hide"}, {}},
        {"HoopRight", {"show_right", "hide_right", "show_right_mask", "show_right_underneath", "hide_right_underneath"}, {}},
        {"Machine", {"gridOn", "bubbles", "idle"}, {}},
        {"Board", {"power_up"}, {}},
        {"Vortex", {"idle"}, {}},
        {"Switch", {}, {}},
        {"Stasis", {}, {}},
    };
    for (const char* c : {"green", "yellow", "red", "purple"}) {
        out[8].ranges.push_back(std::string(c) + "_activate");
        out[8].ranges.push_back(std::string(c) + "_deactivate");
        out[8].frames.push_back(std::string(c) + "_neutral");
        out[8].frames.push_back(std::string(c) + "_active");
        out[9].ranges.push_back(std::string(c) + "_idle");
    }
    return out;
}

std::shared_ptr<const ClipDefinition> Clip(const std::string& name) {
    auto asset = ClipLibrary::Load("clips/ZozuzidivureRedid/" + name);
    return asset ? asset->root : nullptr;
}

// Both end frames count, hence the one added: a label on frame 10 with its end on frame 24 gives
// 15. Both labels must be in the clip, which the label test checks for the ranges measured here.
int Length(const ClipDefinition& clip, const std::string& label) {
    return clip.FrameOfLabel(label + "_end") - clip.FrameOfLabel(label) + 1;
}

TEST(ZozuzidivureRedidClips, EveryClipHoldsEveryLabelItsControllerPlays) {
    for (const ClipCase& c : Clips()) {
        auto clip = Clip(c.clip);
        ASSERT_TRUE(clip) << c.clip;
        for (const auto& r : c.ranges) {
            // Frames count from 1, so a result above 0 means the label was found. The end label
            // may share its frame with the start, which makes a range of one frame.
            EXPECT_GT(clip->FrameOfLabel(r), 0) << c.clip << " lacks " << r;
            EXPECT_GE(clip->FrameOfLabel(r + "_end"), clip->FrameOfLabel(r)) << c.clip << " lacks " << r << "_end";
        }
        for (const auto& f : c.frames) EXPECT_GT(clip->FrameOfLabel(f), 0) << c.clip << " lacks " << f;
    }
}

TEST(ZozuzidivureRedidClips, TheRangesHoldTheRecordingsAndLeaveTheirEventsToThem) {
    auto data = CustomWumbelinAnimations::LoadAsset("CustomAnimations/CustomWumbelinAnimations");
    ASSERT_TRUE(data);
    struct Played {
        std::string clip, range, recording;
    };
    const std::vector<Played> played{{"PadRight", "blow_right", "blow_right"}, {"PadUp", "blow_up", "blow_up"},
                                     {"Bubble", "pop", "pop_fall"},           {"Bubble", "swirl", "vortex"},
                                     {"Bubble", "collide", "collide"}};
    // The clips are shared, while a set of recordings is looked up for each of the five feet
    // values, so one range has to be long enough for the longest of them. A 20-frame recording,
    // say, needs a range of 20 frames or more.
    for (int feet = 0; feet < 5; ++feet) {
        auto set = data->GetAnimationSet(BubbleAnimationSetFromFoot(feet));
        ASSERT_TRUE(set) << BubbleAnimationSetFromFoot(feet);
        for (const Played& p : played) {
            auto recording = set->GetAnimation(p.recording);
            ASSERT_TRUE(recording) << p.recording;
            auto clip = Clip(p.clip);
            ASSERT_TRUE(clip);
            EXPECT_GE(Length(*clip, p.range), static_cast<int>(recording->Frames().size()))
                << p.clip << " " << p.range << " is shorter than " << p.recording << " for feet " << feet;
        }
    }
    for (const char* name : {"PadRight", "PadUp", "Bubble"}) {
        auto clip = Clip(name);
        // The whole clip is searched, not just the ranges named above. These four events belong to
        // the recordings, so a clip raising one as well would make it come from two places.
        for (int f = 1; f <= clip->frameCount; ++f)
            for (const std::string& e : clip->EventsAt(f))
                for (const char* theirs : {"DisplayBubble", "LaunchWumbelin", "WumbelinPassedIntoHoop", "DestroyWumbelin"})
                    EXPECT_NE(e, theirs) << name << " raises " << e << " itself";
    }
}

class ZozuzidivureRedidClipsTest : public ZozuzidivureRedidTest {
protected:
    // The pad at (6, 12) faces up along column 6 towards the Abyss at (6, 2), which the swirl test
    // flies into. Its sorting index of 10 is the base of the depths in the launch test. The arrows
    // marked _alt1 and _alt2 and their exits stand in columns 10 and 11, away from that path. The
    // party has two creatures, which the count after a loss relies on.
    void StartBoard() {
        StartOnBoard(R"({"_x": 0, "_y": 4, "_tileType": "Start", "_right": true, "_sortingIndex": 10},
            {"_x": 6, "_y": 12, "_tileType": "Start", "_up": true, "_sortingIndex": 10},
            {"_x": 12, "_y": 4, "_tileType": "Exit"}, {"_x": 6, "_y": 2, "_tileType": "Abyss"},
            {"_x": 10, "_y": 11, "_tileType": "Directional", "_up": true, "_alt1": true},
            {"_x": 11, "_y": 11, "_tileType": "Directional", "_up": true, "_alt2": true},
            {"_x": 10, "_y": 9, "_tileType": "Exit"}, {"_x": 11, "_y": 9, "_tileType": "Exit"})",
                     "test", {"1111", "2222"});
    }
};

TEST_F(ZozuzidivureRedidClipsTest, AHoopGroupOfThreeClipsCallsBackOnceWhenTheFirstHasRisen) {
    StartBoard();
    GameObject* go = GameObject::Create("Hoops", zz().transform());
    auto* group = go->AddComponent<ZozuzidivureRedidHoopController>();
    std::vector<ZozuzidivureRedidHoopAnimationController*> hoops;
    for (int i = 0; i < 3; ++i) {
        GameObject* h = GameObject::Create("Hoop" + std::to_string(i), go->transform());
        h->AddComponent<ClipPlayer>("clips/ZozuzidivureRedid/HoopUp");
        hoops.push_back(h->AddComponent<ZozuzidivureRedidHoopAnimationController>());
        group->_animationControllers.emplace_back(hoops.back());
    }
    RunFrames(1);
    int called = 0;
    group->Show([&called] { ++called; });
    ASSERT_TRUE(RunUntil([&] { return called > 0; }, 120));
    // The wait above ends at the first call, so a further 30 frames give the other two hoops time
    // to rise; a callback from each would bring the count to three.
    RunFrames(30);
    EXPECT_EQ(called, 1);
    group->SetSortingLayerIndex(10);
    // The hoops are drawn two below the index given to the group: 10 becomes 8.
    for (auto* h : hoops) EXPECT_EQ(h->gameObject()->GetComponent<ClipPlayer>()->sortingOrder, 8);
}

TEST_F(ZozuzidivureRedidClipsTest, ALaunchBlowsTheCreatureThroughTheHoopIntoItsBubble) {
    StartBoard();
    WumbelinController* wc = View(0);
    ZozuzidivureRedidTilePlatformButton* pad = PadAt(6, 12);
    ASSERT_NE(pad, nullptr);
    // The bubble already waits on the pad before the launch, so it is fetched first and can be
    // compared with the flight's own bubble later.
    ZozuzidivureRedidBubbleAnimationController* bubble = pad->Bubble();
    ASSERT_NE(bubble, nullptr);
    Launch(wc, 6, 12);
    // The recorded blow raises the pad clip's events: the bubble shows, forms, and the creature passes the hoop.
    ASSERT_TRUE(RunUntil([&] { return wc->BodyController() &&
                                      wc->BodyController()->gameObject()->GetComponent<ClipPlayer>()->sortingLayerName ==
                                          "Midground"; }, 120));
    // The pad's sorting index is 10, and body and bubble are both put three below it, at 7, while
    // the creature goes through the hoop. Once the flight moves, both go up to 15.
    EXPECT_EQ(wc->BodyController()->gameObject()->GetComponent<ClipPlayer>()->sortingOrder, 10 - 3);
    EXPECT_EQ(bubble->_sortingLayerName, "Midground");
    EXPECT_EQ(bubble->_orderInLayer, 10 - 3);
    const auto flight = zz().FloatingWumbelins().front();
    ASSERT_TRUE(RunUntil([&] { return flight->moving; }, 120));
    EXPECT_EQ(flight->bubble.get(), bubble);
    EXPECT_EQ(bubble->_orderInLayer, 15);
    EXPECT_EQ(wc->BodyController()->gameObject()->GetComponent<ClipPlayer>()->sortingOrder, 15);
    // The bubble forms round the creature: its feet within the bubble's radius of the bubble's foot point.
    EXPECT_LT(std::fabs(bubble->transform()->position().x - wc->transform()->position().x), 5.0f);
    EXPECT_LT(std::fabs(bubble->transform()->position().y - wc->transform()->position().y), 15.0f);
}

TEST_F(ZozuzidivureRedidClipsTest, TheSwirlIntoAVoidTakesTheCreatureAwayAndCallsNobody) {
    StartBoard();
    WumbelinController* wc = View(0);
    // Up lowers y, so from (6, 5) the flight meets the Abyss three rows on, at (6, 2).
    auto flight = Fly(wc, 6, 5, Dir::Up);
    // The flight leaves the list before the swirl has played out. The kept reference still gives
    // its bubble and creature, so their going can be watched.
    ASSERT_TRUE(RunUntil([&] { return zz().FloatingWumbelins().empty(); }, 300));
    ZozuzidivureRedidBubbleAnimationController* bubble = flight->bubble.get();
    ASSERT_NE(bubble, nullptr) << "the bubble swirls on";
    EXPECT_EQ(bubble->_orderInLayer, 4);
    ASSERT_TRUE(RunUntil([&] { return flight->wc.get() == nullptr; }, 120)) << "DestroyWumbelin came";
    ASSERT_TRUE(RunUntil([&] { return flight->bubble.get() == nullptr; }, 120)) << "and then the bubble went";
    // One of the party's two creatures is left. The log was cleared once the walk-in ended, so the
    // single record is this loss.
    EXPECT_EQ(zz().WumbelinsInPlay(), 1);
    EXPECT_EQ(CountRecords(WBNLogEventType::WUMBELIN_EJECTED), 1);
}

}  // namespace
