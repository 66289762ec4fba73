#pragma once
// One row of the creator's design panel: a toggle per trait of one attribute
// (hair, eyes, nose or feet), each showing the part's picture on a body
// outline. At most one toggle of the row is on. A click on a toggle reports the
// chosen trait, or -1 when the player switched the chosen toggle off; setting
// the selection from code raises nothing.
//
// Contracts:
// - The row's toggles are every toggle on the row's own object and below it,
//   in hierarchy order, found at wake-up; toggle i stands for trait i.
// - InitWithImages needs one picture per toggle; a toggle without one keeps
//   its picture (and the log says so).
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace wbn {

// The two pictures of one toggle: the part, and the body outline behind it.
class AttributeImage : public platform::Component {
public:
    platform::Ref<platform::Image> attribute;
    platform::Ref<platform::Image> body;
};

class AttributeGroup : public platform::Component {
public:
    platform::Event<int> attributeChanged;

    void Awake() override;

    // Toggle i shows images[i]; both its pictures move up by yOffset (down when negative).
    void InitWithImages(const std::vector<std::string>& images, float yOffset);
    int CurrentSelection() const { return _currentSelection; }
    // Stores the value and shows it on the toggles; no event.
    void CurrentSelection(int value);
    void UpdateTogglesToCurrentSelection();
    // A toggle of the row was clicked and has already switched itself.
    void OnToggleClick(const platform::UiPointerEventData& eventData);

    const std::vector<platform::Ref<platform::Toggle>>& toggles() const { return _toggles; }

private:
    std::vector<platform::Ref<platform::Toggle>> _toggles;
    int _currentSelection = -1;
};

// A toggle of a row: after its own switch, its click goes to the row (the scene's binding).
class AttributeToggle : public platform::Toggle {
public:
    platform::Ref<AttributeGroup> row;

    void OnPointerClick(const platform::UiPointerEventData& e) override;
};

}  // namespace wbn
