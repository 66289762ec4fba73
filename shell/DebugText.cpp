/*
 * Writes developer text into the Text component on its own object, dropping each write while
 * developer content is off.
 */
#include "shell/DebugText.h"

#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

void DebugText::Start() {
    _field = GetComponent<Text>();
    // Clears without asking Enabled, so text left in the field as built goes even while developer
    // content is off.
    if (_field) _field->text.clear();
}

bool DebugText::Enabled() {
    const DataManager* dm = DataManager::Instance();
    return dm && dm->ShowDebugContent;
}

void DebugText::SetText(const std::string& newText) {
    if (!Enabled()) return;
    if (!_field) _field = GetComponent<Text>();
    if (_field) _field->text = newText;
}

void DebugText::AppendText(const std::string& newText) {
    if (!Enabled()) return;
    if (!_field) _field = GetComponent<Text>();
    if (_field) _field->text += "\n" + newText;
}

std::string DebugText::text() const { return _field ? _field->text : ""; }

}  // namespace wbn
