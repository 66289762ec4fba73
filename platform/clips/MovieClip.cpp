/*
 * Runs a tree of clip instances over shared definitions, each with its own frame, scripts,
 * listeners and picture overrides. Advance turns seconds into frames, and both it and Goto enter a
 * frame through Land, so sounds, named events, frame scripts and the closing event come in the
 * same order either way. A jump made while a frame is being entered waits until that entry ends.
 * Jumps are stamped with the pass count, which holds the clip still until PassDone raises it.
 * CollectShown walks the tree from the current frames to list what is drawn.
 */
#include "platform/clips/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Log.h"
#include "platform/object/Time.h"

namespace wbn::platform {

namespace {
// Frame scripts that keep jumping between frames would never let the frame end.
constexpr int kMaxLandingsInARow = 1000;
// Absorbs rounding in the summed time: ten steps of 0.1 add up to just under 1 in a double and
// must still make a whole frame.
constexpr double kFrameEpsilon = 1e-6;

// Clip-system passes completed so far; a jump remembers the pass it came before.
std::uint64_t g_passesDone = 0;
// A stamp the pass count does not reach, so it never holds a clip back.
constexpr std::uint64_t kNever = ~std::uint64_t{0};

// Ids start at 1, as 0 means both a refused script and a removed entry. They are shared by all
// clips, so one clip's id cannot match another's script.
FrameScriptId NextScriptId() {
    static FrameScriptId next = 0;
    return ++next;
}
}  // namespace

// ---- MovieClip ----

MovieClip::MovieClip(std::shared_ptr<const ClipDefinition> definition, MovieClip* parent, ClipPlayer* player,
                     ClipSoundOwner soundOwner)
    : def_(std::move(definition)), parent_(parent), player_(player), soundOwner_(soundOwner) {
    // The definition must not be null. Instances are made in the definition's order because a
    // placement's child index points into children_.
    children_.reserve(def_->children.size());
    for (auto& c : def_->children) children_.push_back(std::make_unique<MovieClip>(c, this, player, soundOwner));
}

MovieClip::~MovieClip() = default;

void MovieClip::Play() {
    // Playing already, the clip keeps the part of a frame it has gathered; only a start from
    // standing clears it.
    if (playing_) return;
    playing_ = true;
    pending_ = 0;
}

void MovieClip::Stop() {
    // Called from a frame script, this also ends the catch-up loop in Advance, which tests
    // playing_ before each frame.
    playing_ = false;
    pending_ = 0;
}

void MovieClip::StopAll() {
    Stop();
    for (auto& c : children_)
        if (!c->removed_) c->StopAll();
}

void MovieClip::GotoAndPlay(int frame) { Goto(frame, true); }
void MovieClip::GotoAndPlay(std::string_view label) { Goto(FrameOfLabel(label), true); }
void MovieClip::GotoAndStop(int frame) { Goto(frame, false); }
void MovieClip::GotoAndStop(std::string_view label) { Goto(FrameOfLabel(label), false); }

void MovieClip::Goto(int frame, bool play) {
    // In a clip of 10 frames, 12 lands on 10 and -3 on 0, the place before the first frame. frame_
    // changes at once, even when entering the frame has to wait.
    frame_ = std::clamp(frame, 0, def_->frameCount);
    playing_ = play;
    pending_ = 0;
    // This landing counts as the first entry, so Advance must not enter the frame a second time.
    firstEntryDue_ = false;
    landedInPass_ = g_passesDone;
    // Lets Advance notice a jump made by a script even when it leads back to the same frame.
    ++moves_;
    Land(frame_, true);
}

void MovieClip::Land(int frame, bool byCode) {
    // If frame 3's script jumps to 5 and then back to 3, the waiting 5 is dropped and 3 is not
    // entered again.
    if (entering_) {
        // The frame now being entered finishes first; the latest jump wins.
        if (frame == enteringFrame_)
            deferred_.reset();
        else
            deferred_ = Landing{frame, byCode};
        return;
    }
    entering_ = true;
    // Also when a script throws: the clip must not stay "entering" for good.
    struct Done {
        MovieClip* clip;
        ~Done() {
            clip->entering_ = false;
            clip->enteringFrame_ = -1;
            clip->deferred_.reset();
            // Only now is no loop indexing the script lists, so removed entries can be erased.
            if (clip->scriptsDirty_) clip->CompactScripts();
        }
    } done{this};
    Landing next{frame, byCode};
    // Follow-up jumps are taken in a loop instead of by recursion, so a long chain does not deepen
    // the stack.
    for (int n = 0;; ++n) {
        enteringFrame_ = next.frame;
        deferred_.reset();
        EnterFrame(next);
        if (!deferred_) break;
        // Reached with n at 1000 after 1001 entries, and only if yet another jump is waiting.
        if (n >= kMaxLandingsInARow) {
            Log::Error("Clip \"" + (name().empty() ? std::string("(root)") : name()) +
                       "\": its frame scripts keep jumping between frames; stopped at frame " +
                       std::to_string(frame_));
            deferred_.reset();
            break;
        }
        next = *deferred_;
    }
}

void MovieClip::EnterFrame(const Landing& l) {
    const int f = l.frame;
    // Frame 0 has no content to run; landing there only raises the event at the end.
    if (f >= 1) {
        for (auto& s : def_->SoundsAt(f)) ClipSoundManager::Instance().PlaySound(s.path, s.volume, s.music, soundOwner_);
        for (auto& e : def_->EventsAt(f)) RaiseNamed(e, f);
        if (static_cast<size_t>(f) < scripts_.size()) {
            // Scripts added while these run wait for the next time the frame is entered.
            const size_t n = scripts_[static_cast<size_t>(f)].size();
            for (size_t i = 0; i < n; ++i) {
                // Fetched anew each round because a script may add to this frame and move the
                // list's storage. An id of 0 marks an entry removed during the run.
                auto& list = scripts_[static_cast<size_t>(f)];
                if (i >= list.size() || list[i].id == 0) continue;
                auto fn = list[i].fn;  // kept alive even if the script removes itself
                (*fn)();
            }
        }
    }
    auto& ev = l.byCode ? changed_ : enterFrame_;
    // Reports f, not frame_: if a script has just jumped, frame_ already names the next target.
    if (!ev.Empty()) ev.Raise(ClipEvent{l.byCode ? ClipEvent::kChanged : ClipEvent::kEnterFrame, this, f});
}

void MovieClip::RaiseNamed(const std::string& name, int frame) {
    auto it = listeners_.find(name);
    if (it == listeners_.end() || it->second.Empty()) return;
    // Entries are never erased, and adding others leaves this one in place.
    it->second.Raise(ClipEvent{name, this, frame});
}

void MovieClip::Advance(double dt) {
    // Returning here also halts everything below a removed clip, as children advance only through
    // their parent.
    if (removed_) return;
    // A landing not yet drawn is shown before the clip plays on.
    if (playing_ && dt > 0 && landedInPass_ != g_passesDone) {
        // When the first entry is due, the clip enters the frame it stands on instead of moving,
        // and this step's time is not counted.
        if (firstEntryDue_) {
            firstEntryDue_ = false;
            pending_ = 0;
            Land(frame_, false);
        } else {
            // At 24 frames a second, a dt of 0.1 adds 2.4: two frames are entered and 0.4 is
            // carried to the next step.
            pending_ += dt * def_->frameRate;
            while (playing_ && pending_ + kFrameEpsilon >= 1.0) {
                pending_ -= 1.0;
                // A one-frame clip standing on 0 still moves to 1 and enters it once; after that
                // it idles here.
                if (frame_ >= 1 && def_->frameCount == 1) {
                    pending_ = 0;  // a single frame is not entered again and again
                    break;
                }
                // Moves from 0 to 1, and from the last frame round to 1.
                frame_ = frame_ >= def_->frameCount ? 1 : frame_ + 1;
                // Compared after landing: a jump inside it has cleared pending_, so the rest of
                // this step's time is dropped.
                const auto moves = moves_;
                Land(frame_, false);
                if (moves_ != moves) {
                    // Its own script moved it: the landing is drawn in this frame, and it plays on next time.
                    landedInPass_ = kNever;
                    break;
                }
            }
            // The tolerance can leave a tiny debt: 0.9999995 passes as a frame and leaves
            // -0.0000005, which is cleared.
            if (pending_ < 0) pending_ = 0;
        }
    }
    // Children play on even when this clip is stopped or held. RemoveChild only marks them, so a
    // script cannot upset this loop.
    for (auto& c : children_) c->Advance(dt);
}

// A jump stamped 7 holds its clip while the count is 7; once this makes it 8, the next step plays
// on.
void MovieClip::PassDone() { ++g_passesDone; }

// ---- Frame scripts ----

FrameScriptId MovieClip::AddFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > def_->frameCount) {
        Log::Warning("Clip: a frame script cannot go on frame " + std::to_string(frame) + " (frames are 1 to " +
                     std::to_string(def_->frameCount) + ")");
        return 0;
    }
    if (!script) return 0;
    // Made on first use, with one slot more than there are frames, so a frame number is its own
    // index and slot 0 stays empty.
    if (scripts_.empty()) scripts_.resize(static_cast<size_t>(def_->frameCount) + 1);
    FrameScriptId id = NextScriptId();
    scripts_[static_cast<size_t>(frame)].push_back({id, std::make_shared<std::function<void()>>(std::move(script))});
    return id;
}

