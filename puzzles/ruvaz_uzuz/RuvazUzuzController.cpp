/*
 * Runs the stone board puzzle from set-up to the end of the round. Before the walk-in it plans a
 * level from the party, has the grid build it and collects the ids of the glyph stones for the
 * start record; Begin then settles whether creatures can be dragged. In play, Placements remembers
 * which creature stands on which stone, and RefreshGrid lets the grid go through its nodes with
 * this controller. The success and the leave arrow both depend on _poweredGridTiles.
 */
#include "puzzles/ruvaz_uzuz/RuvazUzuzController.h"

#include <algorithm>
#include <cmath>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/object/Log.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzLevelGenerator.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzTile.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

RuvazUzuzController* gInstance = nullptr;
// Lives as long as the program, so the sprite getters can return a reference even when no
// controller exists.
const std::string kNoPicture;
constexpr const char* kFailurePrefix = "Exception starting RuvazUzuz: ";
constexpr int kStartDataSlots = 9;

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::RuvazUzuz;
    t.introWalkingWumbelins = RuvazUzuzController::INTRO_WALKING_WUMBELINS;
    t.fillIntroFromLastSlot = true;
    t.baseStepFirst = true;
    return t;
}

}  // namespace

RuvazUzuzController::RuvazUzuzController() : PuzzleController(Table()) {}

RuvazUzuzController* RuvazUzuzController::Instance() { return gInstance; }

const std::string& RuvazUzuzController::GetTileSprite(RuvazUzuzColumnTypes type) {
    if (!gInstance) return kNoPicture;
    if (type == RuvazUzuzColumnTypes::Two) return gInstance->_tileTop2;
    if (type == RuvazUzuzColumnTypes::Three) return gInstance->_tileTop3;
    // Types other than Two and Three all fall back to the first picture.
    return gInstance->_tileTop1;
}

const std::string& RuvazUzuzController::GetColumnSprite(RuvazUzuzColumnTypes type) {
    if (!gInstance) return kNoPicture;
    if (type == RuvazUzuzColumnTypes::Two) return gInstance->_column2;
    if (type == RuvazUzuzColumnTypes::Three) return gInstance->_column3;
    return gInstance->_column1;
}

const char* RuvazUzuzController::GetAnimationSetFromFoot(int feet) {
    // Values out of range take the nearest end: -1 gives the first name and 7 the fifth.
    return _animationSetNames[std::clamp(feet, 0, 4)];
}

// ---- Waking, setting up ----

void RuvazUzuzController::Awake() {
    gInstance = this;
    // The views and placements are emptied before the base class wakes, so whatever it sets up
    // starts from clean lists.
    _wumbelinViews.clear();
    _wumbelinTileMap = Placements();
    PuzzleController::Awake();
}

void RuvazUzuzController::OnDestroy() {
    // Cleared only if it still points here: a newer controller may have woken before this one is
    // destroyed, and it must stay reachable.
    if (gInstance == this) gInstance = nullptr;
    PuzzleController::OnDestroy();
}

RuvazUzuzGrid* RuvazUzuzController::Grid() const { return RuvazUzuzGrid::Instance(); }

void RuvazUzuzController::SetUpView(WumbelinController& view) {
    // Creatures stay fixed until Begin, so none can be picked up while the board is being set up.
    view.Draggable(false);
    view.transform()->localScale = {wumbelinScale, wumbelinScale, 1};
    _wumbelinViews.emplace_back(&view);
}

Routine RuvazUzuzController::SetUpBeforeWalkIn() {
    PlaySecondaryAudioResource(ENTER_CUE, nullptr);
    _traceHavenSolution.clear();
    for (WumbelinAttributes a : {WumbelinAttributes::EYES, WumbelinAttributes::NOSE, WumbelinAttributes::HAIR,
                                 WumbelinAttributes::FEET})
        _traceHavenSolution[a] = {};
    // A failed set-up has already been reported through AbandonSetUp, so the routine just ends.
    if (!SetupLevel()) co_return;
    for (auto& [attribute, ids] : _traceHavenSolution) {
        if (ids.empty())
            ids.push_back("NONE");
        else
            std::sort(ids.begin(), ids.end());
    }
}

