/*
 * Opens and closes the plaque panel, filling its four lines and turning the award's stored date
 * into readable text on the way.
 */
#include "journey/town/PlaqueController.h"

#include "core/util/TextUtil.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

namespace {

void SetText(const Ref<Text>& field, const std::string& text) {
    if (field) field->text = text;
}

std::string GameStringOf(const std::string& key) {
    DataManager* dm = DataManager::Instance();
    return dm ? dm->GetGameString(key) : "";
}

}  // namespace

std::string PlaqueController::DateLine(const std::string& date) {
    const std::vector<std::string> parts = SplitText(date, ',');
    if (parts.size() < 3) {
        // A saved date of another form would leave the line without a day or year.
        Log::Warning("A town award's date \"" + date + "\" is not month,day,year; it is shown as it stands");
        return date;
    }
    // "5,7,30" becomes the game string for Month_5 followed by " 7, 30". Parts beyond the third
    // are left out, and without a DataManager the month's name is empty.
    return GameStringOf("Month_" + parts[0]) + " " + parts[1] + ", " + parts[2];
}

void PlaqueController::Show(const std::string& header, const std::string& body, const std::string& level,
                            const std::string& date) {
    gameObject()->SetActive(true);
    SetText(_header, header);
    SetText(_body, body);
    SetText(_level, level);
    SetText(_date, DateLine(date));
    // Raised once the texts are in place, so a listener finds the plaque complete.
    plaqueHasAppeared.Raise();
}

void PlaqueController::Hide() {
    gameObject()->SetActive(false);
    plaqueHasDisappeared.Raise();
}

}  // namespace wbn
