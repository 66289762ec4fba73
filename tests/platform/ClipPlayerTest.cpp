// The clip player: playing on game time, jumps, frame scripts, clip events,
// child clips, symbol swaps and what it draws.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ClipTestFixture.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Time.h"

using namespace wbn::platform;
using wbn::testing::ClipTest;

namespace {

// Remembers the frame each clip shows when the frame is drawn.
class FrameProbe : public Component {
public:
    // Entry i here and seen[i] belong together. The pointers are not owned and are followed on
    // each LateUpdate, so a probed clip must live as long as frames are run.
    std::vector<MovieClip*> clips;
    std::vector<std::vector<int>> seen;
    void LateUpdate() override {
        // resize keeps the histories already recorded and only adds empty ones for new clips. One
        // number is then appended per game frame, so seen[0] reads as the clip's history.
        seen.resize(clips.size());
        for (size_t i = 0; i < clips.size(); ++i) seen[i].push_back(clips[i]->currentFrame());
    }
};

// Plays a range the way the clip controllers do: stops once the end frame is reached (checked in Update).
class RangeWatcher : public Component {
public:
    MovieClip* clip = nullptr;
    // A negative value means no range is being watched. Setting a frame number arms the watcher,
    // and Update disarms it again.
    int endFrame = -1;
    int completions = 0;
    int stoppedOn = -1;
    void Update() override {
        // Tests for "at or past" the end, so a clip that lands beyond the end frame still
        // completes the range.
        if (endFrame < 0 || clip->currentFrame() < endFrame) return;
        clip->Stop();
        stoppedOn = clip->currentFrame();
        // Disarming makes the range complete once. Without it the stopped clip would still stand
        // on the end frame and completions would grow at every Update.
        endFrame = -1;
        ++completions;
    }
};

// MakePlayer, RunFrames and logs come from the base fixture; this class only adds the frame
// recorder.
class ClipPlayerTest : public ClipTest {
protected:
    // The probe sits on an object of its own, so it keeps recording whatever happens to the object
    // of a clip. The vector is taken by value and moved in; callers read the result through the
    // returned pointer.
    FrameProbe* Probe(std::vector<MovieClip*> clips) {
        auto* p = GameObject::Create("probe")->AddComponent<FrameProbe>();
        p->clips = std::move(clips);
        return p;
    }
};

TEST_F(ClipPlayerTest, PlaysOneFramePerGameFrameAndWrapsAfterTheLast) {
    auto* clip = MakePlayer("clips/counter")->clip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    auto* probe = Probe({clip});
    RunFrames(12);
    // The first game frame shows 1, not 2, because the first step enters frame 1 instead of moving
    // on. With 10 frames in the clip, game frame 11 is back on 1 and game frame 12 shows 2.
    EXPECT_EQ(probe->seen[0], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
}

TEST_F(ClipPlayerTest, FollowsItsOwnFrameRate) {
    auto* clip = MakePlayer("clips/slow")->clip();  // 15 fps, 4 frames
    auto* probe = Probe({clip});
    RunFrames(10);
    // At 15 fps each clip frame lasts two game frames: game frames 1 and 2 show 1, 7 and 8 show 4,
    // and 9 and 10 show 1 again.
    EXPECT_EQ(probe->seen[0], (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 1, 1}));
}

TEST_F(ClipPlayerTest, StandsStillAtTimeScaleZero) {
    auto* clip = MakePlayer("clips/counter")->clip();
    int scripts = 0;
    // One script on each frame makes the counter equal to the number of frames entered, so a
    // re-entered frame would show up as well as an advance.
    for (int f = 1; f <= 10; ++f) clip->AddFrameScript(f, [&] { ++scripts; });
    RunFrames(3);
    ASSERT_EQ(clip->currentFrame(), 3);
    ASSERT_EQ(scripts, 3);
    Time::timeScale = 0;
    RunFrames(20);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(scripts, 3);
    // Time scale zero holds the clip without changing its playing state, which is why no Play call
    // is needed afterwards.
    EXPECT_TRUE(clip->isPlaying());
    Time::timeScale = 1;
    RunFrames(1);
    // One step leads from 3 to 4 exactly: the 20 held frames have not piled up time that the clip
    // would now catch up on.
    EXPECT_EQ(clip->currentFrame(), 4);
}

TEST_F(ClipPlayerTest, ARangeStopsExactlyOnItsEndFrame) {
    auto* clip = MakePlayer("clips/counter")->clip();
    auto* watcher = GameObject::Create("watcher")->AddComponent<RangeWatcher>();
    watcher->clip = clip;
    auto* probe = Probe({clip});
    RunFrames(1);
    clip->GotoAndPlay("walk");  // 3 .. walk_end 6
    // The watcher is armed only after the jump, so it compares against the new range and not the
    // frame the clip stood on before.
    watcher->endFrame = clip->FrameOfLabel("walk_end");
    RunFrames(8);
    EXPECT_EQ(watcher->completions, 1);
    // The check comes round before the clip can move on to 7, so the clip rests on the end frame
    // itself.
    EXPECT_EQ(watcher->stoppedOn, 6);
    // Frame 2 is missing because the jump replaced it. The eight later game frames show 3, 4, 5, 6
    // and then 6 four more times.
    EXPECT_EQ(probe->seen[0], (std::vector<int>{1, 3, 4, 5, 6, 6, 6, 6, 6}));
}

TEST_F(ClipPlayerTest, AJumpLandsAtOnceAndIsShownBeforePlayingOn) {
    auto* clip = MakePlayer("clips/counter")->clip();
    auto* probe = Probe({clip});
    RunFrames(2);
    // Two jumps follow each other with no game frame between them, so 8 can be read from code but
    // does not appear in the probe's history.
    clip->GotoAndStop(8);
    EXPECT_EQ(clip->currentFrame(), 8);
    EXPECT_FALSE(clip->isPlaying());
    clip->GotoAndPlay(9);
    RunFrames(3);
    // The game frame after the jump shows 9 itself and only the next one moves to 10. Without that
    // hold the landing frame would be skipped on screen.
    EXPECT_EQ(probe->seen[0], (std::vector<int>{1, 2, 9, 10, 1}));
    // Frames beyond the clip are held to it; a missing label is frame 0.
    clip->GotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 10);
    clip->GotoAndStop(-3);
    // The lower bound is 0, not 1, so a negative number ends on the empty frame before the first
    // one.
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->GotoAndPlay("no such label");
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_TRUE(clip->currentLabel().empty());
    // Two game frames are needed: the first shows the landing frame 0, the second steps to 1.
    RunFrames(2);
    EXPECT_EQ(clip->currentFrame(), 1);  // frame 0 plays on into frame 1
}

