// Sound clips (their lengths, with and without files) and sources (their
// timing, which is the same whether or not anything is heard).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AudioTestFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/Files.h"
#include "platform/object/Object.h"
#include "platform/object/Resources.h"
#include "platform/object/Routine.h"
#include "platform/object/Time.h"
#include "support/RecordingAudioDevice.h"
#include "support/TestSupport.h"

namespace {

using namespace wbn::platform;
namespace audio = wbn::testing::audio;

using wbn::testing::RecordingAudioDevice;

// Runs real clips and sources against a device that records its voices instead of sounding them.
// The fixture gives each test its own resource folder and installs the recording device. Loading
// tests write files with Put and load them by path; source tests take a clip of known length from
// NewSource, run frames of 1/30 s and compare the source's state with the voice recorded for it.
// Sources follow real time, while the OneShot routine waits in game time, and the last tests
// depend on that difference.
class AudioTest : public wbn::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(root.path());
        auto d = std::make_unique<RecordingAudioDevice>();
        // The raw pointer is taken before ownership moves to AudioDevice. It is good only until
        // TearDown puts the previous device back.
        device = d.get();
        previous = AudioDevice::SetCurrent(std::move(d));
    }
    void TearDown() override {
        EngineTest::TearDown();  // sources go with the engine, before their device
        AudioDevice::SetCurrent(std::move(previous));
        Resources::SetRoot("");
    }
    void Put(const std::string& rel, const std::string& bytes) {
        ASSERT_TRUE(Files::WriteAllTextAtomic(Files::Combine(root.path(), rel), bytes));
    }
    // Makes a source on an object of its own, with a clip that has a length but no file, so timing
    // can be tested without any sound data.
    AudioSource* NewSource(double length, const std::string& name = "clip") {
        auto* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = AudioClip::Create(name, length);
        return s;
    }
    const RecordingAudioDevice::Voice* Voice(const AudioSource* s) { return device->FindVoice(lastVoice(s)); }
    int lastVoice(const AudioSource* s) { return s->voice() ? s->voice() : device->voices().back().id; }

    wbn::testing::TempDir root;
    RecordingAudioDevice* device = nullptr;
    std::unique_ptr<AudioDevice> previous;
};

// ---- Voices per language ----

TEST_F(AudioTest, ASpokenSoundsVoiceInAnotherLanguageIsTheFileInThatLanguagesFolder) {
    for (const char* file : {"audio/narrator/Hello.ogg", "audio/narrator/es/Hello.ogg", "Top.ogg", "es/Top.ogg",
                             "audio/sfx/Click.ogg"})
        Put(file, audio::OggVorbis(1, 22050, 2205));
    // The language folder goes in just before the file's name, so "Top", which has no folder,
    // becomes "es/Top". If there is no such file the path comes back unchanged, even when the
    // plain file is missing too.
    struct Case {
        const char* path;
        const char* language;
        const char* voice;
    } cases[] = {{"audio/narrator/Hello", "es", "audio/narrator/es/Hello"},
                 {"audio/narrator/Hello", "", "audio/narrator/Hello"},
                 {"audio/narrator/Hello", "fr", "audio/narrator/Hello"},  // no French voice
                 {"Top", "es", "es/Top"},
                 {"audio/sfx/Click", "es", "audio/sfx/Click"},             // the same in every language
                 {"audio/narrator/Missing", "es", "audio/narrator/Missing"}};
    for (auto& c : cases) EXPECT_EQ(AudioClip::SpokenPath(c.path, c.language), c.voice) << c.path << " " << c.language;
}

// ---- Clip lengths ----

struct FileCase {
    const char* name;
    const char* file;
    std::string bytes;
    double length;
    int channels;
    int rate;
};

