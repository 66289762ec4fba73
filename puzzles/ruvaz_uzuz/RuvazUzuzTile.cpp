/*
 * Turns calls about power, glyphs and dragging into animator flags and sprite changes on one
 * stone. The tile only sets flags and triggers on its highlight animator; the highlight component
 * listens to its animator's events and picks the picture from them. Rising takes a similar detour:
 * a trigger goes to the column animator, and its state event starts the tween that lifts the tile.
 * Start has to run before a rise, since it caches the sprites, the renderer and the rest position
 * that the rise builds on.
 */
#include "puzzles/ruvaz_uzuz/RuvazUzuzTile.h"

#include "platform/object/Random.h"
#include "platform/tweens/Tween.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"

namespace wbn {

using namespace platform;

namespace {

// An empty path leaves the old sprite in place, so hiding is up to the caller. The sprite is
// tested as well as the path, so a sprite that RemoveGlyph has reset is loaded again even if the
// path is the same.
void ShowPicture(SpriteRenderer* renderer, const std::string& path) {
    if (!renderer || path.empty()) return;
    if (!renderer->sprite || renderer->spritePath() != path) renderer->SetSprite(path);
}

}  // namespace

// ---- The tile ----

void RuvazUzuzTile::Start() {
    // The upper bound is exclusive, so the draw gives 0, 1 or 2 and NUM_COLUMN_TYPES itself is not
    // drawn.
    _type = static_cast<RuvazUzuzColumnTypes>(Random::Range(0, static_cast<int>(RuvazUzuzColumnTypes::NUM_COLUMN_TYPES)));
    _tileSprite = RuvazUzuzController::GetTileSprite(_type);
    _columnSprite = RuvazUzuzController::GetColumnSprite(_type);
    _renderer = gameObject()->GetComponent<SpriteRenderer>();
    ShowPicture(_renderer.get(), _tileSprite);
    _columnAnimator = gameObject()->GetComponent<Animator>();
    if (Animator* column = _columnAnimator.get())
        column->stateEntered.Add([this](const std::string& state) { OnColumnState(state); });
    // Taken once, before any rise, because SetRise measures each height from this point.
    restPosition_ = transform()->localPosition;
    // Clears whatever glyph was set earlier, so a glyph must be given after Start has run.
    RemoveGlyph();
}

std::string RuvazUzuzTile::TraceHavenIDString() const {
    std::string digits = std::to_string(_traceHavenID);
    // The size test also guards the subtraction: sizes are unsigned, so 3 - 4 would wrap to a huge
    // count.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

void RuvazUzuzTile::SetGlyph(RuvazUzuzSymbols glyph, bool active) {
    // Stored before the renderer is checked, so GlyphSymbol() is right even for a tile that has
    // nothing to draw it with.
    _glyphSymbol = glyph;
    SpriteRenderer* renderer = _glyph.get();
    if (!renderer) return;
    renderer->SetEnabled(true);
    if (RuvazUzuzGrid* grid = RuvazUzuzGrid::Instance()) ShowPicture(renderer, grid->GetTileBodyPartSprite(glyph, active));
}

void RuvazUzuzTile::RemoveGlyph() {
    _glyphSymbol = RuvazUzuzSymbols::Invalid;
    SpriteRenderer* renderer = _glyph.get();
    if (!renderer) return;
    renderer->sprite.reset();
    renderer->SetEnabled(false);
}

void RuvazUzuzTile::ActivateTile(bool container) {
    // Setting the same glyph again swaps its picture for the lit one. The test matters because
    // SetGlyph enables the renderer, which would turn it on for a stone without a glyph.
    if (_glyphSymbol != RuvazUzuzSymbols::Invalid) SetGlyph(_glyphSymbol, true);
    PlayTileGlowAnimation();
    if (container) StopEmptyAnimation();
}

void RuvazUzuzTile::DeactivateTile(bool container, bool wumbelinStands) {
    if (_glyphSymbol != RuvazUzuzSymbols::Invalid) SetGlyph(_glyphSymbol, false);
    StopTileGlowAnimation();
    // Only a container touches the empty flag; for other stones it keeps its earlier value.
    if (container) SetHighlight(kEmpty, !wumbelinStands);
}

// Only makes the mark visible; its lit or unlit picture comes from LightConnections, which skips
// marks that are still inactive.
void RuvazUzuzTile::ShowConnection(RuvazUzuzConnection connection) {
    const Ref<SpriteRenderer>* mark = connection == RuvazUzuzConnection::DiagonalLeft    ? &_diagonalLeft
                                      : connection == RuvazUzuzConnection::DiagonalRight ? &_diagonalRight
                                                                                         : &_horizontal;
    if (SpriteRenderer* renderer = mark->get()) renderer->gameObject()->SetActive(true);
}

void RuvazUzuzTile::LightConnections(bool lit) {
    RuvazUzuzGrid* grid = RuvazUzuzGrid::Instance();
    const std::pair<SpriteRenderer*, RuvazUzuzConnection> marks[] = {
        {_diagonalLeft.get(), RuvazUzuzConnection::DiagonalLeft},
        {_horizontal.get(), RuvazUzuzConnection::Horizontal},
        {_diagonalRight.get(), RuvazUzuzConnection::DiagonalRight}};
    for (const auto& [renderer, direction] : marks) {
        if (!renderer || !renderer->gameObject()->activeSelf()) continue;
        if (grid) ShowPicture(renderer, grid->GetTileConnectionSprite(direction, lit));
    }
}

void RuvazUzuzTile::SetHighlight(const char* flag, bool on) {
    if (Animator* highlight = _highlight.get()) highlight->SetBool(flag, on);
}

void RuvazUzuzTile::PlayTileRejectAnimation() {
    if (Animator* highlight = _highlight.get()) highlight->SetTrigger(kReject);
}

// The flags go first because the highlight picks its picture from them in any state but the
// refusal one, so the idle trigger alone would leave a hover or glow showing. This also drops the
// always-on and empty looks, which must be set again if still wanted.
void RuvazUzuzTile::PlayTileIdleAnimation() {
    for (const char* flag : {kHover, kSelected, kGlow, kEmpty}) SetHighlight(flag, false);
    if (Animator* highlight = _highlight.get()) highlight->SetTrigger(kIdle);
}

// ---- The column ----

void RuvazUzuzTile::SwitchToColumnSprite() { ShowPicture(_renderer.get(), _columnSprite); }

void RuvazUzuzTile::RaiseColumn() {
    SwitchToColumnSprite();
    // A risen column stands in front of everything left on the ground and behind what stands
    // nearer the player, among the creatures that stay behind.
    for (SpriteRenderer* r : {_renderer.get(), _shaft.get(), _glyph.get(), _diagonalLeft.get(), _horizontal.get(),
                              _diagonalRight.get()})
        if (r) r->sortingOrder = risenSortingOrder;
    if (Animator* highlight = _highlight.get())
        if (auto* look = highlight->gameObject()->GetComponent<SpriteRenderer>()) look->sortingOrder = risenSortingOrder;
    // Without an animator no state event would arrive, so the handler is called directly and the
    // column still rises.
    if (Animator* column = _columnAnimator.get())
        column->SetTrigger(RISE_ANIMATION_NAME);
    else
        OnColumnState(RISE_ANIMATION_NAME);
}

void RuvazUzuzTile::OnColumnState(const std::string& state) {
    // A second entry into the state would start the tween again from 0 and drop the column to the
    // ground. The flag is set as the rise begins, so Raised() is already true while the column is
    // moving.
    if (state != RISE_ANIMATION_NAME || raised_) return;
    raised_ = true;
    TweenOptions options;
    options.time = riseSeconds;
    options.ease = EaseType::EaseOutQuad;
    Tween::ValueTo(gameObject(), 0, riseHeight, options, [this](float h) { SetRise(h); });
}

// Works from the rest position and not the current one, so calls with growing heights do not add
// up.
void RuvazUzuzTile::SetRise(float height) {
    Vector3 at = restPosition_;
    at.y += height;
    transform()->localPosition = at;
    SpriteRenderer* shaft = _shaft.get();
    if (!shaft) return;
    // The column reaches down from the top to where the stone stood.
    shaft->gameObject()->SetActive(height > 0);
    Vector3 local = shaft->transform()->localPosition;
    // At height 90 a shaft with a centred pivot sits at -45 and is 90 long, so it spans 0 down to
    // -90, the level the tile rose from.
    local.y = -height / 2;
    shaft->transform()->localPosition = local;
    shaft->size = {shaft->size.x, height};
}

// ---- Its drop target ----

void RuvazUzuzTileDropTarget::Awake() { _tile = gameObject()->GetComponent<RuvazUzuzTile>(); }

void RuvazUzuzTileDropTarget::Show() {
    if (RuvazUzuzTile* tile = _tile.get()) tile->PlayTileHoverAnimation();
}

void RuvazUzuzTileDropTarget::Hide() {
    if (RuvazUzuzTile* tile = _tile.get()) tile->StopTileHoverAnimation();
}

// ---- Its highlight ----

void RuvazUzuzHighlight::Awake() {
    animator_ = gameObject()->GetComponent<Animator>();
    renderer_ = gameObject()->GetComponent<SpriteRenderer>();
    if (Animator* a = animator_.get()) {
        // Both events are needed: the bools show up as parameter changes, but a refusal is read
        // from the current state.
        parameterToken_ = a->parameterChanged.Add([this](const std::string&) { Refresh(); });
        stateToken_ = a->stateEntered.Add([this](const std::string&) { Refresh(); });
    }
    // Sets the look before the first event, so a highlight without flags starts hidden.
    Refresh();
}

// The handlers capture `this`, so they must be gone before the component is, as the animator may
// live on.
void RuvazUzuzHighlight::OnDestroy() {
    if (Animator* a = animator_.get()) {
        a->parameterChanged.Remove(parameterToken_);
        a->stateEntered.Remove(stateToken_);
    }
}

// The flags stay set beneath the one that wins: with glow and hover both on, hover shows, and once
// hover is cleared the lit picture returns without anyone setting glow again.
std::string RuvazUzuzHighlight::Chosen() const {
    const Animator* a = animator_.get();
    if (!a) return "";
    if (a->currentState() == RuvazUzuzTile::kReject) return rejectPicture;
    if (a->GetBool(RuvazUzuzTile::kHover)) return hoverPicture;
    if (a->GetBool(RuvazUzuzTile::kGlow) || a->GetBool(RuvazUzuzTile::kSelected)) return litPicture;
    if (a->GetBool(RuvazUzuzTile::kEmpty)) return emptyPicture;
    return "";
}

void RuvazUzuzHighlight::Refresh() {
    SpriteRenderer* r = renderer_.get();
    if (!r) return;
    const std::string picture = Chosen();
    r->SetEnabled(!picture.empty());
    ShowPicture(r, picture);
}

}  // namespace wbn
