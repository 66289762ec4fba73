// The clip sound manager: the limit of active sounds per clip, mutes, master
// volume, the sound cache, stopping sounds, and one manager per engine.
#include <gtest/gtest.h>

#include "ClipTestFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/clips/ClipAudioOutput.h"

using namespace wbn::platform;
using wbn::testing::ClipTest;
using wbn::testing::FakeSoundOutput;

namespace {

class ClipSoundManagerTest : public ClipTest {
protected:
    void SetUp() override {
        ClipTest::SetUp();
        out.Install();
    }
    ClipSoundManager& sounds() { return ClipSoundManager::Instance(); }
    FakeSoundOutput out;
};

TEST_F(ClipSoundManagerTest, AClipPlaysAtMostFourSoundsAtOnceAndAFifthIsRefused) {
    auto* player = MakePlayer("clips/noisy");  // one sound on each of frames 1 to 5
    RunFrames(5);
    EXPECT_EQ(out.paths(), (std::vector<std::string>{"audio/A", "audio/B", "audio/C", "audio/D"}));
    EXPECT_EQ(sounds().ActiveSounds(player->soundOwner()), 4);

    // Another clip has its own four.
    auto* other = MakePlayer("clips/noisy", "other");
    RunFrames(1);
    EXPECT_EQ(out.played.size(), 5u);
    EXPECT_EQ(sounds().ActiveSounds(other->soundOwner()), 1);

    // When one ends, the next sound of the first clip plays again.
    out.played[0].ended();
    out.played[0].ended();  // a second report changes nothing
    EXPECT_EQ(sounds().ActiveSounds(player->soundOwner()), 3);
    player->clip()->GotoAndStop(2);
    EXPECT_EQ(out.played.back().path, "audio/B");
    EXPECT_EQ(sounds().ActiveSounds(player->soundOwner()), 4);
    EXPECT_FALSE(sounds().PlaySound("audio/C", 1, false, player->soundOwner()));
}

TEST_F(ClipSoundManagerTest, TheLimitCanBeChangedAndSoundsFromCodeShareOneLimit) {
    sounds().SetMaxActiveSounds(2);
    EXPECT_TRUE(sounds().PlaySound("audio/click"));
    EXPECT_TRUE(sounds().PlaySound("audio/click"));
    EXPECT_FALSE(sounds().PlaySound("audio/click"));
    sounds().SetMaxActiveSounds(0);
    EXPECT_EQ(sounds().maxActiveSounds(), 1);
}

TEST_F(ClipSoundManagerTest, MutesSilenceEffectsAndMusicApart) {
    sounds().SetEffectsMuted(true);
    EXPECT_FALSE(sounds().PlaySound("audio/click"));
    EXPECT_TRUE(sounds().PlaySound("audio/theme", 1, true));
    sounds().SetEffectsMuted(false);
    sounds().SetMusicMuted(true);
    EXPECT_FALSE(sounds().PlaySound("audio/theme", 1, true));
    EXPECT_TRUE(sounds().PlaySound("audio/click"));
    EXPECT_EQ(out.paths(), (std::vector<std::string>{"audio/theme", "audio/click"}));

    // A muted clip plays no sound and takes no place in its limit.
    sounds().SetEffectsMuted(true);
    auto* player = MakePlayer("clips/noisy");
    RunFrames(6);
    EXPECT_EQ(sounds().ActiveSounds(player->soundOwner()), 0);
}

TEST_F(ClipSoundManagerTest, TheMasterVolumeScalesEverySound) {
    sounds().SetMasterVolume(0.5f);
    MakePlayer("clips/counter");  // frame 2 plays "audio/Step" at 0.5
    RunFrames(2);
    ASSERT_EQ(out.played.size(), 1u);
    EXPECT_FLOAT_EQ(out.played[0].volume, 0.25f);
    sounds().SetMasterVolume(3);
    EXPECT_FLOAT_EQ(sounds().masterVolume(), 1);
}

TEST_F(ClipSoundManagerTest, SoundsAreLoadedOnceUntilTheCacheIsCleared) {
    out.known = {"audio/click"};
    sounds().PlaySound("audio/click");
    sounds().PlaySound("audio/click");
    EXPECT_EQ(out.loads.size(), 1u);
    EXPECT_EQ(sounds().CachedSoundCount(), 1);
    sounds().ClearSoundCache();
    EXPECT_EQ(sounds().CachedSoundCount(), 0);
    sounds().PlaySound("audio/click");
    EXPECT_EQ(out.loads.size(), 2u);

    EXPECT_FALSE(sounds().PlaySound("audio/missing"));
    EXPECT_FALSE(sounds().PlaySound("audio/missing"));
    EXPECT_EQ(logs().Count("Clip sound not found: audio/missing"), 1);
    EXPECT_EQ(sounds().ActiveSounds(ClipSoundManager::kNoClip), 3);  // a missing sound takes no place
}

TEST_F(ClipSoundManagerTest, AVoiceChooserPicksTheFileASoundPlaysFromAndItIsCachedByThatFile) {
    out.known = {"audio/hello", "audio/es/hello"};
    bool spanish = true;
    sounds().SetVoiceChooser([&spanish](const std::string& path) {
        return spanish && path == "audio/hello" ? std::string("audio/es/hello") : path;
    });
    EXPECT_TRUE(sounds().PlaySound("audio/hello"));
    spanish = false;
    EXPECT_TRUE(sounds().PlaySound("audio/hello"));
    EXPECT_EQ(out.paths(), (std::vector<std::string>{"audio/es/hello", "audio/hello"}));
    EXPECT_EQ(out.loads.size(), 2u);  // each voice is its own sound, not the other's from the cache

    sounds().Reset();
    out.Install();
    EXPECT_TRUE(sounds().PlaySound("audio/hello"));
    EXPECT_EQ(out.paths().back(), "audio/hello");  // a fresh manager chooses nothing
}

TEST_F(ClipSoundManagerTest, WithoutAnOutputNothingPlays) {
    sounds().SetOutput({});
    EXPECT_FALSE(sounds().HasOutput());
    EXPECT_FALSE(sounds().PlaySound("audio/click"));
    MakePlayer("clips/noisy");
    RunFrames(3);  // the clip plays on silently
}

TEST_F(ClipSoundManagerTest, AGoneClipsSoundsEndQuietly) {
    auto* player = MakePlayer("clips/noisy");
    RunFrames(2);
    const ClipSoundOwner owner = player->soundOwner();
    Destroy(player->gameObject());
    RunFrames(1);
    EXPECT_EQ(sounds().ActiveSounds(owner), 0);
    for (auto& p : out.played) p.ended();  // ends reported after the clip went
    EXPECT_EQ(sounds().ActiveSounds(owner), 0);
    sounds().Reset();
    EXPECT_FALSE(sounds().HasOutput());
}

TEST_F(ClipSoundManagerTest, StoppingEndsEverySoundOrOneClipsAndFreesTheirPlaces) {
    struct Case {
        const char* what;
        bool all;  // else the captain stops only his own lines
    };
    for (const Case& c : {Case{"every clip sound, as a cancelled intro does", true}, Case{"one clip's sounds", false}}) {
        SCOPED_TRACE(c.what);
        out.played.clear();
        out.stopped.clear();
        auto* captain = MakePlayer("clips/noisy", "captain");
        auto* squirrel = MakePlayer("clips/noisy", "squirrel");
        RunFrames(4);  // four each, the most a clip may have
        sounds().PlaySound("audio/click");
        sounds().PlaySound("audio/click");  // and two from code
        ASSERT_EQ(out.played.size(), 10u);
        if (c.all)
            sounds().StopAll();
        else
            captain->StopSounds();
        EXPECT_EQ(static_cast<int>(out.stopped.size()), c.all ? 10 : 4);
        EXPECT_EQ(sounds().ActiveSounds(captain->soundOwner()), 0);
        EXPECT_EQ(sounds().ActiveSounds(squirrel->soundOwner()), c.all ? 0 : 4);
        EXPECT_EQ(sounds().ActiveSounds(ClipSoundManager::kNoClip), c.all ? 0 : 2);
        // The stopped ones report their end late: nothing changes. The captain may speak at once.
        for (auto& p : out.played) p.ended();
        EXPECT_TRUE(sounds().PlaySound("audio/line", 1, false, captain->soundOwner()));
        EXPECT_EQ(sounds().ActiveSounds(captain->soundOwner()), 1);
        sounds().StopAll();
        Destroy(captain->gameObject());
        Destroy(squirrel->gameObject());
        RunFrames(1);
    }
}

}  // namespace

