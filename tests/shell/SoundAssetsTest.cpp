// The game's sounds: every one the code and the content name has a file, every sound file plays as long
// as the game times it, and none decodes to a sample at full scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"
#include "platform/ui/TextCase.h"
#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlAudioDevice.h"
#endif

namespace {

using namespace wbn::platform;
namespace fs = std::filesystem;

const std::vector<std::string> kSoundExtensions = {".ogg", ".wav"};

// Every sound the game can play: the files under assets/ (the game ships no length table: every sound it
// names has a file).
std::set<std::string> KnownSounds() {
    auto files = Resources::ListFolder("", kSoundExtensions);
    return std::set<std::string>(files.begin(), files.end());
}

// How the code names a sound: a whole path, a folder ("audio/ambient/"), a path the code ends with a
// number ("audio/narrator/NARsuccess" + n) or a format with {0}-style holes.
bool Resolves(const std::string& named, const std::set<std::string>& known) {
    if (known.count(named)) return true;
    std::string pattern;
    for (char c : std::regex_replace(named, std::regex(R"(\{\d+\})"), "\x01")) {
        if (c == '\x01')
            pattern += "[^/]+";
        else if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += std::string("\\") + c;
        else
            pattern += c;
    }
    if (named.back() == '/')
        pattern += ".+";
    else if (pattern.find("[^/]+") == std::string::npos)
        pattern += "[0-9]+";
    const std::regex re(pattern);
    for (auto& k : known)
        if (std::regex_match(k, re)) return true;
    return false;
}

// The text literals of C++ source, comments skipped (a comment's example is not a sound the game plays).
std::vector<std::string> TextLiterals(const std::string& code) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (code[i] == '\'') {
            i += code.compare(i + 1, 1, "\\") == 0 ? 3 : 2;  // '"', '\''
        } else if (code[i] == '"' && i > 0 && code[i - 1] == 'R') {
            const auto open = code.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
            const auto end = code.find(close, open);
            if (end == std::string::npos) break;
            out.push_back(code.substr(open + 1, end - open - 1));
            i = end + close.size() - 1;
        } else if (code[i] == '"') {
            std::string text;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 1 < code.size()) ++i;
                text += code[i];
            }
            out.push_back(text);
        }
    }
    return out;
}