bool RuvazUzuzController::SetupLevel() {
    RuvazUzuzGrid* grid = Grid();
    if (!grid) {
        AbandonSetUp(std::string(kFailurePrefix) + "the scene has no stone board");
        return false;
    }
    std::vector<SimilarCreature> party;
    // Keeps the order of _wumbelins, because a planned stone names its creature by index and
    // LogLayout looks that index up in _wumbelins.
    for (const auto& record : _wumbelins) party.push_back(record.get());
    plan_ = RuvazUzuzLevelGenerator(party).SetupLevel(CurrentLevel());
    const RuvazUzuzGraph::BuildResult built = grid->Build(plan_);
    if (!built.ok()) {
        AbandonSetUp(kFailurePrefix + built.error);
        return false;
    }
    for (std::size_t i = 0; i < plan_.Stones().size(); ++i) {
        const RuvazUzuzPlannedStone& stone = plan_.Stones()[i];
        if (stone.kind != RuvazUzuzPlannedStone::Kind::Glyph) continue;
        // The built stones run parallel to the planned ones, so the same index names the same
        // stone in both. This holds only after a successful build, which is checked above.
        if (RuvazUzuzTile* tile = built.stones[i]->Tile())
            _traceHavenSolution[GetWumbelinAttributeFromSymbol(stone.symbol)].push_back(tile->TraceHavenIDString());
    }
    LogLayout();
    return true;
}

// The developer's view of the answer, for scenario scripts: which creature belongs on which stone.
void RuvazUzuzController::LogLayout() const {
    DataManager* dm = DataManager::Instance();
    RuvazUzuzGrid* grid = Grid();
    if (!dm || !dm->ShowDebugContent || !grid) return;
    for (const RuvazUzuzPlannedStone& stone : plan_.Stones()) {
        // Only stones planned for a creature have a valid creature index, so the others are
        // skipped before the index is used.
        if (stone.kind != RuvazUzuzPlannedStone::Kind::Creature) continue;
        const RuvazUzuzTile* tile = grid->GetRuvazUzuzTile(stone.position);
        const auto& record = _wumbelins[static_cast<std::size_t>(stone.creature)];
        const Vector3 at = tile ? tile->transform()->position() : Vector3{0, 0, 0};
        Log::Info("RuvazUzuz stone for creature " + std::to_string(stone.creature) + " (" +
                  record->ToTraceHavenString() + "): tile " + (tile ? tile->TraceHavenIDString() : "none") + " at (" +
                  std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")");
    }
}

void RuvazUzuzController::Begin() {
    const bool allowed = DraggingAllowed();
    if (DestinationGroup* intro = _introDestinationGroup.get())
        for (MultipartBodyController* body : intro->GetControllersForAll()) body->Draggable(allowed);
}

std::vector<std::string> RuvazUzuzController::PuzzleStartData() {
    auto entry = [this](WumbelinAttributes a) {
        std::string text = WumbelinAttributesName(a) + "_";
        const std::vector<std::string>& ids = _traceHavenSolution[a];
        // Joins the ids with underscores: ids 3 and 7 end in "_3_7", an attribute without stones
        // in "_NONE". The lookup creates an empty entry for an unknown attribute.
        for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "_" : "") + ids[i];
        return text;
    };
    std::vector<std::string> data = {entry(WumbelinAttributes::NOSE), entry(WumbelinAttributes::EYES),
                                     entry(WumbelinAttributes::HAIR), entry(WumbelinAttributes::FEET)};
    // The four entries are filled up with five dots, so the record has nine slots every time.
    data.resize(kStartDataSlots, ".");
    return data;
}

// ---- Every frame ----

bool RuvazUzuzController::PuzzleUpdate() {
    // Cleared once a frame, which lets the two sound methods play one sound between them until the
    // next update.
    _poweredOnSoundPlayedThisFrame = false;
    _poweredOffSoundPlayedThisFrame = false;
    // An empty party is never "everyone powered": it leaves with nothing to report.
    if (!_finished && _wumbelinCount > 0 && _poweredGridTiles == _wumbelinCount) {
        // Stays set, so the narrator speaks once even if a stone later loses its power. The
        // creatures are fixed in place at the same moment.
        _finished = true;
        if (MainController* shell = MainController::Instance()) shell->PlayNarratorSucceed();
        for (const auto& view : _wumbelinViews)
            if (view) view->Draggable(false);
    }
    return true;
}

