/*
 * Keeps one row of toggles exclusive and turns a click into a trait number. Awake collects the
 * toggles, so it has to run before the other methods find anything to work on. Code sets the
 * selection silently through CurrentSelection, while a click travels from AttributeToggle to
 * OnToggleClick, which stores the same field and raises attributeChanged.
 */
#include "journey/AttributeGroup.h"

#include "platform/object/Log.h"

namespace wbn {

using namespace platform;

void AttributeGroup::Awake() {
    _toggles.clear();
    for (Toggle* t : gameObject()->GetComponentsInChildren<Toggle>(true)) _toggles.emplace_back(t);
}

void AttributeGroup::InitWithImages(const std::vector<std::string>& images, float yOffset) {
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* toggle = _toggles[i].get();
        AttributeImage* pictures = toggle ? toggle->GetComponent<AttributeImage>() : nullptr;
        if (!pictures) continue;
        if (i >= images.size()) {
            Log::Error("The picker " + gameObject()->name + " has no picture for its toggle " + std::to_string(i));
            continue;
        }
        if (Image* part = pictures->attribute.get()) {
            part->SetSprite(images[i]);
            // The offset is added to the current height, so a second call would move the pictures
            // again.
            part->transform()->localPosition.y += yOffset;
        }
        if (Image* body = pictures->body.get()) body->transform()->localPosition.y += yOffset;
    }
}

void AttributeGroup::CurrentSelection(int value) {
    _currentSelection = value;
    UpdateTogglesToCurrentSelection();
}

void AttributeGroup::UpdateTogglesToCurrentSelection() {
    // A selection of -1 equals no index and therefore switches the whole row off.
    for (std::size_t i = 0; i < _toggles.size(); ++i)
        if (Toggle* t = _toggles[i].get()) t->SetIsOnWithoutNotify(static_cast<int>(i) == _currentSelection);
}

void AttributeGroup::OnToggleClick(const UiPointerEventData& eventData) {
    Toggle* clicked = eventData.selectedObject ? eventData.selectedObject->GetComponent<Toggle>() : nullptr;
    int index = 0;
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* t = _toggles[i].get();
        if (!t) continue;
        if (t == clicked)
            index = static_cast<int>(i);
        else if (t->isOn())
            t->SetIsOnWithoutNotify(false);
    }
    // Toggle 2 clicked on gives 2; clicked again, it is off and gives -1.
    const int newValue = clicked && clicked->isOn() ? index : -1;
    _currentSelection = newValue;
    attributeChanged.Raise(newValue);
}

void AttributeToggle::OnPointerClick(const UiPointerEventData& e) {
    if (!IsActive() || !IsInteractable()) return;
    Toggle::OnPointerClick(e);
    if (AttributeGroup* group = row.get()) group->OnToggleClick(e);
}

}  // namespace wbn
