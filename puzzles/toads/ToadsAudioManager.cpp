/*
 * Turns the pond's sound requests into one-shot plays on the puzzle controller. Each kind of sound
 * has a list of file names; PlayRandom draws one, and PlayAudio adds the folder path and passes it
 * to the current ToadsController. Chimes are the exception, being chosen by position so that the
 * caller controls their order.
 */
#include "puzzles/toads/ToadsAudioManager.h"

#include "core/util/ListEx.h"
#include "puzzles/toads/ToadsController.h"

namespace wbn {

const std::vector<std::string> ToadsAudioManager::_chimes = {"LPADchime1", "LPADchime2", "LPADchime3", "LPADchime4"};
// A list with a single name always plays that file; adding names here is enough to bring in
// variety, as PlayRandom draws from the whole list.
const std::vector<std::string> ToadsAudioManager::_crabMoves = {"LPADcrab2"};
const std::vector<std::string> ToadsAudioManager::_crabSplash = {"LPADcrab1"};
const std::vector<std::string> ToadsAudioManager::_frogJump = {"LPADfrog2"};
const std::vector<std::string> ToadsAudioManager::_frogSpring = {"LPADfrog3"};
const std::vector<std::string> ToadsAudioManager::_frogLand = {"LPADland1", "LPADland2"};
const std::vector<std::string> ToadsAudioManager::_splashes = {"LPADsplash1", "LPADsplash2", "LPADsplash3"};
const std::vector<std::string> ToadsAudioManager::_wandLand = {"LPADwand"};

// Without a controller the callback is dropped and does not run, so nothing essential should wait
// on it.
void ToadsAudioManager::PlayAudio(const std::string& audioFileName, std::function<void()> callback) {
    if (ToadsController* toads = ToadsController::Instance())
        toads->PlaySecondaryAudioResource(BuildAudioPath(audioFileName), std::move(callback));
}

void ToadsAudioManager::PlayChime(int order, std::function<void()> callback) {
    // Order 0 plays LPADchime1 and order 3 plays LPADchime4. An order of -1 or 4 plays nothing and
    // does not run the callback.
    if (order < 0 || order >= static_cast<int>(_chimes.size())) return;
    PlayAudio(_chimes[static_cast<std::size_t>(order)], std::move(callback));
}

void ToadsAudioManager::PlayRandom(const std::vector<std::string>& names, std::function<void()> callback) {
    PlayAudio(ListEx::GetRandomElement(names), std::move(callback));
}

void ToadsAudioManager::PlayRandomFrogJump(std::function<void()> c) { PlayRandom(_frogJump, std::move(c)); }
void ToadsAudioManager::PlayRandomFrogSpring(std::function<void()> c) { PlayRandom(_frogSpring, std::move(c)); }
void ToadsAudioManager::PlayRandomFrogLand(std::function<void()> c) { PlayRandom(_frogLand, std::move(c)); }
void ToadsAudioManager::PlayRandomSplash(std::function<void()> c) { PlayRandom(_splashes, std::move(c)); }
void ToadsAudioManager::PlayRandomCrabMove(std::function<void()> c) { PlayRandom(_crabMoves, std::move(c)); }
void ToadsAudioManager::PlayRandomCrabSplash(std::function<void()> c) { PlayRandom(_crabSplash, std::move(c)); }
void ToadsAudioManager::PlayWandLand(std::function<void()> c) { PlayRandom(_wandLand, std::move(c)); }

}  // namespace wbn
