/*
 * Plays a full-screen movie as a title card: the length, title and optional picture come from a
 * JSON table, and the card stays up for that length with game time stopped. PlayFullScreen() fills
 * a shared MoviePlayback and hands it to MovieState, which puts up an overlay and claims pointer
 * presses. Step(), a press or Skip() leads to End(), which takes all of that down and then raises
 * the playback's `ended`. Callers keep the playback to ask about it or to wait on it.
 */
#include "platform/draw/Camera.h"
#include "platform/draw/Movie.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/draw/Drawing.h"
#include "platform/object/BoundedJson.h"
#include "platform/object/Engine.h"
#include "platform/object/EngineLocal.h"
#include "platform/store/Files.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/object/Time.h"

namespace wbn::platform {

namespace {

constexpr float kFrameWidth = View::kFrameWidth;
constexpr float kFrameHeight = View::kFrameHeight;

}  // namespace

namespace detail {

// At most one movie runs at a time, and `playing` is null when idle. An `overlay` or `claimer` of
// 0 means there is nothing to remove.
struct MovieState : PointerClaimer {
    Engine* engine = nullptr;
    std::shared_ptr<MoviePlayback> playing;
    int overlay = 0;
    int claimer = 0;
    float savedTimeScale = 1;

    void Install(Engine& e, const std::shared_ptr<MovieState>& self) {
        // After the input step, so that this frame's keys are known.
        e.AddSystem(FramePhase::Input, [self] { self->Step(); }, Input::kSystemOrder + 50);
    }

    // Every press belongs to the movie while it covers the screen.
    bool ClaimPointerPress(const PointerEventData&) override {
        if (!playing) return false;
        // End() clears `playing`, but the press is still claimed below, so the click that stops
        // the movie does not also act on the game.
        if (playing->skippable()) End(true);
        return true;
    }

    void Step() {
        if (!playing) return;
        if (playing->skippable() &&
            (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Space) ||
             Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))) {
            End(true);
            return;
        }
        // The small allowance keeps rounding in the clock from holding the card one frame longer:
        // 2.9999995 s of 3 s counts as finished. A length of 0 ends at the first step.
        if (playing->elapsed() + 1e-6 >= playing->length) End(false);
    }

    void Start(const std::shared_ptr<MoviePlayback>& p) {
        // The running movie must end before the time scale is read below. Otherwise the 0 it set
        // would be saved as the game's own scale, and the game would stay stopped afterwards.
        if (playing) End(false);
        playing = p;
        savedTimeScale = Time::timeScale;
        // The movie itself runs on unscaledTime, so stopping game time does not stop it.
        Time::timeScale = 0;
        overlay = Drawing::AddOverlay(Movie::kOverlayOrder, [this](DrawList& list) { Draw(list); });
        claimer = Input::AddPointerClaimer(this, -1000000);
    }

    void End(bool skipped) {
        // Moved out first, so `playing` is already null when the `ended` handlers run and a
        // handler can start another movie. The local pointer keeps the playback alive until then.
        auto p = std::move(playing);
        playing.reset();
        if (overlay) Drawing::RemoveOverlay(overlay);
        if (claimer) Input::RemovePointerClaimer(claimer);
        overlay = claimer = 0;
        // A scale that someone else set during the movie is left as it is.
        if (Time::timeScale == 0) Time::timeScale = savedTimeScale;
        if (!p) return;
        p->done_ = true;
        p->skipped_ = skipped;
        p->endedAt_ = Time::unscaledTime;
        if (skipped) Log::Info("Movie \"" + p->file + "\" stopped by the player");
        p->ended.Raise();
    }

    void Draw(DrawList& list) const {
        if (!playing) return;
        const Rect screen(0, 0, kFrameWidth, kFrameHeight);
        list.AddRect(DrawSpace::Frame, screen, playing->background);
        if (!playing->picture.empty()) {
            DrawItem& it = list.AddItem();
            it.kind = DrawKind::Picture;
            it.space = DrawSpace::Frame;
            it.center = {kFrameWidth / 2.0f, kFrameHeight / 2.0f};
            it.size = {static_cast<float>(kFrameWidth), static_cast<float>(kFrameHeight)};
            it.picture = playing->picture;
            DrawBanner(list, Rect(128, 72, kFrameWidth - 256, 240), Rect(424, 112, 1200, 12),
                       Color(1.0f, 0.969f, 0.91f, 0.92f), Color(0.169f, 0.137f, 0.251f));
            return;
        }
        // Dark ink when the channels average above one half, light ink otherwise, so the title
        // stands out from the card.
        Color ink = playing->background.r + playing->background.g + playing->background.b > 1.5f ? Color::black()
                                                                                                  : Color::white();
        DrawBanner(list, Rect(128, 668, kFrameWidth - 256, 200), Rect(424, 560, 1200, 12), Color::clear(), ink);
    }

