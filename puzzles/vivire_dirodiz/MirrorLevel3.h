#pragma once
// Level 3 of Vivire Dirodiz: level 2's carts, wall of six filters, drags and
// lever, but one arrangement of filters serves a pair of creatures: the one at
// the machine and the one waiting behind it. One left stack acts on both
// creatures' pictures; the right side is a rotating platform with eight image
// holders, holder 0 facing the machine (it holds the first creature's right
// image) and holder 4 on the far side (the second's). One pull tests the
// first creature; 2 s later the crystal returns, the partner moves up, the
// platform makes half a turn (four steps) so that the second image faces the
// machine, and the partner is tested through the same stacks without another
// pull. Only then is the lever offered for the reset, which turns the platform
// back and makes six new filters for the next pair. A party of odd size ends
// with a lone creature, tested alone against the first image.
//
// The second run is pending from the end of the first test until its own
// test; while it is, the controller offers no leave arrow, and leaving stops it.
#include <array>
#include <optional>
#include <vector>

#include "platform/object/Routine.h"
#include "puzzles/vivire_dirodiz/MirrorLevel2.h"

namespace wbn {

class MirrorPlatformController;

class MirrorLevel3 : public MirrorLevel2 {
public:
    static constexpr int HOLDER_COUNT = 8;
    static constexpr float SECOND_RUN_DELAY = 2.0f;

    // Editor-set.
    std::array<platform::Ref<MirrorShard>, HOLDER_COUNT> _rightSecondReflectionShards;
    platform::Ref<MirrorPlatformController> _rotatingPlatformController;

    void Submit() override;
    void DoMirrorAnimation(WumbelinController* view, const Wumbelin& left, const Wumbelin& right) override;
    void BeamEnded(WumbelinController* view, bool correct) override;
    void SendCartAndWumbelin(WumbelinController* view, bool wasCorrect, bool canReset) override;
    void Reset() override;
    void ConfigureShards() override;
    void StopRuns() override;
    bool RunPending() const override { return secondRunPending_; }
    // The platform's step: the right images by rotation position.
    void SetRightImages(int rotatePosition);
    void StartSecondRun();

    bool IsFirstRun() const { return isFirstRun; }
    bool ShouldShowSecond() const { return shouldShowSecond; }
    const Wumbelin& FirstImage() const { return firstImage; }
    const std::optional<Wumbelin>& SecondImage() const { return secondImage; }

private:
    platform::Routine DoSecondRun();
    void WriteRunAnimationEnd();
    MirrorShard* Holder(int i) const { return _rightSecondReflectionShards[static_cast<std::size_t>(i)].get(); }
    void ShowSecondOn(MirrorShard* holder, bool onPlatform);

    bool isFirstRun = true;
    Wumbelin firstImage;
    std::optional<Wumbelin> secondImage;
    bool shouldShowSecond = true;
    std::vector<platform::Ref<WumbelinController>> _wumbelinsInRun;
    bool secondRunPending_ = false;
};

}  // namespace wbn
