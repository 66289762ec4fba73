// The window build's sound device, on SDL's dummy sound driver (no hardware
// needed), and the fallback when no sound device opens.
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

class ScopedDriver {
public:
    explicit ScopedDriver(const char* name) {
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

    auto lengthOnly = AudioClip::Create("no file", 2.0);
    EXPECT_EQ(device->Play(*lengthOnly, 1.0f, false), 0);

    // Many at once: more voices than the mixer starts with.
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(device->Play(*clip, 0.1f, true));
    for (int v : voices) EXPECT_GT(v, 0);
}

TEST(AudioSdlDevice, WithoutASoundDeviceTheGameGoesOnSilentAndSaysSoOnce) {
    ScopedDriver driver("no-such-driver");
    wbn::testing::LogCapture logs;
    auto first = sdl::CreateAudioDevice();
    auto second = sdl::CreateAudioDevice();
    EXPECT_TRUE(first->IsSilent());
    EXPECT_TRUE(second->IsSilent());
    EXPECT_LE(logs.Count("no sound device could be opened"), 1) << logs.Dump();
}

}  // namespace
#endif
