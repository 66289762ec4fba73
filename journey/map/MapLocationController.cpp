/*
 * Turns the map's orders into switching child pictures on and off, while clickability lives in the
 * collider alone. A picture that is not set is skipped, so a place may lack a banner or a glow.
 */
#include "journey/map/MapLocationController.h"

#include "platform/draw/TextRenderer.h"
#include "platform/input/Physics2D.h"

namespace wbn {

using namespace platform;

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void MapLocationController::Awake() {
    _myCollider = GetComponent<PolygonCollider2D>();
    if (_countText)
        if (auto* text = _countText->GetComponent<TextRenderer>()) {
            text->sortingLayerName = COUNT_SORTING_LAYER;
            text->sortingOrder = COUNT_SORTING_ORDER;
        }
}

bool MapLocationController::IsActive() const { return _myCollider && _myCollider->enabled(); }

void MapLocationController::IsActive(bool clickable) {
    if (_myCollider) _myCollider->SetEnabled(clickable);
}

// FLASHING matches neither test and so hides all four pictures. Any change of mode also ends a
// pressed look.
void MapLocationController::SetDisplayMode(MapLocationDisplayMode mode) {
    Show(_inactiveImage, mode == MapLocationDisplayMode::INACTIVE);
    Show(_activeGlowImage, mode == MapLocationDisplayMode::ACTIVE);
    Show(_activeImage, false);
    Show(_downGlow, false);
}

void MapLocationController::SetPathLevel(int level, bool useAltPath) {
    const auto& images = useAltPath ? _altPathImages : _pathImages;
    // The comparison is made as int so that -1 equals no index. The set not chosen keeps what it
    // showed.
    for (size_t i = 0; i < images.size(); ++i) Show(images[i], static_cast<int>(i) == level);
}

void MapLocationController::ShowBannerWithCount(int count) {
    Show(_bannerImage, true);
    Show(_countText, true);
    if (_countText)
        if (auto* text = _countText->GetComponent<TextRenderer>()) text->text = std::to_string(count);
}

void MapLocationController::HideBanner() {
    Show(_bannerImage, false);
    Show(_countText, false);
}

void MapLocationController::ShowPressedLook(bool on) { Show(_downGlow, on); }

}  // namespace wbn
