#pragma once
// The UI event system: pointer presses on UI elements, the selected element,
// and simulated clicks.
//
// It takes every press that lands on a UI element before the world does (it is
// a pointer claimer of Input), so a press on a panel never reaches a creature
// behind it. The element hit is the top-most graphic with raycastTarget under
// the pointer (see Canvas.h for the order), left out when a canvas group above
// it lets presses pass or a mask clips it away. From the element hit, each
// pointer notice goes to the nearest object, the element itself or one of its
// parents, that has a component handling that notice:
//   press         UiPointerDownHandler (else the press belongs to the nearest
//                 click handler), and the selection moves (see below);
//   drag          UiBeginDragHandler / UiDragHandler / UiEndDragHandler once the
//                 pointer has moved kDragThreshold screen pixels; a drag taken
//                 by another object than the pressed one cancels the click;
//   release       UiPointerUpHandler of the pressed object, then
//                 UiPointerClickHandler when the release is over an element
//                 whose click handler is the pressed object;
//   hover         UiPointerEnterHandler / UiPointerExitHandler as the pointer
//                 comes over and leaves an element and its parents.
// A press moves the selection: when the element's nearest select handler is not
// the selected object, the selection is cleared; a selectable widget pressed
// then selects itself. A press on no UI element clears the selection.
//
// Everything here runs on real time: the UI works while the game is paused.
#include <string>

#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn::platform {

struct BaseEventData {
    // The event system's selected object when the notice was sent.
    GameObject* selectedObject = nullptr;
};

struct UiPointerEventData : BaseEventData {
    Vector2 position;                             // frame units, now
    Vector2 pressPosition;                        // frame units, where the press began
    Vector2 delta;                                // frame units moved since the previous notice of this gesture
    GameObject* pointerCurrentRaycast = nullptr;  // the element under the pointer
    GameObject* pointerPress = nullptr;           // the object that took the press
    GameObject* pointerDrag = nullptr;            // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

class UiPointerEnterHandler {
public:
    virtual ~UiPointerEnterHandler() = default;
    virtual void OnPointerEnter(const UiPointerEventData& e) = 0;
};
class UiPointerExitHandler {
public:
    virtual ~UiPointerExitHandler() = default;
    virtual void OnPointerExit(const UiPointerEventData& e) = 0;
};
class UiPointerDownHandler {
public:
    virtual ~UiPointerDownHandler() = default;
    virtual void OnPointerDown(const UiPointerEventData& e) = 0;
};
class UiPointerUpHandler {
public:
    virtual ~UiPointerUpHandler() = default;
    virtual void OnPointerUp(const UiPointerEventData& e) = 0;
};
class UiPointerClickHandler {
public:
    virtual ~UiPointerClickHandler() = default;
    virtual void OnPointerClick(const UiPointerEventData& e) = 0;
};
class UiBeginDragHandler {
public:
    virtual ~UiBeginDragHandler() = default;
    virtual void OnBeginDrag(const UiPointerEventData& e) = 0;
};
class UiDragHandler {
public:
    virtual ~UiDragHandler() = default;
    virtual void OnDrag(const UiPointerEventData& e) = 0;
};
class UiEndDragHandler {
public:
    virtual ~UiEndDragHandler() = default;
    virtual void OnEndDrag(const UiPointerEventData& e) = 0;
};
class UiSelectHandler {
public:
    virtual ~UiSelectHandler() = default;
    virtual void OnSelect(const BaseEventData& e) = 0;
};
class UiDeselectHandler {
public:
    virtual ~UiDeselectHandler() = default;
    virtual void OnDeselect(const BaseEventData& e) = 0;
};

struct UiState;

class EventSystem {
public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    // The running engine's event system (made on first use); none without an engine.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const;
    // Deselects the old object (UiDeselectHandler) and selects the new one (UiSelectHandler);
    // none clears the selection. A change asked for while one is being made is ignored.
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return selecting_; }

    // The top-most UI element that takes presses at a frame point, or none.
    GameObject* RaycastTop(Vector2 framePoint) const;
    // A UI element (or an open drop-down list) is under the pointer now.
    bool IsPointerOverGameObject() const;

    // Simulated click: sends a pointer click to the click handlers on `go` itself, as a pointer
    // released over it would; true when one took it. Buttons press, toggles flip, input fields
    // start editing, drop-downs open.
    static bool ExecutePointerClick(GameObject* go);

    BaseEventData MakeEventData() const;

    // Internal: made by the per-engine UI state it belongs to.
    explicit EventSystem(UiState* state) : state_(state) {}

private:
    UiState* state_;
    bool selecting_ = false;
};

}  // namespace wbn::platform
