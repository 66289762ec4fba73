/*
 * Gives a form its starting focus, then polls the keyboard each frame to move the selection with
 * Tab or click the default button on Enter.
 */
#include "shell/UIFocusHandler.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace wbn {

using namespace platform;

void UIFocusHandler::Start() {
    if (m_defaultInputField) FocusInputField(m_defaultInputField.get());
}

void UIFocusHandler::FocusInputField(InputField* field) {
    if (!field) return;
    field->Select();
    field->ActivateInputField();
}

void UIFocusHandler::Update() {
    EventSystem* es = EventSystem::current();
    if (Input::GetKeyDown(KeyCode::Tab) && es) {
        // Tab moves on from the current selection; with nothing selected, or an object that is no
        // Selectable, it does nothing.
        GameObject* selected = es->currentSelectedGameObject();
        Selectable* current = selected ? selected->GetComponent<Selectable>() : nullptr;
        if (current) {
            const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
            Selectable* next = current->FindTabNeighbour(back);
            if (next) {
                // An input field gets a pointer click as well as the selection; other widgets are
                // only selected, since a click would press them.
                if (next->GetComponent<InputField>()) EventSystem::ExecutePointerClick(next->gameObject());
                next->Select();
            }
        }
    }
    if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) && m_defaultButton)
        EventSystem::ExecutePointerClick(m_defaultButton->gameObject());
}

}  // namespace wbn