bool MovieClip::RemoveFrameScript(FrameScriptId id) {
    if (id == 0) return false;
    // The id does not tell its frame, so every list is searched.
    for (auto& list : scripts_)
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].id == id) {
                if (entering_) {
                    // The frame's scripts may be running: the list is tidied when they are done.
                    list[i].id = 0;
                    scriptsDirty_ = true;
                } else {
                    // Only this list changes (the others were tidied when the last entry ended).
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return true;
            }
    return false;
}

int MovieClip::RemoveFrameScripts(int frame) {
    if (frame < 1 || static_cast<size_t>(frame) >= scripts_.size()) return 0;
    int n = 0;
    for (auto& s : scripts_[static_cast<size_t>(frame)])
        if (s.id != 0) {
            // Marked first and erased later, since this may be called by one of the very scripts
            // being removed.
            s.id = 0;
            ++n;
        }
    if (n) {
        scriptsDirty_ = true;
        if (!entering_) CompactScripts();
    }
    return n;
}

bool MovieClip::HasFrameScript(int frame) const {
    if (frame < 1 || static_cast<size_t>(frame) >= scripts_.size()) return false;
    for (auto& s : scripts_[static_cast<size_t>(frame)])
        if (s.id != 0) return true;
    return false;
}

// Must not run while a frame is being entered: erasing would shift the entries EnterFrame is
// stepping through.
void MovieClip::CompactScripts() {
    scriptsDirty_ = false;
    for (auto& list : scripts_)
        list.erase(std::remove_if(list.begin(), list.end(), [](const Script& s) { return s.id == 0; }), list.end());
}

