/*
 * Frames the puzzle's play with its intro, input switch, start records and exit. PostStart builds
 * the views and the level and starts a dialog; the dialog's last step or a mouse press leads to
 * EndIntro, which walks the party in, starts the main sequencer and then runs the base class's
 * post-start. Leaving is queued on that same sequencer, so it comes behind the steps already
 * there. The party size taken at the start, less the lost creatures, gives the exit values.
 */
#include "puzzles/dovav_ozav/DovavOzavController.h"

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/EventSequencer.h"
#include "actors/WumbelinController.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "puzzles/dovav_ozav/DovavOzavSteps.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "shell/DataManager.h"
#include "shell/DebugText.h"
#include "shell/MainController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::DovavOzav;
    t.introWalkingWumbelins = DovavOzavController::INTRO_WALKING_WUMBELINS;
    t.smallPartyWalksIn = false;
    t.viewsInStartStep = false;
    t.dragsWumbelins = false;
    t.restrictsDrag = false;
    t.logIntroEnd = false;
    t.reportLostInPractice = false;
    return t;
}

// One spoken line: the clip's name under INTRO_AUDIO_FOLDER, and the delay queued after it before
// the next line or the end of the intro.
struct IntroLine {
    const char* clip;
    float wait;
};

// The intro dialog's variants: level 0's, then the four of the levels above.
const std::vector<IntroLine> kIntroLevel0 = {{"aropen6", 2.0f}, {"aropen7", 2.1f}};
// BuildIntroDialogSequence picks an index with Range(0, 4), so that bound must change along with
// the number of variants here.
const std::vector<std::vector<IntroLine>> kIntroVariants = {
    {{"aropen1", 2.6f}, {"aropen2", 2.1f}},
    {{"aropen3", 8.7f}},
    {{"aropen4", 2.9f}, {"aropen5", 2.7f}},
    {{"aropen4", 2.9f}, {"aropen5", 2.7f}, {"aropen6", 2.0f}, {"aropen7", 2.1f}},
};

}  // namespace

DovavOzavController::DovavOzavController() : PuzzleController(Table()) {}

// ---- Setting up ----

void DovavOzavController::MakePuzzleObjects() {
    instance_ = this;
    _mainEventSequencer = EventSequencer::GetNewSequencer();
    _mainEventSequencer->gameObject()->name = "Main Event Sequencer";
}

// Taken once as the base for RemainingWumbelins and ExitValues; losses are subtracted from it and
// never change it.
void DovavOzavController::OnPartyTaken() { _puzzleStartWumbelinCount = _wumbelinCount; }

void DovavOzavController::SetUpView(WumbelinController& view) {
    view.SetOrientation(Orient::RIGHT);
    view.Draggable(false);
}

Routine DovavOzavController::PostStart() {
    MakeViews();
    PreparePuzzle();
    SetAllowPuzzleInput(false);
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll())
            body->PlayAnimation(WumbelinAnimations::FRONT34, false);
    co_await EndOfFrame();
    co_await EndOfFrame();
    EventSequencer* dialog = BuildIntroDialogSequence(CurrentLevel());
    _introSequencer = dialog;
    // Set before the queue starts, because EndIntro returns at once while this is false.
    _isPlayingIntro = true;
    dialog->StartQueue();
    co_await NextFrame();
    WritePuzzleStart();
}

EventSequencer* DovavOzavController::BuildIntroDialogSequence(int level) {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    seq->gameObject()->name = "Intro Dialog";
    const std::vector<IntroLine>& lines =
        level <= 0 ? kIntroLevel0 : kIntroVariants[static_cast<std::size_t>(Random::Range(0, 4))];
    for (const IntroLine& line : lines) {
        const std::string path = std::string(INTRO_AUDIO_FOLDER) + line.clip;
        // The path is captured by value, since the step runs after this loop has ended.
        seq->AddDataToQueue(NamedAction(line.clip, [this, path] { PlaySecondaryAudioResource(path, nullptr); }));
        auto* wait = EventSequence_TimeDelay::GetNewTimeDelay();
        wait->delay = line.wait;
        seq->AddDataToQueue(wait);
    }
    // A dialog that plays out ends through the same function as a skipped one.
    seq->AddDataToQueue(NamedAction("Intro Ended", [this] { EndIntro(); }, true));
    return seq;
}

