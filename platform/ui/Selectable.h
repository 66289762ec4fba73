#pragma once
// The base of every widget the player can press or select: its interactable
// flag, its look per state (a colour tint on its target graphic) and its
// navigation neighbours.
//
// A widget is interactable when its own flag is set and no canvas group above it
// says otherwise. Navigation: Explicit takes the neighbours set here; Vertical,
// Horizontal and Automatic find the nearest enabled, interactable widget in that
// direction (other widgets with navigation None are skipped), so a column of
// fields needs no wiring.
#include <vector>

#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/ui/EventSystem.h"

namespace wbn::platform {

class Graphic;
class Selectable;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

class Selectable : public Component,
                   public UiPointerDownHandler,
                   public UiPointerUpHandler,
                   public UiPointerEnterHandler,
                   public UiPointerExitHandler,
                   public UiSelectHandler,
                   public UiDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Ref<Graphic> targetGraphic;  // none at wake-up: the graphic on the same object
    ColorBlock colors;
    Navigation navigation;

    bool interactable() const { return interactable_; }
    // Switching it off while selected clears the selection.
    void SetInteractable(bool on);
    // Own flag, canvas groups above, and enabled on an active object.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    // Makes this the event system's selected object.
    virtual void Select();
    bool IsSelected() const;

    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    // The nearest enabled, interactable widget in a direction (frame units), or none.
    Selectable* FindSelectable(Vector2 direction) const;

    // The next widget for the Tab key of a form: the neighbour below (above when going back);
    // past the last, it wraps to the far end, following the neighbours the other way as far
    // as they go. A cycle of explicit neighbours ends the walk where it would repeat. Itself
    // when it has no neighbour at all.
    Selectable* FindTabNeighbour(bool backwards) const;

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    // Enabled widgets, in the order they were enabled.
    static std::vector<Selectable*> allSelectables();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnPointerDown(const UiPointerEventData& e) override;
    void OnPointerUp(const UiPointerEventData& e) override;
    void OnPointerEnter(const UiPointerEventData& e) override;
    void OnPointerExit(const UiPointerEventData& e) override;
    void OnSelect(const BaseEventData& e) override;
    void OnDeselect(const BaseEventData& e) override;

    // Applies the look of the current state to the target graphic (the UI does it every frame).
    virtual void UpdateVisualState();

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace wbn::platform
