/*
 * Gathers pad picks while the wand is active and, at the second pick, has ToadsController swap the
 * two pads. The player's clicks and the fairy's scripted ones take the same path through Click and
 * SecondPick, with clickedByFairy marking the few places where they differ. The picks wait in
 * _selectedTiles, which also decides CanMove, so a path that ends a pick has to empty the list or
 * the movers stay held. The wand's own controller sits at the end and passes its clicks on to
 * SwitchGameMode.
 */
#include "puzzles/toads/ToadsFairyModeController.h"

#include "actors/EntityAnimationController.h"
#include "platform/object/Time.h"
#include "puzzles/frame/PuzzleRecord.h"
#include "puzzles/toads/ToadsAudioManager.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/ToadsTileGridView.h"
#include "puzzles/toads/ToadsTileMovementController.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

namespace {

// Both fades run under this one name, so stopping it ends whichever is running before the other
// starts; two at once would pull _currentAlpha in opposite directions.
constexpr const char* kFadeRoutine = "Fade";

// The fairy's two pairs: the preparation swaps them, her clicks swap them back.
const GridCell kFirstPair[2] = {{4, 5}, {3, 7}};
const GridCell kSecondPair[2] = {{8, 4}, {10, 4}};

std::string Fairy(bool clickedByFairy) { return clickedByFairy ? "1" : "0"; }

int InstanceIdAt(const GridCell& c) {
    const ToadsTileGrid* ids = ToadsController::LilypadInstanceIDs();
    return ids ? ids->Value(c.x, c.y) : 0;
}

void Glow(const GridCell& c, bool on) {
    if (ToadsTileView* view = ToadsController::GetTileView(c.x, c.y)) view->SetGlowVisible(on);
}

}  // namespace

void ToadsFairyModeController::Start() {
    _instance = this;
    _selectedTiles.clear();
    UpdateOverlayAlpha(_currentAlpha);
}

void ToadsFairyModeController::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

bool ToadsFairyModeController::CanMove() {
    ToadsFairyModeController* f = Instance();
    // Without a controller there can be no pick to wait for, so movement is allowed.
    return !f || f->_selectedTiles.empty();
}

bool ToadsFairyModeController::DemonstrationPlaying() {
    ToadsFairyModeController* f = Instance();
    return f && f->demonstrationPlaying_;
}

// ---- Mode and overlay ----

void ToadsFairyModeController::StartFairyMode() {
    ToadsFairyModeController* f = Instance();
    if (!f) return;
    f->StopCoroutine(kFadeRoutine);
    f->StartCoroutine(kFadeRoutine, f->DoFadeIn());
}

void ToadsFairyModeController::EndFairyMode() {
    ToadsFairyModeController* f = Instance();
    if (!f) return;
    f->StopCoroutine(kFadeRoutine);
    f->StartCoroutine(kFadeRoutine, f->DoFadeOut());
    // The glow has to go before the list is cleared, because RemoveAllSelectionGlow finds the
    // glowing pads in that list.
    RemoveAllSelectionGlow();
    f->_selectedTiles.clear();
}

void ToadsFairyModeController::RemoveAllSelectionGlow() {
    if (ToadsFairyModeController* f = Instance())
        for (const GridCell& c : f->_selectedTiles) Glow(c, false);
}

void ToadsFairyModeController::UpdateOverlayAlpha(float alpha) {
    ToadsFairyModeController* f = Instance();
    SpriteRenderer* overlay = f ? f->_fairyModeOverlay.get() : nullptr;
    if (overlay) overlay->color.a = alpha;
}

Routine ToadsFairyModeController::DoFadeIn() {
    while (true) {
        // With the default multiplier of 3, a deltaTime of 0.1 adds 0.3: from 0 the opacity goes
        // 0.3, 0.6, 0.9, and the fourth step reaches 1.2, which is held to 1 and ends the routine.
        _currentAlpha += static_cast<float>(Time::deltaTime) * _fadeSpeedMultiplier;
        if (_currentAlpha >= 1) {
            _currentAlpha = 1;
            UpdateOverlayAlpha(_currentAlpha);
            co_return;
        }
        UpdateOverlayAlpha(_currentAlpha);
        co_await NextFrame();
    }
}

