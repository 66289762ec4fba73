/*
 * Puts a clip test on a known footing: resources come from the fixture clips, and sound can go to
 * a recorder in place of a device. The test class clears the clip library and resets the sound
 * manager both before and after each test, since they are shared by the whole process. A test that
 * cares about sound also installs the fake output, which notes what was loaded, played and
 * stopped. Nothing there ends by itself: the test calls a stored callback to finish a sound.
 */
#pragma once
// What the clip, tween and curve tests share: the fixture clips folder as the
// assets folder, a fresh sound manager and clip cache, and a fake sound output.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Resources.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/clips/ClipSoundManager.h"
#include "support/TestSupport.h"

namespace wbn::testing {

inline std::string ClipFixtureRoot() {
    // The folder is found from the path the compiler was given for this header, so the source tree
    // must still be there when the tests run.
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "clips").string();
}

class ClipTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Resources::SetRoot(ClipFixtureRoot());
        platform::ClipLibrary::ClearAll();
        platform::ClipSoundManager::Instance().Reset();
    }
    void TearDown() override {
        platform::ClipSoundManager::Instance().Reset();
        platform::ClipLibrary::ClearAll();
        EngineTest::TearDown();
        platform::Resources::SetRoot("");
    }

    platform::ClipPlayer* MakePlayer(const std::string& clipPath, const std::string& name = "prop") {
        auto* go = platform::GameObject::Create(name);
        return go->AddComponent<platform::ClipPlayer>(clipPath);
    }
};

// Sounds that play until the test ends them.
class FakeSoundOutput {
public:
    struct Played {
        std::string path;
        float volume;
        platform::ClipSoundVoice voice;
        // The manager's own callback, kept but not called here; a test calls it to say that the
        // sound has run out.
        std::function<void()> ended;
    };
    std::vector<std::string> loads;
    std::vector<Played> played;
    std::vector<platform::ClipSoundVoice> stopped;
    std::vector<std::string> known;  // paths that load; empty: every path loads

    // The callbacks hold this object's address, so the fake must neither move nor be destroyed
    // while the manager can still call them.
    void Install() {
        platform::ClipSoundOutput out;
        out.load = [this](const std::string& path) -> std::shared_ptr<void> {
            // Noted before the check against known, so a path that fails to load is listed too.
            loads.push_back(path);
            if (!known.empty() && std::find(known.begin(), known.end(), path) == known.end()) return nullptr;
            // The sound handed out is just its path in a std::string. play casts the untyped
            // pointer back to that same type, so the two must change together.
            return std::make_shared<std::string>(path);
        };
        out.play = [this](const std::shared_ptr<void>& sound, float volume, platform::ClipSoundVoice voice,
                          std::function<void()> ended) {
            played.push_back({*static_cast<std::string*>(sound.get()), volume, voice, std::move(ended)});
            return true;
        };
        out.stop = [this](platform::ClipSoundVoice voice) { stopped.push_back(voice); };
        platform::ClipSoundManager::Instance().SetOutput(out);
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (auto& p : played) out.push_back(p.path);
        return out;
    }
};

}  // namespace wbn::testing
