#include "shell/NameToggle.h"

namespace wbn {

void NameToggle::SetName(const std::string& name) {
    if (!_nameLabel) return;
    _nameLabel->richText = false;  // a name typed with "<b>" in it shows as typed
    _nameLabel->text = name;
}

std::string NameToggle::GetName() const { return _nameLabel ? _nameLabel->text : ""; }

}  // namespace wbn