void DovavOzavController::EndIntro() {
    // Lets the intro end once, whichever comes first, the dialog's last step or a press; a second
    // call would walk the party in again.
    if (!_isPlayingIntro) return;
    WalkIn();
    if (EventSequencer* main = _mainEventSequencer.get()) main->StartQueue();
    GenerateDebugText();
    _isPlayingIntro = false;
    // The override of PostStart does not call the base routine itself; it is held back until the
    // intro is over.
    StartCoroutine(ModuleControllerBase::PostStart());
}

void DovavOzavController::SkipIntro() {
    // The dialog goes before the sound is stopped, so that its queue cannot start another line or
    // reach its own "Intro Ended" step afterwards.
    if (EventSequencer* dialog = _introSequencer.get()) dialog->DestroySequencer();
    _introSequencer.reset();
    SecondaryAudioController::StopAll(false);
    EndIntro();
}

bool DovavOzavController::PuzzleUpdate() {
    if (_isPlayingIntro && Input::GetMouseButtonDown(0)) SkipIntro();
    return true;
}

// Once isPuzzleComplete is set, a request to turn input on turns it off instead. Listeners are
// told the resulting value, even when it has not changed.
void DovavOzavController::SetAllowPuzzleInput(bool b) {
    if (isPuzzleComplete) b = false;
    _allowPuzzleInput = b;
    OnInputToggle.Raise(b);
}

// The switch happens when the queue reaches the step, so isPuzzleComplete is tested then and not
// when the step is made.
EventSequenceItem* DovavOzavController::GetESASetAllowPuzzleInput(bool b) {
    return NamedAction(std::string("Set Allow Puzzle Input: ") + (b ? "True" : "False"),
                       [this, b] { SetAllowPuzzleInput(b); }, true);
}

// ---- Records and the developer's view ----

std::vector<std::string> DovavOzavController::PuzzleStartData() {
    // The place in _trolls decides the prefix. An inactive or absent troll, or one without a wish,
    // gives ".", so the record keeps four fields: with one active troll the second and third are
    // ".".
    auto wish = [this](std::size_t i, const char* prefix) -> std::string {
        if (static_cast<int>(i) >= _activeTrolls || i >= _trolls.size() || !_trolls[i]) return ".";
        const auto& e = _trolls[i]->PreferedEntree();
        return e ? prefix + e->ToTraceHavenString() : ".";
    };
    std::string pit = ".";
    if (CurrentLevel() == 3 && _entreeMachineController) pit = _entreeMachineController->PreviousEntrees();
    return {wish(0, "REZU_"), wish(1, "ZUDOZ_"), wish(2, "VUZOVE_"), pit.empty() ? "." : pit};
}

void DovavOzavController::GenerateDebugText() {
    std::string text;
    for (DovavOzavTroll* troll : ActiveTrolls())
        if (troll->PreferedEntree())
            text += troll->gameObject()->name + " wants: " + troll->PreferedEntree()->ToString() + "\n";
    if (DebugText* overlay = DebugText::Instance()) overlay->SetText(text);
    // Scenario scripts read the wishes from the log, as a developer reads the overlay.
    DataManager* dm = DataManager::Instance();
    // The last character is the newline added after the final wish, dropped here.
    if (dm && dm->ShowDebugContent && !text.empty()) Log::Info(text.substr(0, text.size() - 1));
}

