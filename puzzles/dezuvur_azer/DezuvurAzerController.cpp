// Dezuvur Azer's set-up, per-frame step and records; the catapult is in DezuvurAzerCatapult.cpp,
// the shots, win, loss and exit in DezuvurAzerPlay.cpp.
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Log.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGridController.h"
#include "puzzles/dezuvur_azer/Mudball.h"
#include "puzzles/dezuvur_azer/MudballLaunchProps.h"
#include "puzzles/dezuvur_azer/MudballMachineController.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

namespace {

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::DezuvurAzer;
    t.introWalkingWumbelins = DezuvurAzerController::INTRO_WALKING_WUMBELINS;
    t.smallPartyWalksIn = false;
    t.walkerCountIsSmall = true;  // a party of 1 to 3 is placed, nobody walks in
    t.dragsWumbelins = false;
    t.restrictsDrag = false;
    t.logIntroEnd = false;   // its ANIMATION_END is the catapult's
    t.baseStepFirst = true;  // win and loss are judged after the base step
    t.quitOrder = ExitKeyOrder::ReasonLast;
    t.practiceEndOrder = ExitKeyOrder::ReasonFirst;
    return t;
}

}  // namespace

// Table is a free function because the base is constructed first, before this class's own members
// exist.
DezuvurAzerController::DezuvurAzerController() : PuzzleController(Table()) {}

void DezuvurAzerController::Awake() {
    // Set before the base wakes, so code run from its Awake already finds this controller through
    // Instance().
    _instance = this;
    PuzzleController::Awake();
}

void DezuvurAzerController::OnDestroy() {
    // Only the registered controller clears the pointer; if another one has woken since, its
    // registration survives the end of this one.
    if (_instance == this) _instance = nullptr;
    PuzzleController::OnDestroy();
}

// Asks the DataManager and not the instance, so it can answer before a controller exists; without
// a DataManager the answer is false.
bool DezuvurAzerController::IsHardMode() {
    DataManager* dm = DataManager::Instance();
    return dm && dezuvur::IsHardLevel(dm->CurrentPuzzleLevel());
}

// ---- Start step ----

void DezuvurAzerController::OnPartyTaken() { _successfulWumbelins.clear(); }

void DezuvurAzerController::SetUpView(WumbelinController& view) {
    view.ReturnToDefaultSortLayer();
    view.Draggable(false);
    view.transform()->localScale = {_wumbelinScale, _wumbelinScale, 1};
}

void DezuvurAzerController::OnStarted() {
    // An empty party has no row: it gets no mud and no dots (and the frame's leave arrow).
    _currentMudballConfig = _dezuvurAzerConfigData.Row(_wumbelinCount);
    // The row must be chosen before this point, because the wall takes its dots from it. The same
    // copy fills the machine later, in PostStart.
    if (DezuvurAzerGridController* grid = _gridController.get()) grid->SetupWall(_currentMudballConfig, CurrentLevel());
    if (MudballMachineController* machine = _mudballMachineController.get()) machine->level = CurrentLevel();
    if (MudballController* balls = MudballController::Instance())
        balls->_hardMode = dezuvur::IsHardLevel(CurrentLevel());
    _firedMudballIDs.clear();
    if (!_customAnimations) _customAnimations = CustomAnimationData;  // the module's, loaded at wake-up
    if (MudballCatapultController* catapult = _catapultController.get()) {
        // Only the party rides the catapult: its feet name the recordings worth reading now.
        std::vector<int> feet;
        // A view without data counts as feet 0, so the list has one entry for each live view,
        // repeats included.
        for (const Ref<WumbelinController>& ref : Views())
            if (const WumbelinController* view = ref.get())
                feet.push_back(view->Data() ? view->Data()->GetTraitValue(WumbelinAttributes::FEET) : 0);
        catapult->ReadRecordingsAhead(feet);
    }
}

// ---- Post-start routine ----

Routine DezuvurAzerController::PostStart() {
    if (DezuvurAzerGridController* grid = _gridController.get()) {
        grid->RandomizeWall();
        // The token is kept so that PuzzleInitComplete can end this subscription when it runs,
        // which keeps a later signal from writing the puzzle start again.
        initToken_ = grid->initComplete.Add([this] { PuzzleInitComplete(); });
    }
    if (MudballMachineController* machine = _mudballMachineController.get()) machine->Initalize(_currentMudballConfig);
    WalkIn();
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll())
            body->PlayAnimation(WumbelinAnimations::FRONT34, false);
    // The wall, the machine and the walk-in are started above; the base's own routine follows only
    // after two frame ends.
    co_await EndOfFrame();
    co_await EndOfFrame();
    co_await ModuleControllerBase::PostStart();
    if (_wumbelins.empty()) {
        Log::Warning("DezuvurAzer has no Wumbelins to play with; the leave arrow goes on");
        EnableLeaveArrow(true);
    }
}

void DezuvurAzerController::PuzzleInitComplete() {
    if (DezuvurAzerGridController* grid = _gridController.get()) grid->initComplete.Remove(initToken_);
    // The start record is written before the flag goes up, because AttributeChanged sends nothing
    // until then; no attribute record can come ahead of the puzzle start.
    WritePuzzleStart();
    _isInitialized = true;
}

