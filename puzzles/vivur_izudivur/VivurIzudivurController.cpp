/*
 * Prepares the hotel for the party's level, runs the two-part intro and then opens play. The start
 * step picks level, day length and play area; PostStart builds the door grid, draws the rule,
 * writes the start record and starts the intro. The intro's callbacks move the party to the play
 * area and then switch on dragging, idling and music, and a click can cut the way there short.
 * _introState keeps a late callback from repeating a step. A failed start or set-up goes through
 * AbandonSetUp, after which PostStart stops before the record and the intro.
 */
#include "puzzles/vivur_izudivur/VivurIzudivurController.h"

#include <algorithm>
#include <exception>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "puzzles/vivur_izudivur/ClockController.h"
#include "puzzles/vivur_izudivur/DoorController.h"
#include "puzzles/vivur_izudivur/SquirrelController.h"
#include "shell/DataManager.h"
#include "shell/DebugText.h"
#include "shell/MusicController.h"

namespace wbn {

using namespace platform;

namespace {

// Set in MakePuzzleObjects and cleared in OnDestroy, so Instance() gives null outside that span.
VivurIzudivurController* gInstance = nullptr;

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::VivurIzudivur;
    t.introWalkingWumbelins = 0;  // the party stands in the intro from the start
    t.restrictsDrag = false;
    t.logIntroEnd = false;        // the squirrel's intro ends it
    t.baseStepFirst = true;
    return t;
}

bool DeveloperContent() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->ShowDebugContent;
}

}  // namespace

VivurIzudivurController::VivurIzudivurController() : PuzzleController(Table()) {}

VivurIzudivurController* VivurIzudivurController::Instance() { return gInstance; }

// Null is turned away first because an empty slot also yields null and would count as a match.
bool VivurIzudivurController::UnderDoorSpots::ContainsZC(const WumbelinController* view) const {
    return view && (under.get() == view || near.get() == view || far.get() == view);
}

// ---- Start step ----

void VivurIzudivurController::MakePuzzleObjects() {
    // Set before the level check, so Instance() already answers when the visit is abandoned just
    // below.
    gInstance = this;
    if (!ChooseLevel()) return;
    ChoosePlayArea();
}

bool VivurIzudivurController::ChooseLevel() {
    _puzzleLevel = CurrentLevel();
    if (!vivur::ShapeForLevel(_puzzleLevel)) {
        // The doors have no rule to draw for it: the visit would never end well.
        AbandonSetUp(std::string(START_FAILURE) + "level " + std::to_string(_puzzleLevel) +
                     " has no hotel (levels are 0 to 3)");
        return false;
    }
    // Negative levels were refused above, so the cast cannot turn one into a huge index.
    const auto level = static_cast<std::size_t>(_puzzleLevel);
    // A length below 1 would begin with the day already used up, and PuzzleOver() would be true
    // before the first drop.
    if (level >= _dayLengthPerLevel.size() || _dayLengthPerLevel[level] < 1) {
        AbandonSetUp(std::string(START_FAILURE) + "level " + std::to_string(_puzzleLevel) + " has no day length");
        return false;
    }
    _timeOfDay = _dayLengthPerLevel[level];
    return true;
}

// Switches the areas off first, then on the one for this level, so two never show together. A
// level past the end of the list leaves them off and keeps the editor's main group and a scale of
// 1.
void VivurIzudivurController::ChoosePlayArea() {
    for (const PlayArea& area : _playAreas)
        if (GameObject* root = area.root.get()) root->SetActive(false);
    const auto level = static_cast<std::size_t>(_puzzleLevel);
    if (level >= _playAreas.size()) return;
    const PlayArea& area = _playAreas[level];
    if (GameObject* root = area.root.get()) root->SetActive(true);
    if (area.group) _mainDestinationGroup = area.group;
    // Only kept here: the creatures still stand at the intro's scale, and SetupPuzzleView applies
    // this one when they move over.
    gameWumbelinScale_ = area.wumbelinScale > 0 ? area.wumbelinScale : 1;
    if (SquirrelController* squirrel = _squirrel.get())
        if (auto* game = squirrel->_game.get()) {
            Transform* t = game->transform();
            // The area gives x and y only; z stays, so the squirrel keeps its depth in the scene.
            t->SetPosition({area.squirrelPosition.x, area.squirrelPosition.y, t->position().z});
        }
}