TEST_F(ClipPlayerTest, FrameScriptsRunOnEveryFrameEnteredOnceEach) {
    auto* clip = MakePlayer("clips/counter")->clip();
    std::vector<int> ran;
    // The frame number is captured by value because the loop variable changes and is gone by the
    // time the scripts run.
    for (int f = 1; f <= 10; ++f) clip->AddFrameScript(f, [&ran, f] { ran.push_back(f); });
    RunFrames(3);  // enters 1, 2, 3
    clip->GotoAndPlay(7);  // the landing frame runs its script at once
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 7}));
    RunFrames(2);  // 7 is shown, then 8
    clip->GotoAndStop(8);  // landing on the frame it stands on enters it again
    RunFrames(3);
    // 7 is listed once although it was also shown in a later game frame, since showing a landing
    // does not enter it again. The three frames spent stopped on 8 add nothing either.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 7, 8, 8}));
}

TEST_F(ClipPlayerTest, AJumpFromAScriptEntersItsLandingOnceAfterTheFrameFinishes) {
    auto* clip = MakePlayer("clips/counter")->clip();
    std::vector<std::string> ran;
    clip->AddFrameScript(3, [&] {
        ran.push_back("3a");
        // The jump moves the frame number at once, but the scripts of frame 6 wait until the
        // remaining scripts of frame 3 have run. That is why "3b" comes before "6".
        clip->GotoAndPlay(6);
        EXPECT_EQ(clip->currentFrame(), 6);  // the clip stands on the landing at once
    });
    clip->AddFrameScript(3, [&] { ran.push_back("3b"); });
    clip->AddFrameScript(6, [&] { ran.push_back("6"); });
    clip->AddFrameScript(7, [&] { ran.push_back("7"); });
    auto* probe = Probe({clip});
    RunFrames(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"3a", "3b", "6", "7"}));
    // Frame 3 was entered and its scripts ran, yet it is not shown: the jump is settled within the
    // same game frame, so the third entry is already 6.
    EXPECT_EQ(probe->seen[0], (std::vector<int>{1, 2, 6, 7, 8}));
}

