/*
 * Keeps a troll's wish and the entrees it was given, hands out its pizza props, changes its depth
 * when its clip asks, and passes its spoken lines to captions; the pizza prop cuts its own clip
 * down to the layers of its entree. The wish is an optional that ValidateEntree creates on demand
 * and deactivation drops, and the readers treat a missing wish as one without toppings. Clip
 * listeners are added in InitMovieClip and removed in CleanupMovieClip, caption handlers in Start
 * and OnDestroy, and those pairs have to stay matched.
 */
#include "puzzles/dovav_ozav/DovavOzavTroll.h"

#include "platform/clips/ClipPlayer.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "shell/MainController.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;

namespace {

// One bit per topping kind. The sundae draw reads only the first kSundaeToppingKinds entries of
// the same table.
constexpr int kLikedTable[kPizzaToppingKinds] = {1, 2, 4, 8, 16};
// The masks (31 = 1+2+4+8+16, 7 = 1+2+4) must cover just the bits the random draw can pick. A
// wider mask would let a wish through that the draw loop can never match.
constexpr int kAllPizzaBits = 31;
constexpr int kAllSundaeBits = 7;

}  // namespace

// The label tables are returned by reference, so the empty one has to be a static that outlives
// the call.
const Labels& DovavOzavTroll::None() {
    static const Labels kNone;
    return kNone;
}

// ---- Wish and state ----

bool DovavOzavTroll::Active() const { return gameObject()->activeSelf(); }

// Going inactive drops the wish but leaves the given list, which is cleared when the next wish is
// made. Activating a troll that still has a wish changes neither.
void DovavOzavTroll::Active(bool active) {
    if (active)
        ValidateEntree();
    else
        preferedEntree.reset();
    gameObject()->SetActive(active);
}

// Does nothing while a wish exists, so adding a second topping does not wipe the given list.
// Adding a topping to a troll without a wish creates one, even if the troll is inactive.
void DovavOzavTroll::ValidateEntree() {
    if (preferedEntree) return;
    preferedEntree = DovavOzavEntree();
    _givenEntrees.clear();
}

void DovavOzavTroll::AddPizzaTopping(int topping) {
    ValidateEntree();
    preferedEntree->AddPizzaTopping(topping);
}

void DovavOzavTroll::AddSundaeTopping(int topping) {
    ValidateEntree();
    preferedEntree->AddSundaeTopping(topping);
}

void DovavOzavTroll::RemovePizzaTopping(int topping) {
    if (preferedEntree) preferedEntree->RemovePizzaTopping(topping);
}

void DovavOzavTroll::RemoveSundaeTopping(int topping) {
    if (preferedEntree) preferedEntree->RemoveSundaeTopping(topping);
}

// Chooses sundae or pizza with even odds, picks a kind from that side, and draws again until the
// wish contains it. With pizza flags 5 and no sundae flags, a draw of 2 or any sundae draw is
// discarded, and only 1 or 4 can come back. Since the side is chosen first, toppings of the two
// sides need not be equally likely.
std::optional<int> DovavOzavTroll::GetRandomLikedTopping() const {
    // A wish without any topping the draw can find would be drawn from for ever.
    if (!preferedEntree || ((preferedEntree->pizzaToppingsFlags & kAllPizzaBits) == 0 &&
                            (preferedEntree->sundaeToppingsFlags & kAllSundaeBits) == 0))
        return std::nullopt;
    for (;;) {
        if (Random::Range(0, 2) == 1) {
            const int c = kLikedTable[Random::Range(0, kSundaeToppingKinds)];
            if (preferedEntree->HasSundaeToppings(c)) return -c;
        } else {
            const int c = kLikedTable[Random::Range(0, kPizzaToppingKinds)];
            if (preferedEntree->HasPizzaToppings(c)) return c;
        }
    }
}

bool DovavOzavTroll::IsThisEntreeRepeat(const DovavOzavEntree& entree) const {
    for (const DovavOzavEntree& given : _givenEntrees)
        if (DovavOzavEntree::IsExactlyCorrect(given, entree)) return true;
    return false;
}

std::optional<std::string> DovavOzavTroll::GetRandomString(const Labels& labels) {
    if (labels.empty()) return std::nullopt;
    // Relies on Range leaving out its upper bound: three labels give index 0, 1 or 2.
    return labels[static_cast<std::size_t>(Random::Range(0, static_cast<int>(labels.size())))];
}

// ---- Pizza props ----

