// The cave trolls: each character's clips, their spoken lines (voice and caption), where each ride
// hands a creature back, the recorded set a ride plays, and trolls without clips, which never hold up
// the puzzle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/CustomWumbelinAnimations.h"
#include "core/save/UserData.h"
#include "platform/audio/AudioClip.h"
#include "platform/clips/ClipAudioOutput.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/object/Random.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"
#include "shell/HUDController.h"
#include "tests/puzzles/RizudEzerAriraFixture.h"
#include "tests/support/RecordingAudioDevice.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CavePath;
using wbn::testing::RizudEzerAriraTest;
using wbn::testing::Verdict;

namespace {

// The troll is named by a pointer to member because the table is built without a running puzzle;
// each test applies the pointer to its own controller once the puzzle has started.
struct CharacterCase {
    std::string name;
    Ref<CaveTrollController> RizudEzerAriraController::*troll;
    std::size_t intros, accepts, rejects, outros;  // outros 0: none at all
    bool bites;
};

// The puzzle fixture is already a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class RizudEzerAriraCharacters : public RizudEzerAriraTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(RizudEzerAriraCharacters, EachTrollHasItsCharactersClipsAndEveryOneIsInItsClip) {
    const CharacterCase& c = GetParam();
    StartPractice(Module::RizudEzerArira, 0, 51u);
    CaveTrollAnimationController* troll = Troll(rea().*c.troll);
    ASSERT_TRUE(troll);
    // The lists are pointers that can be null, so these three are asserted before they are
    // dereferenced. The goodbye list is allowed to be missing and counts as 0 below.
    ASSERT_TRUE(troll->Intros() && troll->Accepts() && troll->Rejects());
    EXPECT_EQ(troll->Intros()->size(), c.intros);
    EXPECT_EQ(troll->Accepts()->size(), c.accepts);
    EXPECT_EQ(troll->Rejects()->size(), c.rejects);
    EXPECT_EQ(troll->HasOutroAnimation(), c.outros > 0);
    EXPECT_EQ(troll->Outros() ? troll->Outros()->size() : 0u, c.outros);
    EXPECT_EQ(troll->Bite().empty(), !c.bites);
    // Gathers every label the troll can play, so that a label in a list without a matching frame
    // in the clip is found here and not when a random pick happens to hit it.
    std::vector<std::string> labels{troll->Stomp(), troll->PathRoll()};
    for (const auto* list : {troll->Intros(), troll->Accepts(), troll->Rejects(), troll->Outros()})
        if (list) labels.insert(labels.end(), list->begin(), list->end());
    if (c.bites) labels.push_back(troll->Bite());
    for (const std::string& label : labels) {
        // Each animation is bounded by two frame labels, its name and its name with _end. The
        // start must lie past frame 0 and the end strictly after the start, or there would be no
        // frames to play.
        const int start = troll->GetIndexOfFrameName(label);
        EXPECT_GT(start, 0) << label;
        EXPECT_GT(troll->GetIndexOfFrameName(label + "_end"), start) << label;
    }
}

// Only the left and right trolls have a bite, and only the upper and left ones say goodbye, so the
// four rows cover every mix of the two.
INSTANTIATE_TEST_SUITE_P(
    RizudEzerArira, RizudEzerAriraCharacters,
    ::testing::Values(CharacterCase{"RerezavedodOnTheRight", &RizudEzerAriraController::_rightTrollController, 5, 8, 8,
                                    0, true},
                      CharacterCase{"DozoAbove", &RizudEzerAriraController::_upperTrollController, 3, 6, 4, 1, false},
                      CharacterCase{"ZuroravOnTheLeft", &RizudEzerAriraController::_leftTrollController, 5, 11, 6, 7,
                                    true},
                      CharacterCase{"VorazirBelow", &RizudEzerAriraController::_lowerTrollController, 4, 6, 8, 0,
                                    false}),
    wbn::testing::CaseName());