TEST_F(ClipPlayerTest, AScriptThatJumpsToItsOwnFrameDoesNotRunAgain) {
    auto* clip = MakePlayer("clips/counter")->clip();
    int runs = 0;
    clip->AddFrameScript(2, [&] {
        ++runs;
        // From outside, a jump to the current frame enters it again. From the frame's own script
        // it must not, or this script would call itself without end.
        clip->GotoAndStop(2);
    });
    RunFrames(5);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clip->currentFrame(), 2);
    // The repeat entry is dropped, but the stop that came with the jump still takes effect.
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(ClipPlayerTest, ScriptsThatJumpBackAndForthForeverAreStoppedWithAnError) {
    auto* clip = MakePlayer("clips/counter")->clip();
    clip->AddFrameScript(4, [&] { clip->GotoAndPlay(5); });
    clip->AddFrameScript(5, [&] { clip->GotoAndPlay(4); });
    // Landing on 4 runs its script, which jumps to 5, whose script jumps back to 4, and so on. The
    // call returns only because the clip gives up on the chain and logs an error.
    clip->GotoAndPlay(4);
    EXPECT_TRUE(logs().Contains(LogType::Error, "keep jumping")) << logs().Dump();
    RunFrames(2);  // and the clip goes on working
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(ClipPlayerTest, ScriptsCanBeRemovedAlsoByThemselves) {
    auto* clip = MakePlayer("clips/counter")->clip();
    int once = 0, kept = 0, gone = 0;
    // Declared ahead of the script and captured by reference, because the id is known only once
    // AddFrameScript has returned.
    FrameScriptId self = 0;
    self = clip->AddFrameScript(2, [&] {
        ++once;
        // Removing the script that is running must neither fail nor make the clip skip the next
        // script on the same frame; the counter kept checks the latter.
        EXPECT_TRUE(clip->RemoveFrameScript(self));
    });
    clip->AddFrameScript(2, [&] { ++kept; });
    auto g = clip->AddFrameScript(3, [&] { ++gone; });
    EXPECT_TRUE(clip->HasFrameScript(3));
    EXPECT_TRUE(clip->RemoveFrameScript(g));
    // An id is good for one removal; a second try reports false.
    EXPECT_FALSE(clip->RemoveFrameScript(g));
    EXPECT_FALSE(clip->HasFrameScript(3));
    RunFrames(12);  // frame 2 entered twice
    EXPECT_EQ(once, 1);
    // Twelve steps go 1 to 10, then 1 and 2, so frame 2 is entered twice. The script that removed
    // itself ran only the first time.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(gone, 0);
    // Returns how many scripts were removed: just one, as the other had already taken itself off
    // the frame.
    EXPECT_EQ(clip->RemoveFrameScripts(2), 1);
    EXPECT_FALSE(clip->HasFrameScript(2));
    // An id of 0 means the script was not added. Scripts fit on frames 1 to 10 here, so both 0 and
    // 11 are turned down.
    EXPECT_EQ(clip->AddFrameScript(0, [] {}), 0u);
    EXPECT_EQ(clip->AddFrameScript(11, [] {}), 0u);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "frame 11"));
}

TEST_F(ClipPlayerTest, RemovingOneOfAFramesScriptsKeepsTheOthersInTheirOrder) {
    auto* clip = MakePlayer("clips/counter")->clip();
    std::vector<std::string> ran;
    FrameScriptId second = 0, fourth = 0;
    clip->AddFrameScript(2, [&] { ran.push_back("first"); });
    second = clip->AddFrameScript(2, [&] { ran.push_back("second"); });
    clip->AddFrameScript(2, [&] {
        ran.push_back("third");
        // The fourth script is still waiting for its turn in this same pass. Its removal counts at
        // once, so it does not run even this time.
        clip->RemoveFrameScript(fourth);  // while the frame's scripts run
    });
    fourth = clip->AddFrameScript(2, [&] { ran.push_back("fourth"); });
    clip->AddFrameScript(2, [&] { ran.push_back("fifth"); });
    EXPECT_TRUE(clip->RemoveFrameScript(second));  // from outside
    // A jump runs the landing frame's scripts before it returns, so no game frame has to be run
    // here.
    clip->GotoAndStop(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "fifth"}));
    ran.clear();
    // A second entry shows that the removals during the first left the stored order intact.
    clip->GotoAndStop(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "fifth"}));
}

