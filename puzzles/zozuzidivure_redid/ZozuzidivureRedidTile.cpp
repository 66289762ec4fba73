/*
 * Decides whether a bubble flies on, waits or ends when it reaches a board tile. Triggered writes
 * straight into the bubble: arrows, switches and lights set its destination, a light also clears
 * moving, and the void and landing tiles set complete and hand it to the controller. A switch
 * reaches its targets by calling ToggleDirection or Release on them. Props are spawned in Awake
 * but their clips start at the first Update, so a colour set in between picks the clip. Records
 * and sounds go through the controller instance, which may be absent.
 */
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTile.h"

#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/zozuzidivure_redid/WumbelinBubble.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidAnimations.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"

namespace wbn {

using namespace platform;
using Dir = ZozuzidivureRedidDirection;
using Colors = ZozuzidivureRedidColors;

namespace {

ZozuzidivureRedidController* Puzzle() { return ZozuzidivureRedidController::Instance(); }

// A record about the bubble's creature, begun with "objectID" and "instanceID"; the caller adds the
// rest of its keys in its own order.
PuzzleRecord CreatureRecord(WBNLogEventType type, const WumbelinBubble& wb) {
    // Without a controller the record is still built, with NoParty in place of the party the
    // controller would supply.
    PuzzleRecord r = Puzzle() ? Puzzle()->TileRecord(type) : PuzzleRecord(type, ZozuzidivureRedidController::NoParty());
    if (WumbelinController* wc = wb.wc.get()) r.Creature(*wc);
    return r;
}

// Kept apart from CreatureRecord because the callers put their own keys, such as the location,
// between the creature and the cohort.
void Cohort(PuzzleRecord& r, const WumbelinBubble& wb) {
    if (WumbelinController* wc = wb.wc.get()) r.Cohort(*wc);
}

void PlaySound(const char* path) {
    if (ZozuzidivureRedidController* puzzle = Puzzle()) puzzle->PlayTileSound(path);
}

// Exact comparison with no tolerance: a bubble a fraction off a cell does not count as being on
// it.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// ---- The base ----

std::optional<Vector2> ZozuzidivureRedidTile::NextFrom(Dir direction) const {
    ZozuzidivureRedidTile* next = ZozuzidivureRedidGrid::GetNextTileFromCoordInDirection(_coordinates, direction);
    if (!next) return std::nullopt;
    return next->Coordinates();
}

// ---- Arrow ----

void ZozuzidivureRedidTileDirectional::AddDirection(Dir direction, bool setActiveDirection) {
    GameObject* go = GameObject::Create(zozuzidivure::Name(direction), transform());
    go->transform()->localPosition = {0, 0, 0};
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sortingLayerName = TILE_SORTING_LAYER;
    sprite->SetSprite(ZozuzidivureRedidGrid::GetArrowSprite(Colors::None, direction));
    // Listed before it is made active, because SetActiveDirection repaints from this list and
    // would miss the new arrow.
    _directions.push_back({direction, sprite});
    if (setActiveDirection) SetActiveDirection(direction);
}

// Repaints the whole set: the arrow matching the direction gets the tile's colour, the others get
// Inactive. On a red tile with Up and Right, making Right active shows a red Right and an inactive
// Up.
void ZozuzidivureRedidTileDirectional::SetActiveDirection(Dir direction) {
    _activeDirection = direction;
    for (const Direction& d : _directions)
        if (SpriteRenderer* sprite = d.renderer.get())
            sprite->SetSprite(ZozuzidivureRedidGrid::GetArrowSprite(d.arrowDirection == direction ? _color : Colors::Inactive,
                                                                    d.arrowDirection));
}

// Giving an arrow a colour also hands it over to switches: from then on Triggered no longer turns
// it after a bubble passes. The repaint goes through SetActiveDirection with the direction
// unchanged.
void ZozuzidivureRedidTileDirectional::SetColor(Colors color) {
    _color = color;
    SetActiveDirection(_activeDirection);
    _switchControlled = true;
}

void ZozuzidivureRedidTileDirectional::AddWumbelinFilter(WumbelinAttributes attribute, int traitValue) {
    GameObject* go = GameObject::Create("Trait", transform());
    go->transform()->localPosition = {0, kTraitRise, 0};
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sortingLayerName = WUMBELIN_BODY_PART_SORTING_LAYER;
    // The arrows sit on the same "Midground" layer and set no order of their own, so the order is
    // what places the picture relative to them.
    sprite->sortingOrder = 1;
    sprite->SetSprite(ZozuzidivureRedidGrid::GetWumbelinBodyImage(attribute, traitValue));
    // The scale is set on the tile, not on the picture, so the arrows grow with it and the rise of
    // 62 becomes 62 * 1.25 = 77.5 in the parent's units.
    transform()->localScale = {FILTER_SCALE, FILTER_SCALE, FILTER_SCALE};
    _wumbelinAttributeFilter = attribute;
    _wumbelinTraitValue = traitValue;
}

bool ZozuzidivureRedidTileDirectional::Follows(const Wumbelin& w) const {
    return _wumbelinAttributeFilter == WumbelinAttributes::NONE ||
           w.GetTraitValue(_wumbelinAttributeFilter) == _wumbelinTraitValue;
}

void ZozuzidivureRedidTileDirectional::Triggered(WumbelinBubble& wb) {
    WumbelinController* wc = wb.wc.get();
    // A bubble without a creature, or whose creature has no data, cannot be tested against the
    // filter and is turned like a match.
    const bool follows = !wc || !wc->Data() || Follows(*wc->Data());
    if (follows) {
        // Read before wb.direction is overwritten below; RecordTurn needs both the old and the new
        // heading.
        const Vector2 from = wb.GetBubbleDirectionAsVector2();
        wb.destination = NextFrom(_activeDirection);
        wb.direction = _activeDirection;
        const Vector2 to = wb.GetBubbleDirectionAsVector2();
        if (!Same(from, to)) RecordTurn(wb, from, to);
    } else {
        wb.destination = NextFrom(wb.direction);
    }
    // Must come after the destination is set: toggling first would send this bubble along the
    // direction meant for the next one.
    if (!_switchControlled) ToggleDirection(&wb);
}

// Logs a quarter turn as left or right from the sign of the cross product. From Right (1, 0) to
// Down (0, 1) it is 1 * 1 - 0 * 0 = 1, a right turn; from Right to Up (0, -1) it is -1, a left
// turn. A trait filter takes precedence over "Changing" when the arrow has both.
void ZozuzidivureRedidTileDirectional::RecordTurn(const WumbelinBubble& wb, Vector2 from, Vector2 to) const {
    // Row 0 is at the top, so a clockwise quarter turn on the board has a positive cross product.
    const float cross = from.x * to.y - from.y * to.x;
    if (cross == 0) return;  // a reversal
    PuzzleRecord r = CreatureRecord(cross > 0 ? WBNLogEventType::TURN_RIGHT : WBNLogEventType::TURN_LEFT, wb);
    std::string type = "Static";
    if (_wumbelinAttributeFilter != WumbelinAttributes::NONE)
        type = WumbelinAttributesName(_wumbelinAttributeFilter);
    else if (IsMultidirection())
        type = "Changing";
    r.Location(Cell()).Set("arrowType", type);
    Cohort(r, wb);
    r.Send();
}

// Moves on to the next direction in the order they were added, wrapping at the end: with three
// directions and the last one active, (2 + 1) % 3 = 0. It does not look at _switchControlled, so a
// switch can turn an arrow that bubbles no longer turn. A null bubble means a switch did it, and
// the record then names no creature.
void ZozuzidivureRedidTileDirectional::ToggleDirection(WumbelinBubble* wb) {
    if (_directions.size() < 2) return;
    // Taken before SetActiveDirection, since the string is made from the current active direction.
    const std::string old = ActiveDirectionString();
    std::size_t i = _directions.size();
    for (std::size_t k = 0; k < _directions.size(); ++k)
        if (_directions[k].arrowDirection == _activeDirection) i = k;
    SetActiveDirection(_directions[(i + 1) % _directions.size()].arrowDirection);
    static const char* const sounds[] = {DIRECTIONAL_CHANGE_SOUND_1, DIRECTIONAL_CHANGE_SOUND_2,
                                         DIRECTIONAL_CHANGE_SOUND_3};
    PlaySound(sounds[Random::Range(0, 3)]);
    PuzzleRecord r = Puzzle() ? Puzzle()->TileRecord(WBNLogEventType::CHANGE_ARROW_DIRECTION)
                              : PuzzleRecord(WBNLogEventType::CHANGE_ARROW_DIRECTION, ZozuzidivureRedidController::NoParty());
    if (wb)
        if (WumbelinController* wc = wb->wc.get()) r.Creature(*wc).Cohort(*wc);
    r.Location(Cell()).Set("oldDirection", old).Set("newDirection", ActiveDirectionString());
    r.Send();
}

// ---- Props ----

void ZozuzidivureRedidPropTile::AdoptProp(GameObject* prop) {
    // With no prop both references stay empty, and the clip code in the subclasses then does
    // nothing.
    if (!prop) return;
    // The template's own position is its offset from the cell.
    const Vector3 offset = prop->transform()->localPosition;
    // The offset is read before this call and written back after it, so that changing the parent
    // cannot alter it.
    prop->transform()->SetParent(transform(), false);
    prop->transform()->localPosition = offset;
    _propObject = prop;
    _animationController = prop->GetComponent<SortedEntityAnimationController>();
}

// ---- Switch ----

const char* const ZozuzidivureRedidTileSwitch::_colorNames[4] = {"green", "yellow", "red", "purple"};
// Indexed by AnimationClips, so the order must match that enum, as _colorNames must match the
// colours from Green on.
const char* const ZozuzidivureRedidTileSwitch::_clipLabels[4] = {"neutral", "activate", "active", "deactivate"};

void ZozuzidivureRedidTileSwitch::Awake() { AdoptProp(ZozuzidivureRedidGrid::SpawnDropSwitchObject(transform())); }

void ZozuzidivureRedidTileSwitch::SetColor(Colors color) {
    // These two have no entry in _colorNames: None is -1 and Inactive is 4, both outside the four
    // names. The tile keeps the colour it had, Green at first.
    if (color == Colors::Inactive || color == Colors::None) {
        Log::Error("Invalid color selection, not setting any color animation");
        return;
    }
    _switchColor = color;
}

void ZozuzidivureRedidTileSwitch::AddTargetTile(ZozuzidivureRedidTile* tile) { _directionalTiles.emplace_back(tile); }

// Joins colour and clip into a frame label: Red with Activate gives "red_activate", and the
// players add "_end" for the last frame.
std::string ZozuzidivureRedidTileSwitch::Label(AnimationClips clip) const {
    return std::string(_colorNames[static_cast<int>(_switchColor)]) + "_" + _clipLabels[static_cast<int>(clip)];
}

// Runs once. A colour set later is used from the next clip on, but does not redraw the neutral
// frame by itself.
void ZozuzidivureRedidTileSwitch::Update() {
    if (_initialized || _switchColor == Colors::None) return;
    _initialized = true;
    PlayNeutralAnimation();
}

void ZozuzidivureRedidTileSwitch::PlayNeutralAnimation() {
    if (auto* clip = _animationController.get()) clip->GoToAndStop(Label(AnimationClips::Neutral));
}

// Starts a chain of one-shot clips: activate, then deactivate, then back to the still neutral
// frame. The callbacks capture the tile itself, so it has to exist when a clip ends.
void ZozuzidivureRedidTileSwitch::PlayActiveateAnimation() {
    auto* clip = _animationController.get();
    if (!clip) return;
    const std::string label = Label(AnimationClips::Activate);
    clip->GoToAndPlay(label, label + "_end", false, [this] { PlayDeactivateAnimation(); });
}

void ZozuzidivureRedidTileSwitch::PlayDeactivateAnimation() {
    auto* clip = _animationController.get();
    if (!clip) return;
    const std::string label = Label(AnimationClips::Deactivate);
    clip->GoToAndPlay(label, label + "_end", false, [this] { PlayNeutralAnimation(); });
}

void ZozuzidivureRedidTileSwitch::Triggered(WumbelinBubble& wb) {
    // Sent before the targets react, so the hit comes ahead of the arrow changes and releases it
    // causes.
    PuzzleRecord r = CreatureRecord(WBNLogEventType::HIT_TARGET_GRID, wb);
    r.Location(Cell());
    Cohort(r, wb);
    r.Send();
    // A copy: a target's reaction may not change the list under us, but stay safe against it.
    const auto targets = _directionalTiles;
    // Target references that have become empty fail both casts and are skipped, as are tiles of
    // other kinds.
    for (const auto& ref : targets) {
        if (auto* arrow = dynamic_cast<ZozuzidivureRedidTileDirectional*>(ref.get()))
            arrow->ToggleDirection(nullptr);
        else if (auto* light = dynamic_cast<ZozuzidivureRedidTileStasis*>(ref.get()))
            light->Release();
    }
    wb.destination = NextFrom(wb.direction);
    PlayActiveateAnimation();
    PlaySound(SWITCH_SOUND);
}

// ---- Sparkling light ----

const char* const ZozuzidivureRedidTileStasis::_clipLabels[4] = {"green_idle", "yellow_idle", "red_idle",
                                                                 "purple_idle"};

void ZozuzidivureRedidTileStasis::Awake() { AdoptProp(ZozuzidivureRedidGrid::SpawnDropStasisObject(transform())); }

void ZozuzidivureRedidTileStasis::SetColor(Colors color) {
    if (color == Colors::Inactive || color == Colors::None) {
        Log::Error("Invalid color selection, not setting any color animation");
        return;
    }
    _stasisColor = color;
}

// The looping clip is chosen once, from the colour at that moment; a later SetColor changes the
// stored colour but not the clip being shown.
void ZozuzidivureRedidTileStasis::Update() {
    if (_initialized || _stasisColor == Colors::None) return;
    _initialized = true;
    if (auto* clip = _animationController.get()) {
        const std::string label = _clipLabels[static_cast<int>(_stasisColor)];
        clip->GoToAndPlay(label, label + "_end", true);
    }
}

// The weak reference alone is not proof of a hold, since the bubble may have been pushed on or
// have ended since. It counts as held while it is alive, not moving, falling or complete, and
// still on this cell.
std::shared_ptr<WumbelinBubble> ZozuzidivureRedidTileStasis::HeldBubble() const {
    std::shared_ptr<WumbelinBubble> held = _trappedWumbelinBubble.lock();
    if (!held || held->moving || held->falling || held->complete || !Same(held->coord, _coordinates)) return nullptr;
    return held;
}

void ZozuzidivureRedidTileStasis::Triggered(WumbelinBubble& wb) {
    // Needs the bubble to be owned by a shared_ptr; otherwise the reference stays empty and
    // HeldBubble finds nothing.
    _trappedWumbelinBubble = wb.weak_from_this();
    wb.moving = false;
    // Worked out already while the bubble is stopped, so Release has nothing to do but set moving
    // again.
    wb.destination = NextFrom(wb.direction);
    PlaySound(STASIS_SOUND);
    PuzzleRecord r = CreatureRecord(WBNLogEventType::OBJECT_STUCK, wb);
    r.Location(Cell());
    Cohort(r, wb);
    r.Send();
}

void ZozuzidivureRedidTileStasis::Release() {
    if (std::shared_ptr<WumbelinBubble> held = HeldBubble()) {
        held->moving = true;
        PuzzleRecord r = CreatureRecord(WBNLogEventType::RELEASE_BUBBLE_FROM_SPARKLE_GRID, *held);
        r.Location(Cell());
        Cohort(r, *held);
        r.Send();
    }
    // Cleared even when nothing was held, so a stale bubble is not looked at again.
    _trappedWumbelinBubble.reset();
}

// ---- Void ----

void ZozuzidivureRedidTileVoid::Awake() { AdoptProp(ZozuzidivureRedidGrid::SpawnDropVortexObject(transform())); }

void ZozuzidivureRedidTileVoid::Update() {
    if (_initialized) return;
    _initialized = true;
    if (auto* clip = _animationController.get()) clip->GoToAndPlay("idle", "idle_end", true);
}

void ZozuzidivureRedidTileVoid::Triggered(WumbelinBubble& wb) {
    // Set before the controller is told, so it receives a bubble already marked as finished.
    // HeldBubble also stops counting such a bubble as held.
    wb.complete = true;
    if (auto* bubble = wb.bubble.get()) {
        // The bubble and its creature get the same order, 4, so that they are sorted together; the
        // new value is applied by UpdateLayerSorting.
        bubble->_orderInLayer = 4;
        bubble->UpdateLayerSorting();
    }
    if (WumbelinController* wc = wb.wc.get()) wc->SetSortingOrder(4, false);
    if (ZozuzidivureRedidController* puzzle = Puzzle()) puzzle->WumbelinFellIntoVoid(wb);
}

// ---- Landing tile ----

void ZozuzidivureRedidTileExit::Triggered(WumbelinBubble& wb) {
    wb.complete = true;
    ZozuzidivureRedidController* puzzle = Puzzle();
    if (!puzzle) return;
    switch (_puzzleExit) {
        case PuzzleExitTypes::UpperLeft: puzzle->WumbelinLandedUpperLeft(wb); break;
        case PuzzleExitTypes::BottomRight: puzzle->WumbelinLandedBottomRight(wb); break;
        // Takes PuzzleExitTypes::Exit, the initial type of a landing tile, and any value not named
        // above.
        default: puzzle->WumbelinLandedExit(wb); break;
    }
}

}  // namespace wbn
