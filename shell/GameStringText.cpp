#include "shell/GameStringText.h"

#include "shell/DataManager.h"

namespace wbn {

void GameStringText::OnEnable() {
    platform::Text* text = _text ? _text.get() : GetComponent<platform::Text>();
    if (!text) return;
    const DataManager* dm = DataManager::Instance();
    text->text = dm ? dm->GetGameString(key) : "";
}

}  // namespace wbn