// ---- Events ----

EventToken MovieClip::AddEventListener(const std::string& name, ClipEventListener listener) {
    if (!listener) return 0;
    if (name == ClipEvent::kEnterFrame) return enterFrame_.Add(std::move(listener));
    if (name == ClipEvent::kChanged) return changed_.Add(std::move(listener));
    return listeners_[name].Add(std::move(listener));
}

// The name must be the one the listener was added under, as the token is looked up in that name's
// list alone.
bool MovieClip::RemoveEventListener(const std::string& name, EventToken token) {
    if (name == ClipEvent::kEnterFrame) return enterFrame_.Remove(token);
    if (name == ClipEvent::kChanged) return changed_.Remove(token);
    auto it = listeners_.find(name);
    return it != listeners_.end() && it->second.Remove(token);
}

bool MovieClip::HasEventListener(const std::string& name) const {
    if (name == ClipEvent::kEnterFrame) return !enterFrame_.Empty();
    if (name == ClipEvent::kChanged) return !changed_.Empty();
    auto it = listeners_.find(name);
    return it != listeners_.end() && !it->second.Empty();
}

// Calls the listeners as if the event had occurred on the current frame; the clip does not move
// and no frame script runs.
void MovieClip::DispatchEvent(const std::string& name) {
    if (name == ClipEvent::kEnterFrame || name == ClipEvent::kChanged) {
        auto& ev = name == ClipEvent::kEnterFrame ? enterFrame_ : changed_;
        ev.Raise(ClipEvent{name, this, frame_});
        return;
    }
    RaiseNamed(name, frame_);
}

// ---- Child clips ----

