/*
 * Runs the mirror machine's puzzle from set-up to exit and leaves the play itself to one level
 * object. MakePuzzleObjects hides all scenery and levels and listens to the lever, so it has to
 * come before PostStart, where PreparePuzzle switches the chosen ones on. After that, lever moves
 * reach _currentLevel as Submit or Reset, and PuzzleUpdate keeps the leave arrow in step with
 * CanExitPuzzle. _currentLevel stays empty when no object exists for the level, so its users test
 * it first.
 */
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"

#include <algorithm>

#include "actors/CelebrationController.h"
#include "actors/CustomWumbelinAnimations.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSoundController.h"
#include "puzzles/vivire_dirodiz/MirrorSwitchController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartGenerator.h"
#include "shell/MusicController.h"

namespace wbn {

using namespace platform;

namespace {

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::VivireDirodiz;
    t.viewsInStartStep = false;  // each level object makes its own views
    t.dragsWumbelins = false;    // and listens to them itself
    t.logIntroEnd = false;
    t.reportLostInPractice = false;
    t.quitOrder = ExitKeyOrder::ReasonLast;
    t.practiceEndOrder = ExitKeyOrder::ReasonFirst;
    return t;
}

}  // namespace

VivireDirodizController::VivireDirodizController() : PuzzleController(Table()) {}

void VivireDirodizController::Awake() {
    PuzzleController::Awake();
    _singleton = this;
}

void VivireDirodizController::OnDestroy() {
    // The listener holds a plain pointer to this controller, so it has to come off a lever that
    // outlives it.
    if (MirrorSwitchController* lever = listenedSwitch_.get()) lever->OnSwitchClicked.Remove(switchToken_);
    listenedSwitch_.reset();
    // Another controller may have taken the place in its own Awake; only this one's entry is
    // cleared.
    if (_singleton.get() == this) _singleton.reset();
    PuzzleController::OnDestroy();
}

std::shared_ptr<const CustomWumbelinAnimations> VivireDirodizController::CustomMirrorAnimations() const {
    if (_customMirrorAnimations) return _customMirrorAnimations;
    return CustomAnimationData;
}

// ---- Start ----

void VivireDirodizController::MakePuzzleObjects() {
    for (const Ref<GameObject>& scenery : {_mirrorLevelTypeA, _mirrorLevelTypeB})
        if (GameObject* go = scenery.get()) go->SetActive(false);
    for (const Ref<MirrorLevel>& level : _mirrorLevels)
        if (MirrorLevel* l = level.get()) l->gameObject()->SetActive(false);
    _lostWumbelins.clear();
    if (MirrorSwitchController* lever = _mirrorSwitchController.get()) {
        lever->IsEnabled(false);
        listenedSwitch_ = lever;
        switchToken_ = lever->OnSwitchClicked.Add([this](bool on) { OnSwitchClicked(on); });
    }
}

void VivireDirodizController::PreparePuzzle() {
    int level = CurrentLevel();
    // A party of one is compared through filters, but never needs a pair or a queue of carts.
    if (_wumbelins.size() == 1) level = 1;
    // The result, not CurrentLevel(), picks the scenery and the level object: a single creature at
    // level 3 plays level 1 in the type A scenery.
    level = std::clamp(level, 0, LEVEL_COUNT - 1);
    if (GameObject* scenery = (level <= 1 ? _mirrorLevelTypeA : _mirrorLevelTypeB).get()) scenery->SetActive(true);
    _playedLevel = level;
    if (level < static_cast<int>(_mirrorLevels.size()) && _mirrorLevels[static_cast<std::size_t>(level)])
        InitLevel(_mirrorLevels[static_cast<std::size_t>(level)].get());
    else
        Log::Error("Vivire Dirodiz has no level object for level " + std::to_string(level));
}

void VivireDirodizController::InitLevel(MirrorLevel* level) {
    // Set before Init, so that whatever Init reaches through the controller already finds this
    // level.
    _currentLevel = level;
    level->gameObject()->SetActive(true);
    level->Init();
}