class ClipFileLength : public AudioTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ClipFileLength, ComesFromTheFileHeaders) {
    const auto& c = GetParam();
    Put(c.file, c.bytes);
    // All cases load by this one path without an extension; only the file put there differs.
    auto clip = Resources::Load<AudioClip>("swf/DovavOzav/audio/AR1BAD3");
    ASSERT_TRUE(clip) << logs().Dump();
    EXPECT_NEAR(clip->length, c.length, 1e-9);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->frequency, c.rate);
    EXPECT_EQ(clip->name, "AR1BAD3");
    EXPECT_TRUE(clip->hasFile());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ClipFileLength,
    ::testing::Values(
        FileCase{"WavMono", "swf/DovavOzav/audio/AR1BAD3.wav", audio::Wav(1, 8000, 12000), 1.5, 1, 8000},
        FileCase{"WavStereoWithOddChunk", "swf/DovavOzav/audio/AR1BAD3.wav", audio::Wav(2, 44100, 22050, true), 0.5,
                 2, 44100},
        FileCase{"OggVorbis", "swf/DovavOzav/audio/AR1BAD3.ogg", audio::OggVorbis(2, 44100, 110250), 2.5, 2, 44100},
        FileCase{"OggOpus", "swf/DovavOzav/audio/AR1BAD3.ogg", audio::OggOpus(1, 96000), 2.0, 1, 48000},
        // Past the size read whole in one go: read from the file as it stands.
        FileCase{"WavOfMoreThanAMegabyte", "swf/DovavOzav/audio/AR1BAD3.wav", audio::Wav(1, 8000, 600000, true),
                 75.0, 1, 8000}),
    wbn::testing::CaseName());

TEST_F(AudioTest, ACutOffWavCountsTheSoundThatIsThere) {
    std::string wav = audio::Wav(1, 1000, 1000);
    // The header still promises 2000 bytes. The 1000 that are left hold 500 samples, which at 1000
    // a second last 0.5 s.
    Put("cut.wav", wav.substr(0, wav.size() - 1000));  // half of the 2000 data bytes
    auto clip = Resources::Load<AudioClip>("cut");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.5, 1e-9);
}

TEST_F(AudioTest, SoundsWithoutAFileTakeTheirLengthFromTheTable) {
    Put("audio/lengths.json", R"({"about": "x", "lengths": {
        "swf/DovavOzav/audio/ARLIKES4": 3.25,
        "audio/ambient/birds": 0,
        "bad/negative": -1,
        "bad/text": "2 s",
        "has/file": 9.0 }})");
    // 500 samples at 1000 a second last 0.5 s, deliberately unlike the 9.0 in the table, so the
    // result shows which one was used.
    Put("has/file.wav", audio::Wav(1, 1000, 500));

    auto clip = Resources::Load<AudioClip>("swf/DovavOzav/audio/ARLIKES4");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length, 3.25);
    EXPECT_FALSE(clip->hasFile());
    EXPECT_EQ(clip->name, "ARLIKES4");
    // Zero is a valid length in the table; only negative numbers and text are refused.
    EXPECT_DOUBLE_EQ(Resources::Load<AudioClip>("audio/ambient/birds")->length, 0.0);
    EXPECT_DOUBLE_EQ(Resources::Load<AudioClip>("has/file")->length, 0.5);  // the file wins

    for (const char* bad : {"bad/negative", "bad/text", "swf/DovavOzav/audio/ARLIKES9"}) {
        // Cleared for each path, so the warning found below belongs to this load. The last path
        // has neither a file nor an entry in the table.
        logs().Clear();
        EXPECT_EQ(Resources::Load<AudioClip>(bad), nullptr) << bad;
        EXPECT_TRUE(logs().Contains(LogType::Warning, bad)) << logs().Dump();
    }
}

TEST_F(AudioTest, ABrokenTableOrFileIsReportedAndNeverCrashes) {
    Put("audio/lengths.json", "{ not json");
    Put("swf/x.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
    Put("swf/y.ogg", "OggS but nothing more");
    EXPECT_EQ(Resources::Load<AudioClip>("swf/x"), nullptr);
    // A file that exists but cannot be read is an error, named with its extension, whereas a sound
    // that is not found gives only a warning.
    EXPECT_TRUE(logs().Contains(LogType::Error, "swf/x.wav")) << logs().Dump();
    EXPECT_EQ(Resources::Load<AudioClip>("swf/y"), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Error, "swf/y.ogg")) << logs().Dump();
    EXPECT_TRUE(logs().Contains(LogType::Error, "lengths.json")) << logs().Dump();
}

// ---- Sources ----

TEST_F(AudioTest, TheHeadlessDeviceIsSilent) {
    // The engine is taken down while the devices are swapped, and set up again at the end so that
    // the fixture's TearDown has one to take down. Setting a null device makes Current fall back
    // to the default one.
    EngineTest::TearDown();
    auto mine = AudioDevice::SetCurrent(nullptr);
    EXPECT_TRUE(AudioDevice::Current().IsSilent());
    AudioDevice::SetCurrent(std::move(mine));
    EngineTest::SetUp();
}