// The fields are told apart by position, nine in all. A wall without hard mode therefore puts
// \".\" in the panel's place instead of dropping it, which would shift the fields after it.
// Without a grid the list is empty.
std::vector<std::string> DezuvurAzerController::PuzzleStartData() {
    DezuvurAzerGridController* grid = _gridController.get();
    if (!grid) return {};
    const DezuvurAzerAttributeMap& map = grid->AttributeMap();
    return {map.GetSolutionStringForDimension(MudballDimensions::Row),
            map.GetSolutionStringForDimension(MudballDimensions::Column),
            grid->HardMode() ? map.GetSolutionStringForDimension(MudballDimensions::Panel) : ".",
            grid->GetTraceHavenShiftString(),
            grid->GetTileLocationsWithDots(1),
            grid->GetTileLocationsWithDots(2),
            grid->GetTileLocationsWithDots(3),
            ".",
            "."};
}

// ---- Per-frame step (after the base's) ----

bool DezuvurAzerController::PuzzleUpdate() {
    // The order matters within one frame: the win is judged before the loss, and an owed launch
    // gets its chance to start before CheckLose looks at the state.
    TrackRefill();
    CheckWin();
    StartLaunchIfReady();
    CheckLose();
    return true;
}

// ---- Attribute changes ----

void DezuvurAzerController::BallColorChanged(DezuvurAzerColors color) {
    // The three static hooks do nothing while no controller is registered. They pass the enum as
    // an int, and AttributeChanged casts it back according to the attribute.
    if (_instance) _instance->AttributeChanged(MudballAttributes::Color, static_cast<int>(color));
}

void DezuvurAzerController::ShapeChanged(DezuvurAzerShapes shape) {
    if (_instance) _instance->AttributeChanged(MudballAttributes::Shape, static_cast<int>(shape));
}

void DezuvurAzerController::ShapeColorChanged(DezuvurAzerColors color) {
    if (_instance) _instance->AttributeChanged(MudballAttributes::FillColor, static_cast<int>(color));
}

// Applies one change to the machine and describes it with the ball's id before and after. The
// \"before\" fields must be filled ahead of the Change call, since the id is read from the
// machine's current state. An attribute other than Color or Shape is handled as the fill colour.
void DezuvurAzerController::AttributeChanged(MudballAttributes attribute, int value) {
    MudballMachineController* machine = _mudballMachineController.get();
    if (!machine) return;
    PuzzleRecord record = Record(WBNLogEventType::SELECT_MUDBALL_ATTRIBUTE);
    const std::string before = machine->BallToTraceHavenID();
    // The instance number is that of the next ball of this kind: if two with the same id have been
    // fired, this one is number 3.
    record.Set("previousObjectID", before).Set("previousInstanceID", CountMatchingMudballs(before) + 1);
    if (attribute == MudballAttributes::Color)
        machine->ChangeBallColor(static_cast<DezuvurAzerColors>(value), nullptr);
    else if (attribute == MudballAttributes::Shape)
        machine->ChangeShape(static_cast<DezuvurAzerShapes>(value), nullptr);
    else
        machine->ChangeShapeColor(static_cast<DezuvurAzerColors>(value), nullptr);
    const std::string after = machine->BallToTraceHavenID();
    // Colour and fill colour share one enum, so ColorName serves both and only the shape needs its
    // own names.
    const std::string name =
        attribute == MudballAttributes::Shape ? dezuvur::ShapeName(value) : dezuvur::ColorName(value);
    record.Set("objectID", after)
        .Set("instanceID", CountMatchingMudballs(after) + 1)
        .Location(MACHINE_LOCATION)
        .Set("attributeType", dezuvur::AttributeName(attribute))
        .Set("attributeValue", name);
    // The machine has already changed at this point; before the wall is ready only the sending is
    // left out.
    if (_isInitialized) record.Send();
}

// Compares whole ids, so balls match only when their id strings are equal. Fired ids A, B, A give
// 2 for A and 0 for an id not yet fired.
int DezuvurAzerController::CountMatchingMudballs(const std::string& ballID) const {
    int n = 0;
    for (const std::string& id : _firedMudballIDs) n += id == ballID ? 1 : 0;
    return n;
}

// ---- The catapult's record ----

void DezuvurAzerController::SendCatapultRecord() {
    DestinationGroup* catapult = _catapultGroup.get();
    if (!catapult) return;
    PuzzleRecord record = Record(WBNLogEventType::ANIMATION_END);
    const std::vector<MultipartBodyController*> seated = catapult->GetControllersForAll();
    for (std::size_t i = 0; i < seated.size() && i < MAX_CATAPULT_WUMBELINS; ++i) {
        // The first creature's fields carry no number and the next ones count from 2: three seated
        // give objectID, objectID2 and objectID3.
        const std::string suffix = i == 0 ? "" : std::to_string(i + 1);
        const auto data = seated[i]->Data();
        // A body without data is logged as a default Wumbelin, so its slot is kept. One arm of the
        // conditional is a temporary, so the result is one too; the reference keeps it alive for
        // the rest of the loop body.
        const Wumbelin& w = data ? *data : Wumbelin();
        record.Set("objectID" + suffix, w.ToTraceHavenString())
            .Set("instanceID" + suffix, Wumbelin::CountDuplicates(w, _wumbelins))
            .Set("location" + suffix, MACHINE_LOCATION);
    }
    record.Send();
}

}  // namespace wbn