Routine VivireDirodizController::PostStart() {
    PreparePuzzle();
    std::string theme = MUSIC_FORMAT;
    // MUSIC_FORMAT must contain "{0}", or find gives npos and replace throws. The number comes
    // from CurrentLevel(), not from the level played: level 2 gives 3, even when a single creature
    // plays level 1.
    theme.replace(theme.find("{0}"), 3, std::to_string(CurrentLevel() + 1));
    // The callback holds its own copy of the theme, as it may run after this routine has ended.
    MirrorSoundController::PlayIntro([theme] {
        if (MusicController* music = MusicController::Instance()) music->PlayMusic(theme);
    });
    if (VivireDirodizCartGenerator* carts = _mirrorCartGenerator.get()) carts->InitCartGenerator();
    co_await EndOfFrame();
    co_await EndOfFrame();
    if (MirrorCrystalController* crystal = _crystalController.get()) crystal->PlayCrystalSparkle();
    co_await ModuleControllerBase::PostStart();
    // Set-up may have been given up during the wait above; then no start record is written and the
    // level is not told.
    if (SetUpAbandoned()) co_return;
    WritePuzzleStart();
    if (MirrorLevel* level = _currentLevel.get()) level->PuzzleStartLogged();
}

std::vector<std::string> VivireDirodizController::PuzzleStartData() {
    MirrorLevel* level = _currentLevel.get();
    return level ? level->StartData() : std::vector<std::string>{};
}

// ---- Per frame and the lever ----

bool VivireDirodizController::CanExitPuzzle() const {
    const MirrorLevel* level = _currentLevel.get();
    // A pending run blocks leaving even after a success. One success with a run pending gives
    // false; no success with the puzzle finished gives true.
    if (isPuzzleBusy || (level && level->RunPending())) return false;
    // Once no run is left the player must be able to go on, also when every run failed.
    return _successfulWumbelins > 0 || IsPuzzleFinished();
}

bool VivireDirodizController::PuzzleUpdate() {
    EnableLeaveArrow(CanExitPuzzle());
    return true;
}

void VivireDirodizController::OnSwitchClicked(bool isSwitchOn) {
    MirrorLevel* level = _currentLevel.get();
    if (!level) return;
    if (isSwitchOn)
        level->Submit();
    else
        level->Reset();
}

// ---- Shards and cheers ----

MirrorShard* VivireDirodizController::MakeShard(const ShardTemplate& shardTemplate) {
    // An empty template, no object, or an object without a MirrorShard ends in a logged error and
    // null, so callers must test the result.
    if (!shardTemplate) {
        Log::Error("Vivire Dirodiz has no shard template");
        return nullptr;
    }
    GameObject* go = shardTemplate(transform());
    MirrorShard* shard = go ? go->GetComponent<MirrorShard>() : nullptr;
    if (!shard) Log::Error("The Vivire Dirodiz shard template made no shard");
    return shard;
}

MirrorShard* VivireDirodizController::GetSmallShard() { return MakeShard(_smallShardPrefab); }
MirrorShard* VivireDirodizController::GetLargeShard() { return MakeShard(_largeShardPrefab); }

void VivireDirodizController::PlayWumbelinCheer(bool playSFX) {
    CelebrationController* celebration = CelebrationController::Instance();
    if (!celebration) return;
    std::vector<MultipartBodyController*> bodies;
    // Views that are gone are skipped; if none is left, the celebration still gets an empty list.
    for (const Ref<WumbelinController>& view : _successfulWumbelinControllers)
        if (view) bodies.push_back(view.get());
    celebration->DoCelebration(bodies, playSFX, CHEER_MIN, CHEER_MAX);
}

void VivireDirodizController::StopWumbelinCheer() {
    if (CelebrationController* celebration = CelebrationController::Instance()) celebration->HaltCelebration();
}

}  // namespace wbn
