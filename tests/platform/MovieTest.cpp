// Full-screen movies: the title card that stands in for them, how long it
// stays, who may stop it, and the game standing still meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/draw/Drawing.h"
#include "platform/store/Files.h"
#include "platform/input/Input.h"
#include "platform/draw/Movie.h"
#include "platform/object/Object.h"
#include "platform/object/Resources.h"
#include "platform/object/Routine.h"
#include "platform/object/Time.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;

// Plays one movie from a coroutine and notes when the wait is over. The coroutine begins in Start,
// so the file and mode must be set after the component is added but before the next frame runs.
class Intro : public Component {
public:
    std::string file;
    FullScreenMovieControlMode mode = FullScreenMovieControlMode::Hidden;
    std::shared_ptr<MoviePlayback> movie;
    // It stays at -1 until the wait has ended, so the tests take any value of 0 or more to mean
    // that the coroutine went on.
    long long resumedFrame = -1;
    void Start() override { StartCoroutine(Run()); }
    Routine Run() {
        // The playback is kept in a member before the wait begins, which lets a test look at it
        // while the coroutine is still suspended.
        movie = Movie::PlayFullScreen(file, Color::black(), mode, FullScreenMovieScalingMode::AspectFill);
        co_await movie->Wait();
        resumedFrame = Time::frameCount;
    }
};

class MovieTest : public wbn::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The assets root is shared by the whole process. It points at this test's own folder
        // before the table of movies is written there, and TearDown sets it back while that folder
        // object still exists.
        Resources::SetRoot(root.path());
        ASSERT_TRUE(Files::WriteAllTextAtomic(
            Files::Combine(root.path(), "movies/movies.json"),
            R"({"movies": {"WBN_Intro_480.mp4": {"title": "The Wumbelins Set Out", "length": 2.0}}})"));
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot("");
    }
    // The single frame at the end is what runs Start, so the caller gets an intro whose movie has
    // already been asked for. The component belongs to its game object and is not the caller's to
    // delete.
    Intro* StartIntro(FullScreenMovieControlMode mode, const std::string& file = "WBN_Intro_480.mp4") {
        auto* intro = GameObject::Create("intro")->AddComponent<Intro>();
        intro->file = file;
        intro->mode = mode;
        RunFrames(1);
        return intro;
    }
    // Looks for the title among the items of a newly built frame, so it tells what would be drawn
    // now and not whether a movie object exists.
    bool CardShown() {
        for (auto& item : Drawing::BuildFrame().items)
            if (item.kind == DrawKind::Text && item.text == "The Wumbelins Set Out") return true;
        return false;
    }
    wbn::testing::TempDir root;
};

TEST_F(MovieTest, TheCardStandsForTheMoviesLengthWhileTheGameStandsStill) {
    Intro* intro = StartIntro(FullScreenMovieControlMode::Hidden);
    ASSERT_TRUE(intro->movie);
    EXPECT_TRUE(logs().Contains("WBN_Intro_480.mp4")) << logs().Dump();
    EXPECT_EQ(Movie::Playing(), intro->movie);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(CardShown());
    // Game time is noted once the movie has begun. It must read exactly the same 58 frames later,
    // although the movie's own clock has moved on.
    const double gameTime = Time::time;

    RunFrames(58);  // just short of two seconds of real time
    EXPECT_FALSE(intro->movie->isDone());
    EXPECT_EQ(Time::time, gameTime);
    // A few more frames carry the movie over its two seconds. The limit of 10 makes a movie that
    // never ends fail the checks below instead of hanging the test.
    RunUntil([&] { return intro->resumedFrame >= 0; }, 10);
    EXPECT_TRUE(intro->movie->isDone());
    EXPECT_FALSE(intro->movie->wasSkipped());
    // The small allowance covers rounding, as frame times added up can come to a hair under 2.0.
    EXPECT_GE(intro->movie->elapsed() + 1e-6, 2.0);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(Movie::Playing(), nullptr);
}

TEST_F(MovieTest, WithoutControlsNeitherPressesNorKeysStopIt) {
    Intro* intro = StartIntro(FullScreenMovieControlMode::Hidden);
    // The press and the key are held for one frame and released in the next, so neither going down
    // nor coming up may stop the movie.
    Input::InjectPointerDown({500, 500});
    Input::InjectKeyDown(KeyCode::Escape);
    RunFrames(1);
    Input::InjectPointerUp({500, 500});
    Input::InjectKeyUp(KeyCode::Escape);
    RunFrames(1);
    // Asking for the skip from code is refused as well in this mode, not only the player's input.
    EXPECT_FALSE(Movie::Skip());
    EXPECT_FALSE(intro->movie->isDone());
}