MovieClip* MovieClip::GetChildByName(std::string_view path) const {
    // Follows one name per level: "arm/hand" finds arm among the direct children, then hand among
    // arm's. The first match in child order wins. An empty path, or one ending in a slash, gives
    // null.
    const MovieClip* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        MovieClip* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->removed_ && c->name() == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return next;
        cur = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

std::vector<MovieClip*> MovieClip::children() const {
    std::vector<MovieClip*> out;
    for (auto& c : children_)
        if (!c->removed_) out.push_back(c.get());
    return out;
}

bool MovieClip::RemoveChild(std::string_view name) {
    for (auto& c : children_)
        if (!c->removed_ && c->name() == name) {
            // Marked, not erased: placements refer to children by index, and the child may be
            // running the script that removes it. Pointers to it stay valid until the parent goes.
            c->removed_ = true;
            c->Stop();
            return true;
        }
    return false;
}

// ---- Symbols ----

void MovieClip::SwapSymbol(const std::string& symbol, const std::string& picture) { swaps_[symbol] = picture; }

void MovieClip::ResetSymbol(const std::string& symbol) { swaps_.erase(symbol); }

// The nearest clip with a swap for the symbol wins, starting with this one. The pointer is good
// until that swap is reset.
const InternedString* MovieClip::FindSwap(const std::string& symbol) const {
    for (const MovieClip* c = this; c; c = c->parent_) {
        if (c->swaps_.empty()) continue;
        auto it = c->swaps_.find(symbol);
        if (it != c->swaps_.end()) return &it->second;
    }
    return nullptr;
}

const std::string* MovieClip::FindFamily() const {
    for (const MovieClip* c = this; c; c = c->parent_)
        if (c->family_) return &*c->family_;
    return nullptr;
}

// Caches the joined paths of one family at a time, so drawing does not build strings every frame.
// Family "red/" and symbol "hat" give "red/hat". A change of family empties the cache and ends
// earlier references.
const InternedString& MovieClip::FamilyPicture(const std::string& family, int symbol) const {
    if (familyPicturesOf_ != family || familyPictures_.size() != def_->symbolNames.size()) {
        familyPicturesOf_ = family;
        familyPictures_.assign(def_->symbolNames.size(), InternedString());
    }
    InternedString& p = familyPictures_[static_cast<size_t>(symbol)];
    // Empty means not joined yet; each path is made when its symbol is first shown.
    if (p.empty()) p = InternedString(family + def_->SymbolName(symbol).str());
    return p;
}

// Uses the order of CollectShown: a swap on any ancestor beats even a nearer family, and the
// definition's picture comes last. A name the definition does not know is returned as it is.
std::string MovieClip::SymbolPicture(const std::string& symbol) const {
    if (const InternedString* s = FindSwap(symbol)) return s->str();
    if (const std::string* f = FindFamily()) return *f + symbol;
    auto it = def_->symbolPictures.find(symbol);
    return it != def_->symbolPictures.end() ? it->second : symbol;
}

// ---- What is shown ----

std::vector<ShownSymbol> MovieClip::ShownSymbols() const {
    std::vector<ShownSymbol> out;
    CollectShown(out, ClipMatrix{}, 1.0f);
    return out;
}

void MovieClip::CollectShown(std::vector<ShownSymbol>& out, const ClipMatrix& outer, float outerAlpha) const {
    // Hides the whole subtree, as children are reached only through the placements below. A symbol
    // faded to alpha 0 is still listed.
    if (removed_ || !visible_) return;
    const std::string* family = nullptr;
    // Needed beside the pointer because null is also an answer: the walk up the parents is made at
    // most once per call.
    bool familyLooked = false;
    for (const ClipLayerFrame& lf : def_->PlacementsAt(frame_)) {
        const ClipMatrix m = outer * Matrix2D::TRS(lf.placement.position, lf.placement.rotation, lf.placement.scale);
        // Alpha multiplies down the tree: a symbol at 0.5 inside a child placed at 0.5 comes out
        // at 0.25.
        const float alpha = outerAlpha * lf.placement.alpha;
        if (lf.child >= 0) {
            children_[static_cast<size_t>(lf.child)]->CollectShown(out, m, alpha);
            continue;
        }
        // The reference stays good because nothing more is added to out before the next placement.
        ShownSymbol& s = out.emplace_back();
        s.symbol = def_->SymbolName(lf.symbol);
        const InternedString* swapped = FindSwap(s.symbol);
        if (!swapped && !familyLooked) {
            family = FindFamily();
            familyLooked = true;
        }
        s.picture = swapped  ? *swapped
                    : family ? FamilyPicture(*family, lf.symbol)
                             : def_->DefaultPicture(lf.symbol);
        s.matrix = m;
        s.alpha = alpha;
        s.clip = this;
        s.layer = lf.layer;
    }
}

}  // namespace wbn::platform