// Every greeting, yes, refusal and goodbye a troll speaks: in Spanish the Spanish voice plays, and
// the line's caption is up from its first word until its clip ends, which is not before its voice.
TEST_F(RizudEzerAriraTest, ATrollsSpokenLinesAreHeardInThePlayersLanguageWithTheirCaptions) {
    // The starting calls are asserted because everything after them reaches into the running
    // puzzle.
    ASSERT_TRUE(StartPlaying(0, 54u));
    RunFrames(60);  // the second greeting's voice has ended
    // The recording device is put in place before the sound manager gets a fresh output; the
    // voices checked below are read from this device.
    wbn::testing::ScopedRecordingDevice device;
    ClipSoundManager::Instance().SetOutput(ClipAudioOutput());
    dm().SetCaptions(true);
    dm().CurrentUserData()->language = Language::SPANISH;
    int spoken = 0;
    for (CaveTrollAnimationController* troll : rea().CaveTrolls()) {
        std::string line;
        // The handler writes into a string that lives for one pass of the loop, so it is removed
        // by its token before the pass ends. Left in place, it would later write to a string that
        // is gone.
        const auto token = troll->onSpokenTextStart.Add([&line](const std::string& label) { line = label; });
        for (const auto* list : {troll->Intros(), troll->Accepts(), troll->Rejects(), troll->Outros()}) {
            if (!list) continue;
            // Emptied before each clip; otherwise the line of the previous clip would end the wait
            // below at once and be checked again.
            line.clear();
            bool ended = false;
            // Only the first entry of each list is played. The callback refers to the local flag,
            // and the test waits for it before the flag goes out of scope.
            troll->PlayAnimation(list->front(), "", [&ended] { ended = true; });
            // The wait also stops when the clip ends, so a clip without speech fails on the next
            // assertion with its own name rather than by running out of time.
            ASSERT_TRUE(RunUntil([&] { return !line.empty() || ended; }, 60)) << list->front();
            ASSERT_FALSE(line.empty()) << list->front() << " says nothing";
            ++spoken;
            // The label of the spoken line doubles as the file name of the voice, and the es
            // folder is what shows that the player's language was used.
            const std::string voice = "swf/RizudEzerArira/audio/es/" + line;
            ASSERT_FALSE(device->voices().empty());
            EXPECT_EQ(device->voices().back().clip, voice);
            EXPECT_TRUE(hud().CaptionShown()) << line;
            EXPECT_FALSE(dm().GetCaptionString(line).empty()) << line;
            auto file = Resources::FindFile(voice, {".ogg"});
            ASSERT_TRUE(file) << voice;
            // The length comes from the voice file itself and the clock starts once the line has
            // begun, so the comparison below fails if the clip ends and cuts the voice short.
            const double length = AudioClip::ReadFileInfo(*file)->length;
            const double start = Time::time;
            ASSERT_TRUE(RunUntil([&] { return ended; }, 300)) << list->front();
            EXPECT_GE(Time::time - start, length) << line;
            EXPECT_FALSE(hud().CaptionShown()) << line;
        }
        troll->onSpokenTextStart.Remove(token);
    }
    // Four trolls with three lists each make 12, plus 2 goodbyes. The count also guards against a
    // loop that skipped lists and so checked too little.
    EXPECT_EQ(spoken, 14);  // each troll's greeting, yes and refusal, and the two goodbyes
}

// Pairs a ride label with the place where the troll must put the creature down afterwards.
struct RideCase {
    std::string name;
    Ref<CaveTrollController> RizudEzerAriraController::*troll;
    std::string ride;
    std::string holding;  // "" for a ride the troll does not know: back to the start slot
};

class RizudEzerAriraRides : public RizudEzerAriraTest, public ::testing::WithParamInterface<RideCase> {};

