#pragma once
// The plaque panel that tells a town building's story when it is tapped: a header
// (the building's name), the body (why it was built), the level line and the day
// it was earned. Showing fills the texts and reports the plaque shown; hiding
// reports it gone even when it was hidden already (the town hides it at its start,
// which makes every creature draggable).
#include <string>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn {

using PlaqueEvent = platform::Event<>;

class PlaqueController : public platform::Component {
public:
    PlaqueEvent plaqueHasAppeared;
    PlaqueEvent plaqueHasDisappeared;

    // Set in the scene.
    platform::Ref<platform::Text> _header;
    platform::Ref<platform::Text> _body;
    platform::Ref<platform::Text> _level;
    platform::Ref<platform::Text> _date;

    // `date` is "month,day,year" as the town's award keeps it; it is shown as month name, day,
    // comma, year. A date of another form is shown as it stands (with a warning).
    void Show(const std::string& header, const std::string& body, const std::string& level, const std::string& date);
    void Hide();
    // The plaque's dismiss control.
    void OnDismiss() { Hide(); }

    // The date line for an award's date, in the player's language.
    static std::string DateLine(const std::string& date);
};

}  // namespace wbn