// Puts a creature into its intro state: small, not idling, and located in the start area.
// BeginPlay allows idling later, and the location set here becomes the "previousLocation" of its
// first drop.
void VivurIzudivurController::SetUpView(WumbelinController& view) {
    view.wumbelinWalking.Add([this](WumbelinController* w, bool walking) { OnWumbelinWalking(w, walking); });
    view.IdleAllowed(false);
    view.transform()->localScale = {INTRO_WUMBELIN_SCALE, INTRO_WUMBELIN_SCALE, 1};
    view.LastKnownLocation(WBNLogLocation::PUZZLE_START_AREA);
}

void VivurIzudivurController::OnStarted() {
    // Nobody is picked up before the intro has ended (or been cut short).
    EnableDragging(false);
}

// ---- Post-start routine ----

Routine VivurIzudivurController::PostStart() {
    // The start step may already have given up; set-up would then work with a level that has no
    // hotel or no day length.
    if (!SetUpAbandoned()) {
        try {
            SetUpPuzzle();
        } catch (const std::exception& e) {
            // Turns a throw from set-up into an abandoned visit, so the routine still reaches the
            // shared post-start below.
            AbandonSetUp(std::string(SETUP_FAILURE) + e.what());
        }
    }
    co_await EndOfFrame();
    co_await EndOfFrame();
    // Runs for an abandoned visit too; only the start record and the intro are skipped.
    co_await ModuleControllerBase::PostStart();
    if (SetUpAbandoned()) co_return;
    // Comes after set-up, because the start data is read from the finished grid and barred list.
    // It comes before the intro because without a squirrel the intro runs straight through to
    // BeginPlay, and its end record would otherwise go out first.
    WritePuzzleStart();
    PlayIntroSequence();
    if (_wumbelins.empty()) {
        // Nobody came: without guests no door can ever light the arrow.
        Log::Warning("VivurIzudivur has no Wumbelins to lodge; the leave arrow goes on");
        EnableLeaveArrow(true);
    }
}

void VivurIzudivurController::SetUpPuzzle() {
    std::string error;
    if (!_doors) error = "the scene has no door grid";
    // InitDoors can fail without a text, as when the level has no shape, so a general one stands
    // in. The error must not stay empty, or the failure would pass as success below.
    if (error.empty() && !InitDoors(error)) error = error.empty() ? "the door grid could not be built" : error;
    if (!error.empty()) {
        AbandonSetUp(SETUP_FAILURE + error);
        return;
    }
    // Needs the built grid, since it writes the axes and the barred cells into it.
    SetPuzzleRules();
    EnableDragging(false);
    ShowBackground(INTRO_BACKGROUND);
    PreparePlayBackground();
    _doors->SetDoorsForMode(GAME_MODE::Intro);
    if (ClockController* clock = _clock.get()) {
        clock->SetDisplayForGameMode(GAME_MODE::Intro, _puzzleLevel);
        // Maximum and current time both start at the full day, for instance 8 at level 0 with the
        // default lengths.
        clock->max_time = _timeOfDay;
        clock->SetTime(_timeOfDay, false);
    }
    // Five empty groups, indexed by column or, at the hardest level, by hallway.
    // MoveAsideUnderDoor ignores an index outside them.
    _underDoorsSpots.assign(UNDER_DOOR_GROUPS, UnderDoorSpots{});
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll())
            body->PlayAnimation(WumbelinAnimations::FRONT34, false);
    _doors->InitAppearance();
}

bool VivurIzudivurController::InitDoors(std::string& error) {
    const auto shape = vivur::ShapeForLevel(_puzzleLevel);
    if (!shape) return false;
    _num_rows = shape->rows;
    _num_cols = shape->columns;
    _useHallways = shape->useHallways;
    return _doors->Init(_num_rows, _num_cols, _useHallways, shape->useBarriers, &error);
}

