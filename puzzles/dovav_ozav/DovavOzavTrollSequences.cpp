// The sequences a troll builds for the controller's queue, and the named trolls' label tables.
#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/EventSequence_PlayMovieClipRange.h"
#include "actors/EventSequencer.h"
#include "platform/object/Log.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "puzzles/dovav_ozav/DovavOzavSteps.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "puzzles/dovav_ozav/Slot.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

// Each label is paired with its end frame by this suffix: "punch1" runs to "punch1_end".
std::string End(const std::string& label) { return label + "_end"; }

// Plays the label once on a clip controller, with an optional callback at its end.
void Play(EntityAnimationController* clip, const std::string& label, ClipCallback onEnd = nullptr) {
    // With a null clip nothing plays and onEnd is not called, so code that needs the callback must
    // test the clip first, as the toss does for its pizza.
    if (clip) clip->GoToAndPlay(label, End(label), false, std::move(onEnd));
}

// The step that puts the troll's prop in the delivered entree's place: the entree view goes below the
// backdrop, the prop shows the entree on "Foreground" at the view's order + extraOrder; then `then`.
EventSequenceItem* TakeThePizza(DovavOzavEntreeViewSWF* entreeView, DovavOzavTrollPizza* pizzaProp,
                                const DovavOzavEntree& shown, int extraOrder, SequenceAction then = nullptr) {
    // The step runs when the queue reaches it, perhaps long after it was built, so both objects
    // are held as Refs and checked one by one, while the entree is a copy.
    Ref<DovavOzavEntreeViewSWF> view(entreeView);
    Ref<DovavOzavTrollPizza> pizza(pizzaProp);
    return NamedAction("Take The Pizza", [view, pizza, shown, extraOrder, then] {
        // Stays 0 if the view is gone, and the prop then gets extraOrder alone.
        int order = 0;
        if (DovavOzavEntreeViewSWF* v = view.get()) {
            v->_sortingLayerName = "Below";
            v->UpdateLayerSorting();
            order = v->_orderInLayer;
        }
        if (DovavOzavTrollPizza* p = pizza.get()) {
            p->UpdateEntreeView(shown);
            p->_sortingLayerName = "Foreground";
            // A view at order 3 puts a tossed pizza at 3 (extra 0), and a carried one at 1023 for
            // a troll whose base order is 20 (extra 1020).
            p->_orderInLayer = order + extraOrder;
            p->UpdateLayerSorting();
        }
        // Runs last, when the prop already has its entree and depth, and also when the view or the
        // prop no longer exists.
        if (then) then();
    });
}

}  // namespace

EventSequenceItem* DovavOzavTroll::ClipStep(EntityAnimationController* clip, const std::string& label) {
    auto* step = EventSequence_PlayMovieClipRange::GetNewPlayMovieClipRange();
    step->animationController = clip;
    step->startFrameName = label;
    step->endFrameName = End(label);
    // The action frame is the end frame as well, so whatever the step triggers happens when the
    // label has played out.
    step->actionFrameName = End(label);
    return step;
}

// Every jump-down label is queued for each troll, but only the last one speaks, with one intro
// picked at random when the sequence is built.
EventSequencer* DovavOzavTroll::GetIntroSequence(bool isLast) {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    for (const std::string& label : JumpDown()) seq->AddDataToQueue(ClipStep(this, label));
    if (isLast)
        if (auto intro = GetRandomString(Intros())) seq->AddDataToQueue(ClipStep(this, *intro));
    return seq;
}

// With Rezu's tables the last troll queues "intro", "grunt" and "make_me_a_pizza" in that order;
// otherwise only "intro".
EventSequencer* DovavOzavTrollRezu::GetIntroSequence(bool isLast) {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    for (const std::string& label : JumpDown()) seq->AddDataToQueue(ClipStep(this, label));
    if (isLast)
        for (const std::string& label : Intros()) seq->AddDataToQueue(ClipStep(this, label));
    return seq;
}

// The label is not checked here, so callers must pass one that the clip has, together with its
// "_end" frame.
EventSequencer* DovavOzavTroll::GetUniqueSequence(const std::string& label) {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    seq->AddDataToQueue(ClipStep(this, label));
    return seq;
}

EventSequencer* DovavOzavTroll::GetPunchSequence(std::function<void()> wumbelinCustomAnimationExecute) {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    // Without both punch labels the troll stays still, but the wumbelin's part is queued all the
    // same.
    if (Punch1().empty() || Punch2().empty()) {
        Log::Warning("The troll " + gameObject()->name + " has no punch to play");
        if (wumbelinCustomAnimationExecute) seq->AddDataToQueue(NamedAction("Punch", std::move(wumbelinCustomAnimationExecute)));
        return seq;
    }
    // The first punch plays alone to its end; the wumbelin's animation starts together with the
    // second.
    seq->AddDataToQueue(ClipStep(this, Punch1().front()));
    auto [pause, done] = PauseWithRelease("Pause Until Clip Ends");
    auto* both = EventSequence_MultiAction::GetNewMultiAction();
    if (wumbelinCustomAnimationExecute) both->AddAction(std::move(wumbelinCustomAnimationExecute));
    Ref<DovavOzavTroll> self(this);
    const std::string second = Punch2().front();
    // The copy done = done is needed because C++17 lambdas cannot capture a structured binding
    // directly.
    both->AddAction([self, second, done = done] { Play(self.get(), second, done); });
    seq->AddDataToQueue(both);
    // The pause comes after the step that starts the clips and holds the queue until the second
    // punch ends and calls done.
    seq->AddDataToQueue(pause);
    return seq;
}

