/*
 * Fills the panel's text from whichever collector list the toggles choose. Opening the panel and
 * pressing a toggle both lead to UpdateText, which trims the list, joins it and then sizes the
 * scroll content.
 */
#include "shell/LogPanelController.h"

namespace wbn {

using namespace platform;

int LogPanelController::CountCharacters(const std::string& text) {
    int n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void LogPanelController::Show() {
    gameObject()->SetActive(true);
    if (_logToggle && _logToggle->isOn())
        UpdateText(LogPanelType::LOG);
    else if (_errorToggle && _errorToggle->isOn())
        UpdateText(LogPanelType::ERROR);
}

void LogPanelController::Hide() { gameObject()->SetActive(false); }

bool LogPanelController::IsVisible() const { return gameObject()->activeSelf(); }

void LogPanelController::UpdateText(LogPanelType type) {
    LogOutput* collector = LogOutput::Instance();
    if (!collector) return;
    // The joined text is each entry and a line break; drop the oldest while it is too long.
    const auto& entries = collector->Entries(type);
    long total = 0;
    // The extra 1 is the line break GetLogString adds. Entries of 9000 and 7000 characters give
    // 16002, so the first is dropped and 7001 remain.
    for (const auto& e : entries) total += CountCharacters(e) + 1;
    while (total > MAX_CHARACTERS && !entries.empty()) {
        total -= CountCharacters(entries.front()) + 1;
        collector->RemoveFirstLine(type);
    }
    if (!_logField) return;
    _logField->text = collector->GetLogString(type);
    // The preferred height follows from the text, so the text is set first.
    if (_logContent) _logContent->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _logField->preferredHeight());
}

void LogPanelController::OnLogTypeToggle(const GameObject* clicked) {
    UpdateText(_logToggle && clicked == _logToggle->gameObject() ? LogPanelType::LOG : LogPanelType::ERROR);
}

void LogPanelController::OnClear() {
    if (_logField) _logField->text.clear();
    if (LogOutput* collector = LogOutput::Instance()) collector->ClearAll();
}

}  // namespace wbn