DovavOzavTrollPizza* DovavOzavTroll::GetCustomEntree(const DovavOzavEntree& entree) {
    // The standing prop itself is handed out and a new copy takes its place. The copy is made from
    // the template path, not from the handed prop, because UpdateEntreeView only takes layers
    // away.
    DovavOzavTrollPizza* handed = customEntree.get();
    if (!handed) {
        Log::Error("The troll " + gameObject()->name + " has no pizza to hand out");
        return nullptr;
    }
    GameObject* root = ModuleControllerBase::SceneRootObject.get();
    GameObject* copy = Instantiate(pizzaTemplatePath, root ? root->transform() : nullptr);
    if (auto* fresh = copy ? copy->GetComponent<DovavOzavTrollPizza>() : nullptr) {
        copy->transform()->SetPosition(handed->transform()->position());
        customEntree = fresh;
    } else {
        Log::Error("The troll " + gameObject()->name + "'s pizza template " + pizzaTemplatePath +
                   " makes no pizza; its next hand-out has none");
        // The current hand-out still goes through; the next call finds no prop and returns null.
        customEntree.reset();
    }
    handed->UpdateEntreeView(entree);
    return handed;
}

// Acts on the carried pizza, not on the customEntree prop, and leaves it alone once
// hasCorrectPizza is set.
void DovavOzavTroll::SetCustomEntree(const DovavOzavEntree& entree) {
    if (!Active() || hasCorrectPizza) return;
    if (DovavOzavTrollPizza* pizza = carriedPizza.get()) pizza->UpdateEntreeView(entree);
}

// Switches the prop still waiting to be handed out; a carried pizza is not touched.
void DovavOzavTroll::EnableEntree(bool enabled) {
    if (DovavOzavTrollPizza* pizza = customEntree.get()) pizza->gameObject()->SetActive(enabled);
}

// ---- Depth and captions ----

void DovavOzavTroll::MoveTo(const std::string& layer, int order, const std::string& pizzaLayer) {
    _sortingLayerName = layer;
    _orderInLayer = order;
    UpdateLayerSorting();
    DovavOzavTrollPizza* pizza = carriedPizza.get();
    // An empty pizzaLayer means the carried pizza keeps its own depth.
    if (!pizza || pizzaLayer.empty()) return;
    pizza->_sortingLayerName = pizzaLayer;
    pizza->_orderInLayer = order + 1;
    pizza->UpdateLayerSorting();
}

// With a base order of 20 the troll goes to 4 on "Midground" and its carried pizza to 5 on
// "Foreground".
void DovavOzavTroll::MoveBehindRockPizzas() { MoveTo("Midground", _baseSortingOrderInLayer - 16, "Foreground"); }

void DovavOzavTroll::MoveBehindWumbelins() { MoveTo("NPC", _baseSortingOrderInLayer - 16, "NPC"); }

void DovavOzavTrollVuzove::MoveBehindZudoz() { MoveTo("NPC", _baseSortingOrderInLayer + 16, "NPC"); }

// A base order of 20 gives 121 here against 36 in MoveBehindZudoz, and the carried pizza stays
// where it was.
void DovavOzavTrollVuzove::MoveInFrontOfZudoz() { MoveTo("NPC", _baseSortingOrderInLayer + 101, ""); }

void DovavOzavTroll::OnShowCaption(const std::string& filename) {
    shownCaption_ = filename;
    if (MainController* shell = MainController::Instance()) shell->CheckForClosedCaptioning(filename);
}

void DovavOzavTroll::OnHideCaption(const std::string& filename) {
    // The line's end names it without the label's "*" part, while the caption was shown under the
    // whole label: hide it under that, or it would stay on screen.
    std::string shown = filename;
    // If the caption was shown as "line*2" and the end reports "line", the part before the star
    // matches and "line*2" is hidden. A label without a star is compared whole.
    if (shownCaption_.substr(0, shownCaption_.find('*')) == filename) shown = shownCaption_;
    shownCaption_.clear();
    if (MainController* shell = MainController::Instance()) shell->HideClosedCaptioning(shown);
}

// ---- Lifecycle ----

void DovavOzavTroll::Start() {
    // Both handlers capture this, so their tokens are kept for OnDestroy to remove them. They are
    // in place before the base Start runs.
    captionStart_ = onSpokenTextStart.Add([this](const std::string& name) { OnShowCaption(name); });
    captionStop_ = onSpokenTextStop.Add([this](const std::string& name) { OnHideCaption(name); });
    SortedEntityAnimationController::Start();
}