EventSequencer* DovavOzavTroll::GetReturnToRockSequence(DovavOzavEntreeViewSWF* entreeView) {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    const DovavOzavEntree shown = entreeView ? entreeView->Entree : DovavOzavEntree();
    // The prop is handed out now, while the sequence is built, not when it runs. Each call
    // therefore uses up one prop, even if the sequence is never queued.
    Ref<DovavOzavTrollPizza> pizza(GetCustomEntree(shown));
    const std::string label = GetRandomReturnToRock().value_or("");
    Ref<DovavOzavTroll> self(this);
    // carriedPizza is set only when this step runs. From then on depth events move the pizza along
    // with the troll.
    seq->AddDataToQueue(TakeThePizza(entreeView, pizza.get(), shown, _baseSortingOrderInLayer + 1000, [self, pizza] {
        if (self) self->carriedPizza = pizza;
    }));
    // The pizza has still changed hands by this point; only the walk to the rock is left out.
    if (label.empty()) {
        Log::Warning("The troll " + gameObject()->name + " has no way to carry a pizza to its rock");
        return seq;
    }
    auto [pause, done] = PauseWithRelease("Pause Until Clip Ends");
    auto* both = EventSequence_MultiAction::GetNewMultiAction();
    // Troll and pizza play the same label side by side, so both clips need it. Only the troll's
    // clip ends the pause.
    both->AddAction([pizza, label] { Play(pizza.get(), label); });
    both->AddAction([self, label, done = done] { Play(self.get(), label, done); });
    seq->AddDataToQueue(both);
    seq->AddDataToQueue(pause);
    return seq;
}

EventSequencer* DovavOzavTroll::GetEatSequence() {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    const auto label = GetRandomEat();
    // A troll without eat labels gives an empty sequence, so the queue simply moves on.
    if (!label) return seq;
    auto [pause, done] = PauseWithRelease("Pause Until Clip Ends");
    Ref<DovavOzavTroll> self(this);
    // Read while building: this sequence must be built after the return-to-rock step has set
    // carriedPizza, or the troll eats without a pizza.
    Ref<DovavOzavTrollPizza> pizza = carriedPizza;
    auto* both = EventSequence_MultiAction::GetNewMultiAction();
    // The pause follows the pizza; a troll that carries none ends it with its own clip.
    both->AddAction([self, pizza, label = *label, done = done] { Play(self.get(), label, pizza ? nullptr : done); });
    // Both actions test the same Ref when they run, so done goes to the pizza's clip or the
    // troll's, not to both.
    both->AddAction([pizza, label = *label, done = done] {
        if (pizza) Play(pizza.get(), label, done);
    });
    seq->AddDataToQueue(both);
    seq->AddDataToQueue(pause);
    return seq;
}

EventSequencer* DovavOzavTroll::GetTossEntreeToRockSequence(DovavOzavEntreeViewSWF* entreeView,
                                                            std::function<void()> callbackOnComplete) {
    return TossSequence(entreeView, true, std::move(callbackOnComplete));
}

EventSequencer* DovavOzavTroll::GetTossEntreeToPitSequence(DovavOzavEntreeViewSWF* entreeView,
                                                           std::function<void()> callbackOnComplete) {
    return TossSequence(entreeView, false, std::move(callbackOnComplete));
}

EventSequencer* DovavOzavTroll::TossSequence(DovavOzavEntreeViewSWF* entreeView, bool toRock,
                                             std::function<void()> callbackOnComplete) {
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    const DovavOzavEntree shown = entreeView ? entreeView->Entree : DovavOzavEntree();
    Ref<DovavOzavTrollPizza> pizza(GetCustomEntree(shown));
    const std::string label = GetRandomThrow().value_or("");
    // Unlike the carry, the toss adds nothing to the order, so the prop takes exactly the depth
    // the delivered entree had.
    seq->AddDataToQueue(TakeThePizza(entreeView, pizza.get(), shown, 0));
    Ref<DovavOzavTroll> self(this);
    auto landing = [self, pizza, toRock, cb = std::move(callbackOnComplete)] {
        if (self) self->Land(pizza, toRock, cb);
    };
    auto* both = EventSequence_MultiAction::GetNewMultiAction();
    // Without a throw label the pizza lands straight away, so the caller's callback still comes.
    if (label.empty()) {
        Log::Warning("The troll " + gameObject()->name + " has no throw to play");
        both->AddAction(std::move(landing));
    } else {
        // The landing waits for the end of the pizza's own throw clip. If the pizza is gone it
        // runs at once, and Land then only warns and calls back.
        both->AddAction([pizza, label, landing = std::move(landing)] {
            if (pizza)
                Play(pizza.get(), label, landing);
            else
                landing();
        });
        both->AddAction([self, label] { Play(self.get(), label); });
    }
    // No pause follows, unlike in the eat sequence. Code that needs to know when the pizza has
    // arrived must use callbackOnComplete.
    seq->AddDataToQueue(both);
    return seq;
}