Routine ToadsFairyModeController::DoFadeOut() {
    while (true) {
        _currentAlpha -= static_cast<float>(Time::deltaTime) * _fadeSpeedMultiplier;
        if (_currentAlpha <= 0) {
            _currentAlpha = 0;
            UpdateOverlayAlpha(_currentAlpha);
            co_return;
        }
        UpdateOverlayAlpha(_currentAlpha);
        co_await NextFrame();
    }
}

// ---- Picking pads ----

void ToadsFairyModeController::OnTileClick(int x, int y, bool clickedByFairy) {
    if (ToadsFairyModeController* f = Instance()) f->Click(x, y, clickedByFairy);
}

void ToadsFairyModeController::Click(int x, int y, bool clickedByFairy) {
    // The demonstration must leave the pond as prepared: the player's picks wait for its end.
    if (!clickedByFairy && demonstrationPlaying_) return;
    if (!ToadsController::IsWandActive() || ToadsTileMovementController::IsGridTileOccupied(x, y)) return;
    if (ToadsController::IsLevelStarted()) {
        // The chime is chosen before the count goes up, so the numbers run 0, 1, 2, 3 and start
        // again at 0; with wandUses at 5, chime 1 plays. Clicks before the level starts neither
        // ring nor count.
        ToadsAudioManager::PlayChime(wandUses % 4);
        ++wandUses;
    }
    const GridCell cell{x, y};
    // From here CanMove is false until the list is emptied. The pick is stored before the size is
    // tested, so a size of 1 means this was the first pick.
    _selectedTiles.push_back(cell);
    Glow(cell, true);
    if (_selectedTiles.size() == 1) {
        PuzzleRecord(WBNLogEventType::WAND_SELECT_FIRST_LILYPAD, ToadsController::PuzzleWumbelins())
            .Location(LocationCode(cell))
            .Set("objectID", ToadsController::GetLilypadObjectID(x, y))
            .Set("instanceID", InstanceIdAt(cell))
            .Set("fairy", Fairy(clickedByFairy))
            .Send();
        return;
    }
    SecondPick(clickedByFairy);
}

void ToadsFairyModeController::SecondPick(bool clickedByFairy) {
    const GridCell p1 = _selectedTiles[0], p2 = _selectedTiles[1];
    // Sent before the swap, while GetLilypadObjectID still gives each pad's features at its old
    // place. The new locations are therefore crossed: with picks at (4,5) and then (3,7),
    // lilypad1NewLocation is the code of (3,7) and lilypad2NewLocation that of (4,5).
    PuzzleRecord(WBNLogEventType::WAND_SELECT_SECOND_LILYPAD, ToadsController::PuzzleWumbelins())
        .Location(LocationCode(p2))
        .Set("objectID", ToadsController::GetLilypadObjectID(p2.x, p2.y))
        .Set("instanceID", InstanceIdAt(p2))
        .Set("lilypad1NewLocation", LocationCode(p2))
        .Set("lilypad1ObjectID", ToadsController::GetLilypadObjectID(p1.x, p1.y))
        .Set("lilypad2NewLocation", LocationCode(p1))
        .Set("lilypad2ObjectID", ToadsController::GetLilypadObjectID(p2.x, p2.y))
        .Set("fairy", Fairy(clickedByFairy))
        .Send();
    Glow(p1, false);
    Glow(p2, false);
    // A result of zero or less forces the mode switch, passing on who made the pick. The list is
    // cleared afterwards in either case, so the next click counts as a first pick.
    if (ToadsController::SwapTiles(p1.x, p1.y, p2.x, p2.y) <= 0) ToadsController::SwitchGameMode(clickedByFairy, true);
    _selectedTiles.clear();
    // The fairy's swaps skip this: they only put back pads that were exchanged just before her
    // demonstration.
    if (!clickedByFairy) ToadsController::UpdateStuckStatusForAll();
}

// ---- The fairy's demonstration ----

