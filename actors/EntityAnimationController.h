#pragma once
// The controller every animated prop and creature part carries to drive the
// clip of the clip player on its own object: it plays a range of frames once
// or looping, calls back when a range completes or wraps, runs commands when
// the clip reaches given frames, and turns the clip's "spokenText" events into
// spoken-line start and stop events for captions.
//
// Contracts:
// - A range is watched in the per-frame step: it is done once the clip stands
//   at or past its end frame, or has entered the end frame since the range
//   began (a clip that plays several frames in one step, or wraps past its last
//   frame, still ends its range). A once range then stops the clip, forgets the
//   range and calls its completion callback once; a looping range goes back to
//   its start and calls the loop callback.
// - Frames count from 1. A range that starts before frame 1 plays from frame 1,
//   and an end past the clip's last frame is held to the last frame, so a clip
//   "played from frame 0 to its frame count" plays once from first to last and
//   a range can always end. An end of 0 (a missing label) completes at the next
//   step; an end of -1 is no range at all.
// - Asking for the range already watched (same start and end) is ignored with a
//   log line: its callbacks and the clip's position stay.
// - A completion callback is called once; a newer range replaces it uncalled.
// - When the clip player is given another clip, the watched range, the frame
//   commands and the spoken-line listener move over to the new clip.
//
// Our clip player draws no meshes, so the skewing of a sprite's mesh has no
// counterpart here.
#include <functional>
#include <map>
#include <string>

#include "platform/clips/MovieClip.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

using ClipCallback = std::function<void()>;
// A frame command: run each time the clip reaches its frame.
using ClipFrameCallback = std::function<void()>;

class EntityAnimationController : public platform::Component {
public:
    // The clip of this object's clip player; none (with an error, and this component removed)
    // when the object has no clip player or the player no clip.
    virtual platform::MovieClip* Clip();

    // ---- Ranges, by frame numbers of the clip ----
    void GoToAndPlay(int startFrameIndex, int endFrameIndex, bool looping, ClipCallback callback = nullptr);
    // End frame -1 when endFrameName is empty (no range is watched).
    void GoToAndPlay(const std::string& startFrameName, const std::string& endFrameName, bool looping,
                     ClipCallback callback = nullptr);
    void GoToAndPlayByIndex(int startFrameIndex, int endFrameIndex, bool looping, ClipCallback callback = nullptr);
    // As GoToAndPlay, and keeps loopCallback (for this and later looping ranges) when accepted.
    void GoToAndPlayLoopCallback(int startFrameIndex, int endFrameIndex, bool looping, ClipCallback callback,
                                 ClipCallback loopCallback);
    void GoToAndPlayLoopCallback(const std::string& startFrameName, const std::string& endFrameName, bool looping,
                                 ClipCallback callback, ClipCallback loopCallback);
    // Accepted as GoToAndPlay (without the log line), but plays on from jumpFrameIndex.
    void JumpToFrameAndPlay(int jumpFrameIndex, int startFrameIndex, int endFrameIndex, bool looping,
                            ClipCallback callback = nullptr);
    // Shows the labelled frame and stops; no range is watched any more (no callback).
    void GoToAndStop(const std::string& frameName);
    // Stops at the frame; the watched range stays.
    void SetFrame(int frame);
    // Plays on from the frame; the watched range stays.
    void SetFrameAndPlay(int frame);
    // Stops at the frame; no range is watched any more.
    void SetFrameAndStop(int frame);
    bool IsPlaying() const;
    // 0 when the clip lacks the label.
    int GetIndexOfFrameName(const std::string& name);

    // ---- Frame commands: at most one per frame; adding replaces the one there ----
    void AddFrameCommand(ClipFrameCallback onFrameAction, int frameNumber);
    void RemoveFrameCommand(int frameNumber);
    std::map<int, ClipFrameCallback>& FrameCommandDictionary();

    // ---- Spoken lines ----
    platform::Event<const std::string&> onSpokenTextStart;  // the whole frame label
    platform::Event<const std::string&> onSpokenTextStop;   // the line's name (the label up to "*")
    void OnSpokenText(const platform::ClipEvent& e);
    void EndSpokenText();
    const std::string& SpokenTextIsPlaying() const { return _spokenTextIsPlaying; }

    // ---- Lifecycle ----
    // Reloads the player's clip from its path and starts listening again (a hook nothing calls).
    virtual void ReloadClipForWebGL();
    void Awake() override;
    void Start() override;
    // Stops the clip and all its child clips (unless a range is already watched); listens to
    // "spokenText".
    virtual void InitMovieClip();
    virtual void CleanupMovieClip();
    void OnDestroy() override;
    void Update() override;

    // The watched range: -1 / -1 when none.
    int startFrame() const { return _startFrame; }
    int endFrame() const { return _endFrame; }
    bool looping() const { return _loop; }

protected:
    platform::Ref<platform::MovieClip> _clip;
    int _startFrame = -1;
    int _endFrame = -1;
    bool _loop = false;
    ClipCallback _animationCompleteCallback;
    ClipCallback _animationLoopCallback;
    std::string _spokenTextIsPlaying;

private:
    struct FrameCommand {
        ClipFrameCallback callback;
        platform::FrameScriptId script = 0;
    };
    // The range's start and end as the clip can play them.
    void NormaliseRange(platform::MovieClip& clip, int& start, int& end) const;
    bool FramesOfLabels(const std::string& startName, const std::string& endName, int& start, int& end);
    void GoToAndPlayLoopCallback(int start, int end, bool looping, ClipCallback callback, ClipCallback loopCallback,
                                 bool keepLoopCallback);
    bool AcceptRange(int start, int end, bool looping, ClipCallback& callback, bool logRepeat);
    void WatchEndFrame(platform::MovieClip& clip);
    void AdoptReplacedClip(platform::MovieClip& clip);
    void ListenForSpokenText(platform::MovieClip& clip);
    platform::FrameScriptId AddScript(platform::MovieClip& clip, int frame, ClipFrameCallback action);
    void ForgetEndFrame();
    void EndSpokenTextIfPlaying();

    std::map<int, ClipFrameCallback> frameCommandDictionary;
    std::map<int, platform::FrameScriptId> frameScripts_;
    platform::Ref<platform::MovieClip> endWatchClip_;
    platform::FrameScriptId endWatch_ = 0;
    bool endEntered_ = false;
    bool clipSeen_ = false;   // a clip was known: finding none now means it was replaced
    bool listening_ = false;  // listens to "spokenText" (from the start step to the destroy step)
    platform::EventToken spokenToken_ = 0;
    platform::Ref<platform::MovieClip> spokenClip_;
};

}  // namespace wbn