    // The title in `box` (on a panel of that colour) and how far the movie has run on `bar`.
    void DrawBanner(DrawList& list, const Rect& box, const Rect& bar, Color panel, Color ink) const {
        if (panel.a > 0) list.AddRect(DrawSpace::Frame, box, panel);
        // With a panel, the bar lies inside the box and the title takes the room above it: a box
        // from y 72 to 312 and a bar ending at 124 leave 132 to 312. Without one, the bar is
        // outside and the title has the whole box.
        const Rect titleBox = panel.a > 0 ? Rect(box.x, bar.yMax() + 8, box.width, box.yMax() - bar.yMax() - 8) : box;
        list.AddText(DrawSpace::Frame, titleBox, playing->title, 96, ink, TextAlign::Center, TextVAlign::Middle, true);
        // A quarter of the length fills 300 of the bar's 1200 units; a length of 0 shows a full
        // bar instead of dividing by zero.
        float t = playing->length > 0 ? static_cast<float>(std::clamp(playing->elapsed() / playing->length, 0.0, 1.0))
                                      : 1.0f;
        list.AddOutline(DrawSpace::Frame, bar, ink.WithAlpha(0.5f), 2);
        list.AddRect(DrawSpace::Frame, Rect(bar.x, bar.y, bar.width * t, bar.height), ink.WithAlpha(0.8f));
    }
};

}  // namespace detail

namespace {

using detail::MovieState;

// Fills `out` and returns true only for an entry with a usable length; on false `out` is
// untouched. Title and picture may be missing.
bool FindMovie(const std::string& file, MovieInfo& out) {
    auto path = Resources::FindFile(Movie::kMovieTable, {".json"});
    if (!path) return false;
    auto text = Files::ReadAllText(*path);
    nlohmann::json j = TryParseBoundedJson(text ? *text : std::string());
    if (j.is_discarded() || !j.is_object() || !j.contains("movies") || !j["movies"].is_object()) {
        Log::Error("Movie table " + *path + " is not an object with \"movies\"");
        return false;
    }
    auto& movies = j["movies"];
    auto it = movies.find(file);
    if (it == movies.end() || !it->is_object()) return false;
    auto length = it->find("length");
    // The type is tested before get(), which throws on a value that is not a number.
    if (length == it->end() || !length->is_number() || length->get<double>() < 0) {
        Log::Error("Movie table: \"" + file + "\" has no length in seconds");
        return false;
    }
    out.length = length->get<double>();
    auto title = it->find("title");
    out.title = title != it->end() && title->is_string() ? title->get<std::string>() : file;
    auto picture = it->find("picture");
    if (picture != it->end()) {
        // A picture that cannot be had leaves a plain card: the movie still plays its length.
        auto found = picture->is_string() ? Resources::FindFile(picture->get<std::string>(), {".svg"}) : std::nullopt;
        if (found) {
            out.picture = *found;
            out.pictureResource = picture->get<std::string>();
        } else {
            Log::Warning("Movie table: the picture of \"" + file + "\" is not found");
        }
    }
    return true;
}

}  // namespace

double MoviePlayback::elapsed() const {
    // Once done, the time is frozen at the moment the movie ended.
    double end = done_ ? endedAt_ : Time::unscaledTime;
    return std::max(0.0, end - startedAt_);
}

detail::WaitAwaiter MoviePlayback::Wait() const {
    // The waiting condition holds its own reference, so the playback outlives a caller that drops
    // it. This needs a playback owned by a shared_ptr, as PlayFullScreen() makes it.
    auto self = shared_from_this();
    return Until([self] { return self->done_; });
}

std::shared_ptr<MoviePlayback> Movie::PlayFullScreen(const std::string& file, Color background,
                                                     FullScreenMovieControlMode controlMode,
                                                     FullScreenMovieScalingMode scalingMode) {
    auto p = std::make_shared<MoviePlayback>();
    p->file = file;
    p->background = background;
    p->controlMode = controlMode;
    p->scalingMode = scalingMode;
    p->startedAt_ = Time::unscaledTime;

    MovieInfo entry;
    auto* state = EngineLocal<MovieState>::Get();
    if (!FindMovie(file, entry)) {
        Log::Warning("Movie not found: " + file);
        // The playback comes back already done with no time elapsed, so a wait on it finishes.
        // `ended` is not raised, as nobody can have subscribed yet.
        p->done_ = true;
        p->endedAt_ = p->startedAt_;
        return p;
    }
    p->title = entry.title;
    p->picture = entry.picture;
    p->length = entry.length;
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.1f", entry.length);
    Log::Info("Movie \"" + file + "\": no video decoder here, its title card stands in for " + secs + " s");
    if (!state) {
        p->done_ = true;
        p->endedAt_ = p->startedAt_;
        return p;
    }
    // If another movie is running, its `ended` handlers run inside this call.
    state->Start(p);
    return p;
}

bool Movie::Find(const std::string& file, MovieInfo& out) { return FindMovie(file, out); }

std::shared_ptr<MoviePlayback> Movie::Playing() {
    auto* s = EngineLocal<MovieState>::Peek();
    // A state belonging to an engine other than the current one counts as nothing playing.
    return s && s->engine == Engine::Current() ? s->playing : nullptr;
}

bool Movie::Skip() {
    auto* s = EngineLocal<MovieState>::Peek();
    if (!s || s->engine != Engine::Current() || !s->playing || !s->playing->skippable()) return false;
    // The `ended` handlers have run by the time this returns true.
    s->End(true);
    return true;
}

}  // namespace wbn::platform