// Calls the hand-back directly, without playing a ride. The troll needs only two things for it:
// the creature it holds and the name of the path animation, which decides the holding area.
TEST_P(RizudEzerAriraRides, AtTheEndOfARideTheTrollHandsTheCreatureBackAtItsHoldingArea) {
    const RideCase& c = GetParam();
    ASSERT_TRUE(StartPlaying(0, 52u));
    CaveTrollAnimationController* troll = Troll(rea().*c.troll);
    WumbelinController* wc = rea().Views()[3].get();
    // The slot is looked up before the troll takes the creature, since a ride that leads home is
    // measured against this slot later.
    const int slot = Intro()->GetIndexOfController(wc);
    // Moved to the origin, so that arriving at the start slot takes a real walk and isn't true
    // from the outset.
    wc->transform()->SetPosition({0, 0, 0});
    troll->Wumbelin(wc);
    troll->PathAnimationName(c.ride);
    // Cleared right before the hand-back, so the animation records counted below belong to this
    // call alone.
    logs().Clear();
    troll->SendWumbelinBackToGroup();
    EXPECT_EQ(troll->Wumbelin(), nullptr);
    EXPECT_EQ(rea().Attempts(), 1);  // every hand-back counts a rejection
    // The records are read before the walk runs, so the one for a known ride must be written by
    // the hand-back itself.
    const auto ends = Records(WBNLogEventType::ANIMATION_END);
    ASSERT_TRUE(RunUntil([&] { return !wc->Walking(); }, 300));
    // A ride the troll does not know leaves no end record, and the creature is back within one
    // unit of its slot. A known ride leaves exactly one record, which names the holding area.
    if (c.holding.empty()) {
        EXPECT_TRUE(ends.empty());
        const Vector3 home = Intro()->GetSlotPosition(slot);
        EXPECT_NEAR(wc->transform()->position().x, home.x, 1.0f);
        EXPECT_NEAR(wc->transform()->position().y, home.y, 1.0f);
    } else {
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].Value("location"), c.holding);
    }
    // Whichever way it went, the creature must be ready for another try: free to be dragged and
    // facing right again.
    EXPECT_TRUE(wc->Draggable());
    EXPECT_EQ(wc->CurrentOrientation(), Orient::RIGHT);
}

// The number after "path" decides the area: 1 gives 185, 2 gives 182, 3 gives 183 and 4 gives 184,
// so the areas don't follow the path numbers. The suffix is 1 for the upper and lower trolls and 2
// for the left and right ones, which is why path1_1 means nothing to the left troll.
INSTANTIATE_TEST_SUITE_P(
    RizudEzerArira, RizudEzerAriraRides,
    ::testing::Values(RideCase{"DozoFirstOnRidePath1", &RizudEzerAriraController::_upperTrollController, "path1_1", "185"},
                      RideCase{"DozoFirstOnRidePath2", &RizudEzerAriraController::_upperTrollController, "path2_1", "182"},
                      RideCase{"VorazirFirstOnRidePath3", &RizudEzerAriraController::_lowerTrollController, "path3_1",
                               "183"},
                      RideCase{"VorazirFirstOnRidePath4", &RizudEzerAriraController::_lowerTrollController, "path4_1",
                               "184"},
                      RideCase{"RerezavedodSecondOnRidePath1", &RizudEzerAriraController::_rightTrollController,
                               "path1_2", "185"},
                      RideCase{"RerezavedodSecondOnRidePath4", &RizudEzerAriraController::_rightTrollController,
                               "path4_2", "184"},
                      RideCase{"ZuroravSecondOnRidePath3", &RizudEzerAriraController::_leftTrollController, "path3_2",
                               "183"},
                      RideCase{"ZuroravSecondOnRidePath2", &RizudEzerAriraController::_leftTrollController, "path2_2",
                               "182"},
                      RideCase{"ARideOfAnotherTrollGoesHome", &RizudEzerAriraController::_leftTrollController,
                               "path1_1", ""},
                      RideCase{"AnUnknownRideGoesHome", &RizudEzerAriraController::_upperTrollController, "path9_9",
                               ""}),
    wbn::testing::CaseName());

