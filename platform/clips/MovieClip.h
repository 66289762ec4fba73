#pragma once
// One playing timeline of a clip: the clip a ClipPlayer shows, or one of its
// named child clips, each with a timeline of its own.
//
// Frames are numbered from 1 to totalFrames; frame 0 shows nothing. A playing
// clip advances on game time at its frame rate (nothing moves while the time
// scale is 0) and wraps to frame 1 after its last frame. A new clip stands on
// frame 1, playing, and enters it at its first advance.
//
// Entering a frame, by playing on or by a jump, does in this order: the
// frame's sounds, its events, the frame scripts registered for it (in the
// order added), then the event "enterFrame" (playing on) or "changed" (a jump
// made by code). A jump lands at once: the frame it lands on is entered within
// the call, and it is drawn once before the clip plays on from it.
// A jump made while the clip is entering a frame takes effect at once
// (currentFrame tells the new frame) but its landing is entered after the
// current frame's scripts and events have all run; a jump to the frame being
// entered does not enter it a second time.
//
// Stopping a clip leaves its child clips playing; StopAll stops the whole tree.
//
// Symbol families let one frame layout show many sets of pictures drawn in the
// same poses: the layout names its symbols by pose ("front", "34front_b"), and
// a family is a picture prefix put before every such name ("art/Wumbelin/nose/2_"
// + "front"). A symbol swapped one by one, here or above, wins over every
// family; of two families the one nearer the symbol wins.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipSoundManager.h"

namespace wbn::platform {

class ClipPlayer;
class MovieClip;

struct ClipEvent {
    static constexpr const char* kEnterFrame = "enterFrame";  // entered by playing on
    static constexpr const char* kChanged = "changed";        // entered by a jump made by code

    std::string name;
    MovieClip* target = nullptr;
    int frame = 0;
};
using ClipEventListener = std::function<void(const ClipEvent&)>;
using FrameScriptId = std::uint64_t;

// Clip space to its parent's (or the world's) space.
using ClipMatrix = Matrix2D;

// A symbol the clip shows now, with everything above it applied.
struct ShownSymbol {
    InternedString symbol;   // the name the layer uses
    InternedString picture;  // the picture's resource path, swaps applied
    ClipMatrix matrix;    // clip space of the clip asked (or world, from ClipPlayer)
    float alpha = 1;
    const MovieClip* clip = nullptr;  // the timeline it belongs to
    int layer = 0;
};

class MovieClip : public Object {
public:
    MovieClip(std::shared_ptr<const ClipDefinition> definition, MovieClip* parent, ClipPlayer* player,
              ClipSoundOwner soundOwner);
    ~MovieClip() override;

    const std::string& name() const { return def_->name; }
    MovieClip* parent() const { return parent_; }
    ClipPlayer* player() const { return player_; }
    const ClipDefinition& definition() const { return *def_; }

    // ---- Timeline ----
    int currentFrame() const { return frame_; }
    int totalFrames() const { return def_->frameCount; }
    float frameRate() const { return def_->frameRate; }
    const std::string& currentLabel() const { return def_->LabelAt(frame_); }
    bool isPlaying() const { return playing_; }
    // Frame of a label; 0 when the clip lacks it.
    int FrameOfLabel(std::string_view label) const { return def_->FrameOfLabel(label); }

    void Play();
    void Stop();
    // Stops this clip and every child clip under it.
    void StopAll();
    // Frames outside 0..totalFrames are held to it; a missing label is frame 0.
    void GotoAndPlay(int frame);
    void GotoAndPlay(std::string_view label);
    void GotoAndStop(int frame);
    void GotoAndStop(std::string_view label);

    // ---- Frame scripts: run whenever the frame is entered, until removed ----
    // 0 (and a warning) for a frame outside 1..totalFrames.
    FrameScriptId AddFrameScript(int frame, std::function<void()> script);
    bool RemoveFrameScript(FrameScriptId id);
    // Removes every script of a frame; returns how many.
    int RemoveFrameScripts(int frame);
    bool HasFrameScript(int frame) const;