TEST_F(AudioTest, AOneShotPlaysForItsLengthOfRealTime) {
    AudioSource* s = NewSource(1.0);
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    // Kept here because the source's own number goes back to 0 when the sound ends, while the
    // device still knows the voice.
    const int voice = s->voice();
    ASSERT_GT(voice, 0);
    RunFrames(29);  // 29/30 s
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(device->FindVoice(voice)->stopped);
    RunFrames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device->FindVoice(voice)->stopped);
    EXPECT_EQ(s->voice(), 0);
}

TEST_F(AudioTest, SoundGoesOnWhileGameTimeStandsStill) {
    AudioSource* s = NewSource(0.5);
    Time::timeScale = 0;
    s->Play();
    // 16 frames are 0.53 s of real time, just past the clip's 0.5 s.
    RunFrames(16);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Time::time, 0.0);
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource* s = NewSource(1.0);
    s->Play();
    RunFrames(15);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    EXPECT_TRUE(device->FindVoice(s->voice())->paused);
    const double at = s->time();
    RunFrames(60);
    EXPECT_DOUBLE_EQ(s->time(), at);
    s->UnPause();
    EXPECT_FALSE(device->FindVoice(s->voice())->paused);
    // 15 frames before the pause and 14 after it make 29 of the clip's 30; the 60 paused frames do
    // not count. The next frame ends it.
    RunFrames(14);
    EXPECT_TRUE(s->isPlaying());
    RunFrames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ALoopPlaysOnUntilLoopingIsTurnedOff) {
    AudioSource* s = NewSource(0.5);
    s->loop = true;
    s->Play();
    EXPECT_TRUE(device->FindVoice(s->voice())->loop);
    // 100 frames are 3.33 s, six full passes and part of a seventh. The position starts again with
    // each pass, so it stays below the length.
    RunFrames(100);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.5);
    s->loop = false;
    RunFrames(16);  // at most one more pass
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayRestartsAndStopEnds) {
    AudioSource* s = NewSource(1.0);
    s->Play();
    RunFrames(20);
    const int first = s->voice();
    s->Play();
    EXPECT_TRUE(device->FindVoice(first)->stopped);
    EXPECT_NEAR(s->time(), 0.0, 1e-9);
    // 40 frames have now run since the first Play, more than the clip's 30. The source is still
    // playing only because the second Play set its clock back to zero.
    RunFrames(20);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(device->ActiveVoiceCount(), 0);
}

TEST_F(AudioTest, ManySourcesPlayAtOnceEachOnItsOwnClock) {
    std::vector<AudioSource*> sources;
    for (int i = 1; i <= 12; ++i) {
        // The lengths run from 0.1 to 1.2 s. After 0.5 s, sources 1 to 5 have ended, the fifth
        // exactly on that frame, and seven remain.
        sources.push_back(NewSource(i / 10.0, "s" + std::to_string(i)));
        sources.back()->Play();
    }
    EXPECT_EQ(device->ActiveVoiceCount(), 12);
    RunFrames(15);  // 0.5 s: the first five have ended
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(sources[static_cast<size_t>(i - 1)]->isPlaying(), i > 5) << i;
    EXPECT_EQ(device->ActiveVoiceCount(), 7);
}

TEST_F(AudioTest, VolumeAndMuteReachThePlayingVoice) {
    AudioSource* s = NewSource(5.0);
    s->volume = 0.25f;
    s->Play();
    const int v = s->voice();
    EXPECT_FLOAT_EQ(device->FindVoice(v)->volume, 0.25f);
    s->volume = 0.75f;
    // A changed volume or mute is checked one frame later, after the source has had an update in
    // which to pass it to its voice.
    RunFrames(1);
    EXPECT_FLOAT_EQ(device->FindVoice(v)->volume, 0.75f);
    s->mute = true;
    RunFrames(1);
    EXPECT_FLOAT_EQ(device->FindVoice(v)->volume, 0.0f);
    EXPECT_TRUE(s->isPlaying());  // muted sounds still run their time
}

TEST_F(AudioTest, DestroyingOrDeactivatingTheObjectStopsTheSound) {
    AudioSource* a = NewSource(5.0, "a");
    AudioSource* b = NewSource(5.0, "b");
    a->Play();
    b->Play();
    // The numbers are read now, since a must not be used once its object has been destroyed.
    const int va = a->voice(), vb = b->voice();
    Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(device->FindVoice(va)->stopped);
    EXPECT_TRUE(device->FindVoice(vb)->stopped);
    EXPECT_FALSE(b->isPlaying());
}

