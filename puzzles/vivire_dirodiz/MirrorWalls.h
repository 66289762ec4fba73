#pragma once
// The picture walls of the mirror machine's first two levels, made apart from
// the scene: the level objects put the pictures on their shards.
//
// - A wall of `count` random pictures that differ from each other and from
//   every waiting creature; at level 0 its first `matches` pictures (one when
//   only one creature waits) then copy different waiting creatures.
// - The four platform filters of level 1 and the picture that, seen through
//   the right filters, shows one waiting creature as the left filters show it.
//
// Random pictures come from Wumbelin::GenerateRandomSet(1), which gives none
// once no appearance is free for the player: a wall that cannot draw a new
// picture keeps the one it has, so making a wall always ends.
#include <memory>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "platform/object/Random.h"

namespace wbn::mirror {

// `count` pictures, pairwise different and different from every record of `party`, as far as new
// pictures can be drawn.
std::vector<Wumbelin> RandomWallPictures(const std::vector<std::shared_ptr<Wumbelin>>& party, int count);

struct PictureWall {
    std::vector<Wumbelin> pictures;    // in making order (the level shuffles its shards)
    std::vector<std::string> matches;  // log forms of the copies, in the order made
    std::string debugText;             // "1 - Hair: ...; ..." per copy
};

// A level-0 wall: random pictures, the first min(matches, party size) of which become copies of
// different members drawn by `own`.
PictureWall MakePictureWall(const std::vector<std::shared_ptr<Wumbelin>>& party, int count, int matches,
                            platform::RandomGenerator& own);

struct PlatformFilters {
    Wumbelin leftFilters[2];   // applied in order: creature, left 0, left 1
    Wumbelin rightFilters[2];  // applied last to first: picture, right 1, right 0
    int target = -1;           // the member whose left picture the image shows; -1 for none
    Wumbelin targetPicture;    // that left picture (T)
    Wumbelin image;            // the picture whose right picture is T
};

// The level-1 filters for `members` (the waiting creatures' records, in the level's view order).
PlatformFilters MakePlatformFilters(const std::vector<const Wumbelin*>& members, platform::RandomGenerator& own);

// The left picture of a member at level 1, and the right picture of a shard.
Wumbelin LeftPicture(const Wumbelin& member, const PlatformFilters& f);
Wumbelin RightPicture(const Wumbelin& shard, const PlatformFilters& f);

}  // namespace wbn::mirror
