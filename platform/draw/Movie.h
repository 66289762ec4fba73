#pragma once
// Full-screen movie playback. The game stands still while a movie plays (its
// time scale is held at 0) and a routine waits for the end:
//
//   auto movie = Movie::PlayFullScreen("WBN_Intro_480.mp4", Color::black(),
//                                      FullScreenMovieControlMode::Hidden);
//   co_await movie->Wait();
//
// There is no video decoder here: a card with the movie's title stands in for
// the movie's length, drawn above everything. The movie table
// (assets/movies/movies.json) gives each movie file its title and length:
//
//   { "movies": { "<movie file>": { "title": "<text>", "length": <seconds>,
//                                   "picture": "<picture resource, optional>" }, ... } }
//
// A card with a picture shows it over the whole frame, with the title on a banner at the
// bottom, so that a child sees the movie's scene rather than a black screen.
//
// A movie that is not in the table is reported in the log and ends at once.
#include <memory>
#include <string>

#include "platform/object/Event.h"
#include "platform/object/Math.h"
#include "platform/object/Routine.h"

namespace wbn::platform {

namespace detail {
struct MovieState;
}

// What the player may do while the movie plays.
enum class FullScreenMovieControlMode {
    Full = 0,           // playback controls: the player can stop it
    Minimal = 1,        // a minimal control: the player can stop it
    CancelOnInput = 2,  // any press or key stops it
    Hidden = 3,         // no controls: it cannot be stopped
};

enum class FullScreenMovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };

class MoviePlayback : public std::enable_shared_from_this<MoviePlayback> {
public:
    std::string file;
    std::string title;
    std::string picture;  // the card's picture file; empty for a plain card
    double length = 0;  // seconds
    Color background = Color::black();
    FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full;
    FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFill;

    bool isDone() const { return done_; }
    bool wasSkipped() const { return skipped_; }
    // Real seconds played so far.
    double elapsed() const;
    bool skippable() const { return controlMode != FullScreenMovieControlMode::Hidden; }
    // Raised once, when the movie has ended or been stopped.
    Event<> ended;

    // Resumes the awaiting routine in the first frame after the movie has ended.
    detail::WaitAwaiter Wait() const;

private:
    friend class Movie;
    friend struct detail::MovieState;
    double startedAt_ = 0;
    double endedAt_ = -1;
    bool done_ = false;
    bool skipped_ = false;
};

// What the movie table says of one movie file.
struct MovieInfo {
    std::string title;
    std::string picture;          // the card's picture file; empty for a plain card
    std::string pictureResource;  // the same as a resource path ("art/Movies/Intro")
    double length = 0;            // seconds
};

class Movie {
public:
    // The table's entry for a movie file; false (and a line in the log for a broken entry) when
    // the table has none. For scenes that show a movie's card themselves.
    static bool Find(const std::string& file, MovieInfo& out);
    // Starts the movie (ending one that still plays). Without a running engine it ends at once.
    static std::shared_ptr<MoviePlayback> PlayFullScreen(
        const std::string& file, Color background, FullScreenMovieControlMode controlMode,
        FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFill);
    // The movie playing now, or none.
    static std::shared_ptr<MoviePlayback> Playing();
    // Stops the playing movie as the player would: only when its control mode allows it.
    static bool Skip();

    static constexpr const char* kMovieTable = "movies/movies";
    // Drawing order of the card: above every canvas.
    static constexpr int kOverlayOrder = 1 << 28;
};

}  // namespace wbn::platform
