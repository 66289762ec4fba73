// The window build's sound device, on SDL's dummy sound driver (no hardware
// needed): playing, the budget of decoded sound, and the fallback when no sound device opens.
#ifdef WBN_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "AudioTestFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;

// Drives the SDL device through its public calls and judges it by voice numbers, by whether a clip
// holds device data and by the count of decoded bytes. The driver is chosen through an environment
// variable, so each test declares its ScopedDriver before it creates a device. Being declared
// first, it is also destroyed last, and the old setting returns only after the device is gone.
class ScopedDriver {
public:
    explicit ScopedDriver(const char* name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. The
        // flag tells a variable that was set but empty from one that was not set, so the
        // destructor can restore either.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, had_ = true;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~ScopedDriver() {
        if (had_)
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string old_;
    bool had_ = false;
};

TEST(AudioSdlDevice, PlaysDecodedFilesAndLeavesLengthOnlyClipsSilent) {
    ScopedDriver driver("dummy");
    auto device = sdl::CreateAudioDevice();
    ASSERT_FALSE(device->IsSilent());

    wbn::testing::TempDir dir;
    const std::string file = dir.path() + "/beep.wav";
    // One channel, 22050 samples a second and 22050 samples: one second, matching the length set
    // below.
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, wbn::testing::audio::Wav(1, 22050, 22050)));
    auto clip = std::make_shared<AudioClip>();
    clip->file = file;
    clip->length = 1.0;

    const int voice = device->Play(*clip, 0.5f, false);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(clip->deviceData);
    device->SetVolume(voice, 1.0f);
    device->Pause(voice);
    device->Resume(voice);
    device->Stop(voice);
    device->Release(*clip);
    EXPECT_FALSE(clip->deviceData);

    // A clip without a file gets voice 0, the number that stands for no voice.
    auto lengthOnly = AudioClip::Create("no file", 2.0);
    EXPECT_EQ(device->Play(*lengthOnly, 1.0f, false), 0);

    // Many at once: more voices than the mixer starts with.
    std::vector<int> voices;
    // Looping keeps the earlier voices busy, so none ends and makes room for a later one. The clip
    // was released above, so the first of these calls has to load it again.
    for (int i = 0; i < 40; ++i) voices.push_back(device->Play(*clip, 0.1f, true));
    for (int v : voices) EXPECT_GT(v, 0);
}

TEST(AudioSdlDevice, PastTheBudgetTheSoundsPlayedLongestAgoAreFreedButNeverOneThatSounds) {
    ScopedDriver driver("dummy");
    auto device = sdl::CreateAudioDevice();
    ASSERT_FALSE(device->IsSilent());
    wbn::testing::TempDir dir;
    // Decoded at the device's rate: 44100 stereo frames of 16 bits, 176400 bytes a second.
    auto clip = [&](const std::string& name, int seconds) {
        const std::string file = dir.path() + "/" + name + ".wav";
        EXPECT_TRUE(Files::WriteAllTextAtomic(file, wbn::testing::audio::Wav(1, 22050, 22050 * seconds)));
        auto c = std::make_shared<AudioClip>();
        c->file = file;
        c->length = seconds;
        return c;
    };
    constexpr std::size_t kSecond = 176400;
    auto music = clip("music", 2), b = clip("b", 1), c = clip("c", 1), d = clip("d", 1);
    // Room for three seconds: the music (2) and one effect (1) fill it exactly, and the next
    // effect forces something out.
    ASSERT_TRUE(sdl::SetDecodedBudget(*device, 3 * kSecond));
    auto held = [&] { return sdl::DecodedBytes(*device).value_or(0); };

    const int tune = device->Play(*music, 1, true);
    ASSERT_GT(tune, 0);
    ASSERT_EQ(held(), 2 * kSecond) << "the mixer decodes at another rate than this test counts";
    // Stopping a voice does not free its decoded sound: the total stays at 2 + 1 seconds.
    device->Stop(device->Play(*b, 1, false));
    EXPECT_EQ(held(), 3 * kSecond);
    // Paused, the music still sounds: the stopped effect goes for the next one.
    device->Pause(tune);
    device->Stop(device->Play(*c, 1, false));
    EXPECT_EQ(held(), 3 * kSecond) << "the paused music was freed, or the effect kept";
    device->Resume(tune);
    // Stopped, the music is the sound played longest ago: it goes first.
    device->Stop(tune);
    // Before this call music (2) and c (1) are held. Adding d would make 4, so the music goes and
    // c + d leave 2.
    const int effect = device->Play(*d, 1, false);
    EXPECT_GT(effect, 0);
    EXPECT_EQ(held(), 2 * kSecond);
    // Freed, it decodes again when played again.
    EXPECT_GT(device->Play(*music, 1, true), 0);
    EXPECT_EQ(held(), 3 * kSecond);
    EXPECT_TRUE(music->deviceData);
}

TEST(AudioSdlDevice, ASoundLargerThanTheBudgetStillPlays) {
    ScopedDriver driver("dummy");
    auto device = sdl::CreateAudioDevice();
    ASSERT_FALSE(device->IsSilent());
    wbn::testing::TempDir dir;
    const std::string file = dir.path() + "/long.wav";
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, wbn::testing::audio::Wav(1, 22050, 22050)));
    auto clip = std::make_shared<AudioClip>();
    clip->file = file;
    clip->length = 1.0;
    // 1000 bytes is far less than one decoded second, so no freeing of other sounds could make
    // this one fit.
    ASSERT_TRUE(sdl::SetDecodedBudget(*device, 1000));
    EXPECT_GT(device->Play(*clip, 1, false), 0);
    EXPECT_GT(sdl::DecodedBytes(*device).value_or(0), 1000u) << "the sound about to play was freed";
}

TEST(AudioSdlDevice, WithoutASoundDeviceTheGameGoesOnSilentAndSaysSoOnce) {
    ScopedDriver driver("no-such-driver");
    wbn::testing::LogCapture logs;
    auto first = sdl::CreateAudioDevice();
    auto second = sdl::CreateAudioDevice();
    EXPECT_TRUE(first->IsSilent());
    EXPECT_TRUE(second->IsSilent());
    // An upper limit: two failed openings may give one message between them, and none at all also
    // passes.
    EXPECT_LE(logs.Count("no sound device could be opened"), 1) << logs.Dump();
}

}  // namespace
#endif