void VivurIzudivurController::CountTraitRepresentation() {
    const vivur::TraitCounts counts = vivur::CountTraitRepresentation(_wumbelins);
    _traitCounts.clear();
    for (int a = 0; a < 4; ++a) _traitCounts[static_cast<WumbelinAttributes>(a)] = counts[static_cast<std::size_t>(a)];
}

// Counts the party's traits, draws an attribute for each axis from the counts, and hands the axes
// to the grid. On levels with barriers it then draws the barred cells, which depend on the axes
// just chosen.
void VivurIzudivurController::SetPuzzleRules() {
    CountTraitRepresentation();
    vivur::TraitCounts counts{};
    for (int a = 0; a < 4; ++a) counts[static_cast<std::size_t>(a)] = _traitCounts[static_cast<WumbelinAttributes>(a)];
    // If no attributes can be drawn, default-built axes are used, so the grid and the overlay
    // still get a complete set.
    const vivur::HotelAttributes axes = vivur::DrawAttributes(_puzzleLevel, counts).value_or(vivur::HotelAttributes{});
    _doors->horizontalAttribute = axes.horizontal;
    _doors->verticalAttribute = axes.vertical;
    _doors->hallwayAttribute = axes.hallway;
    std::vector<std::string> lines = vivur::DescribeAttributes(axes);
    // The shape is read without a check because ChooseLevel has refused levels that have none.
    if (vivur::ShapeForLevel(_puzzleLevel)->useBarriers) {
        const vivur::BarredDraw barred = vivur::DrawBarredCells(_wumbelins, axes.horizontal, axes.vertical);
        for (const auto& [row, column] : barred.cells) {
            _doors->SetDoorBarred(row, column);
            // Doors are remembered by location number, the form in which AddLocationKeys looks
            // them up.
            _barredDoorNumbers.push_back(_doors->GetTraceHavenLocationForDoor(row, column, 0));
        }
        // The cells come in drawing order; sorting gives the solution's "Data4" text an ascending
        // list.
        std::sort(_barredDoorNumbers.begin(), _barredDoorNumbers.end());
        for (const std::string& line : vivur::DescribeBarredOrders(barred, axes.horizontal, axes.vertical))
            lines.push_back(line);
    }
    if (DebugText* overlay = DebugText::Instance()) {
        // The first line replaces the overlay's old text and the others are added below it. This
        // counts on at least one line describing the axes.
        overlay->SetText(lines[0]);
        for (std::size_t i = 1; i < lines.size(); ++i) overlay->AppendText(lines[i]);
    }
    // The developer's view of the rule, for scenario scripts; a child never sees it.
    if (DeveloperContent())
        for (const std::string& line : lines) Log::Info("VivurIzudivur rule: " + line);
}

// Replaces the current background. If the new one cannot be made, the old one is gone all the same
// and _currentBackground stays empty; the game goes on after the log line.
void VivurIzudivurController::ShowBackground(const std::string& resource) {
    if (GameObject* old = _currentBackground.get()) Destroy(old);
    _currentBackground = Instantiate(resource, transform());
    if (!_currentBackground) Log::Error("The hotel's background " + resource + " could not be made");
}

// Level 0 has its own picture, levels 1 and 2 share one, and level 3 takes the hard one.
const char* VivurIzudivurController::PlayBackground() const {
    return _puzzleLevel <= 0 ? EASY_BACKGROUND_1 : _puzzleLevel <= 2 ? EASY_BACKGROUND_2 : HARD_BACKGROUND;
}

void VivurIzudivurController::PreparePlayBackground() {
    _playBackground = Instantiate(PlayBackground(), transform());
    if (GameObject* play = _playBackground.get()) play->SetActive(false);
}