TEST(SilentAudioDevice, KeepsNoRecordOfSoundsThatHaveStopped) {
    // It is also the window build's device when no sound device opens: a long run plays
    // thousands of sounds.
    SilentAudioDevice device;
    auto clip = AudioClip::Create("click", 0.1);
    std::vector<int> voices;
    for (int i = 0; i < 100; ++i) voices.push_back(device.Play(*clip, 1, false));
    // Stops all voices but the last. This device forgets a stopped voice, so FindVoice gives null
    // for it, where the fixture's recording device keeps it marked as stopped.
    for (size_t i = 0; i + 1 < voices.size(); ++i) device.Stop(voices[i]);
    EXPECT_EQ(device.ActiveVoiceCount(), 1);
    EXPECT_EQ(device.FindVoice(voices.front()), nullptr);
    ASSERT_NE(device.FindVoice(voices.back()), nullptr);
    // Releasing a clip also ends the voice still playing it.
    device.Release(*clip);
    EXPECT_EQ(device.ActiveVoiceCount(), 0);
    EXPECT_EQ(device.FindVoice(voices.back()), nullptr);
}

TEST_F(AudioTest, PlayWithoutAClipPlaysNothing) {
    auto* s = GameObject::Create("empty")->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device->voices().empty());
}

TEST_F(AudioTest, UnloadingAClipStopsItsVoices) {
    AudioSource* s = NewSource(5.0);
    s->Play();
    const int v = s->voice();
    // The call is made on the clip, not the source: its playing voice has to stop along with the
    // data.
    s->clip->UnloadAudioData();
    EXPECT_TRUE(device->FindVoice(v)->stopped);
}

// ---- A one-shot's completion: a wait of the clip's length in game time ----

class OneShot : public Component {
public:
    // Must be set before the object's first frame, because Start launches the routine that plays
    // it.
    std::shared_ptr<AudioClip> clip;
    double startedAt = -1;
    double completedAt = -1;
    double timeBefore = -1;  // game time of the frame before the completion
    void Start() override { StartCoroutine(Run()); }
    void LateUpdate() override {
        // In the frame that completes, the routine has already set completedAt, so this is skipped
        // and timeBefore keeps the time of the frame before.
        if (completedAt < 0) timeBefore = Time::time;  // after the routines of the frame
    }
    Routine Run() {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->clip = clip;
        source->Play();
        startedAt = Time::time;
        // Waits in game time and does not ask the source, so a stopped time scale holds the
        // completion back while the sound runs out.
        co_await Seconds(clip->length);
        completedAt = Time::time;
    }
};

TEST_F(AudioTest, AOneShotCompletesAtItsLengthOfGameTimeNeverEarlier) {
    Put("audio/lengths.json", R"({"lengths": {"swf/Narrator/N1": 1.2}})");
    auto* shot = GameObject::Create("shot")->AddComponent<OneShot>();
    shot->clip = Resources::Load<AudioClip>("swf/Narrator/N1");
    ASSERT_TRUE(shot->clip);
    // The limit of 200 frames turns a routine that never completes into a failed check instead of
    // an endless loop.
    RunUntil([&] { return shot->completedAt >= 0; }, 200);
    ASSERT_GE(shot->completedAt, 0);
    // The small addition absorbs rounding in the summed frame times. At 1/30 s a frame, 1.2 s is
    // 36 frames, and the frame before stands at about 1.17 s.
    EXPECT_GE(shot->completedAt - shot->startedAt + 1e-6, 1.2);
    EXPECT_LT(shot->timeBefore - shot->startedAt + 1e-6, 1.2);  // the frame before was still short of it
}

TEST_F(AudioTest, AOneShotDoesNotCompleteWhileTheTimeScaleIsZero) {
    auto* shot = GameObject::Create("shot")->AddComponent<OneShot>();
    shot->clip = AudioClip::Create("N2", 0.5);
    // Start needs one frame at normal speed, so that the sound is playing and the wait has begun
    // before game time stops.
    RunFrames(1);  // started
    Time::timeScale = 0;
    RunFrames(90);  // three real seconds
    EXPECT_LT(shot->completedAt, 0);
    EXPECT_FALSE(shot->GetComponent<AudioSource>()->isPlaying());  // the sound itself has ended
    Time::timeScale = 1;
    // With game time running again the rest of the 0.5 s wait passes, well within 60 frames.
    RunUntil([&] { return shot->completedAt >= 0; }, 60);
    EXPECT_GE(shot->completedAt, 0);
}

}  // namespace
