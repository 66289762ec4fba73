#include "journey/map/LegendButton.h"

#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void LegendButton::Awake() {
    _myRenderer = GetComponent<SpriteRenderer>();
    _myCollider = GetComponent<PolygonCollider2D>();
    ShowPressed(false);
}

bool LegendButton::IsActive() const { return _myCollider && _myCollider->enabled(); }

void LegendButton::IsActive(bool pressable) {
    if (_myCollider) _myCollider->SetEnabled(pressable);
}

void LegendButton::ShowPressed(bool on) {
    if (_myRenderer) _myRenderer->SetEnabled(on);
}

void LegendButton::OnPointerDown(const PointerEventData&) {
    if (!DataManager::GameIsPaused()) ShowPressed(true);
}

void LegendButton::OnPointerUp(const PointerEventData&) {
    if (!DataManager::GameIsPaused()) ShowPressed(false);
}

void LegendButton::OnPointerClick(const PointerEventData&) {
    if (!DataManager::GameIsPaused()) legendButtonEvent.Raise(_buttonIndex);
}

}  // namespace wbn