namespace {

// The manager on the engine's audio sources (the silent device keeps the timing).
class ClipSoundAudioTest : public ClipTest {};

TEST_F(ClipSoundAudioTest, SoundsPlayOnAudioSourcesAndEndWithTheirClips) {
    ClipSoundManager::Instance().SetOutput(ClipAudioOutput());
    ClipSoundManager::Instance().SetMasterVolume(0.5f);
    auto* player = MakePlayer("clips/counter");  // "audio/Step" (0.1 s in the length table) on frame 2
    RunFrames(2);
    EXPECT_EQ(ClipSoundManager::Instance().ActiveSounds(player->soundOwner()), 1);
    GameObject* holder = GameObject::Find("ClipSounds");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->transform()->childCount(), 1);
    auto* source = holder->transform()->GetChild(0)->gameObject()->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    RunFrames(4);
    EXPECT_EQ(ClipSoundManager::Instance().ActiveSounds(player->soundOwner()), 0);
    EXPECT_EQ(holder->transform()->childCount(), 0);
    EXPECT_FALSE(ClipSoundManager::Instance().PlaySound("audio/NoSuchSound"));
}

TEST_F(ClipSoundAudioTest, AStoppedSoundsSourceStopsAndGoes) {
    ClipSoundManager::Instance().SetOutput(ClipAudioOutput());
    ASSERT_TRUE(ClipSoundManager::Instance().PlaySound("audio/Step"));
    GameObject* holder = GameObject::Find("ClipSounds");
    ASSERT_TRUE(holder);
    auto* source = holder->transform()->GetChild(0)->gameObject()->GetComponent<AudioSource>();
    ASSERT_TRUE(source && source->isPlaying());
    ClipSoundManager::Instance().StopAll();
    EXPECT_FALSE(source->isPlaying());
    RunFrames(1);
    EXPECT_EQ(holder->transform()->childCount(), 0);
}

}  // namespace

