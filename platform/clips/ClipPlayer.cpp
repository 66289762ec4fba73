/*
 * Registers players with a per-engine system whose animation step advances each enabled one and
 * then counts the pass as done. Drawing and bounds both flatten the current clip tree into a list
 * of symbols with world matrices, and both look pictures up through the same cache, so a missing
 * picture takes the same outline size in either. The player owns the clip tree and the sound key
 * its clips play under.
 */
#include "platform/clips/ClipPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "platform/object/EngineLocal.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Time.h"

namespace wbn::platform {

namespace {

// The live players of one engine, advanced in its animation step.
struct ClipSystem {
    Engine* engine = nullptr;
    // Not owned. A destroyed player's slot is set to null instead of erased, so the indices of a
    // running Tick stay valid.
    std::vector<ClipPlayer*> players;
    bool holes = false;
    // Pictures by interned path: held weakly (freeing unused assets still frees them); a missing
    // one is reported once per engine, then drawn as an outline.
    std::unordered_map<const void*, std::weak_ptr<Sprite>> pictures;
    std::unordered_set<const void*> missingPictures;
    std::vector<ShownSymbol> shown;  // the symbols of the player being drawn, kept from frame to frame

    void Install(Engine& e, const std::shared_ptr<ClipSystem>& self) {
        // The captured shared pointer keeps the system alive for as long as the engine holds this
        // callback.
        e.AddSystem(FramePhase::Animation, [self] { self->Tick(); });
    }

