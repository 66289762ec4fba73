// Scenario scripts: parsing, playing a fixture scene, and failing clearly.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "platform/input/Physics2D.h"
#include "platform/input/ScenarioScript.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Time.h"
#include "support/TestSupport.h"
#include "tests/platform/InputTestHelpers.h"

using namespace wbn::platform;
using wbn::testing::EngineTest;

namespace {

// The fixture's draggable box: follows the pointer while held and reports where it lands.
class DraggableBox : public Component, public PointerHandler {
public:
    // The box's centre goes straight to the pointer, without keeping the offset of the grab, so
    // the end point of a drag is also the final position of the box.
    void OnPointerDrag(const PointerEventData& e) override { transform()->SetPosition(e.worldPosition); }
    void OnPointerUp(const PointerEventData&) override {
        // Asks for the DropTarget layer alone, because the box's own collider lies at this point
        // too and could be found instead.
        Collider2D* hit = Physics2D::OverlapPoint(transform()->position().xy(), LayerMask::GetMask({"DropTarget"}));
        Log::Info(std::string("Box dropped on ") + (hit ? hit->gameObject()->name : "nothing"));
    }
};

class Bell : public Component, public PointerHandler {
public:
    // Logs one line for each click, which the expect-log and wait-for-log scripts look for.
    void OnPointerClick(const PointerEventData&) override { Log::Info("Bell rang"); }
};

// Remembers the keys and text of the frames it sees.
class KeyWatcher : public Component {
public:
    bool shiftTab = false;
    std::string typed;
    void Update() override {
        // Tab has to go down in a frame in which Shift is held. Once set, the flag stays, so a
        // test can look at it after the script has ended.
        if (Input::GetKeyDown(KeyCode::Tab) && Input::GetKey(KeyCode::LeftShift)) shiftTab = true;
        typed += Input::inputString();
    }
};

// Builds the small scene in which the scripts play: a box at x = -400, a drop target at x = 400, a
// bell at (0, -500) and a watcher for keys. Script steps use world coordinates, so these positions
// appear again as plain numbers in the script texts of the tests and have to be changed together
// with them.
class ScenarioScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* cam = GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>();
        box = GameObject::Create("Box");
        box->transform()->localPosition = {-400, 0, 0};
        box->AddComponent<BoxCollider2D>()->size = {120, 120};
        box->AddComponent<SpriteRenderer>()->sortingLayerName = "Foreground";
        box->AddComponent<DraggableBox>();
        auto* target = GameObject::Create("Target");
        target->layer = LayerMask::NameToLayer("DropTarget");
        target->transform()->localPosition = {400, 0, 0};
        // Reaches from x = 250 to 550 and from y = -150 to 150. The drop is judged by the box's
        // centre, so the box need not lie wholly inside.
        target->AddComponent<BoxCollider2D>()->size = {300, 300};
        target->AddComponent<SpriteRenderer>();
        auto* bell = GameObject::Create("Bell");
        bell->transform()->localPosition = {0, -500, 0};
        bell->AddComponent<CircleCollider2D>()->radius = 60;
        bell->AddComponent<Bell>();
        keys = GameObject::Create("Keys")->AddComponent<KeyWatcher>();
    }

    // Runs the whole program loop: the engine's exit code.
    int Run(ScenarioRunner& runner, long long maxFrames = 1000) {
        runner.Attach(engine());
        const int code = engine().Run(maxFrames);
        // The runner is a local of the test and dies before the engine does, so it must not stay
        // attached.
        runner.Detach();
        return code;
    }
    // Plays frames until the script is done (several scripts can play on one engine): 1 when it failed.
    int Play(ScenarioRunner& runner, long long maxFrames = 1000) {
        runner.Attach(engine());
        // The frame limit keeps a script that never finishes from hanging the test. done() is
        // asked before each frame, so no frame is played after the end.
        for (long long i = 0; i < maxFrames && !runner.done(); ++i) engine().Frame();
        runner.Detach();
        // A script cut off by the frame limit has not failed by its own account and would return
        // 0; this check makes the test fail all the same.
        EXPECT_TRUE(runner.done());
        return runner.failed() ? 1 : 0;
    }

    GameObject* box = nullptr;
    KeyWatcher* keys = nullptr;
};

