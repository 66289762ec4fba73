#pragma once
// One entry of the name list: a toggle that stands for a saved game, or for
// starting a new one. Its label shows the name exactly as it is stored (never
// read as rich text), and SetName / GetName round-trip it unchanged.
#include <string>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class NameToggle : public platform::Component {
public:
    platform::Event<bool> nameToggled;
    // Set by the toggle template.
    platform::Ref<platform::Text> _nameLabel;

    bool IsNewUserToggle() const { return _isNewUserToggle; }
    void IsNewUserToggle(bool value) { _isNewUserToggle = value; }

    // The toggle's change notice.
    void OnValueChanged(bool newValue) { nameToggled.Raise(newValue); }
    void SetName(const std::string& name);
    std::string GetName() const;

private:
    bool _isNewUserToggle = false;
};

}  // namespace wbn