    void Tick() {
        const double dt = Time::deltaTime;
        // Players made while this runs start with the next step.
        const size_t n = players.size();
        // Goes by index because a script may create a player, and the push_back can move the
        // vector's storage.
        for (size_t i = 0; i < n; ++i) {
            ClipPlayer* p = players[i];
            if (!p || !p->isActiveAndEnabled()) continue;
            // One clip's exception ends only its own step: the other players still advance, and
            // the pass count and tidying below are still reached.
            try {
                p->Advance(dt);
            } catch (const std::exception& ex) {
                Log::Exception("Exception in a clip of " + p->gameObject()->name + ": " + ex.what());
            } catch (...) {
                Log::Exception("Exception in a clip of " + p->gameObject()->name);
            }
        }
        MovieClip::PassDone();
        if (holes) {
            players.erase(std::remove(players.begin(), players.end(), nullptr), players.end());
            holes = false;
        }
    }
};

// Pictures by resource path; a missing one is reported once, then drawn as an outline.
std::shared_ptr<Sprite> Picture(const InternedString& path) {
    auto* sys = EngineLocal<ClipSystem>::Peek();
    if (!sys) return Resources::Load<Sprite>(path);
    // A path that failed once is not tried again by this system, even if its picture turns up
    // later.
    if (sys->missingPictures.count(path.key())) return nullptr;
    auto& held = sys->pictures[path.key()];
    if (auto s = held.lock()) return s;
    auto s = Resources::Load<Sprite>(path);
    if (s)
        held = s;
    else
        sys->missingPictures.insert(path.key());
    return s;
}

// Stands in for a missing sprite's size, before the symbol's scale is applied.
constexpr Vector2 kOutlineSize{100, 100};

}  // namespace

ClipPlayer::ClipPlayer() : soundOwner_(ClipSoundManager::NewOwner()) {
    // Without a system the player joins no list, and only a direct call to Advance moves it.
    if (auto* s = EngineLocal<ClipSystem>::Get()) s->players.push_back(this);
}

ClipPlayer::ClipPlayer(const std::string& clipPath) : ClipPlayer() { SetClip(clipPath); }

ClipPlayer::~ClipPlayer() {
    if (auto* s = EngineLocal<ClipSystem>::Peek()) {
        auto it = std::find(s->players.begin(), s->players.end(), this);
        if (it != s->players.end()) {
            *it = nullptr;
            s->holes = true;
        }
    }
    ClipSoundManager::Instance().ForgetOwner(soundOwner_);
}

// Drops the count without cutting the sounds short; StopSounds is what cuts them.
void ClipPlayer::OnDestroy() { ClipSoundManager::Instance().ForgetOwner(soundOwner_); }

void ClipPlayer::StopSounds() { ClipSoundManager::Instance().StopSounds(soundOwner_); }

bool ClipPlayer::SetClip(const std::string& clipPath) {
    auto asset = ClipLibrary::Load(clipPath);
    SetClip(asset);
    // Set after the overload, which overwrites clipPath_ and clears it for a null asset. A failed
    // load therefore still leaves the requested path here.
    clipPath_ = clipPath;
    return asset != nullptr;
}

void ClipPlayer::SetClip(std::shared_ptr<const ClipAsset> asset) {
    // The old clip may be running one of its own frame scripts right now: keep it until the next step.
    if (root_) retired_.push_back(std::move(root_));
    asset_ = std::move(asset);
    clipPath_ = asset_ ? asset_->path : std::string();
    // An asset without a root leaves the player with no clip, though clipPath_ still names it.
    if (asset_ && asset_->root) root_ = std::make_unique<MovieClip>(asset_->root, nullptr, this, soundOwner_);
}

void ClipPlayer::Advance(double dt) {
    // A player that stands still keeps its replaced clips until it advances again.
    retired_.clear();
    if (root_) root_->Advance(dt);
}

ClipMatrix ClipPlayer::ObjectMatrix() const {
    // The flips stand on the right, so they act first, in the clip's own space: with flipX, a
    // point at x = 10 goes to -10 before the object's transform places it.
    const Matrix2D flips = Matrix2D::TRS({0, 0}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    return transform()->localToWorldMatrix() * flips;
}

std::vector<ShownSymbol> ClipPlayer::WorldSymbols() const {
    std::vector<ShownSymbol> out;
    if (root_ && gameObject()) root_->CollectShown(out, ObjectMatrix(), color.a);
    return out;
}

void ClipPlayer::Draw(DrawList& list) const {
    if (!root_ || !gameObject()) return;
    // The engine's kept list (taken while in use, in case drawing one player draws another).
    auto* sys = EngineLocal<ClipSystem>::Peek();
    std::vector<ShownSymbol> shown;
    if (sys) shown.swap(sys->shown);
    shown.clear();
    root_->CollectShown(shown, ObjectMatrix(), color.a);
    for (const ShownSymbol& s : shown) {
        const Matrix2D::Parts parts = s.matrix.Decompose();
        // Sizes use the magnitudes and the sign of x becomes the item's flip: a sprite 100 wide at
        // x scale -0.5 is drawn 50 wide and flipped.
        const Vector2 scale{std::fabs(parts.scale.x), std::fabs(parts.scale.y)};
        // CollectShown was given color.a, so s.alpha already includes it; multiplying it in again
        // would fade the clip twice.
        const Color c = color.WithAlpha(s.alpha);
        if (auto sprite = Picture(s.picture)) {
            DrawItem& it = list.AddItem();
            it.kind = DrawKind::Picture;
            it.space = DrawSpace::World;
            it.center = parts.position;
            it.size = {sprite->size.x * scale.x, sprite->size.y * scale.y};
            it.rotation = parts.rotation;
            it.flipX = parts.scale.x < 0;
            it.color = c;
            it.picture = sprite->file;
        } else {
            list.AddLabelledOutline(DrawSpace::World, parts.position, {kOutlineSize.x * scale.x, kOutlineSize.y * scale.y},
                                    parts.rotation, s.picture, c);
        }
    }
    if (sys) shown.swap(sys->shown);
}

// Transforms all four corners so that rotation counts: a 100 by 100 picture turned 45 degrees
// needs a box about 141 wide. With nothing shown it returns false and leaves out untouched.
bool ClipPlayer::WorldBounds(Rect& out) const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const ShownSymbol& s : WorldSymbols()) {
        auto sprite = Picture(s.picture);
        const Vector2 half = (sprite ? sprite->size : kOutlineSize) / 2;
        for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{half.x, half.y},
                               Vector2{-half.x, half.y}}) {
            const Vector2 p = s.matrix.Apply(corner);
            // The first corner seeds the box; starting from the zeros above would stretch it to
            // the world origin.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    if (any) out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

}  // namespace wbn::platform
