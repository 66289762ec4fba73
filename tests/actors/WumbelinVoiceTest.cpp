// WumbelinSoundController: voice names by mood, hair and nose, and playing them.
#include <gtest/gtest.h>

#include <string>

#include "actors/WumbelinSoundController.h"
#include "tests/actors/ActorsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ActorsTest;

namespace {

// A voice name is put together from the mood's name, a letter for the hair and a number for the
// nose, and PlaySound passes that name to the one-shot player. The first two tests need no engine,
// since ResourceName works from a record alone.
TEST(WumbelinVoice, TheNameComesFromTheMoodTheHairAndTheNoseOnly) {
    struct Case {
        WumbelinSound mood;
        int hair, eyes, nose, feet;
        const char* want;
    } cases[] = {
        {WumbelinSound::Ouch, 2, 0, 4, 0, "audio/wbn/OuchN-Utter5-"},
        {WumbelinSound::Brave, 0, 3, 0, 1, "audio/wbn/BraveH-Utter2-"},
        {WumbelinSound::Mutter1, 1, 4, 1, 4, "audio/wbn/Mutter1J-Utter4-"},
        {WumbelinSound::Mutter2, 3, 2, 3, 2, "audio/wbn/Mutter2T-Utter1-"},
        {WumbelinSound::Worried, 4, 1, 2, 3, "audio/wbn/WorriedM-Utter3-"},
        {WumbelinSound::Hurray, 4, 0, 2, 0, "audio/wbn/HurrayM-Utter3-"},  // eyes and feet change nothing
    };
    for (const Case& c : cases) {
        // The appearance code is a base 5 number with the digits hair, eyes, nose, feet. The first
        // case gives 2 * 125 + 0 * 25 + 4 * 5 + 0 = 270, and its nose 4 is heard as Utter5, one
        // higher.
        const Wumbelin w = Wumbelin::DecodeAppearance(c.hair * 125 + c.eyes * 25 + c.nose * 5 + c.feet);
        EXPECT_EQ(WumbelinSoundController::ResourceName(w, c.mood), c.want);
    }
}

TEST(WumbelinVoice, ARecordWithoutHairOrNoseHasNoVoice) {
    Wumbelin w;  // every trait unset
    EXPECT_EQ(WumbelinSoundController::ResourceName(w, WumbelinSound::Happy), "");
}

using VoiceTest = ActorsTest;

TEST_F(VoiceTest, PlayingAVoiceAsksTheOneShotPlayerForItsResource) {
    WumbelinController* wc = MakeCreature(2, 0, 4, 0);
    WumbelinSoundController::PlaySound(wc, WumbelinSound::Ouch);
    EXPECT_EQ(SoundsPlayed("audio/wbn/OuchN-Utter5-"), 1);
    EXPECT_FALSE(logs().Contains(LogType::Warning, "Clip not found"));
    // A null creature is reported with a warning and does not crash.
    WumbelinSoundController::PlaySound(nullptr, WumbelinSound::Ouch);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "A creature without a record has no voice"));
}

}  // namespace
