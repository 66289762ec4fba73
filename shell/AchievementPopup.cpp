/*
 * Slides an achievement's name and description into view, holds them, slides them out and then
 * reports completion. Show fills in the texts and starts Sequence, which times the moves made by
 * MoveTo; Hide breaks this off without raising achievementPopupComplete.
 */
#include "shell/AchievementPopup.h"

#include "platform/tweens/Tween.h"

namespace wbn {

using namespace platform;

void SingleAchievementController::DisplayAchievement(const Achievement& a, Language lang) {
    const bool spanish = lang == Language::SPANISH;
    if (_nameField) _nameField->text = spanish ? a.name_es : a.name_en;
    if (_descriptionField) _descriptionField->text = spanish ? a.description_es : a.description_en;
}

void AchievementPopup::Awake() {
    // The position set in the scene is the resting place, so it must be read before SetY first
    // moves the panel.
    _onscreenY = transform()->localPosition.y;
    _offscreenY = _onscreenY - DROP;
}

void AchievementPopup::Show(const Achievement& a, Language lang) {
    gameObject()->SetActive(true);
    if (auto* entry = GetComponent<SingleAchievementController>()) entry->DisplayAchievement(a, lang);
    _showing = a;
    _isOnscreen = true;
    StartCoroutine(SEQUENCE, Sequence());
}

void AchievementPopup::Hide() {
    StopCoroutine(SEQUENCE);
    // The tween runs apart from the routine, so stopping the routine alone would leave the panel
    // moving.
    Tween::Stop(gameObject());
    _isOnscreen = false;
    _showing.reset();
    gameObject()->SetActive(false);
}

void AchievementPopup::SetY(float y) {
    Vector3 p = transform()->localPosition;
    p.y = y;
    transform()->localPosition = p;
}

void AchievementPopup::MoveTo(const char* name, float y, float time, EaseType ease) {
    TweenOptions o;
    o.name = name;
    o.time = time;
    o.ease = ease;
    Tween::ValueTo(gameObject(), transform()->localPosition.y, y, o, [this](float v) { SetY(v); });
}

Routine AchievementPopup::Sequence() {
    SetY(_offscreenY);
    co_await Seconds(LEAD_IN);
    MoveTo("appear", _onscreenY, APPEAR_TIME, EaseType::EaseOutExpo);
    // MoveTo only starts the tween and returns, so STAY counts from the start of the upward move
    // and includes it.
    co_await Seconds(STAY);
    MoveTo("disappear", _offscreenY, DISAPPEAR_TIME, EaseType::Linear);
    // 8.5 s in all from Show: the stay, the move down, then the lead-out.
    co_await Seconds(DISAPPEAR_TIME + LEAD_OUT);
    _isOnscreen = false;
    _showing.reset();
    gameObject()->SetActive(false);
    // Last: a listener may show the next achievement at once.
    achievementPopupComplete.Raise();
}

}  // namespace wbn