// A dot stands for an axis the level does not use. At level 1, for example, "Data1" and "Data2"
// hold the column and row solutions while "Data3" is a dot.
std::map<std::string, std::string> VivurIzudivurController::BuildSolutionSet() const {
    std::map<std::string, std::string> set;
    const DoorGridController* doors = _doors.get();
    set["Data1"] = doors ? doors->GetTraceHavenSolutionForAxis(HotelAxis::COL) : ".";
    set["Data2"] = doors && _puzzleLevel >= 1 ? doors->GetTraceHavenSolutionForAxis(HotelAxis::ROW) : ".";
    set["Data3"] = doors && _puzzleLevel >= HARDEST_LEVEL ? doors->GetTraceHavenSolutionForAxis(HotelAxis::CELL) : ".";
    set["Data4"] = vivur::BarredDoorsText(_barredDoorNumbers);
    return set;
}

std::vector<std::string> VivurIzudivurController::PuzzleStartData() {
    // Kept as well as returned, because LogRefreshSolution compares later solutions with this one.
    _solutionAttributes = BuildSolutionSet();
    return {_solutionAttributes["Data1"], _solutionAttributes["Data2"], _solutionAttributes["Data3"],
            _solutionAttributes["Data4"]};
}

// ---- Intro ----

void VivurIzudivurController::PlayIntroSequence() {
    // _introState is PART_1 from construction, so this flag is what tells PuzzleUpdate that there
    // is an intro to cut. Without it a click during set-up would start play.
    introStarted_ = true;
    _introState = INTRO_STATE::PART_1;
    if (SquirrelController* squirrel = _squirrel.get())
        squirrel->PlayIntroAnimation(_puzzleLevel, 1, [this] { OnIntro1Done(); });
    else
        OnIntro1Done();
}

void VivurIzudivurController::OnIntro1Done() {
    // After CancelIntro the state is DONE, so a callback that still arrives ends here and does not
    // move the party twice.
    if (_introState != INTRO_STATE::PART_1) return;
    SetupPuzzleView();
    // Set before the squirrel is asked, because without one OnIntro2Done runs at once and expects
    // PART_2. From here on CancelIntro also knows that the view has been switched.
    _introState = INTRO_STATE::PART_2;
    if (SquirrelController* squirrel = _squirrel.get())
        squirrel->PlayIntroAnimation(_puzzleLevel, 2, [this] { OnIntro2Done(); });
    else
        OnIntro2Done();
}

void VivurIzudivurController::OnIntro2Done() {
    if (_introState != INTRO_STATE::PART_2) return;
    _introState = INTRO_STATE::DONE;
    BeginPlay();
}

// Ends the intro from either part. In PART_1 the party still has to be moved to the play area; in
// PART_2 OnIntro1Done has done that already. A call after the end does nothing.
void VivurIzudivurController::CancelIntro() {
    if (_introState == INTRO_STATE::DONE) return;
    if (_introState == INTRO_STATE::PART_1) SetupPuzzleView();
    if (SquirrelController* squirrel = _squirrel.get()) squirrel->StopAndExitScreen();
    _introState = INTRO_STATE::DONE;
    // Sound is silenced before BeginPlay starts the music.
    ClipSoundManager::Instance().StopAll();
    ClipSoundManager::Instance().ClearSoundCache();
    BeginPlay();
}

void VivurIzudivurController::BeginPlay() {
    EnableDragging(true);
    EnableIdling();
    StartMusic();
    LogIntroComplete();
}

bool VivurIzudivurController::PuzzleUpdate() {
    // Reacts to the release of the button, wherever the pointer is, and only between the intro's
    // start and its end.
    if (introStarted_ && _introState != INTRO_STATE::DONE && Input::GetMouseButtonUp(0)) CancelIntro();
    return true;
}

void VivurIzudivurController::SetupPuzzleView() {
    ShowPlayBackground();
    DestinationGroup* intro = _introDestinationGroup.get();
    DestinationGroup* main = _mainDestinationGroup.get();
    // With either group missing the party stays where it is, yet the doors and the clock still
    // change to play.
    if (intro && main)
        for (MultipartBodyController* body : intro->GetControllersForAll()) {
            body->transform()->localScale = {gameWumbelinScale_, gameWumbelinScale_, 1};
            // Taken out of one group before it enters the other: GuestCount adds the filled slots
            // of both, and a creature in both would be counted as waiting twice.
            intro->Remove(body);
            main->AddToNextAvailable(body);
            main->SnapIntoPosition(body);
        }
    if (DoorGridController* doors = _doors.get()) doors->SetDoorsForMode(GAME_MODE::Game);
    if (ClockController* clock = _clock.get()) clock->SetDisplayForGameMode(GAME_MODE::Game, _puzzleLevel);
}

