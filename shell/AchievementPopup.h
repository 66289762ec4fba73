#pragma once
// Achievements on screen: one entry's name and description in the player's
// language (SingleAchievementController), and the HUD's popup, which slides up
// into view, stays for a while and slides away, then reports that it is done
// (8.5 s of game time from Show to completion). Hide drops it without a report.
#include <optional>
#include <string>

#include "core/content/Achievements.h"
#include "core/records/Language.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "platform/tweens/Ease.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class SingleAchievementController : public platform::Component {
public:
    platform::Ref<platform::Text> _nameField;
    platform::Ref<platform::Text> _descriptionField;

    void DisplayAchievement(const Achievement& a, Language lang);
};

class AchievementPopup : public platform::Component {
public:
    static constexpr const char* SEQUENCE = "AchievementPopupSequence";
    static constexpr float DROP = 180;           // how far below its resting place it hides
    static constexpr float LEAD_IN = 0.5f;       // before it moves
    static constexpr float APPEAR_TIME = 0.4f;
    static constexpr float STAY = 7.0f;          // from the start of the move up
    static constexpr float DISAPPEAR_TIME = 0.3f;
    static constexpr float LEAD_OUT = 0.7f;      // after the move down

    platform::Event<> achievementPopupComplete;
    float _offscreenY = 0;
    float _onscreenY = 0;

    void Awake() override;

    void Show(const Achievement& a, Language lang);
    void Hide();
    bool IsOnscreen() const { return _isOnscreen; }
    // The achievement shown since the last Show, while it is on screen.
    const std::optional<Achievement>& Showing() const { return _showing; }

private:
    platform::Routine Sequence();
    void MoveTo(const char* name, float y, float time, platform::EaseType ease);
    void SetY(float y);

    bool _isOnscreen = false;
    std::optional<Achievement> _showing;
};

}  // namespace wbn