TEST_F(ClipPlayerTest, AThrowingScriptIsLoggedAndTheClipPlaysOn) {
    auto* clip = MakePlayer("clips/counter")->clip();
    clip->AddFrameScript(2, [] { throw std::runtime_error("boom"); });
    int later = 0;
    clip->AddFrameScript(4, [&] { ++later; });
    // Steps to frame 4, two frames past the throwing script, to show that the exception neither
    // leaves the game loop nor stops the clip.
    RunFrames(4);
    EXPECT_TRUE(logs().Contains(LogType::Exception, "boom")) << logs().Dump();
    EXPECT_EQ(later, 1);
}

TEST_F(ClipPlayerTest, EnteringAFrameRunsSoundsEventsScriptsThenTheFrameEvent) {
    wbn::testing::FakeSoundOutput out;
    // The output has to be in place before frame 2 is entered, or the script there would count no
    // sound.
    out.Install();
    auto* clip = MakePlayer("clips/counter")->clip();
    std::vector<std::string> order;
    clip->AddEventListener("spokenText", [&](const ClipEvent& e) {
        // Label and frame are read inside the listener, which shows that the clip already stands
        // on the new frame when its events are raised.
        order.push_back(e.name + "@" + std::to_string(e.frame) + ":" + e.target->currentLabel());
    });
    clip->AddFrameScript(7, [&] { order.push_back("script@7"); });
    // The count is taken while the script runs: 1 means the frame's sound was started before its
    // scripts.
    clip->AddFrameScript(2, [&] { order.push_back("script@2 sounds=" + std::to_string(out.played.size())); });
    clip->AddEventListener(ClipEvent::kEnterFrame, [&](const ClipEvent& e) {
        // Every step raises this event, so only the two frames under test are noted, to keep the
        // expected list short.
        if (e.frame == 2 || e.frame == 7) order.push_back("enterFrame@" + std::to_string(e.frame));
    });
    clip->AddEventListener(ClipEvent::kChanged, [&](const ClipEvent& e) { order.push_back("changed@" + std::to_string(e.frame)); });
    RunFrames(7);
    // No "changed" entry appears here, although that listener is attached, because plain playing
    // does not raise it.
    EXPECT_EQ(order, (std::vector<std::string>{"script@2 sounds=1", "enterFrame@2", "spokenText@7:hello*2", "script@7",
                                               "enterFrame@7"}));
    order.clear();
    clip->GotoAndStop(7);  // a jump raises "changed" in place of "enterFrame"
    EXPECT_EQ(order, (std::vector<std::string>{"spokenText@7:hello*2", "script@7", "changed@7"}));
}

TEST_F(ClipPlayerTest, EventListenersCanBeAddedRemovedAndRaisedFromCode) {
    auto* clip = MakePlayer("clips/counter")->clip();
    int a = 0, b = 0;
    EXPECT_FALSE(clip->HasEventListener("EjectEvent"));
    // The returned token is the only handle for taking this one listener off again; the other
    // listener on the same name stays.
    auto ta = clip->AddEventListener("EjectEvent", [&](const ClipEvent&) { ++a; });
    clip->AddEventListener("EjectEvent", [&](const ClipEvent&) { ++b; });
    EXPECT_TRUE(clip->HasEventListener("EjectEvent"));
    clip->DispatchEvent("EjectEvent");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(clip->RemoveEventListener("EjectEvent", ta));
    EXPECT_FALSE(clip->RemoveEventListener("EjectEvent", ta));
    EXPECT_FALSE(clip->RemoveEventListener("OtherEvent", ta));
    RunFrames(8);  // frame 8 raises it from the file
    EXPECT_EQ(a, 1);
    // One call came from code and one from frame 8 of the clip, and both reach the same listeners
    // by name.
    EXPECT_EQ(b, 2);
    clip->DispatchEvent("nobody listens");  // nothing happens
}