// Text literals of the game's code that name something under an "audio/" folder.
std::set<std::string> SoundsNamedInCode() {
    const fs::path source = fs::path(Resources::Root()).parent_path();
    static const std::regex sound(R"((?:[A-Za-z0-9_]+/)*audio/[A-Za-z0-9_{}/*-]*)");
    std::set<std::string> named;
    for (const char* dir : {"app", "platform", "core", "shell", "actors", "journey", "puzzles", "research"}) {
        std::error_code ec;
        if (!fs::is_directory(source / dir, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(source / dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const auto ext = it->path().extension();
            if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            for (auto& text : TextLiterals(Files::ReadAllText(it->path().string()).value_or("")))
                if (text.find("audio/") != std::string::npos && std::regex_match(text, sound)) named.insert(text);
        }
    }
    named.erase(AudioClip::kLengthTable);
    return named;
}

void CollectSoundPaths(const nlohmann::json& j, std::set<std::string>& out) {
    static const std::regex path(R"((?:[A-Za-z0-9_]+/)*audio/[A-Za-z0-9_/-]+)");
    if (j.is_string() && std::regex_match(j.get<std::string>(), path)) out.insert(j.get<std::string>());
    if (j.is_structured())
        for (auto& v : j) CollectSoundPaths(v, out);
}

std::string Joined(const std::vector<std::string>& items) {
    std::string s;
    for (auto& i : items) s += "\n  " + i;
    return s;
}

TEST(SoundAssets, EverySoundTheCodeNamesHasAFile) {
    const auto known = KnownSounds();
    const auto named = SoundsNamedInCode();
    ASSERT_TRUE(named.count("audio/ambient/")) << "the code scan found none of the shell's sounds";
    std::vector<std::string> missing;
    for (auto& n : named)
        if (!Resolves(n, known)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "no file for:" << Joined(missing);
}

TEST(SoundAssets, EverySoundTheContentNamesHasAFile) {
    const auto known = KnownSounds();
    std::set<std::string> named;
    for (auto& table : Resources::ListFolder("", {".json"})) {
        if (table == AudioClip::kLengthTable) continue;
        if (auto asset = Resources::Load<TextAsset>(table)) CollectSoundPaths(asset->Json(), named);
    }
    auto ambient = Resources::Load<TextAsset>("Main/AmbientSounds");
    ASSERT_TRUE(ambient);
    for (auto& m : ambient->Json()["modules"])
        for (auto& name : m["sounds"]) named.insert("audio/ambient/" + name.get<std::string>());
    std::vector<std::string> missing;
    for (auto& n : named)
        if (!known.count(n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "no file for:" << Joined(missing);
}

// A caption is keyed by its sound's file name; that sound is spoken in both languages.
TEST(SoundAssets, EveryCaptionedLineIsSpokenInEnglishAndInSpanish) {
    std::set<std::string> english, spanish;
    for (auto& path : Resources::ListFolder("", kSoundExtensions)) {
        const auto slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
        const bool inSpanish = folder == "es" || (folder.size() > 3 && folder.ends_with("/es"));
        (inSpanish ? spanish : english).insert(ToUpperCase(path.substr(slash + 1)));
    }
    auto captions = Resources::Load<TextAsset>("Main/CaptionStrings");
    ASSERT_TRUE(captions);
    std::vector<std::string> unspoken;
    for (auto& row : captions->Json()["captionStrings"]) {
        const std::string name = row["filename"].get<std::string>();
        const std::string key = ToUpperCase(name);
        if (!english.count(key)) unspoken.push_back(name + " (English)");
        if (!spanish.count(key)) unspoken.push_back(name + " (Spanish)");
    }
    EXPECT_TRUE(unspoken.empty()) << "captioned but not spoken:" << Joined(unspoken);
}

// A length table would stand in for sounds not made yet; every sound is made, so the game ships none and
// no length can disagree with its file.
TEST(SoundAssets, TheGameShipsNoLengthTable) {
    EXPECT_FALSE(Resources::FindFile(AudioClip::kLengthTable, {".json"}))
        << AudioClip::kLengthTable << ".json is back: give its sounds their files instead";
}

// The game's download stays small: every sound together well under 40 MB.
TEST(SoundAssets, AllSoundFilesTogetherStayUnderFortyMegabytes) {
    std::uintmax_t bytes = 0;
    for (auto& path : Resources::ListFolder("", kSoundExtensions))
        bytes += fs::file_size(*Resources::FindFile(path, kSoundExtensions));
    EXPECT_LT(bytes, 40u * 1000 * 1000);
}

#ifdef WBN_HAVE_SDL
// The length the game reckons with (from the file's headers) is the length the window build plays.
TEST(SoundAssets, EverySoundFileDecodesToTheLengthTheGameTimesItBy) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = sdl::CreateAudioDevice();
    ASSERT_FALSE(device->IsSilent());
    std::vector<std::string> wrong;
    int checked = 0;
    for (auto& path : Resources::ListFolder("", kSoundExtensions)) {
        auto clip = AudioClip::LoadAsset(path);
        if (!clip || !clip->hasFile()) {
            wrong.push_back(path + ": its headers cannot be read");
            continue;
        }
        auto decoded = sdl::DecodedLength(*device, *clip);
        // The mixer resamples to its own rate: a sample or two either way.
        if (!decoded || std::abs(*decoded - clip->length) > 0.002)
            wrong.push_back(path + ": headers say " + std::to_string(clip->length) + " s, decoded " +
                            (decoded ? std::to_string(*decoded) + " s" : std::string("nothing")));
        ++checked;
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(wrong.empty()) << Joined(wrong);
}

// Every sound keeps headroom: decoded as the window build plays it, no sample reaches full scale
// (a clipped sample crackles in the child's ears).
TEST(SoundAssets, NoSoundFileDecodesToAFullScaleSample) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = sdl::CreateAudioDevice();
    ASSERT_FALSE(device->IsSilent());
    std::vector<std::string> clipped;
    int checked = 0;
    for (auto& path : Resources::ListFolder("", kSoundExtensions)) {
        auto clip = AudioClip::LoadAsset(path);
        if (!clip || !clip->hasFile()) continue;  // the test above names it
        const auto peak = sdl::DecodedPeak(*device, *clip);
        if (!peak) continue;
        ++checked;
        if (*peak >= 32767.0f / 32768.0f) clipped.push_back(path);
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_GT(checked, 0) << "no sound was decoded";
    EXPECT_TRUE(clipped.empty()) << "sounds with samples at full scale:" << Joined(clipped);
}
#endif

}  // namespace