TEST_F(ScenarioScriptTest, TheFixtureScriptDragsTheBoxOntoTheTarget) {
    ScenarioRunner runner;
    ASSERT_TRUE(runner.LoadFile(wbn::testing::FixtureDir() + "/drag_box_onto_target.txt")) << runner.error();
    EXPECT_EQ(Run(runner), 0) << runner.error();
    EXPECT_TRUE(runner.done());
    EXPECT_FALSE(runner.failed()) << runner.error();
    EXPECT_NEAR(box->transform()->position().x, 400, 0.5);
    EXPECT_NEAR(box->transform()->position().y, 0, 0.5);
    EXPECT_TRUE(logs().Contains("Box dropped on Target"));
    EXPECT_TRUE(keys->shiftTab);
    EXPECT_EQ(keys->typed, "hi there");
}

TEST_F(ScenarioScriptTest, AMissedExpectationStopsTheRunNamingTheStep) {
    ScenarioRunner runner;
    ASSERT_TRUE(runner.LoadFile(wbn::testing::FixtureDir() + "/drag_box_missing_target.txt"));
    // A failed script has to reach the program's exit code, not just the runner's own state.
    EXPECT_EQ(Run(runner), 1);
    EXPECT_TRUE(runner.failed());
    // The message names the step, its line and its source text. Steps and lines are counted
    // separately: blank lines and comments raise the line number only, so the two need not agree
    // in other scripts.
    EXPECT_NE(runner.error().find("step 3 (line 3: expect-log \"Box dropped on Target\")"), std::string::npos)
        << runner.error();
    EXPECT_TRUE(logs().Contains(LogType::Error, "no log line since the previous step contains"));
    EXPECT_TRUE(logs().Contains("Box dropped on nothing"));
}

TEST_F(ScenarioScriptTest, ExpectLogLooksOnlyAtLinesSinceThePreviousStepBegan) {
    ScenarioRunner ok;
    // The second click rings the bell anew, within reach of the expectation after it. Two
    // expectations in a row may use the same line: the last one still finds the bell although
    // another expectation stands between.
    ASSERT_TRUE(ok.LoadText("click 0 -500\nframes 2\n"
                            "click 0 -500\nexpect-log \"Bell rang\"\nexpect-log \"Bell\"\n"));
    EXPECT_EQ(Play(ok), 0) << ok.error();

    ScenarioRunner late;  // the bell rang two steps back
    ASSERT_TRUE(late.LoadText("click 0 -500\nframes 2\nexpect-log \"Bell rang\"\n"));
    EXPECT_EQ(Play(late), 1);
    EXPECT_NE(late.error().find("step 3"), std::string::npos) << late.error();
}

TEST_F(ScenarioScriptTest, ExpectLogFindsErrorsAndWarningsByTheirMessage) {
    // Error and warning lines also say where they were written; a script looks at the message.
    class Complainer : public Component {
    public:
        void Update() override {
            // Frame 3 falls within the step "frames 4", the one before the expectations, so both
            // lines are still in their reach. Comparing with == logs each of them once.
            if (Time::frameCount == 3) Log::Error("The ferry has no seats");
            if (Time::frameCount == 3) Log::Warning("Low on mud, 2 left");
        }
    };
    GameObject::Create("complainer")->AddComponent<Complainer>();
    ScenarioRunner runner;
    ASSERT_TRUE(runner.LoadText("frames 4\nexpect-log \"The ferry has no seats\"\nexpect-log \"mud, 2 left\"\n"));
    EXPECT_EQ(Play(runner), 0) << runner.error();
}

// Logs "Answer came" once the wall clock has passed a moment after its start (as an outside service answers).
class SlowAnswer : public Component {
public:
    // Counts from the creation of the component, in wall-clock time: the frames of a test can pass
    // much faster than the game time they stand for.
    std::chrono::steady_clock::time_point due = std::chrono::steady_clock::now() + std::chrono::milliseconds(60);
    bool said = false;
    void Update() override {
        // `said` keeps it to one line, since the time stays due in every later frame.
        if (!said && std::chrono::steady_clock::now() >= due) {
            said = true;
            Log::Info("Answer came");
        }
    }
};