TEST_F(ClipPlayerTest, ANewClipEntersFrameOneAtItsFirstStepUnlessStoppedFirst) {
    auto* playing = MakePlayer("clips/counter")->clip();
    auto* stopped = MakePlayer("clips/counter", "other")->clip();
    int a = 0, b = 0;
    // A new clip stands on frame 1 without having entered it, so scripts added right after
    // creation still catch that first entry.
    playing->AddFrameScript(1, [&] { ++a; });
    stopped->AddFrameScript(1, [&] { ++b; });
    stopped->StopAll();
    RunFrames(3);
    EXPECT_EQ(a, 1);
    // Stopping before the first step cancels the entry itself, not only the advance: the clip
    // shows frame 1 but its script has not run.
    EXPECT_EQ(b, 0);
    EXPECT_EQ(stopped->currentFrame(), 1);
}

TEST_F(ClipPlayerTest, StopAllStopsTheChildClipsAndStopLeavesThemPlaying) {
    auto* root = MakePlayer("clips/nested")->clip();
    MovieClip* container = root->GetChildByName("pizzaContainer");
    ASSERT_TRUE(container);
    // A slash walks down through the children, one name per level; the next check reaches the same
    // clip from its direct parent.
    MovieClip* cheese = root->GetChildByName("pizzaContainer/cheese_mc");
    ASSERT_TRUE(cheese);
    EXPECT_EQ(container->GetChildByName("cheese_mc"), cheese);
    RunFrames(2);
    root->Stop();
    RunFrames(2);
    EXPECT_EQ(root->currentFrame(), 2);
    // Each clip has its own timeline and playing state, so the container took all four steps while
    // the root took two.
    EXPECT_EQ(container->currentFrame(), 4);  // the child plays on
    EXPECT_EQ(cheese->currentFrame(), 1);     // 3 frames: 1 2 3 1
    root->StopAll();
    EXPECT_FALSE(container->isPlaying());
    EXPECT_FALSE(cheese->isPlaying());
    RunFrames(3);
    EXPECT_EQ(container->currentFrame(), 4);
    EXPECT_EQ(cheese->currentFrame(), 1);
}

TEST_F(ClipPlayerTest, ChildClipsCanBeHiddenShownAndRemovedByName) {
    auto* player = MakePlayer("clips/nested");
    MovieClip* root = player->clip();
    // Asks the root afresh at each call, so the same helper shows the effect of every change made
    // below.
    auto pictures = [&] {
        std::vector<std::string> out;
        for (auto& s : root->ShownSymbols()) out.push_back(s.picture);
        return out;
    };
    RunFrames(1);
    EXPECT_EQ(pictures(), (std::vector<std::string>{"art/pizza_base", "cheese", "mushroom"}));
    MovieClip* cheese = root->GetChildByName("pizzaContainer/cheese_mc");
    cheese->SetVisible(false);
    EXPECT_EQ(pictures(), (std::vector<std::string>{"art/pizza_base", "mushroom"}));
    RunFrames(1);
    EXPECT_EQ(cheese->currentFrame(), 2);  // hidden clips keep their timeline
    cheese->SetVisible(true);
    EXPECT_EQ(pictures().size(), 3u);

    MovieClip* container = root->GetChildByName("pizzaContainer");
    // Takes a direct child by name and tells whether there was one to remove.
    EXPECT_TRUE(container->RemoveChild("mushrooms_mc"));
    EXPECT_FALSE(container->RemoveChild("mushrooms_mc"));  // already gone
    EXPECT_FALSE(container->RemoveChild("olives_mc"));
    EXPECT_EQ(root->GetChildByName("pizzaContainer/mushrooms_mc"), nullptr);
    EXPECT_EQ(container->children().size(), 1u);
    EXPECT_EQ(pictures(), (std::vector<std::string>{"art/pizza_base", "cheese"}));
    EXPECT_EQ(root->GetChildByName("pizzaContainer/nothing"), nullptr);
    // An empty path finds nothing; it does not stand for the clip itself.
    EXPECT_EQ(root->GetChildByName(""), nullptr);
}