void DovavOzavTroll::ListenToClipEvent(const std::string& name, std::function<void()> handler) {
    MovieClip* clip = Clip();
    if (!clip) return;
    // Cleanup removes the listeners from this remembered clip instead of asking Clip() again after
    // the base cleanup. There is one reference for the whole list, so all its listeners must
    // belong to the same clip.
    listenedClip_ = clip;
    const EventToken token = clip->AddEventListener(name, [h = std::move(handler)](const ClipEvent&) { h(); });
    clipListeners_.push_back({name, token});
}

void DovavOzavTroll::InitMovieClip() {
    SortedEntityAnimationController::InitMovieClip();
    ListenToClipEvent("MoveBehindRockPizzas", [this] { MoveBehindRockPizzas(); });
    ListenToClipEvent("MoveBehindWumbelins", [this] { MoveBehindWumbelins(); });
}

void DovavOzavTroll::CleanupMovieClip() {
    SortedEntityAnimationController::CleanupMovieClip();
    // If the clip is already gone there is nothing to detach from, and only the list is cleared.
    if (MovieClip* clip = listenedClip_.get())
        for (const Listener& l : clipListeners_) clip->RemoveEventListener(l.name, l.token);
    clipListeners_.clear();
}

void DovavOzavTrollVuzove::InitMovieClip() {
    DovavOzavTroll::InitMovieClip();
    // These listeners join the base class's list, so the base cleanup removes them too.
    ListenToClipEvent("MoveBehindZudoz", [this] { MoveBehindZudoz(); });
    ListenToClipEvent("MoveInFrontOfZudoz", [this] { MoveInFrontOfZudoz(); });
}

void DovavOzavTrollVuzove::CleanupMovieClip() { DovavOzavTroll::CleanupMovieClip(); }

void DovavOzavTroll::OnDestroy() {
    onSpokenTextStart.Remove(captionStart_);
    onSpokenTextStop.Remove(captionStop_);
    SortedEntityAnimationController::OnDestroy();
}

// ---- The pizza prop ----

void DovavOzavTrollPizza::UpdateEntreeView(const std::optional<DovavOzavEntree>& entree) {
    if (!entree) return;
    // The argument may be entreeDefinition itself, as OnEnterFrame passes it. WithFlags builds a
    // new value before the assignment, so that is harmless.
    entreeDefinition = DovavOzavEntree::WithFlags(entree->pizzaToppingsFlags, entree->sundaeToppingsFlags);
    MovieClip* clip = Clip();
    MovieClip* container = clip ? clip->GetChildByName(DovavOzavEntreeViewSWF::kContainer) : nullptr;
    // The definition is already stored, so an entree set before the clip or its container exists
    // is applied on a later frame.
    if (!container) return;
    const DovavOzavEntree& e = *entreeDefinition;
    auto drop = [container](const char* name, bool lacking) {
        if (lacking) container->RemoveChild(name);
    };
    drop("cheese_mc", !e.HasPizzaToppings(CHEESE));
    drop("mushrooms_mc", !e.HasPizzaToppings(MUSHROOM));
    drop("pepperoni_mc", !e.HasPizzaToppings(PEPPERONI));
    drop("peppers_mc", !e.HasPizzaToppings(PEPPER));
    drop("pineapple_mc", !e.HasPizzaToppings(PINEAPPLE));
    // This asks a static setting, not the entree: the ice cream base stays whenever sundaes are
    // wanted, even if this entree has no sundae topping.
    drop("icecream_base_mc", !DovavOzavEntree::DoesWantSundae());
    drop("chocolate_mc", !e.HasSundaeToppings(FUDGE));
    drop("cream_mc", !e.HasSundaeToppings(WHIP));
    drop("extras_mc", !e.HasSundaeToppings(SPRINKLES));
}

// Repeats the removal with the stored entree, so layers that a new frame brings back do not stay
// visible.
void DovavOzavTrollPizza::OnEnterFrame() { UpdateEntreeView(entreeDefinition); }

void DovavOzavTrollPizza::InitMovieClip() {
    SortedEntityAnimationController::InitMovieClip();
    UpdateLayerSorting();
    if (MovieClip* clip = Clip()) {
        listened_ = clip;
        enterFrame_ = clip->AddEventListener(ClipEvent::kEnterFrame, [this](const ClipEvent&) { OnEnterFrame(); });
    }
}

void DovavOzavTrollPizza::CleanupMovieClip() {
    SortedEntityAnimationController::CleanupMovieClip();
    if (MovieClip* clip = listened_.get()) clip->RemoveEventListener(ClipEvent::kEnterFrame, enterFrame_);
    listened_.reset();
}

// Removes layers before the base update; the enter-frame listener does it again when the clip
// enters a frame.
void DovavOzavTrollPizza::Update() {
    OnEnterFrame();
    SortedEntityAnimationController::Update();
}

}  // namespace wbn
