#pragma once
// The gate of Zeru'r Aved: a portcullis held up by a row of pegs, one peg for
// every wrong tile the puzzle allows (4 to 7). Each wrong tile pulls one peg out
// of its hole ("peg1" .. "peg7", each to its "_end" label); the last one gone,
// the chain snaps and the gate crashes down ("chain" to "chain_end").
//
// Contracts:
// - The clip has child clips "peg_0" .. "peg_6" and "hole_0" .. "hole_6". Pegs and
//   holes 4, 5 and 6 at or past MaxPegCount are removed from the clip, so the gate
//   shows exactly that many; those below 4 are never removed. The removal is made
//   when the clip is set up, at every write of the count, and on every frame of a
//   peg or crash animation (each time with the log line the count).
// - PlayGateAnimation(pegIndex) plays the animation of peg pegIndex + 1; both
//   animations call their callback once at their end, and a newer animation
//   replaces an older one's callback uncalled.
#include <string>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Event.h"

namespace wbn {

class GateAnimationController : public SortedEntityAnimationController {
public:
    static constexpr const char* pegClipName = "peg_{0}";
    static constexpr const char* holeClipName = "hole_{0}";
    static constexpr const char* startFrameFormat = "peg{0}";
    static constexpr const char* endFrameFormat = "peg{0}_end";
    static constexpr const char* crashStartFrameName = "chain";
    static constexpr const char* crashEndFrameName = "chain_end";
    static constexpr int FIRST_REMOVABLE_PEG = 4;
    static constexpr int PEG_SLOTS = 7;

    int MaxPegCount() const { return _maxPegCount; }
    void MaxPegCount(int count);
    void UpdatePegAndHoleDisplay();

    void InitMovieClip() override;
    void PlayGateAnimation(int pegIndex, ClipCallback callback);
    void PlayGateCrash(ClipCallback callback);
    void InternalCallback();
    void OnEnterFrame();

    // "peg_3", "hole_3", "peg4", "peg4_end": a name format with {0} filled in.
    static std::string Name(const char* format, int value);

private:
    void Play(const std::string& start, const std::string& end, ClipCallback callback);
    void StopListening();

    ClipCallback _savedAction;
    int _maxPegCount = PEG_SLOTS;
    platform::Ref<platform::MovieClip> listenedClip_;
    platform::EventToken frameToken_ = 0;
};

}  // namespace wbn