TEST_F(RizudEzerAriraTest, ARefusedCreatureRidesTheRecordingOfItsOwnFeet) {
    ASSERT_TRUE(StartPlaying(1, 43u));
    // Only a starting value: PathFor overwrites it with a path on which the first troll refuses
    // some creature, and the test stops if there is none.
    CavePath p = CavePath::UpperLeft;
    ASSERT_TRUE(PathFor(Verdict::RefusedFirst, p));
    WumbelinController* wc = Creature(p, Verdict::RefusedFirst);
    CaveTrollAnimationController* first = Target(p)->_firstTroll.get();
    PutOnPath(wc, p);
    // The ride appears some time after the drop, so the test waits for it before it looks at the
    // set.
    ASSERT_TRUE(RunUntil([&] { return first->Ride() != nullptr; }, 300));
    // Indexed by the creature's feet trait, so the order must follow the trait numbers: feet 0
    // rides with wheels and feet 4 with skates.
    static const char* kSets[] = {"wbn_RizudEzerArira_wheels", "wbn_RizudEzerArira_propeller",
                                  "wbn_RizudEzerArira_spring", "wbn_RizudEzerArira_shoes",
                                  "wbn_RizudEzerArira_skates"};
    EXPECT_EQ(first->RideSet(), kSets[wc->Data()->feet()]);
    ASSERT_NE(first->Ride()->Animation(), nullptr);
    EXPECT_EQ(first->Ride()->Animation()->AnimationName(), first->PathAnimationName());
    // The ride runs on the troll's path clip, not on the troll.
    EXPECT_TRUE(first->_pathAnimationController->IsPlaying());
    // Playback must begin at the frame labelled with the chosen ride; the path clip holds its
    // rides under labels, and another start frame would show a different one.
    EXPECT_EQ(first->_pathAnimationController->startFrame(),
              first->_pathAnimationController->GetIndexOfFrameName(first->PathAnimationName()));
}

// Drives one troll's trigger 200 times without running the puzzle in between, and counts how often
// a clip starts.
TEST_F(RizudEzerAriraTest, AYesIsSaidWithAClipAboutHalfOfTheTime) {
    ASSERT_TRUE(StartPlaying(0, 53u));
    CaveTrollAnimationController* troll = Troll(rea()._rightTrollController);
    WumbelinController* wc = rea().Views()[0].get();
    Random::InitState(9);
    int played = 0;
    for (int i = 0; i < 200; ++i) {
        // Stops the clip first, so that a troll found playing after the trigger was started by
        // this entry and not by an earlier one.
        troll->SetFrameAndStop(1);
        troll->EnableTriggerRegions(false, wc);
        troll->OnTriggerEnter2D(wc->GetComponent<Collider2D>());
        played += troll->IsPlaying() ? 1 : 0;
    }
    // An even chance gives 100 of 200 with a standard deviation of about 7, so the limits lie
    // roughly four deviations to either side. The fixed seed makes the count repeatable.
    EXPECT_GT(played, 70);
    EXPECT_LT(played, 130);
}

class CaveTrollWithoutClips : public wbn::testing::EngineTest {};

// Callers wait for these callbacks to go on, so a troll without clips must still call back. No
// frames run in this test, which means that all three calls have to come from inside the methods
// themselves.
TEST_F(CaveTrollWithoutClips, ATrollWithNoLabelsCallsBackAtOnceAndNeverWaits) {
    GameObject* go = GameObject::Create("Bare troll");
    auto* troll = go->AddComponent<CaveTrollAnimationController>();
    int calls = 0;
    troll->PlayRandomIntroAnimation([&] { ++calls; });
    // A greeting with nothing to play still counts as played, so nothing that waits for it is held
    // up.
    EXPECT_TRUE(troll->HasPlayedIntro());
    troll->PlayRandomOutroAnimation([&] { ++calls; });
    troll->PlayRandomRejectAnimation([&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(troll->HasOutroAnimation());
    troll->PlayRandomAcceptAnimation();  // nothing to play, nothing to wait for
    EXPECT_FALSE(troll->IsPlaying());
}

}  // namespace
