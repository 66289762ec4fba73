/*
 * Shows a row of trait pictures and blinks its spots in turn. UpdateDisplay reads the attribute
 * and values set beforehand, so it must be called again after either changes.
 */
#include "puzzles/zerur_aved/HieroglyphRowController.h"

#include "actors/SpriteFader.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Log.h"
#include "shell/PartMap.h"

namespace wbn {

using namespace platform;

void HieroglyphRowController::UpdateDisplay() {
    const PartMap* parts = PartMap::Instance();
    // Stops at the shorter of the two lists, so extra values or spots are left alone.
    for (std::size_t i = 0; i < _traitValues.size() && i < _spots.size(); ++i) {
        SpriteFader* spot = _spots[i].get();
        if (!spot) continue;
        const int value = _traitValues[i];
        if (value < 0) {
            spot->gameObject()->SetActive(false);
            continue;
        }
        const auto picture = parts ? parts->GetPart(_attribute, value) : std::nullopt;
        if (!picture) {
            Log::Warning("The hieroglyph " + gameObject()->name + " " + std::to_string(i) +
                         " has no part picture for trait " + std::to_string(value) + " of " +
                         WumbelinAttributesName(_attribute));
            // The spot stays active and keeps the sprite it had.
            continue;
        }
        if (SpriteRenderer* sprite = spot->GetComponent<SpriteRenderer>()) sprite->SetSprite(*picture);
    }
    // Comes after the loop so that it overrides it: without an attribute, spots with valid values
    // are hidden too.
    if (_attribute != WumbelinAttributes::NONE) return;
    for (auto& plaque : _plaques)
        if (plaque) plaque->SetActive(false);
    for (auto& spot : _spots)
        if (spot) spot->gameObject()->SetActive(false);
}

Routine HieroglyphRowController::BlinkSequence() {
    co_await Seconds(BLINK_DELAY);
    for (auto it = _spots.rbegin(); it != _spots.rend(); ++it) {
        // Each blink is awaited before the next begins, so the spots never overlap; an empty
        // reference costs no time.
        if (SpriteFader* spot = it->get()) co_await spot->DoSingleBlink();
    }
    co_await NextFrame();
}

}  // namespace wbn
