/*
 * Shows an entree in two forms and creates the flying one. The machine's display switches scene
 * objects on and off; the flying view stores the bits, plays a clip label and sets the visibility
 * of the clip's named children. GenerateEntreeView instantiates the factory's prefab, fills the
 * view and hands it back, after which PlayAnimation and FollowPath can move it, each with a
 * callback for its end. FollowPath parks its callback in tweenCompleteCallback, which
 * OnTweenCompleteCallback takes out and runs once.
 */
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"

#include "actors/TweenPathFollower.h"
#include "platform/clips/MovieClip.h"
#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;

namespace {

void Show(const Ref<GameObject>& layer, bool on) {
    if (GameObject* go = layer.get()) go->SetActive(on);
}

// The container must not be null, which UpdateEntree checks beforehand; a child the clip lacks is
// passed over.
void ShowChild(MovieClip* container, const char* name, bool on) {
    if (MovieClip* child = container->GetChildByName(name)) child->SetVisible(on);
}

}  // namespace

// ---- The machine's display ----

void DovavOzavEntreeView::UpdateEntree(const DovavOzavEntree& e) {
    Show(basePizzaLayer, true);
    Show(cheesePizzaLayer, e.HasPizzaToppings(CHEESE));
    Show(pepperoniPizzaLayer, e.HasPizzaToppings(PEPPERONI));
    Show(pepperPizzaLayer, e.HasPizzaToppings(PEPPER));
    Show(mushroomPizzaLayer, e.HasPizzaToppings(MUSHROOM));
    Show(pineapplePizzaLayer, e.HasPizzaToppings(PINEAPPLE));
    // The base follows the puzzle level rather than the entree, so a sundae without toppings still
    // shows its ice cream.
    Show(baseIceCreamLayer, DovavOzavEntree::DoesWantSundae());
    Show(whipIceCreamLayer, e.HasSundaeToppings(WHIP));
    Show(fudgeIceCreamLayer, e.HasSundaeToppings(FUDGE));
    Show(sprinklesIceCreamLayer, e.HasSundaeToppings(SPRINKLES));
}

// ---- The flying entree ----

const std::vector<std::string>& DovavOzavEntreeViewSWF::LayerNames() {
    static const std::vector<std::string> kNames = {"cream_mc",     "extras_mc",   "chocolate_mc", "icecream_base_mc",
                                                    "pineapple_mc", "peppers_mc",  "pepperoni_mc", "mushrooms_mc",
                                                    "cheese_mc",    "pizza_base_mc"};
    return kNames;
}

void DovavOzavEntreeViewSWF::InitMovieClip() {
    SortedEntityAnimationController::InitMovieClip();
    Vector3 at = transform()->position();
    at.z = -1000;
    transform()->SetPosition(at);
    UpdateLayerSorting();
}

void DovavOzavEntreeViewSWF::UpdateEntree(const DovavOzavEntree& e, bool needsImmediateVisible) {
    // Just the bits are copied: both counts in Entree stay 0, so TotalToppingCount says nothing
    // about this view.
    Entree = DovavOzavEntree::WithFlags(e.pizzaToppingsFlags, e.sundaeToppingsFlags);
    if (needsImmediateVisible)
        GoToAndPlay("visible", "visible_end", false);
    else
        GoToAndPlay("pizzaZeroPosition", "pizzaZeroPosition_end", false);
    MovieClip* clip = Clip();
    MovieClip* container = clip ? clip->GetChildByName(kContainer) : nullptr;
    // Without the container the bits are already stored and the label has been started; the layers
    // stay as they were.
    if (!container) return;
    ShowChild(container, "pizza_base_mc", true);
    ShowChild(container, "cheese_mc", Entree.HasPizzaToppings(CHEESE));
    ShowChild(container, "mushrooms_mc", Entree.HasPizzaToppings(MUSHROOM));
    ShowChild(container, "pepperoni_mc", Entree.HasPizzaToppings(PEPPERONI));
    ShowChild(container, "peppers_mc", Entree.HasPizzaToppings(PEPPER));
    ShowChild(container, "pineapple_mc", Entree.HasPizzaToppings(PINEAPPLE));
    ShowChild(container, "icecream_base_mc", DovavOzavEntree::DoesWantSundae());
    ShowChild(container, "chocolate_mc", Entree.HasSundaeToppings(FUDGE));
    ShowChild(container, "cream_mc", Entree.HasSundaeToppings(WHIP));
    ShowChild(container, "extras_mc", Entree.HasSundaeToppings(SPRINKLES));
}

