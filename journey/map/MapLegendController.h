#pragma once
// The journey map's legend: the key to the path colours of the four levels,
// the two mode buttons (journey, practice) and, in practice mode, the level
// buttons with a mark on the chosen level. Its background and its words come
// in English and Spanish.
//
// Contracts:
// - Wake-up: the background is the first sprite renderer of the legend's
//   object or its children; level buttons always report to OnLevelButton; the
//   mode buttons report to OnModeButton only with a game-state service and a
//   player other than the practice-only one (who can never leave practice).
// - Journey mode: journey button not pressable, practice button pressable, no
//   level button pressable, no level mark. Practice mode at level n: practice
//   button not pressable, journey button pressable, every level button but n
//   pressable, mark n shown.
#include <memory>
#include <vector>

#include "core/records/Language.h"
#include "core/records/PuzzleMode.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn::platform {
class Sprite;
class SpriteRenderer;
}  // namespace wbn::platform

namespace wbn {

class LegendButton;

using LegendLevelChanged = platform::Event<int>;
using LegendModeChanged = platform::Event<PuzzleMode>;

class MapLegendController : public platform::Component {
public:
    LegendLevelChanged legendLevelChanged;
    LegendModeChanged legendModeChanged;

    // Set in the scene builder.
    std::shared_ptr<platform::Sprite> _journeySprite, _journeySprite_sp;
    std::shared_ptr<platform::Sprite> _practiceSprite, _practiceSprite_sp;
    std::vector<platform::Ref<platform::GameObject>> _levelIndicators;
    std::vector<platform::Ref<LegendButton>> _levelButtons;
    platform::Ref<LegendButton> _journeyModeButton, _practiceModeButton;
    platform::Ref<platform::GameObject> _legendText_en, _legendText_es;

    void Awake() override;
    void OnDestroy() override { Destroy(); }

    void SetToJourneyMode(Language language);
    void SetToPracticeMode(int levelIndex, Language language);
    void OnLevelButton(int levelIndex);
    void OnModeButton(int modeIndex);
    // Removes the subscriptions that the wake-up step made.
    void Destroy();

    platform::SpriteRenderer* Container() const { return _container.get(); }

private:
    void ShowLanguage(Language language);
    void Subscribe(LegendButton* button, bool levelButton);

    platform::Ref<platform::SpriteRenderer> _container;
    struct Subscription {
        platform::Ref<LegendButton> button;
        platform::EventToken token = 0;
    };
    std::vector<Subscription> _subscriptions;
};

}  // namespace wbn