    // ---- Events: those written on frames, "enterFrame", "changed", and any raised from code ----
    EventToken AddEventListener(const std::string& name, ClipEventListener listener);
    bool RemoveEventListener(const std::string& name, EventToken token);
    bool HasEventListener(const std::string& name) const;
    // Calls this clip's listeners of `name` now.
    void DispatchEvent(const std::string& name);

    // ---- Child clips ----
    // A child clip by name, or a path of names ("pizzaContainer/cheese_mc"); none when absent or removed.
    MovieClip* GetChildByName(std::string_view nameOrPath) const;
    // Child clips not removed, in layer order.
    std::vector<MovieClip*> children() const;
    bool visible() const { return visible_; }
    // A hidden clip (and what is under it) is not drawn but keeps its timeline.
    void SetVisible(bool visible) { visible_ = visible; }
    // Removes a direct child for good: it is no longer found, drawn or advanced. False when absent.
    bool RemoveChild(std::string_view name);
    bool removed() const { return removed_; }

    // ---- Symbols ----
    // What a symbol shows from now on, here and in the child clips under this one (a swap made
    // nearer the symbol wins).
    void SwapSymbol(const std::string& symbol, const std::string& picture);
    void ResetSymbol(const std::string& symbol);
    // The picture a symbol of this clip shows now; the symbol name itself when nobody maps it.
    std::string SymbolPicture(const std::string& symbol) const;
    // The family (a picture prefix) of this clip and the child clips under it (see the top of
    // this file).
    void SetSymbolFamily(std::string prefix) { family_ = std::move(prefix); }
    void ClearSymbolFamily() { family_.reset(); }
    // This clip's own family; none without one.
    const std::string* symbolFamily() const { return family_ ? &*family_ : nullptr; }

    // ---- What is shown ----
    // Symbols shown on the current frame, back to front, in this clip's space; hidden clips and
    // frame 0 show nothing.
    std::vector<ShownSymbol> ShownSymbols() const;
    void CollectShown(std::vector<ShownSymbol>& out, const ClipMatrix& outer, float outerAlpha) const;

    // Plays on by `dt` seconds of game time, then the child clips (the clip system calls this,
    // and PassDone once every clip has advanced).
    void Advance(double dt);
    static void PassDone();

private:
    struct Script {
        FrameScriptId id = 0;  // 0: removed while scripts ran
        std::shared_ptr<std::function<void()>> fn;
    };
    struct Landing {
        int frame = 0;
        bool byCode = false;
    };

    void Goto(int frame, bool play);
    void Land(int frame, bool byCode);
    void EnterFrame(const Landing& landing);
    void RaiseNamed(const std::string& name, int frame);
    void CompactScripts();
    const InternedString* FindSwap(const std::string& symbol) const;
    const std::string* FindFamily() const;
    // A symbol's picture in a family, made once per family (shown symbols are handed on every frame).
    const InternedString& FamilyPicture(const std::string& family, int symbol) const;

    std::shared_ptr<const ClipDefinition> def_;
    MovieClip* parent_ = nullptr;
    ClipPlayer* player_ = nullptr;
    ClipSoundOwner soundOwner_ = ClipSoundManager::kNoClip;
    std::vector<std::unique_ptr<MovieClip>> children_;  // removed ones stay until the clip goes

    int frame_ = 1;
    bool playing_ = true;
    bool firstEntryDue_ = true;  // frame 1 has not been entered yet
    bool visible_ = true;
    bool removed_ = false;
    double pending_ = 0;         // frames of game time not yet played
    std::uint64_t landedInPass_ = ~std::uint64_t{0};  // the advance pass a jump came before
    unsigned long long moves_ = 0;  // jumps so far

    // Entering frames
    bool entering_ = false;
    int enteringFrame_ = -1;
    std::optional<Landing> deferred_;
    bool scriptsDirty_ = false;

    std::vector<std::vector<Script>> scripts_;  // by frame, made on first use
    Event<const ClipEvent&> enterFrame_;
    Event<const ClipEvent&> changed_;
    std::unordered_map<std::string, Event<const ClipEvent&>> listeners_;
    std::unordered_map<std::string, InternedString> swaps_;
    std::optional<std::string> family_;
    mutable std::string familyPicturesOf_;                 // the family the pictures below were made for
    mutable std::vector<InternedString> familyPictures_;  // by symbol index; empty until first shown
};

}  // namespace wbn::platform