namespace {

// Each engine has a sound manager of its own, as it has its own voices.
TEST(ClipSoundManagerLifetime, AnEngineTornDownMidSoundLeavesTheNextOneFresh) {
    Log::SetEcho(false);
    std::vector<std::function<void()>> unfinished;
    auto hold = [&unfinished] {
        ClipSoundOutput out;
        out.load = [](const std::string& path) -> std::shared_ptr<void> { return std::make_shared<std::string>(path); };
        out.play = [&unfinished](const std::shared_ptr<void>&, float, ClipSoundVoice, std::function<void()> ended) {
            unfinished.push_back(std::move(ended));
            return true;
        };
        return out;
    };
    {
        Engine first;
        ClipSoundManager::Instance().SetOutput(hold());
        for (int i = 0; i < ClipSoundManager::kDefaultMaxActiveSounds; ++i)
            EXPECT_TRUE(ClipSoundManager::Instance().PlaySound("audio/click"));
        EXPECT_FALSE(ClipSoundManager::Instance().PlaySound("audio/click"));
        ClipSoundManager::Instance().SetMasterVolume(0.2f);
    }  // gone with its sounds still playing
    {
        Engine second;
        EXPECT_EQ(ClipSoundManager::Instance().ActiveSounds(ClipSoundManager::kNoClip), 0);
        EXPECT_FLOAT_EQ(ClipSoundManager::Instance().masterVolume(), 1);
        ClipSoundManager::Instance().SetOutput(hold());
        EXPECT_TRUE(ClipSoundManager::Instance().PlaySound("audio/click"));
        // The first engine's sounds report their end late: they count for nobody.
        for (size_t i = 0; i < 4; ++i) unfinished[i]();
        EXPECT_EQ(ClipSoundManager::Instance().ActiveSounds(ClipSoundManager::kNoClip), 1);
    }
    Log::SetEcho(true);
}

}  // namespace