void ToadsFairyModeController::PlaybackZovozAnimation(std::function<void()> callback) {
    ToadsFairyModeController* f = Instance();
    // Null when either the controller or its clip is absent, so code past the branch below can use
    // f without a check of its own.
    EntityAnimationController* clip = f ? f->_zovozAnimation.get() : nullptr;
    // Relies on a second swap of the same two places undoing the first. With pad A at (4,5) and
    // pad B at (3,7), this puts B at (4,5), and the fairy's two clicks later bring A back. Both
    // branches below must therefore click both pairs.
    for (const auto* pair : {kFirstPair, kSecondPair}) ToadsController::SwapTiles(pair[0].x, pair[0].y, pair[1].x, pair[1].y);
    if (!clip) {
        // Without her clip the fairy's clicks come at once, so the pond is still as prepared.
        for (const auto* pair : {kFirstPair, kSecondPair}) {
            // Click drops picks while the wand is inactive, so the mode is switched before each
            // pair and switched again after it.
            ToadsController::SwitchGameMode(true, false);
            OnTileClick(pair[0].x, pair[0].y, true);
            OnTileClick(pair[1].x, pair[1].y, true);
            ToadsController::SwitchGameMode(true, false);
        }
        ToadsFairyWandController::ShowWand(true);
        if (callback) callback();
        return;
    }
    f->demonstrationPlaying_ = true;
    f->AddDemonstrationFrames();
    // The callback holds a Ref and checks it, since this controller may be gone when the clip
    // ends; the caller's callback runs regardless. The flag is cleared first, so that callback
    // already finds the demonstration over.
    Ref<ToadsFairyModeController> self = f;
    clip->GoToAndPlay(1, kDemonstrationLastFrame, false, [self, callback] {
        if (ToadsFairyModeController* me = self.get()) me->demonstrationPlaying_ = false;
        if (callback) callback();
    });
}

// Schedules the fairy's actions on the clip. The mode is switched at frame 9 and again at 77, and
// her four clicks at 9, 16, 26 and 32 must stay between the two, or Click would ignore them. Frame
// 77 must also stay within kDemonstrationLastFrame (79), because the wand is shown there.
void ToadsFairyModeController::AddDemonstrationFrames() {
    EntityAnimationController* clip = _zovozAnimation.get();
    clip->AddFrameCommand([] { ToadsAudioManager::PlayAudio("LPADfairy"); }, 1);
    clip->AddFrameCommand([] {
        ToadsController::SwitchGameMode(true, false);
        OnTileClick(kFirstPair[0].x, kFirstPair[0].y, true);
    }, 9);
    clip->AddFrameCommand([] { OnTileClick(kFirstPair[1].x, kFirstPair[1].y, true); }, 16);
    clip->AddFrameCommand([] { OnTileClick(kSecondPair[0].x, kSecondPair[0].y, true); }, 26);
    clip->AddFrameCommand([] { OnTileClick(kSecondPair[1].x, kSecondPair[1].y, true); }, 32);
    clip->AddFrameCommand([] {
        ToadsController::SwitchGameMode(true, false);
        ToadsFairyWandController::ShowWand(true);
        ToadsAudioManager::PlayWandLand();
    }, 77);
}

// ---- The wand ----

void ToadsFairyWandController::Start() {
    // Registered before the object is made inactive, so ShowWand can still reach it through
    // _singleton and turn it on later.
    _singleton = this;
    gameObject()->SetActive(false);
}

void ToadsFairyWandController::OnDestroy() {
    if (_singleton.get() == this) _singleton.reset();
}

void ToadsFairyWandController::ShowWand(bool isShown) {
    if (ToadsFairyWandController* w = Instance()) w->gameObject()->SetActive(isShown);
}

bool ToadsFairyWandController::WandShown() {
    ToadsFairyWandController* w = Instance();
    return w && w->gameObject()->activeSelf();
}

void ToadsFairyWandController::SetFillAmount(float fraction) {
    ToadsFairyWandController* w = Instance();
    GameObject* fill = w ? w->_wandFillLayer.get() : nullptr;
    if (!fill) return;
    // Only the height changes, and the fraction is used as given: 0.25 leaves the fill at a
    // quarter of its full scale. Keeping it between 0 and 1 is up to the caller.
    fill->transform()->localScale.y = fraction;
}

void ToadsFairyWandController::OnPointerClick(const PointerEventData&) {
    if (DataManager::GameIsPaused()) return;
    ToadsController::SwitchGameMode(false, false);
}

}  // namespace wbn
