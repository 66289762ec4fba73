/*
 * Runs a pair of creatures through one arrangement of filters on one pull of the lever.
 * ConfigureShards makes the filters and both right images, and Submit tests whoever is at the
 * machine. After the first test, BeamEnded starts a chain of crystal return, queue move and
 * platform turn that ends in Submit again. isFirstRun and shouldShowSecond steer this: together
 * they decide whether a pull is recorded, whether a second run follows and when the reset is
 * offered. Reset sets isFirstRun back before the filters are rebuilt.
 */
#include "puzzles/vivire_dirodiz/MirrorLevel3.h"

#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorCrystalController.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorPlatformController.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartAnimationController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizCartGenerator.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"

namespace wbn {

using namespace platform;

// ---- The filters for a pair ----

void MirrorLevel3::ConfigureShards() {
    const std::vector<MirrorShard*> shards = MakeFilterShards();
    const int at = AtMachine();
    const WumbelinController* first = ViewAt(at);
    const WumbelinController* second = ViewAt(at + 1);
    // A lone creature's only run counts as the last one, so BeamEnded starts no second run and
    // offers the reset at once. Reset sets the flag to true before this method runs, so the change
    // made here stands.
    if (!second) isFirstRun = false;
    const Wumbelin firstRecord = first && first->Data() ? *first->Data() : Wumbelin();
    const Wumbelin* secondRecord = second && second->Data() ? second->Data().get() : nullptr;
    generated_ = mirror::MakeLevel3Filters(firstRecord, secondRecord, Own());
    // Both images and shouldShowSecond must be set before SetRightImages(0), which reads them to
    // fill holders 0 and 4.
    firstImage = generated_.rightImage;
    secondImage = generated_.secondImage;
    shouldShowSecond = secondRecord != nullptr;
    SetRightImages(0);
    ApplyFilters(shards);
    _solutionAttributes[9] = "MATCH_IMAGE1_" + firstImage.ToTraceHavenString();
    _solutionAttributes[10] = secondImage ? "MATCH_IMAGE2_" + secondImage->ToTraceHavenString() : ".";
    LogRefreshWall();
}

void MirrorLevel3::ShowSecondOn(MirrorShard* holder, bool onPlatform) {
    if (!holder) return;
    // Without a second image the holder keeps its own picture.
    std::shared_ptr<Wumbelin> picture = secondImage ? std::make_shared<Wumbelin>(*secondImage) : nullptr;
    if (onPlatform)
        holder->InitWithDataPlatform(picture, shouldShowSecond);
    else
        holder->InitWithData(picture, shouldShowSecond);
}

// Holder 0 is the one compared at the machine in both runs. Steps 1 to 3 put the second image on
// holders 5, 6 and 7, and step 4 swaps the two images between holders 0 and 4. Steps 5 to 7 put
// the first image back on holders 5, 6 and 7, and step 0 restores holders 0 and 4. Other values
// change nothing.
void MirrorLevel3::SetRightImages(int p) {
    // Makes a new copy at each call, so a holder's picture doesn't change when firstImage is
    // assigned for the next pair.
    auto first = [this] { return std::make_shared<Wumbelin>(firstImage); };
    switch (p) {
        case 0:
            if (MirrorShard* r0 = Holder(0)) r0->InitWithDataPlatform(first(), true);
            ShowSecondOn(Holder(4), true);
            RightReflectionShard(Holder(0));
            break;
        case 1:
        case 2:
        case 3: ShowSecondOn(Holder(4 + p), false); break;
        case 4:
            if (MirrorShard* r4 = Holder(4)) r4->InitWithData(first(), true);
            ShowSecondOn(Holder(0), false);
            RightReflectionShard(Holder(0));
            break;
        case 5:
        case 6:
        case 7:
            if (MirrorShard* holder = Holder(p)) holder->InitWithData(first(), true);
            break;
        default: break;
    }
}

// ---- The lever and the two runs ----

void MirrorLevel3::Submit() {
    WumbelinController* view = ViewAt(AtMachine());
    if (!view || RunsStopped()) {
        Log::Warning("Vivire Dirodiz: the lever was pulled with nobody at the machine; nothing runs");
        return;
    }
    // The second run is no longer pending once it starts. On the player's own pull the flag is
    // already false.
    secondRunPending_ = false;
    const Wumbelin left = LeftThroughStack(_leftReflectionShard.get());
    const Wumbelin right = RightThroughStack(RightReflectionShard());
    // One pull covers the pair, so the second run writes no record. The second condition lets a
    // lone creature through, as its isFirstRun is already false.
    if (isFirstRun || !shouldShowSecond) {
        PuzzleRecord pull = Record(WBNLogEventType::PULL_LEVER);
        pull.Set("reflection1Left", left.ToTraceHavenString())
            .Set("reflection1Right", right.ToTraceHavenString())
            .Set("reflection2Left", ".")
            .Set("reflection2Right", ".");
        if (WumbelinController* partner = ViewAt(_usedWumbelins); partner && shouldShowSecond) {
            // The partner's picture isn't on the left platform yet, so its reflection is worked
            // out from the creature itself followed by the left stack. Its right image is taken
            // from holder 4, where it waits until the platform turns.
            std::vector<MultipartBodyController*> bodies{partner};
            for (MirrorShard* s : _leftDropTargets ? _leftDropTargets->Shards() : std::vector<MirrorShard*>{})
                bodies.push_back(s);
            pull.Set("reflection2Left", FilterWumbelinList(bodies).value_or(Wumbelin()).ToTraceHavenString())
                .Set("reflection2Right", RightThroughStack(Holder(4)).ToTraceHavenString());
        }
        pull.Send();
    }
    RunMachine(view, left, right);
}

// The list is emptied at a pair's first run or a lone creature's run, so it ends with two entries
// or one. It is filled before the base call because, without a beam controller, that call goes
// straight on to BeamEnded.
void MirrorLevel3::DoMirrorAnimation(WumbelinController* view, const Wumbelin& left, const Wumbelin& right) {
    if (isFirstRun || !shouldShowSecond) _wumbelinsInRun.clear();
    _wumbelinsInRun.push_back(view);
    MirrorLevel2::DoMirrorAnimation(view, left, right);
}

// For a pair, the first call passes false for the reset, clears isFirstRun and starts the second
// run; the second call passes true and stops there. The value is passed on before the flag
// changes, so the first ride keeps its false.
void MirrorLevel3::BeamEnded(WumbelinController* view, bool correct) {
    // The reset is offered only after the pair's second run.
    SendCartAndWumbelin(view, correct, !isFirstRun);
    if (!isFirstRun) return;
    isFirstRun = false;
    if (MirrorShard* reflection = _leftReflectionShard.get()) reflection->ClearDataPlatform(nullptr, true);
    StartSecondRun();
}

void MirrorLevel3::StartSecondRun() {
    if (RunsStopped()) return;
    // Set before the coroutine starts, so RunPending() is already true during the delay.
    secondRunPending_ = true;
    StartCoroutine(DoSecondRun());
}

// After the delay the steps are chained by callbacks: crystal to the centre, queue moved up,
// platform turned, then Submit. The turn must come before Submit, because step 4 puts the second
// image on the holder that Submit reads. StopAllCoroutines can't recall a callback already handed
// over, so each one looks at RunsStopped() itself.
Routine MirrorLevel3::DoSecondRun() {
    co_await Seconds(SECOND_RUN_DELAY);
    // Each step checks: a player who has asked to leave starts no further run.
    auto next = [this] {
        if (RunsStopped()) return;
        QueueNextWumbelin([this] {
            if (RunsStopped()) return;
            auto turned = [this] {
                if (RunsStopped()) return;
                for (MirrorDropTargetController* stack : {_leftDropTargets.get(), _rightDropTargets.get()})
                    if (stack) stack->RedistributeShards();
                Submit();
            };
            if (MirrorPlatformController* platform = _rotatingPlatformController.get())
                platform->PlayRotate([this](int p) { SetRightImages(p); }, turned);
            else
                turned();
        });
    };
    if (RunsStopped()) co_return;
    VivireDirodizController* puzzle = Puzzle();
    MirrorCrystalController* crystal = puzzle ? puzzle->CrystalController() : nullptr;
    // The first verdict raised or lowered the crystal. If it is already back at the centre there
    // is no move to wait for.
    if (crystal && crystal->State() != MirrorCrystalController::CrystalState::Center)
        crystal->ReturnCrystal(next);
    else
        next();
}

void MirrorLevel3::StopRuns() {
    MirrorLevel2::StopRuns();
    // Cleared here because Submit returns before its own clearing line once runs are stopped.
    secondRunPending_ = false;
    StopAllCoroutines();
}

void MirrorLevel3::SendCartAndWumbelin(WumbelinController* view, bool wasCorrect, bool canReset) {
    SendCart(view, wasCorrect, [this, canReset] {
        // The first ride of a pair ends without a prompt or record; the second ride's record
        // covers both creatures.
        if (!canReset) return;
        PromptToResetSwitch();
        WriteRunAnimationEnd();
    });
}

void MirrorLevel3::WriteRunAnimationEnd() {
    PuzzleRecord record = Record(WBNLogEventType::ANIMATION_END);
    const PartyRecords& untested = Untested();
    for (std::size_t i = 0; i < _wumbelinsInRun.size() && i < 2; ++i) {
        const WumbelinController* view = _wumbelinsInRun[i].get();
        if (!view || !view->Data()) continue;
        const std::string suffix = i == 0 ? "" : "2";
        // RunMachine takes a tested creature out of Untested(), so the run's own list is counted
        // as well. Otherwise two alike creatures in one pair would be missed.
        const int alike = Wumbelin::CountDuplicates(*view->Data(), untested) +
                          Wumbelin::CountDuplicates(*view->Data(), _wumbelinsInRun);
        record.Set("objectID" + suffix, view->Data()->ToTraceHavenString())
            .Set("instanceID" + suffix, alike)
            .Set("location" + suffix, static_cast<int>(WBNLogLocation::LEVER));
    }
    record.Send();
}

// ---- The reset ----

void MirrorLevel3::Reset() {
    Record(WBNLogEventType::RELEASE_LEVER).Send();
    isFirstRun = true;
    // The new shards are made only in the callback of DestroyShards, and with a platform only once
    // it has turned. The crystal's return below is started without waiting for either.
    auto rebuild = [this] { DestroyShards([this] { ConfigureShards(); }); };
    if (MirrorPlatformController* platform = _rotatingPlatformController.get())
        platform->PlayRotate([this](int p) { SetRightImages(p); }, rebuild);
    else
        rebuild();
    VivireDirodizController* puzzle = Puzzle();
    MirrorCrystalController* crystal = puzzle ? puzzle->CrystalController() : nullptr;
    if (!crystal) return;
    crystal->ResetCrystalReflection();
    crystal->ReturnCrystal([this] { SparkleAllTheCrystals(); });
}

}  // namespace wbn
