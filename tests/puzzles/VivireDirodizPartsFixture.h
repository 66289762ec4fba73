/*
 * Gives tests shards and pictures without running a puzzle scene. Pictures come from four trait
 * numbers, and a shard comes from BuildShard, fed with the small-shard layout and the sprite paths
 * that Sprites puts together. Test classes derive from MirrorPartsTest, whose teardown also undoes
 * a pause.
 */
#pragma once
// What the Vivire Dirodiz part tests share: pictures from four traits, the mirror picture's sprites, and
// shards built from the scene's own shard layout on a bare engine.
#include <memory>
#include <string>

#include "platform/object/Time.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSpriteDeformer.h"
#include "puzzles/vivire_dirodiz/VivireDirodizSceneParts.h"
#include "puzzles/vivire_dirodiz/VivireDirodizScenes.h"
#include "support/TestSupport.h"
#include "tests/puzzles/PracticeParty.h"

namespace wbn::testing {

inline constexpr auto HAIR = WumbelinAttributes::HAIR;
inline constexpr auto NOSE = WumbelinAttributes::NOSE;
inline constexpr auto FEET = WumbelinAttributes::FEET;

inline std::shared_ptr<Wumbelin> Pic(int hair, int eyes, int nose, int feet) {
    return WithTraits(hair, eyes, nose, feet);
}

inline vivire::PictureSprites Sprites() {
    vivire::PictureSprites s;
    // The position in each list is the trait value it draws, 0 to 4, so the paths must be added in
    // rising order.
    for (int t = 0; t < 5; ++t) {
        s.hair.push_back("art/VivireDirodiz/Image/Hair" + std::to_string(t));
        s.eyes.push_back("art/VivireDirodiz/Image/Eyes" + std::to_string(t));
        s.nose.push_back("art/VivireDirodiz/Image/Nose" + std::to_string(t));
        s.feet.push_back("art/VivireDirodiz/Image/Feet" + std::to_string(t));
    }
    return s;
}

class MirrorPartsTest : public EngineTest {
protected:
    void TearDown() override {
        // The time scale is static, so a test that pauses and ends early would otherwise leave the
        // next one paused.
        platform::Time::timeScale = 1;
        EngineTest::TearDown();
    }
    MirrorShard* Shard(bool reachable = true) {
        return vivire::BuildShard(VIVIRE_DIRODIZ_SMALL_SHARD, nullptr, Sprites(), {120, 140}, reachable);
    }
    // A layer that was never set counts as hidden instead of being dereferenced.
    static bool Shown(const platform::Ref<MirrorSpriteDeformer>& layer) { return layer && layer->Shown(); }
};

}  // namespace wbn::testing
