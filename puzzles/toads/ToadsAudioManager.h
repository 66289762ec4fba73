#pragma once
// The pond's short sounds, all under "audio/Toads/": the frogs' jumps,
// landings and springs, splashes, the crabs' steps and splashes, the wand's
// chimes and its landing. Each is played once through the puzzle controller's
// one-shot audio; those with several files pick one at random.
#include <functional>
#include <string>
#include <vector>

namespace wbn {

class ToadsAudioManager {
public:
    static constexpr const char* PATH = "audio/Toads/";

    static const std::vector<std::string> _chimes;
    static const std::vector<std::string> _crabMoves;
    static const std::vector<std::string> _crabSplash;
    static const std::vector<std::string> _frogJump;
    static const std::vector<std::string> _frogSpring;
    static const std::vector<std::string> _frogLand;
    static const std::vector<std::string> _splashes;
    static const std::vector<std::string> _wandLand;

    static std::string BuildAudioPath(const std::string& fileName) { return PATH + fileName; }
    // Once, through ToadsController's one-shot audio; nothing without the controller.
    static void PlayAudio(const std::string& audioFileName, std::function<void()> callback = nullptr);
    // Chime order + 1 (order 0 to 3).
    static void PlayChime(int order, std::function<void()> callback = nullptr);
    static void PlayRandomFrogJump(std::function<void()> callback = nullptr);
    static void PlayRandomFrogSpring(std::function<void()> callback = nullptr);
    static void PlayRandomFrogLand(std::function<void()> callback = nullptr);
    static void PlayRandomSplash(std::function<void()> callback = nullptr);
    static void PlayRandomCrabMove(std::function<void()> callback = nullptr);
    static void PlayRandomCrabSplash(std::function<void()> callback = nullptr);
    static void PlayWandLand(std::function<void()> callback = nullptr);

private:
    static void PlayRandom(const std::vector<std::string>& names, std::function<void()> callback);
};

}  // namespace wbn