void DovavOzavEntreeViewSWF::PlayAnimation(const std::string& label, std::function<void()> callbackOnLanding) {
    const int landing = GetIndexOfFrameName(label + "_end");
    if (callbackOnLanding) {
        // One landing per launch: the command takes itself off before it runs the callback.
        Ref<DovavOzavEntreeViewSWF> self(this);
        // Registered ahead of GoToAndPlay, so the landing frame cannot pass before its command is
        // in place.
        AddFrameCommand([self, landing, cb = std::move(callbackOnLanding)] {
            if (self) self->RemoveFrameCommand(landing);
            cb();
        }, landing);
    }
    GoToAndPlay(label, label + "_end", false);
}

void DovavOzavEntreeViewSWF::FollowPath(const std::string& pathName, std::function<void()> onCompleteCallback) {
    // Stored before the follower is looked up, because without a follower the path completes
    // through this same member, at once and inside this call.
    tweenCompleteCallback = std::move(onCompleteCallback);
    TweenPathFollower* f = Follower();
    if (!f) {
        Log::Warning("The entree " + gameObject()->name + " has no path follower to follow " + pathName);
        OnTweenCompleteCallback();
        return;
    }
    Ref<DovavOzavEntreeViewSWF> self(this);
    f->OnTweenComplete.Add([self] {
        if (self) self->OnTweenCompleteCallback();
    });
    const auto points = TweenPath::GetPath(pathName);
    // An unknown path name becomes a single point at the present position, so the follower is
    // still started.
    f->TweenAlongPath(points ? *points : std::vector<Vector3>{transform()->position()}, 1, nullptr);
}

void DovavOzavEntreeViewSWF::OnTweenCompleteCallback() {
    // Moved out and nulled before the call, so a second completion finds nothing to run; a
    // moved-from std::function is not guaranteed to be empty.
    std::function<void()> cb = std::move(tweenCompleteCallback);
    tweenCompleteCallback = nullptr;
    if (cb) cb();
    // Takes off the handler FollowPath added, so it does not pile up with the one the next path
    // adds.
    if (TweenPathFollower* f = follower.get()) f->ClearAllCallbacks();
}

TweenPathFollower* DovavOzavEntreeViewSWF::Follower() {
    if (!follower) follower = GetComponent<TweenPathFollower>();
    return follower.get();
}

// ---- The factory ----

void DovavOzavEntreeViewFactory::OnDestroy() {
    // Only the registered factory clears the pointer, so destroying another one leaves it in
    // place.
    if (instance_.get() == this) instance_.reset();
}

// A null result means there is no factory or the prefab gave no view, each logged, so callers must
// test it. Without a scene root the view is created with no parent.
DovavOzavEntreeViewSWF* DovavOzavEntreeViewFactory::GenerateEntreeView(const DovavOzavEntree& entree,
                                                                       bool needsImmediateVisible) {
    DovavOzavEntreeViewFactory* factory = Instance();
    if (!factory) {
        Log::Error("No entree view factory in the scene: the entree cannot be shown");
        return nullptr;
    }
    GameObject* root = ModuleControllerBase::SceneRootObject.get();
    GameObject* go = Instantiate(factory->entreeViewPrefab, root ? root->transform() : nullptr);
    auto* view = go ? go->GetComponent<DovavOzavEntreeViewSWF>() : nullptr;
    if (!view) {
        Log::Error("The entree template " + factory->entreeViewPrefab + " makes no entree view");
        return nullptr;
    }
    view->UpdateEntree(entree, needsImmediateVisible);
    return view;
}

}  // namespace wbn