void VivurIzudivurController::ShowPlayBackground() {
    if (GameObject* intro = _currentBackground.get()) {
        // The intro's picture goes with it. Only that one: a sweep of every unused asset would
        // also drop the pictures of the clips on screen, and the next draw would read them all
        // from their files again.
        if (auto* picture = intro->GetComponentInChildren<SpriteRenderer>(true))
            Resources::UnloadAsset(picture->sprite);
        // Comes after the unload, which still reads the sprite through this object's renderer.
        Destroy(intro);
        _currentBackground.reset();
    }
    if (GameObject* play = _playBackground.get()) {
        play->SetActive(true);
        // The prepared object becomes the current one and its old reference is dropped, so a later
        // ShowBackground destroys it like any other.
        _currentBackground = _playBackground;
        _playBackground.reset();
    } else {
        // The prepared background could not be made during set-up, so it is tried once more here.
        ShowBackground(PlayBackground());
    }
}

// ---- Helpers ----

void VivurIzudivurController::EnableDragging(bool enabled) {
    draggingOn_ = enabled;
    for (DestinationGroup* g : {_introDestinationGroup.get(), _mainDestinationGroup.get()})
        if (g) g->SetAllDraggable(enabled);
    if (DoorGridController* doors = _doors.get()) doors->SetInspectionEnabled(enabled);
}

void VivurIzudivurController::EnableIdling() {
    if (DestinationGroup* main = _mainDestinationGroup.get())
        for (MultipartBodyController* body : main->GetControllersForAll())
            if (auto* wc = dynamic_cast<WumbelinController*>(body)) wc->IdleAllowed(true);
}

// Looks through all groups because the caller does not say which column the creature lay under.
// Emptied slots are not closed up, so the next creature moved aside can take a free near slot.
void VivurIzudivurController::RemoveFromUnderDoorsData(const WumbelinController* view) {
    for (UnderDoorSpots& spots : _underDoorsSpots)
        for (Ref<WumbelinController>* slot : {&spots.under, &spots.near, &spots.far})
            if (slot->get() == view) slot->reset();
}

void VivurIzudivurController::OnWumbelinWalking(WumbelinController* view, bool isWalking) {
    if (!isWalking && view) view->SetOrientation(Orient::RIGHT);
}

void VivurIzudivurController::OnWbnTweenDone() {
    // A creature moved aside overlaps its neighbours differently, so the drawing order is worked
    // out again at its new place.
    if (DestinationGroup* main = _mainDestinationGroup.get()) main->DepthSortOccupants();
}

void VivurIzudivurController::StartMusic() {
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(MUSIC);
}

void VivurIzudivurController::LogIntroComplete() {
    // Makes sure the intro's end is recorded once, however often this is called.
    if (introLogged_) return;
    introLogged_ = true;
    AnimationEndRecord().Send();
}

// Counts whoever is no longer in a waiting group: with a party of 16 and 5 filled slots it gives
// 11. Refused creatures and those on a barred door's mat keep their slots and so are not guests;
// an admitted one counts from the drop, before it has walked in.
int VivurIzudivurController::GuestCount() const {
    int waiting = 0;
    for (const DestinationGroup* g : {_introDestinationGroup.get(), _mainDestinationGroup.get()})
        if (g) waiting += g->CountFilledSlots();
    return _wumbelinCount - waiting;
}

void VivurIzudivurController::OnDestroy() {
    // Cleared only if it still points here, so a controller that has since taken over is not lost.
    if (gInstance == this) gInstance = nullptr;
    // The drop sequences wait over several frames and then use this object's fields, so they must
    // not resume after it is gone.
    StopAllCoroutines();
    PuzzleController::OnDestroy();
}

}  // namespace wbn