// Whatever is neither Zudoz nor Vuzove counts as Rezu, a null troll included. TrollRockLocation
// falls back in the same way.
std::string DovavOzavController::TrollName(const DovavOzavTroll* troll) {
    if (dynamic_cast<const DovavOzavTrollZudoz*>(troll)) return "Zudoz";
    if (dynamic_cast<const DovavOzavTrollVuzove*>(troll)) return "Vuzove";
    return "Rezu";
}

int DovavOzavController::TrollRockLocation(const DovavOzavTroll* troll) {
    if (dynamic_cast<const DovavOzavTrollZudoz*>(troll)) return static_cast<int>(WBNLogLocation::ZUDOZ_ROCK);
    if (dynamic_cast<const DovavOzavTrollVuzove*>(troll)) return static_cast<int>(WBNLogLocation::VUZOVE_ROCK);
    return static_cast<int>(WBNLogLocation::REZU_ROCK);
}

// ---- Leaving ----

void DovavOzavController::BeginExitSequence() {
    hasClickedArrow = true;
    if (MainController* shell = MainController::Instance()) shell->StopNarration();
    EventSequencer* main = _mainEventSequencer.get();
    if (!main) {
        StartExitRoutine();
        return;
    }
    // Read once, so the step that plays the cue and the choice of wait below agree. If they
    // differed, the queue could pause for a release that no sound would give.
    const bool cue = SoundEffectsOn();
    auto [pause, release] = PauseWithRelease("Pause Until Exit Cue");
    // The cue gets the release as its callback, and that opens the pause queued behind this step.
    // Neither walk out is given a callback, so the exit does not wait for them.
    main->AddDataToQueue(NamedAction("Exit Walk", [this, cue, release = release] {
        if (cue) PlaySecondaryAudioResource(EXIT_CUE, release);
        if (DestinationGroup* out = _exitDestinationGroup.get())
            out->AllWumbelinMoveIntoPositionSingleFile(1.5f, 5, nullptr, nullptr);
        if (DestinationGroup* out = _exitDestinationGroupForDelivery.get())
            out->AllWumbelinMoveIntoPositionSingleFile(1, 3, nullptr, nullptr);
    }));
    if (cue) {
        main->AddDataToQueue(pause);
    } else {
        // PauseWithRelease has already made the step's object; as it is not queued in this branch,
        // it is destroyed here.
        Destroy(pause->gameObject());
        auto* wait = EventSequence_TimeDelay::GetNewTimeDelay();
        wait->delay = EXIT_CUE_SILENT_WAIT;
        main->AddDataToQueue(wait);
    }
    main->AddDataToQueue(NamedAction("Exit", [this] { ExitPuzzle(); }, true));
    main->StartQueue();
}

void DovavOzavController::OnArrowWhileLeaving() {
    if (CelebrationController* celebration = CelebrationController::Instance()) celebration->HaltCelebration();
}

PuzzleExitValues DovavOzavController::ExitValues(const std::vector<int>& lostIds) {
    const int ejected = static_cast<int>(lostIds.size());
    PuzzleExitValues v;
    // With 5 at the start: 0 lost is all moved, 2 lost is some moved with 3 departing, and 5 lost
    // is all ejected with 0 departing.
    v.reason = ejected == 0                         ? WBNLogExitReason::SUCCESSFULLY_MOVED_ALL
               : ejected < _puzzleStartWumbelinCount ? WBNLogExitReason::SUCCESSFULLY_MOVED_SOME
                                                     : WBNLogExitReason::ALL_EJECTED;
    v.numWumbelinsDeparting = _puzzleStartWumbelinCount - ejected;
    v.leftBehindCount = 0;
    v.ejectedCount = ejected;
    return v;
}

void DovavOzavController::OnDestroy() {
    // Cleared only while it still points here, so a controller that has since taken the place
    // stays registered.
    if (instance_.get() == this) instance_.reset();
    OnInputToggle.Clear();
    PuzzleController::OnDestroy();
}

}  // namespace wbn