TEST_F(ScenarioScriptTest, WaitForLogLetsFramesPassUntilTheLineComesOrTheWallClockRunsOut) {
    struct Case {
        const char* name;
        std::string script;
        bool passes;
    };
    // The first row waits for a line that comes after some 60 ms, the second for one that the
    // click has already caused, and the third runs into its limit of 0.1 seconds.
    const std::vector<Case> cases = {
        {"an answer that comes later", "wait-for-log \"Answer came\" 5\nexpect-log \"Answer came\"\n", true},
        {"a line of the step before", "click 0 -500\nwait-for-log \"Bell rang\" 5\n", true},
        {"no answer in time", "wait-for-log \"Never said\" 0.1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The objects of earlier rows stay in the scene and may log as well. The rows after the
        // first look for other texts, so this does not change their outcome.
        GameObject::Create("Slow")->AddComponent<SlowAnswer>();
        ScenarioRunner runner;
        ASSERT_TRUE(runner.LoadText(c.script)) << runner.error();
        // The wait is measured by the wall clock while frames pass as fast as they are computed,
        // so the usual 1000 frames could be used up before the answer comes.
        EXPECT_EQ(Play(runner, 1000000), c.passes ? 0 : 1) << runner.error();
        if (!c.passes) {
            EXPECT_NE(runner.error().find("no log line came containing \"Never said\" within 0.1 seconds"),
                      std::string::npos)
                << runner.error();
        }
    }
}

TEST_F(ScenarioScriptTest, WorldCoordinatesHoldInALetterboxedScreen) {
    View::SetScreenSize(1500, 600);  // wide: bars left and right
    ScenarioRunner runner;
    // The steps' positions must be mapped to the picture between the bars. A mapping over the full
    // width of the screen would push them outwards, away from where the box and the target are
    // drawn.
    ASSERT_TRUE(runner.LoadText("drag -400 0 400 0 0.2\nexpect-log \"Box dropped on Target\"\n"));
    EXPECT_EQ(Play(runner), 0) << runner.error();
    EXPECT_NEAR(box->transform()->position().x, 400, 0.5);
}

TEST_F(ScenarioScriptTest, WaitsAndFramesCountFramesAndDragsStepEveryFrame) {
    ScenarioRunner runner;
    ASSERT_TRUE(runner.LoadText("frames 5\nwait 1\nquit\n"));
    const long long before = Time::frameCount;
    Play(runner);
    // Five frames, thirty frames of 1/30 s, and quit in the frame after.
    EXPECT_EQ(Time::frameCount - before, 36);

    // A half-second drag: a press frame, 15 move frames, then the release frame.
    std::vector<float> xs;
    struct Track : Component, PointerHandler {
        std::vector<float>* xs;
        void OnPointerDrag(const PointerEventData& e) override { xs->push_back(e.worldPosition.x); }
    };
    auto* other = GameObject::Create("Tracked");
    other->transform()->localPosition = {0, 400, 0};
    other->AddComponent<BoxCollider2D>()->size = {50, 50};
    other->AddComponent<Track>()->xs = &xs;
    ScenarioRunner drag;
    ASSERT_TRUE(drag.LoadText("drag 0 400 300 400 0.5\n"));
    EXPECT_EQ(Play(drag), 0);
    // Half a second at 30 frames a second is 15 moves of 300 / 15 = 20 units. The first event is
    // therefore at 20 and not at the press position 0, the last at the end point 300, and the
    // release adds no further drag event.
    ASSERT_EQ(xs.size(), 15u);
    EXPECT_NEAR(xs.front(), 20, 0.01);
    EXPECT_NEAR(xs.back(), 300, 0.01);
}

TEST_F(ScenarioScriptTest, ScreenshotsGoThroughTheHookAndFailWithoutOne) {
    std::vector<std::string> shots;
    ScenarioRunner runner;
    runner.screenshot = [&](const std::string& f) {
        shots.push_back(f);
        return true;
    };
    ASSERT_TRUE(runner.LoadText("screenshot out/one.png\nscreenshot \"two words.png\"\n"));
    EXPECT_EQ(Play(runner), 0);
    // The names arrive in script order; the quotes, needed for the one with a space, are gone.
    EXPECT_EQ(shots, (std::vector<std::string>{"out/one.png", "two words.png"}));

    ScenarioRunner none;
    ASSERT_TRUE(none.LoadText("frames 1\nscreenshot x.png\n"));
    // Without a hook the step fails instead of being passed over, so a script cannot succeed
    // without its pictures.
    EXPECT_EQ(Play(none), 1);
    EXPECT_NE(none.error().find("step 2"), std::string::npos);
}

TEST(ScenarioParse, EveryStepParsesAndBadLinesNameTheirLine) {
    auto ok = ScenarioRunner::Parse(
        "# comment\n\n  press 1 2\nrelease -3.5 4\nclick 0 0\ndrag 1 2 3 4 0.5\nkey Return\nkey Shift+Tab\n"
        "text \"say \\\"hi\\\"\"\nwait 0\nframes 3\nscreenshot a.png\nexpect-log \"x y\"\nquit\r\n"
        "wait-for-log \"ready\" 2.5\n");
    ASSERT_TRUE(ok.ok()) << ok.error;
    // Fifteen lines less the comment and the blank one. Parsing does not stop at quit: the
    // wait-for-log step after it is the thirteenth.
    ASSERT_EQ(ok.steps.size(), 13u);
    EXPECT_EQ(ok.steps[12].text, "ready");
    EXPECT_EQ(ok.steps[12].seconds, 2.5);
    EXPECT_EQ(ok.steps[0].line, 3);
    EXPECT_EQ(ok.steps[1].a, (Vector2{-3.5f, 4}));
    EXPECT_EQ(ok.steps[3].b, (Vector2{3, 4}));
    // A plain Shift stands for the left key, and the modifier comes before the key it is held for.
    EXPECT_EQ(ok.steps[5].keys, (std::vector<KeyCode>{KeyCode::LeftShift, KeyCode::Tab}));
    EXPECT_EQ(ok.steps[6].text, "say \"hi\"");
    EXPECT_EQ(ok.steps[10].text, "x y");

    struct {
        const char* script;
        const char* error;
    } bad[] = {
        {"hop 1 2", "line 1: unknown step \"hop\""},
        {"frames 1\npress 1", "line 2: expected press X Y"},
        {"press 1 two", "line 1: expected press X Y"},
        {"drag 1 2 3 4 -1", "SECONDS of 0 or more"},
        {"wait -2", "SECONDS of 0 or more"},
        {"frames 1.5", "frames N"},
        {"key Hyper", "unknown key \"Hyper\""},
        {"text hello", "expected text \"...\""},
        {"expect-log \"open", "not closed"},
        {"expect-log \"\"", "needs a text"},
        {"wait-for-log \"x\"", "expected wait-for-log \"TEXT\" SECONDS"},
        {"wait-for-log x 2", "expected wait-for-log"},
        {"wait-for-log \"\" 2", "needs a text"},
        {"wait-for-log \"x\" 1e9", "at most 86400"},
        {"quit now", "expected quit"},
    };
    for (auto& b : bad) {
        auto r = ScenarioRunner::Parse(b.script);
        EXPECT_FALSE(r.ok()) << b.script;
        EXPECT_NE(r.error.find(b.error), std::string::npos) << b.script << " -> " << r.error;
        // One bad line discards the good steps before it as well: "frames 1" followed by "press 1"
        // leaves no steps, so half a script is never played.
        EXPECT_TRUE(r.steps.empty());
    }
}

TEST(ScenarioParse, OnlySpacesAndTabsSeparateWordsAndOtherControlCharactersAreParseErrors) {
    struct Case {
        std::string script;
        const char* error;  // "" when the script is good
        size_t steps;
    };
    // The C and C++ library functions count \v and \f as white space, so splitting words with them
    // would let these scripts through. One CR before the line feed belongs to the line end; a
    // second one is left over and refused.
    const Case cases[] = {
        {"\v", "line 1: a control character (0x0B)", 0},
        {"\f\n", "line 1: a control character (0x0C)", 0},
        {"frames 1\n\r\r\nquit\n", "line 2: a control character (0x0D)", 0},  // CRLF with one CR too many
        {"frames 1\r\r\n", "line 1: a control character (0x0D)", 0},
        {"frames\v1\n", "line 1: a control character (0x0B)", 0},
        {" \t \r\n\tframes\t1 \r\n\r\nquit\r\n", "", 2},  // tabs are spaces; CRLF ends a line
        {"text \"tab\tand\vform\"\n", "", 1},            // a quoted text holds what it holds
    };
    for (const auto& c : cases) {
        const auto r = ScenarioRunner::Parse(c.script);
        EXPECT_EQ(r.ok(), std::string(c.error).empty()) << wbn::testing::TestNameOf(c.script) << " -> " << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << wbn::testing::TestNameOf(c.script) << " -> " << r.error;
        EXPECT_EQ(r.steps.size(), c.steps) << wbn::testing::TestNameOf(c.script);
    }
}

TEST(ScenarioParse, AMissingFileIsAnError) {
    ScenarioRunner runner;
    EXPECT_FALSE(runner.LoadFile("/nonexistent/script.txt"));
    EXPECT_NE(runner.error().find("/nonexistent/script.txt"), std::string::npos);
}

TEST(ScenarioParse, EveryNumberIsBoundedSoNoStepOutlastsADay) {
    struct Case {
        std::string script;
        const char* error;
    };
    // 86400 seconds are one day, and 2592000 frames are the same day at 30 frames a second.
    // 9223372036854775807 is the largest signed 64-bit number and the row of twenty nines does not
    // fit in 64 bits at all; both must be reported as too large, not wrapped into a small count.
    const Case cases[] = {
        {"wait 1e308", "at most 86400"},
        {"wait 86400.5", "at most 86400"},
        {"drag 0 0 10 10 1e300", "at most 86400"},
        {"frames 9223372036854775807", "at most 2592000"},
        {"frames 99999999999999999999", "at most 2592000"},
        {"frames 2592001", "at most 2592000"},
        {"press 1e300 0", "coordinates"},
        {"drag 0 0 -1e7 0 1", "coordinates"},
        {"click " + std::string(1 << 20, '7') + " 0", "expected click X Y"},
    };
    for (const auto& c : cases) {
        auto r = ScenarioRunner::Parse(c.script);
        // Shortened because the last row is more than a million digits long.
        EXPECT_FALSE(r.ok()) << c.script.substr(0, 40);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.script.substr(0, 40) << " -> " << r.error.substr(0, 200);
        EXPECT_LT(r.error.size(), 300u) << "the error echoes the whole line";
    }
    // The limits themselves are still allowed: the full day in seconds or frames, and coordinates
    // of a million either way.
    for (const char* fine : {"wait 86400", "frames 2592000", "drag -1000000 0 1000000 0 0.5"})
        EXPECT_TRUE(ScenarioRunner::Parse(fine).ok()) << fine;
}

TEST(ScenarioParse, ErrorsEchoAtMostAHundredCharactersOfTheLine) {
    const std::string longName(500, 'h');
    auto r = ScenarioRunner::Parse(longName + " 1 2");
    ASSERT_FALSE(r.ok());
    // No run of 101 characters but one of 100: together the two checks fix the cut at exactly 100.
    EXPECT_EQ(r.error.find(std::string(101, 'h')), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(std::string(100, 'h')), std::string::npos) << r.error;
    // A step's own text, named when it fails, is cut the same way (not inside a character).
    auto ok = ScenarioRunner::Parse("expect-log \"" + std::string(99, 'x') + "\xC3\xB1 and on\"");
    ASSERT_TRUE(ok.ok()) << ok.error;
    // The command, the space and the opening quote take 12 of the hundred characters, which leaves
    // room for 88 of the 99 x before the dots.
    EXPECT_EQ(ok.steps[0].source, "expect-log \"" + std::string(88, 'x') + "...");
}

TEST(ScenarioParse, OnlyAReadableRegularTextFileOfAFewMegabytesIsAScript) {
    wbn::testing::TempDir dir;
    auto make = [&](const std::string& name, const std::string& bytes) {
        const std::string path = dir.path() + "/" + name;
        // Binary mode writes the bytes unchanged, which the size limit and the zero bytes below
        // depend on.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    struct Case {
        std::string path;
        const char* error;
    };
    // /dev/zero has no end, so the kind of file has to be checked before reading. big.txt is one
    // byte over 4 << 20 = 4194304. The length 12 for binary.txt is given by hand, 9 characters and
    // 3 zero bytes, because a plain C string would end at the first zero.
    const Case cases[] = {
        {dir.path(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {make("big.txt", std::string((4 << 20) + 1, '#')), "larger than 4 MB"},
        {make("binary.txt", std::string("frames 1\n\0\0\0", 12)), "not a text file"},
        {"/nonexistent/script.txt", "cannot read"},
    };
    for (const auto& c : cases) {
        ScenarioRunner runner;
        EXPECT_FALSE(runner.LoadFile(c.path)) << c.path;
        EXPECT_NE(runner.error().find(c.error), std::string::npos) << c.path << " -> " << runner.error();
        // Whatever the cause, the message names the path that was asked for.
        EXPECT_NE(runner.error().find(c.path), std::string::npos) << runner.error();
        EXPECT_TRUE(runner.steps().empty());
    }
    ScenarioRunner good;
    // 4194303 characters and a line feed make exactly 4194304 bytes, the largest size allowed. The
    // whole file is one comment line, so the limits on steps do not come into it.
    EXPECT_TRUE(good.LoadFile(make("good.txt", std::string((4 << 20) - 1, '#') + "\n"))) << good.error();
}

}  // namespace