void DovavOzavTroll::Land(Ref<DovavOzavTrollPizza> pizzaRef, bool toRock, std::function<void()> callbackOnComplete) {
    DovavOzavTrollPizza* pizza = pizzaRef.get();
    SlotController* slots = toRock ? discardSlots.get() : rejectSlots.get();
    // Both failures still call back, so whoever waits for the toss is not left hanging.
    if (!pizza || !slots) {
        Log::Warning("The troll " + gameObject()->name + " has nowhere to toss its pizza");
        if (callbackOnComplete) callbackOnComplete();
        return;
    }
    if (toRock) pizza->UpdateEntreeView(pizza->entreeDefinition);
    pizza->transform()->SetPosition(kTossLanding);
    Play(pizza, "pizzaZeroPosition");
    if (toRock) {
        pizza->_sortingLayerName = "Midground";
        // Adds the troll's base to the order from the take step: 3 with a base of 20 becomes 23 on
        // "Midground". A pizza bound for the pit keeps its order and stays on "Foreground".
        pizza->_orderInLayer += _baseSortingOrderInLayer;
        pizza->UpdateLayerSorting();
    } else {
        pizza->UpdateEntreeView(pizza->entreeDefinition);
    }
    if (MainController* shell = MainController::Instance()) shell->PlaySFX(kToRockSound);
    // Runs when the slot group reports the arrival. The callback follows the start of the wobble,
    // not its end, and comes even if the pizza no longer exists.
    auto arrived = [pizzaRef, cb = std::move(callbackOnComplete)] {
        if (DovavOzavTrollPizza* p = pizzaRef.get()) {
            auto sync = CustomWumbelinAnimationSync::Create();
            sync->SetSyncedObject(p->gameObject());
            sync->LoadDataForAnimation(kWobbleSet, kWobble, true, nullptr);
            CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, kWobbleFps, nullptr);
        }
        if (cb) cb();
    };
    slots->OneGameObjectIntoPosition(pizza->gameObject(), std::move(arrived));
}

// ---- The named trolls' tables ----

DovavOzavTrollRezu::DovavOzavTrollRezu() {
    // Entries are frame labels and must match the clip letter for letter. The throws and
    // returnToRocks labels are played on the pizza prop too, so its clip needs them as well.
    intros = {"grunt", "make_me_a_pizza"};
    jumpDown = {"intro"};
    toppings = {"more_toppings_1", "more_toppings_2", "more_toppings_3", "more_toppings_4", "more_toppings5"};
    rejects = {"reject1", "reject2", "reject3", "reject4"};
    eats = {"eat1", "eat2"};
    accepts = {"accept1", "accept2", "accept3"};
    repeats = {"repeat_bad_topping1", "repeat_bad_topping2"};
    throws = {"throw_pizza"};
    returnToRocks = {"carry_pizza_to_rock"};
    punch1 = {"punch1"};
    punch2 = {"punch2"};
}

DovavOzavTrollZudoz::DovavOzavTrollZudoz() {
    intros = {"intro1", "intro2"};
    jumpDown = {"open"};
    toppings = {"more_toppings1", "more_toppings2", "more_toppings3"};
    rejects = {"reject1", "reject2", "reject3", "reject4", "reject5", "reject6"};
    // With a single entry the random pick always gives this label.
    eats = {"eat1"};
    accepts = {"accept1", "accept2"};
    repeats = {"repeat_bad_topping1", "repeat_bad_topping2"};
    throws = {"throws_pizza"};
    returnToRocks = {"carryToRock"};
    // GetPunchSequence uses only the first entry of punch1 and punch2, so further labels would not
    // play there.
    punch1 = {"punch1"};
    punch2 = {"punch2"};
}

DovavOzavTrollVuzove::DovavOzavTrollVuzove() {
    intros = {"intro1", "intro2", "intro3", "intro4"};
    jumpDown = {"jump_down"};
    toppings = {"more_toppings1", "more_toppings2", "more_toppings3", "more_toppings4", "more_toppings5"};
    rejects = {"reject1", "reject2", "reject3", "reject4", "reject5", "reject6"};
    eats = {"eat"};
    accepts = {"accept1", "accept2", "accept3"};
    // This is a copy, so it must come after toppings is filled, and a later change to toppings
    // does not reach it.
    repeats = toppings;
    throws = {"throw"};
    returnToRocks = {"carryToRock"};
    punch1 = {"punch1"};
    punch2 = {"punch2"};
}

}  // namespace wbn