struct SkipCase {
    const char* name;
    FullScreenMovieControlMode mode;
    bool byKey;
};

class MovieSkip : public MovieTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(MovieSkip, WithControlsThePlayerCanStopIt) {
    Intro* intro = StartIntro(GetParam().mode);
    // Ten frames are far short of the two seconds, so a movie found done after the input was
    // stopped by it and did not simply run out.
    RunFrames(10);
    if (GetParam().byKey)
        Input::InjectKeyDown(KeyCode::Escape);
    else
        Input::InjectPointerDown({500, 500});
    // One frame has to be enough to end the movie and bring the time scale back to 1. The waiting
    // coroutine is given up to three more to go on.
    RunFrames(1);
    EXPECT_TRUE(intro->movie->isDone());
    EXPECT_TRUE(intro->movie->wasSkipped());
    EXPECT_LT(intro->movie->elapsed(), 2.0);
    EXPECT_EQ(Time::timeScale, 1.0f);
    RunUntil([&] { return intro->resumedFrame >= 0; }, 3);
    EXPECT_GE(intro->resumedFrame, 0);
}

// Full is tried with both a press and a key, Minimal with a press and CancelOnInput with a key.
INSTANTIATE_TEST_SUITE_P(Modes, MovieSkip,
                         ::testing::Values(SkipCase{"FullByPress", FullScreenMovieControlMode::Full, false},
                                           SkipCase{"FullByKey", FullScreenMovieControlMode::Full, true},
                                           SkipCase{"MinimalByPress", FullScreenMovieControlMode::Minimal, false},
                                           SkipCase{"CancelOnInputByKey", FullScreenMovieControlMode::CancelOnInput,
                                                    true}),
                         wbn::testing::CaseName());

TEST_F(MovieTest, AMovieThatIsNotInTheTableIsReportedAndEndsAtOnce) {
    Intro* intro = StartIntro(FullScreenMovieControlMode::Hidden, "WBN_Outro.mp4");
    EXPECT_TRUE(logs().Contains(LogType::Warning, "Movie not found: WBN_Outro.mp4")) << logs().Dump();
    // Even an unknown movie gives a playback object, one that is already done. The coroutine can
    // therefore wait on it without a special case, and the game's time is not left standing.
    EXPECT_TRUE(intro->movie->isDone());
    EXPECT_EQ(Time::timeScale, 1.0f);
    RunFrames(1);
    EXPECT_GE(intro->resumedFrame, 0);
}

TEST_F(MovieTest, ACardWithAPictureShowsItsSceneOverTheWholeFrameAndAMissingOneLeavesAPlainCard) {
    ASSERT_TRUE(Files::WriteAllTextAtomic(Files::Combine(root.path(), "art/Movies/Intro.svg"),
                                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"/>)"));
    // This replaces the table from SetUp before any movie is played. One entry names the picture
    // written above, the other a picture that has no file.
    ASSERT_TRUE(Files::WriteAllTextAtomic(
        Files::Combine(root.path(), "movies/movies.json"),
        R"({"movies": {"WBN_Intro_480.mp4": {"title": "The Wumbelins Set Out", "length": 2.0,
                                              "picture": "art/Movies/Intro"},
                       "Other.mp4": {"title": "Other", "length": 2.0, "picture": "art/Movies/Missing"}}})"));
    // Returns a copy, so the item can still be read after the frame it came from is gone. When no
    // picture covers the frame, it returns a default item, whose kind is not Picture.
    auto pictureOf = [] {
        for (auto& item : Drawing::BuildFrame().items)
            if (item.kind == DrawKind::Picture && item.space == DrawSpace::Frame) return item;
        return DrawItem{};
    };
    StartIntro(FullScreenMovieControlMode::Hidden);
    const DrawItem picture = pictureOf();
    EXPECT_EQ(std::string(picture.picture), Files::Combine(root.path(), "art/Movies/Intro.svg"));
    // The picture itself is 8 by 6, so 2048 by 1536 shows that it is stretched to the frame and
    // not drawn at its own size.
    EXPECT_FLOAT_EQ(picture.size.x, 2048);
    EXPECT_FLOAT_EQ(picture.size.y, 1536);
    EXPECT_TRUE(CardShown());
    // 58 frames fall just short of two seconds, so 70 let the first movie finish and its picture
    // go before the second one starts.
    RunFrames(70);

    StartIntro(FullScreenMovieControlMode::Hidden, "Other.mp4");
    EXPECT_TRUE(logs().Contains(LogType::Warning, "the picture of \"Other.mp4\" is not found"));
    EXPECT_EQ(pictureOf().kind, DrawKind::FillRect);  // none: the default item
}

}  // namespace
