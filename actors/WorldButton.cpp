/*
 * Turns the three pointer events into calls of the subclass hooks, asking about the pause at each
 * event anew rather than remembering it from the press.
 */
#include "actors/WorldButton.h"

#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void WorldButton::OnPointerDown(const PointerEventData&) {
    if (!DataManager::GameIsPaused() && PressShowsLook()) ShowPressedLook(true);
}

void WorldButton::OnPointerUp(const PointerEventData&) {
    if (!DataManager::GameIsPaused()) ShowPressedLook(false);
}

void WorldButton::OnPointerClick(const PointerEventData&) {
    if (!DataManager::GameIsPaused()) OnTapped();
}

}  // namespace wbn
