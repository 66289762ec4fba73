/*
 * Plays frame ranges of a clip and checks in each step whether the end has come. A request passes
 * NormaliseRange and AcceptRange, which stores the range and has WatchEndFrame put a script on its
 * end frame; Update then tests that script's mark or the frame number and either wraps or
 * completes. Clip() is the common way to the clip: it caches the player's clip and, when that was
 * replaced, carries the registrations over. Scripts and listeners sit on the clip, so OnDestroy
 * takes them off again.
 */
#include "actors/EntityAnimationController.h"

#include <algorithm>
#include <utility>

#include "platform/clips/ClipPlayer.h"
#include "platform/object/Log.h"

namespace wbn {

using namespace platform;

namespace {
constexpr const char* kSpokenText = "spokenText";
}

MovieClip* EntityAnimationController::Clip() {
    if (MovieClip* c = _clip.get()) return c;
    // During teardown a lost clip is no error, and the component must not be destroyed a second
    // time.
    if (IsDestroying()) return nullptr;
    auto* player = GetComponent<ClipPlayer>();
    if (player && player->clip()) {
        // The cached reference is empty here, so a clip seen earlier is gone and the player's
        // present one replaces it. On the first lookup there is nothing to carry over.
        const bool replaced = clipSeen_;
        _clip = player->clip();
        clipSeen_ = true;
        if (replaced) AdoptReplacedClip(*player->clip());
        return _clip.get();
    }
    Log::Error("The object " + gameObject()->name +
               " has no clip to play: its EntityAnimationController is removed");
    Destroy(this);
    return nullptr;
}

// The player shows another clip now (a creature part given other feet): what this controller
// had registered on the old clip moves over to the new one.
void EntityAnimationController::AdoptReplacedClip(MovieClip& clip) {
    if (listening_) ListenForSpokenText(clip);
    if (_endFrame != -1) WatchEndFrame(clip);
    // The old ids belong to the old clip, so they are dropped and new ones made from the stored
    // commands.
    frameScripts_.clear();
    for (auto& [frame, action] : frameCommandDictionary) frameScripts_[frame] = AddScript(clip, frame, action);
}

FrameScriptId EntityAnimationController::AddScript(MovieClip& clip, int frame, ClipFrameCallback action) {
    // The clip may keep the script longer than this component lives; the expired token then turns
    // it into a no-op.
    std::weak_ptr<char> life = LifeToken();
    return clip.AddFrameScript(frame, [life, action = std::move(action)] {
        if (!life.expired() && action) action();
    });
}

// ---- Ranges ----

void EntityAnimationController::NormaliseRange(MovieClip& clip, int& start, int& end) const {
    // On a 120-frame clip, 0 to 500 becomes 1 to 120. Ends of 0 and -1 pass unchanged because
    // Update gives them their own meaning.
    start = std::max(start, 1);
    if (end > clip.totalFrames()) end = clip.totalFrames();
}

bool EntityAnimationController::AcceptRange(int start, int end, bool looping, ClipCallback& callback,
                                            bool logRepeat) {
    // Compares normalised numbers, so 0 to 120 repeats 1 to 120. A completed once range has been
    // reset to -1 / -1 and can be asked for again.
    if (start == _startFrame && end == _endFrame) {
        if (logRepeat) Log::Info("Stopping frame because startFrameIndex or EndFrameIndex aren't new");
        return false;
    }
    EndSpokenTextIfPlaying();
    _animationCompleteCallback = std::move(callback);
    _startFrame = start;
    _endFrame = end;
    _loop = looping;
    if (MovieClip* clip = _clip.get()) WatchEndFrame(*clip);
    return true;
}

void EntityAnimationController::GoToAndPlay(int startFrameIndex, int endFrameIndex, bool looping,
                                            ClipCallback callback) {
    // The final false leaves the stored loop callback alone, so one set earlier also serves this
    // range if it loops.
    GoToAndPlayLoopCallback(startFrameIndex, endFrameIndex, looping, std::move(callback), nullptr, false);
}

bool EntityAnimationController::FramesOfLabels(const std::string& startName, const std::string& endName, int& start,
                                               int& end) {
    MovieClip* clip = Clip();
    if (!clip) return false;
    start = clip->FrameOfLabel(startName);
    end = endName.empty() ? -1 : clip->FrameOfLabel(endName);
    return true;
}

void EntityAnimationController::GoToAndPlay(const std::string& startFrameName, const std::string& endFrameName,
                                            bool looping, ClipCallback callback) {
    int start = 0, end = 0;
    if (FramesOfLabels(startFrameName, endFrameName, start, end)) GoToAndPlay(start, end, looping, std::move(callback));
}

void EntityAnimationController::GoToAndPlayByIndex(int startFrameIndex, int endFrameIndex, bool looping,
                                                   ClipCallback callback) {
    GoToAndPlay(startFrameIndex, endFrameIndex, looping, std::move(callback));
}

void EntityAnimationController::GoToAndPlayLoopCallback(int startFrameIndex, int endFrameIndex, bool looping,
                                                        ClipCallback callback, ClipCallback loopCallback) {
    GoToAndPlayLoopCallback(startFrameIndex, endFrameIndex, looping, std::move(callback), std::move(loopCallback),
                            true);
}

void EntityAnimationController::GoToAndPlayLoopCallback(int start, int end, bool looping, ClipCallback callback,
                                                        ClipCallback loopCallback, bool keepLoopCallback) {
    MovieClip* clip = Clip();
    if (!clip) return;
    NormaliseRange(*clip, start, end);
    // A refused request must leave before the loop callback and the clip's position are touched.
    if (!AcceptRange(start, end, looping, callback, true)) return;
    if (keepLoopCallback) _animationLoopCallback = std::move(loopCallback);
    clip->GotoAndPlay(_startFrame);
}

void EntityAnimationController::GoToAndPlayLoopCallback(const std::string& startFrameName,
                                                        const std::string& endFrameName, bool looping,
                                                        ClipCallback callback, ClipCallback loopCallback) {
    int start = 0, end = 0;
    if (FramesOfLabels(startFrameName, endFrameName, start, end))
        GoToAndPlayLoopCallback(start, end, looping, std::move(callback), std::move(loopCallback));
}

void EntityAnimationController::JumpToFrameAndPlay(int jumpFrameIndex, int startFrameIndex, int endFrameIndex,
                                                   bool looping, ClipCallback callback) {
    MovieClip* clip = Clip();
    if (!clip) return;
    NormaliseRange(*clip, startFrameIndex, endFrameIndex);
    if (!AcceptRange(startFrameIndex, endFrameIndex, looping, callback, false)) return;
    // The jump frame is not held to the range: jumping to 50 in a range 10 to 40 completes or
    // wraps at the next Update.
    clip->GotoAndPlay(std::max(jumpFrameIndex, 1));
}

void EntityAnimationController::GoToAndStop(const std::string& frameName) {
    MovieClip* clip = Clip();
    if (!clip) return;
    EndSpokenTextIfPlaying();
    // Update now leaves early, so the stored completion callback cannot run; the next accepted
    // range overwrites it.
    _startFrame = _endFrame = -1;
    _loop = false;
    ForgetEndFrame();
    clip->GotoAndStop(frameName);
}

void EntityAnimationController::SetFrame(int frame) {
    MovieClip* clip = Clip();
    if (!clip) return;
    EndSpokenTextIfPlaying();
    // Drops a mark left from before the jump, which would otherwise end the range at the next step
    // wherever the clip stands.
    endEntered_ = false;
    clip->GotoAndStop(frame);
}

void EntityAnimationController::SetFrameAndPlay(int frame) {
    MovieClip* clip = Clip();
    if (!clip) return;
    EndSpokenTextIfPlaying();
    endEntered_ = false;
    clip->GotoAndPlay(frame);
}

void EntityAnimationController::SetFrameAndStop(int frame) {
    MovieClip* clip = Clip();
    if (!clip) return;
    EndSpokenTextIfPlaying();
    // Clearing the end alone is enough to idle Update, and a request for the former range no
    // longer counts as a repeat.
    _endFrame = -1;
    ForgetEndFrame();
    clip->GotoAndStop(frame);
}

bool EntityAnimationController::IsPlaying() const {
    // Reads only the cached clip, so it answers false until some other call has fetched the clip.
    const MovieClip* clip = _clip.get();
    return clip && clip->isPlaying();
}

int EntityAnimationController::GetIndexOfFrameName(const std::string& name) {
    MovieClip* clip = Clip();
    return clip ? clip->FrameOfLabel(name) : 0;
}

// The end frame is watched by a frame script as well as by the frame number, so that a range
// whose end the clip plays past within one step (or wraps from) still ends.
void EntityAnimationController::WatchEndFrame(MovieClip& clip) {
    ForgetEndFrame();
    endEntered_ = false;
    // An end of 0 needs no script, since the frame number test in Update passes at once.
    if (_endFrame < 1 || _endFrame > clip.totalFrames()) return;
    std::weak_ptr<char> life = LifeToken();
    endWatchClip_ = &clip;
    endWatch_ = clip.AddFrameScript(_endFrame, [this, life] {
        if (life.expired()) return;
        endEntered_ = true;
        // A once range holds its end frame until the step completes it (unless a frame script
        // has just moved the clip elsewhere).
        if (!_loop)
            if (MovieClip* c = _clip.get(); c && c->currentFrame() == _endFrame) c->Stop();
    });
}

void EntityAnimationController::ForgetEndFrame() {
    if (MovieClip* c = endWatchClip_.get(); c && endWatch_) c->RemoveFrameScript(endWatch_);
    endWatchClip_.reset();
    endWatch_ = 0;
    endEntered_ = false;
}

void EntityAnimationController::Update() {
    if (!_clip && clipSeen_) Clip();  // adopts a clip that replaced the one we knew
    if (_endFrame == -1) return;
    MovieClip* clip = Clip();
    if (!clip) return;
    // The number catches a clip standing at or past the end, the mark one that wrapped: a looping
    // range 10 to 40 on a 40-frame clip may already stand at 3, yet still returns to 10.
    if (clip->currentFrame() < _endFrame && !endEntered_) return;
    endEntered_ = false;
    if (_loop) {
        clip->GotoAndPlay(_startFrame);
        if (_animationLoopCallback) {
            // Called through a copy, because a callback that stores a new loop callback would
            // otherwise replace the function while it runs. The stored one stays for the next
            // wrap.
            ClipCallback loop = _animationLoopCallback;  // it may start another range
            loop();
        }
        return;
    }
    clip->Stop();
    // Forgotten before the callback runs, so the callback can start the same range again without
    // being refused as a repeat, and its new range is not wiped afterwards.
    _startFrame = _endFrame = -1;
    ForgetEndFrame();
    // EndSpokenTextIfPlaying would do nothing here, as the clip has just been stopped.
    EndSpokenText();
    if (_animationCompleteCallback) {
        // Emptied before the call, so a callback that starts another range keeps the completion
        // callback it sets.
        ClipCallback done = std::move(_animationCompleteCallback);
        _animationCompleteCallback = nullptr;
        done();
    }
}

// ---- Frame commands ----

void EntityAnimationController::AddFrameCommand(ClipFrameCallback onFrameAction, int frameNumber) {
    // Overwriting the entry would lose the old script's id, and the old command would go on
    // running beside the new one.
    if (frameCommandDictionary.count(frameNumber)) RemoveFrameCommand(frameNumber);
    MovieClip* clip = Clip();
    if (!clip) return;
    frameCommandDictionary[frameNumber] = onFrameAction;
    frameScripts_[frameNumber] = AddScript(*clip, frameNumber, std::move(onFrameAction));
}

void EntityAnimationController::RemoveFrameCommand(int frameNumber) {
    if (auto it = frameScripts_.find(frameNumber); it != frameScripts_.end()) {
        if (MovieClip* clip = _clip.get()) clip->RemoveFrameScript(it->second);
        frameScripts_.erase(it);
    }
    frameCommandDictionary.erase(frameNumber);
}

// Changes made through this reference register or remove no script on the clip; they take effect
// only when a replaced clip is adopted. AddFrameCommand and RemoveFrameCommand keep both maps in
// step.
std::map<int, ClipFrameCallback>& EntityAnimationController::FrameCommandDictionary() {
    return frameCommandDictionary;
}

// ---- Spoken lines ----

void EntityAnimationController::OnSpokenText(const ClipEvent&) {
    // Ends the previous line first, so listeners hear its stop before the new start.
    EndSpokenText();
    MovieClip* clip = _clip.get();
    const std::string label = clip ? clip->currentLabel() : std::string();
    // "hello*2" gives "hello"; without a "*" the whole label is the name.
    _spokenTextIsPlaying = label.substr(0, label.find('*'));
    onSpokenTextStart.Raise(label);
}

void EntityAnimationController::EndSpokenText() {
    if (_spokenTextIsPlaying.empty()) return;
    // Taken out before raising, so a listener that calls EndSpokenText again finds no line and the
    // stop is not raised twice.
    const std::string name = std::move(_spokenTextIsPlaying);
    _spokenTextIsPlaying.clear();
    onSpokenTextStop.Raise(name);
}

void EntityAnimationController::EndSpokenTextIfPlaying() {
    const MovieClip* clip = _clip.get();
    // On a stopped clip the line stays open until something calls EndSpokenText directly, such as
    // the next spoken event.
    if (clip && clip->isPlaying() && !_spokenTextIsPlaying.empty()) EndSpokenText();
}

// ---- Lifecycle ----

void EntityAnimationController::ReloadClipForWebGL() {
    // The listener comes off while the old clip is still known. Resetting _clip afterwards makes
    // InitMovieClip fetch the new clip through Clip(), which moves the range and frame commands
    // over.
    CleanupMovieClip();
    if (auto* player = GetComponent<ClipPlayer>()) {
        ForgetEndFrame();
        player->SetClip(player->clipPath());
        player->SetEnabled(true);
        _clip.reset();
    }
    InitMovieClip();
}

// The listener is registered here and heard only from the start step: a creature made in a
// load's last frame then starts without building it in the first frame after ready.
void EntityAnimationController::Awake() {
    auto* player = GetComponent<ClipPlayer>();
    if (player && player->clip() && !spokenClip_) ListenForSpokenText(*player->clip());
}

void EntityAnimationController::Start() { InitMovieClip(); }

void EntityAnimationController::InitMovieClip() {
    MovieClip* clip = Clip();
    if (!clip) return;
    // A range asked for before the start step (a creature animated in the frame it was made)
    // plays on: stopping it here would leave it waiting for an end it never reaches.
    if (_endFrame == -1) clip->StopAll();
    // Awake or Clip() may already have registered on this clip; a second registration is needed
    // only if the clip differs or lost its listener.
    if (spokenClip_.get() != clip || !clip->HasEventListener(kSpokenText)) ListenForSpokenText(*clip);
    listening_ = true;
}

void EntityAnimationController::ListenForSpokenText(MovieClip& clip) {
    // Removes the earlier listener first, so this controller has at most one. The new one captures
    // this without a life token and relies on OnDestroy to remove it.
    CleanupMovieClip();
    spokenClip_ = &clip;
    spokenToken_ = clip.AddEventListener(kSpokenText, [this](const ClipEvent& e) {
        if (listening_) OnSpokenText(e);
    });
}

// Can be called repeatedly: after the first call spokenClip_ is empty and nothing is left to
// remove.
void EntityAnimationController::CleanupMovieClip() {
    MovieClip* clip = spokenClip_.get();
    if (clip && clip->HasEventListener(kSpokenText)) clip->RemoveEventListener(kSpokenText, spokenToken_);
    spokenClip_.reset();
    spokenToken_ = 0;
}

void EntityAnimationController::OnDestroy() {
    CleanupMovieClip();
    listening_ = false;
    ForgetEndFrame();
    // Uses the cached clip, since calling Clip() here could adopt a replacement and register
    // everything anew.
    for (auto& [frame, id] : frameScripts_)
        if (MovieClip* clip = _clip.get()) clip->RemoveFrameScript(id);
    frameScripts_.clear();
}

}  // namespace wbn