void RuvazUzuzController::FixedUpdate() {
    for (const auto& ref : _wumbelinViews) {
        WumbelinController* wc = ref.get();
        // Creatures on a stone are left out, so the depth set here does not override the one they
        // have there.
        if (!wc || _wumbelinTileMap.Find(wc)) continue;
        Vector3 at = wc->transform()->position();
        // Depth follows the position, so overlapping creatures have a steady order: at x 50 and y
        // -20 it is -5 plus -4, so -9. The sign of y makes no difference.
        at.z = at.x / -10 + std::fabs(at.y) / -5;
        wc->transform()->SetPosition(at);
    }
}

void RuvazUzuzController::PlayPowerOnSound() {
    // Both flags are tested in both methods: the first change of the frame decides the sound, and
    // an opposite one in the same frame stays silent.
    if (_poweredOnSoundPlayedThisFrame || _poweredOffSoundPlayedThisFrame) return;
    PlaySecondaryAudioResource(TILE_POWERED_ON_SOUND_PATH, nullptr);
    _poweredOnSoundPlayedThisFrame = true;
}

void RuvazUzuzController::PlayPoweredOffSound() {
    if (_poweredOnSoundPlayedThisFrame || _poweredOffSoundPlayedThisFrame) return;
    PlaySecondaryAudioResource(TILE_POWERED_DOWN_SOUND_PATH, nullptr);
    _poweredOffSoundPlayedThisFrame = true;
}

void RuvazUzuzController::GlyphConnected(const RuvazUzuzTraitNode& glyph, bool connected) {
    const RuvazUzuzTile* tile = glyph.Tile();
    Record(connected ? WBNLogEventType::STONES_CONNECT : WBNLogEventType::STONES_DISCONNECT)
        .Location(tile ? tile->TraceHavenID() : 0)
        .Send();
}

void RuvazUzuzController::RefreshGrid() {
    if (RuvazUzuzGrid* grid = Grid()) grid->TraverseNodes(this);
}

void RuvazUzuzController::UpdateArrowState() {
    // Acts only when the state changes, as _arrowOn remembers what was last set. A single powered
    // stone is enough to show the arrow; the whole party is not needed.
    if (_poweredGridTiles != 0 && !_arrowOn) {
        EnableLeaveArrow(true);
        _arrowOn = true;
    } else if (_poweredGridTiles == 0 && _arrowOn) {
        EnableLeaveArrow(false);
        _arrowOn = false;
    }
}

// ---- The placement map ----

void RuvazUzuzController::Placements::Add(WumbelinController* view, RuvazUzuzConnectionNode* stone) {
    // Refills the slot freed last before adding a new one: with A, B, C placed, removing B and
    // adding D gives A, D, C. It does not look for an entry the view already has, so a moved
    // creature is removed first.
    if (!freed_.empty()) {
        slots_[freed_.back()] = {view, stone};
        freed_.pop_back();
        return;
    }
    slots_.push_back({view, stone});
}

void RuvazUzuzController::Placements::Remove(const WumbelinController* view) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Slots without a stone are the free ones. Skipping them keeps a slot from being freed
        // twice, which would hand it out twice later.
        if (!slots_[i].stone || slots_[i].view.get() != view) continue;
        // The slot is blanked rather than erased, so the other entries keep their positions and
        // the indices in freed_ stay valid.
        slots_[i] = Entry();
        freed_.push_back(i);
        return;
    }
}

RuvazUzuzConnectionNode* RuvazUzuzController::Placements::Find(const WumbelinController* view) const {
    for (const Entry& e : slots_)
        if (e.stone && e.view.get() == view) return e.stone;
    return nullptr;
}

// Returns copies in slot order, which can differ from the order of placing. Callers can change the
// map while going through the result.
std::vector<RuvazUzuzController::Placements::Entry> RuvazUzuzController::Placements::Entries() const {
    std::vector<Entry> out;
    for (const Entry& e : slots_)
        if (e.stone) out.push_back(e);
    return out;
}

RuvazUzuzConnectionNode* RuvazUzuzController::StoneOf(const WumbelinController* wc) const {
    return _wumbelinTileMap.Find(wc);
}

}  // namespace wbn