TEST_F(ClipPlayerTest, ChildPlacementsCombineWithTheirParents) {
    auto* root = MakePlayer("clips/nested")->clip();
    RunFrames(1);
    auto shown = root->ShownSymbols();
    ASSERT_EQ(shown.size(), 3u);
    // cheese at x 1 inside the container at x 100, scaled 2
    EXPECT_FLOAT_EQ(shown[1].matrix.position().x, 102);
    // The parent's scale stretches the child's offset, 100 + 2 * 1 = 102, and also carries over
    // into the child's own scale.
    EXPECT_FLOAT_EQ(shown[1].matrix.scale().x, 2);
    EXPECT_EQ(shown[1].clip, root->GetChildByName("pizzaContainer/cheese_mc"));
}

TEST_F(ClipPlayerTest, SwappedSymbolsShowOtherPicturesOnTheSameLayout) {
    auto* root = MakePlayer("clips/nested")->clip();
    RunFrames(1);
    EXPECT_EQ(root->SymbolPicture("base"), "art/pizza_base");
    root->SwapSymbol("base", "art/wbn_feet_3_head");
    root->SwapSymbol("cheese", "art/cheese_root");
    // The root's swap for "cheese" reaches down into the child clips, but the container is closer
    // to the symbol, so its swap is used.
    root->GetChildByName("pizzaContainer")->SwapSymbol("cheese", "art/cheese_near");
    auto shown = root->ShownSymbols();
    EXPECT_EQ(shown[0].picture, "art/wbn_feet_3_head");
    EXPECT_EQ(shown[1].picture, "art/cheese_near");  // the swap nearer the symbol wins
    // A swap changes the picture only; position comes from the frame as before.
    EXPECT_EQ(shown[0].matrix.position(), Vector2(0, 0));
    root->ResetSymbol("base");
    EXPECT_EQ(root->ShownSymbols()[0].picture, "art/pizza_base");
}

TEST_F(ClipPlayerTest, ASymbolFamilyNamesThePicturesOfTheSameLayout) {
    auto* root = MakePlayer("clips/nested")->clip();
    RunFrames(1);
    MovieClip* container = root->GetChildByName("pizzaContainer");
    // The family is a plain prefix: the symbol name is appended to it, so "base" becomes
    // "art/Wumbelin/nose/2_base".
    root->SetSymbolFamily("art/Wumbelin/nose/2_");
    auto shown = root->ShownSymbols();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].picture, "art/Wumbelin/nose/2_base");
    EXPECT_EQ(shown[1].picture, "art/Wumbelin/nose/2_cheese");  // in the child clips too
    EXPECT_EQ(shown[1].matrix.position(), Vector2(102, 0));     // placed as before
    EXPECT_EQ(root->SymbolPicture("mushroom"), "art/Wumbelin/nose/2_mushroom");

    // A nearer family wins, and a one-by-one swap wins over any family.
    container->SetSymbolFamily("art/near_");
    // This swap sits on the root, farther away than the container's family, and still wins: swaps
    // are looked at before families, and distance decides only within one kind.
    root->SwapSymbol("mushroom", "art/mushroom_swapped");
    shown = root->ShownSymbols();
    EXPECT_EQ(shown[0].picture, "art/Wumbelin/nose/2_base");
    EXPECT_EQ(shown[1].picture, "art/near_cheese");
    EXPECT_EQ(shown[2].picture, "art/mushroom_swapped");

    root->ClearSymbolFamily();
    container->ClearSymbolFamily();
    EXPECT_EQ(root->ShownSymbols()[0].picture, "art/pizza_base");
    // Null means that no family is set.
    EXPECT_EQ(root->symbolFamily(), nullptr);
}

TEST_F(ClipPlayerTest, FrameZeroAndHiddenClipsShowNothing) {
    auto* root = MakePlayer("clips/counter")->clip();
    RunFrames(1);
    EXPECT_EQ(root->ShownSymbols().size(), 1u);
    // Frame 0 holds no symbols, so going there empties the clip without hiding it.
    root->GotoAndStop(0);
    EXPECT_TRUE(root->ShownSymbols().empty());
    root->GotoAndStop(4);
    ASSERT_EQ(root->ShownSymbols().size(), 1u);
    EXPECT_EQ(root->ShownSymbols()[0].matrix.position(), Vector2(30, 5));
    root->SetVisible(false);
    EXPECT_TRUE(root->ShownSymbols().empty());
}

