#pragma once
// Level 1 of Vivire Dirodiz, and the level of every party of one. It plays
// like level 0, but both sides look through filters standing on the
// platforms: the Wumbelin through the two left filters (in order), the shard
// through the two right filters (the last first, so right filter 0 wins). The
// left filters change one or two attributes at random; the right filters and
// one shard of each wall are made so that this shard, through the right
// filters, shows one waiting Wumbelin as the left filters show it. Any other
// pair whose pictures happen to agree passes too. The filters are made anew
// with every wall, after the old ones have blurred out.
#include <string>
#include <vector>

#include "puzzles/vivire_dirodiz/MirrorLevel0.h"

namespace wbn {

class MirrorLevel1 : public MirrorLevel0 {
public:
    static constexpr int WBN_SHARD_MATCHES = 1;

    // Editor-set: two each, standing on their platforms, out of the player's reach.
    std::vector<platform::Ref<MirrorShard>> _leftFilters;
    std::vector<platform::Ref<MirrorShard>> _rightFilters;

    std::vector<std::string> StartData() override;
    void Submit() override;
    void SparkleAllTheCrystals() override;
    void DestroyShards(std::function<void()> callback) override;
    void ConfigureShards() override;
    int CountRemainingMatches() override;
    std::string GenerateMatchList();
    void ClearPlatformShards(std::function<void()> callback);

    // A waiting Wumbelin's picture through the left filters, a shard's through the right ones.
    Wumbelin LeftPictureOf(const Wumbelin& member) const;
    Wumbelin RightPictureOf(const Wumbelin& shard) const;

private:
    std::string FilterForm(const std::vector<platform::Ref<MirrorShard>>& filters, std::size_t index) const;
};

}  // namespace wbn
