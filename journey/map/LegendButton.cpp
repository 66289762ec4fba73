/*
 * Keeps the pressable flag and the pressed look as the enabled states of two components fetched at
 * wake-up; a button without the collider counts as not pressable.
 */
#include "journey/map/LegendButton.h"

#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"

namespace wbn {

using namespace platform;

void LegendButton::Awake() {
    _myRenderer = GetComponent<SpriteRenderer>();
    _myCollider = GetComponent<PolygonCollider2D>();
    ShowPressedLook(false);
}

bool LegendButton::IsActive() const { return _myCollider && _myCollider->enabled(); }

void LegendButton::IsActive(bool pressable) {
    if (_myCollider) _myCollider->SetEnabled(pressable);
}

void LegendButton::ShowPressedLook(bool on) {
    if (_myRenderer) _myRenderer->SetEnabled(on);
}

}  // namespace wbn
