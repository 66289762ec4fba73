/*
 * Steps through a list of objects on taps, showing one at a time, and reports each accepted tap as
 * an egg both begun and completed.
 */
#include "actors/EasterEggBase.h"

#include "shell/DataManager.h"
#include "shell/MainController.h"
#include "shell/ModuleControllerBase.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

void EasterEggGroup::Start() {
    _currentIndex = 0;
    UpdateDisplay();
}

void EasterEggGroup::OnTap() {
    if (DataManager::GameIsPaused()) return;
    // The extra position shows nothing: 3 elements give 0, 1, 2, 3, 0, and 3 matches no element.
    // It also keeps the divisor at 1 for an empty list.
    _currentIndex = (_currentIndex + 1) % (static_cast<int>(_elements.size()) + 1);
    UpdateDisplay();
    if (!_sfx.empty()) {
        // The groups stand in the rest stops, whose module plays their sounds.
        auto* shell = MainController::Instance();
        if (auto* module = shell ? shell->ActiveModule() : nullptr)
            module->PlaySecondaryAudioResource(_sfx, nullptr);
        else
            SecondaryAudioController::PlayResource(_sfx, nullptr);
    }
    OnEasterEggStarted();
    OnEasterEggEnded();
}

void EasterEggGroup::UpdateDisplay() {
    for (std::size_t i = 0; i < _elements.size(); ++i)
        if (auto* element = _elements[i].get()) element->SetActive(static_cast<int>(i) == _currentIndex);
}

}  // namespace wbn
