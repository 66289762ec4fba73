#pragma once
// The two animated easter eggs (see EasterEggBase.h).
//
// EasterEggAnimation plays its whole clip once per tap, from the first frame to
// the last, and ignores taps while it plays or while the game is paused.
// MultipartEasterEggAnimation plays the next of its labelled parts (label to
// label + "_end") on each tap, starting over after the last; it ignores taps
// only while a part plays, so it answers while the game is paused too.
// Both raise begun when a run starts and completed when it ends.
#include <string>
#include <vector>

#include "actors/EasterEggBase.h"

namespace wbn {

class SortedEntityAnimationController;

class EasterEggAnimation : public EasterEggBase {
public:
    platform::Event<bool> easterEggAnimationPlaying;  // true when the clip starts, false when it ends
    platform::Ref<SortedEntityAnimationController> _animation;

    void OnTap() override;
    void OnAnimationDone();
    bool IsPlaying() const { return _isPlaying; }

private:
    bool _isPlaying = false;
};

class MultipartEasterEggAnimation : public EasterEggBase {
public:
    platform::Ref<SortedEntityAnimationController> _animation;
    std::vector<std::string> _startFrames;  // the parts' labels in playing order

    void OnTap() override;
    void OnAnimationDone();
    bool IsPlaying() const { return _isPlaying; }
    int CurrentIndex() const { return _currentIndex; }

private:
    bool _isPlaying = false;
    int _currentIndex = 0;
};

}  // namespace wbn