TEST_F(ClipPlayerTest, InactiveOrDisabledPlayersStandStill) {
    auto* player = MakePlayer("clips/counter");
    RunFrames(2);
    player->gameObject()->SetActive(false);
    RunFrames(3);
    // The clip belongs to the player's stepping, so it holds its frame while the object is
    // inactive; the same goes for a disabled player below.
    EXPECT_EQ(player->clip()->currentFrame(), 2);
    player->gameObject()->SetActive(true);
    player->SetEnabled(false);
    RunFrames(3);
    EXPECT_EQ(player->clip()->currentFrame(), 2);
    player->SetEnabled(true);
    RunFrames(1);
    // The next step is 3: the six game frames spent standing still are not made up for.
    EXPECT_EQ(player->clip()->currentFrame(), 3);
}

TEST_F(ClipPlayerTest, ReplacingTheClipFromItsOwnScriptIsSafe) {
    auto* player = MakePlayer("clips/counter");
    // A Ref can be asked whether its clip still exists. A plain pointer would dangle once the clip
    // is replaced.
    Ref<MovieClip> old = player->clip();
    // The clip is replaced while it is still running this script. Capturing the player, not the
    // clip, keeps the script independent of the object being replaced.
    player->clip()->AddFrameScript(2, [&] { player->SetClip("clips/slow"); });
    RunFrames(3);
    EXPECT_EQ(player->clip()->totalFrames(), 4);
    EXPECT_EQ(player->clipPath(), "clips/slow");
    EXPECT_FALSE(old);  // the replaced clip reads as none
}

TEST_F(ClipPlayerTest, DrawsEachSymbolWhereItsFramePlacesIt) {
    auto* player = MakePlayer("clips/counter");
    player->transform()->localPosition = {100, 200, 0};
    player->transform()->localScale = {2, 2, 1};
    player->sortingLayerName = "Foreground";
    player->sortingOrder = 7;
    RunFrames(3);  // frame 3: x 20, y 5 in the clip
    DrawList list;
    player->Draw(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& it = list.items[0];
    EXPECT_EQ(it.kind, DrawKind::Picture);
    // The object's scale acts on the offset in the clip: 100 + 2 * 20 = 140 and 200 + 2 * 5 = 210.
    EXPECT_EQ(it.center, Vector2(140, 210));
    EXPECT_EQ(it.size, Vector2(80, 40));  // the picture's 40 x 20, scaled 2
    EXPECT_NE(it.picture.find("dot.svg"), std::string::npos);

    player->flipX = true;
    player->color = Color(1, 1, 1, 0.5f);
    DrawList flipped;
    player->Draw(flipped);
    // The offset of 40 now counts to the left: 100 - 40 = 60. The height is unchanged.
    EXPECT_EQ(flipped.items[0].center, Vector2(60, 210));  // mirrored about the object
    EXPECT_FLOAT_EQ(flipped.items[0].color.a, 0.5f);

    Rect bounds;
    ASSERT_TRUE(player->WorldBounds(bounds));
    // The width stays positive while the player is flipped.
    EXPECT_FLOAT_EQ(bounds.width, 80);

    // The clip is the object's renderer: its sorting layer and order place it among the others.
    auto* back = MakePlayer("clips/counter", "back");
    back->sortingLayerName = "Background";
    auto sorted = Drawing::SortedRenderers();
    ASSERT_EQ(sorted.size(), 2u);
    // The second player comes first although it was created later, so the sorting layer decides
    // here and not the order of creation.
    EXPECT_EQ(sorted[0], back);
    EXPECT_EQ(sorted[1], player);
    EXPECT_EQ(player->GetComponent<Renderer>(), player);
}

TEST_F(ClipPlayerTest, AMissingPictureDrawsAsAnOutlineNamingIt) {
    auto* player = MakePlayer("clips/nested");
    RunFrames(1);
    DrawList list;
    player->Draw(list);
    ASSERT_FALSE(list.items.empty());
    EXPECT_EQ(list.items[0].kind, DrawKind::OutlineRect);
    bool named = false;
    // Searches the whole list, as the name may come anywhere after the outline.
    for (auto& it : list.items) named = named || (it.kind == DrawKind::Text && it.text == "art/pizza_base");
    EXPECT_TRUE(named);
    DrawList again;
    player->Draw(again);
    // Drawing happens every game frame, so a warning per draw would flood the log; two draws leave
    // one message.
    EXPECT_EQ(logs().Count("art/pizza_base"), 1) << logs().Dump();  // reported once
}

}  // namespace
