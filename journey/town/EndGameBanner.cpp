/*
 * Fills the end banner's texts and tells its listeners when it is shown and when it is dismissed.
 */
#include "journey/town/EndGameBanner.h"

namespace wbn {

using namespace platform;

void EndGameBanner::Show(const std::string& header, const std::string& body, const std::string& end1,
                         const std::string& end2) {
    for (auto [field, text] : {std::pair{&_header, &header}, {&_body, &body}, {&_end1, &end1}, {&_end2, &end2}})
        if (*field) (*field)->text = *text;
    bannerHasAppeared.Raise();
}

void EndGameBanner::Hide() {
    gameObject()->SetActive(false);
    // Raised last, because the town answers it by destroying this banner's object.
    bannerHasDisappeared.Raise();
}

}  // namespace wbn
