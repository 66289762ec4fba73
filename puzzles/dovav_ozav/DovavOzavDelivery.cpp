// Dovav Ozav's deliveries: bringing the deliverer, launching, walking and
// throwing the entree, and the steps play does not use.
#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/EventSequencer.h"
#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "platform/tweens/Tween.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "puzzles/dovav_ozav/DovavOzavSteps.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "puzzles/dovav_ozav/Slot.h"

namespace wbn {

using namespace platform;

namespace {

// The feet trait's name of a creature, by which the recordings are chosen ("wheels" without one).
std::string FeetName(const WumbelinController* wc) {
    // A missing creature, missing data or a value outside 0 to 4 falls back to entry 0, so a name
    // is found in each case.
    const auto data = wc ? wc->Data() : nullptr;
    const int feet = data ? data->feet() : 0;
    return Wumbelin::TRAIT_NAMES[static_cast<int>(WumbelinAttributes::FEET)][feet >= 0 && feet < 5 ? feet : 0];
}

void Step(const std::shared_ptr<CustomWumbelinAnimationSync>& sync, int fps, std::function<void()> onEnd) {
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, fps, std::move(onEnd));
}

}  // namespace

// ---- The next deliverer ----

EventSequencer* DovavOzavController::QueueNextWumbelin() {
    // When the puzzle has ended, its closing sequence is returned in place of a walk, and no
    // deliverer is fetched.
    if (EventSequencer* end = CheckForPuzzleComplete()) return end;
    EventSequencer* seq = EventSequencer::GetNewSequencer();
    // The step stays open until ContinueExecution. Its action needs a reference to the step
    // itself, so it is assigned once the step exists.
    EventSequence_Action* step = NamedAction("QueueNextWumbelin", nullptr, false);
    Ref<EventSequenceItem> stepRef(step);
    step->actionToExecute = [this, stepRef] {
        WumbelinController* wc = _currentWumbelin.get();
        // A deliverer that is still in service gives up its place at the delivery end and is used
        // again; only without one is the intro line asked.
        if (wc) {
            if (DestinationGroup* end = _deliveryEndDestinationGroup.get()) end->Remove(wc);
        } else if (DestinationGroup* intro = _introDestinationGroup.get()) {
            wc = dynamic_cast<WumbelinController*>(intro->GetLastWumbelinController());
            intro->Remove(wc);
            _currentWumbelin = wc;
        }
        DestinationGroup* start = _deliveryStartDestintionGroup.get();
        if (!wc || !start) {
            Log::Warning("Dovav Ozav has nobody to bring to the delivery start");
            // With no walk to wait for, the step is ended by hand; otherwise the queue would stay
            // on it.
            if (auto* s = dynamic_cast<EventSequence_Action*>(stepRef.get())) s->ContinueExecution();
            return;
        }
        start->AddToNextAvailable(wc);
        // A walk still under way (in from the line, or on to the second stand) would refuse the walk
        // to the start. It ends here as a walk ends, facing front: its clips still play the old walk,
        // and the new walk would ask them for it again.
        if (wc->Walking()) {
            wc->StopTweening();
            wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
        }
        // Added after the old walk is stopped and before the new one starts, so it belongs to the
        // new walk.
        wc->wumbelinTweenComplete.Add([this, stepRef] { OnDelivererAtStart(stepRef); });
        // Already standing there: no walk, and no end of one to wait for.
        if (!start->OneWumbelinMoveIntoPosition(wc, DELIVERY_START_WALK_TIME)) OnDelivererAtStart(stepRef);
    };
    seq->AddDataToQueue(step);
    return seq;
}

void DovavOzavController::OnDelivererAtStart(Ref<EventSequenceItem> stepRef) {
    auto* step = dynamic_cast<EventSequence_Action*>(stepRef.get());
    // A step that is gone or already done makes this a no-op, so a repeated arrival cannot
    // continue the queue twice.
    if (!step || step->IsDone()) return;
    step->ContinueExecution();
    if (WumbelinController* wc = _currentWumbelin.get()) {
        wc->SetOrientation(Orient::RIGHT);
        // The handler served this one walk. Left in place, it would be called again at the end of
        // later walks, with another added for each delivery.
        wc->ClearOnTweenCompleteEvent();
    }
    SetAllowPuzzleInput(true);
    // The record goes out at the first arrival only; later deliverers stop here.
    if (_animationEndLogged) return;
    _animationEndLogged = true;
    AnimationEndRecord().Send();
}

// ---- A delivery ----

void DovavOzavController::TriggerEntreeDelivery(DovavOzavEntreeViewSWF* view) {
    // The later walk and toss find the entree through this field, so it is set before anything is
    // queued.
    _workingEntree = view;
    if (!view) return;
    // Trolls not in play get the entree as well.
    UpdateAllPizzas(view->Entree);
    Ref<DovavOzavEntreeViewSWF> entree(view);
    EventSequence_Action* launch = NamedAction("Launch Pizza After Wumbelin Ready", [this, entree] {
        if (DovavOzavEntreeViewSWF* v = entree.get()) v->PlayAnimation("newpizza", [this] { PizzaLanded(); });
    });
    // Queued rather than played at once, so the launch waits behind steps already on the
    // sequencer, such as the deliverer's walk to the start.
    if (EventSequencer* main = _mainEventSequencer.get()) main->AddDataAndStart(launch);
}

void DovavOzavController::UpdateAllPizzas(const DovavOzavEntree& entree) {
    for (auto& troll : _trolls)
        if (troll) troll->SetCustomEntree(entree);
}

void DovavOzavController::PizzaLanded() {
    GameObject* entree = _workingEntree ? _workingEntree->gameObject() : nullptr;
    // The order matters: this queues the pause that lasts as long as the walk, and the toss is
    // queued behind it. Swapped, the toss would stand ahead of the pause. With nobody at the start
    // there is no pause, and the toss follows directly.
    SendDeliveryWumbelin(entree);
    ThrowToStone(entree);
}

void DovavOzavController::SendDeliveryWumbelin(GameObject*) {
    DestinationGroup* start = _deliveryStartDestintionGroup.get();
    auto* wc = start ? dynamic_cast<WumbelinController*>(start->GetFirstWumbelinController()) : nullptr;
    if (!wc) return;
    // Moving the creature from the start group to the end group frees the start place while it
    // walks.
    start->Remove(wc);
    if (DestinationGroup* end = _deliveryEndDestinationGroup.get()) end->AddToNextAvailable(wc);
    auto [pause, release] = PauseWithRelease("Pause Until Wumbelin Moved to Delivery");
    if (EventSequencer* main = _mainEventSequencer.get()) main->AddDataToQueue(pause);
    Step(BuildWumbelinSync("walkWithPizza"), FRAME_DATA_FPS, nullptr);
    // The walk starts now, outside the queue. Creature and entree play their recordings at the
    // same rate to stay together, and the entree's end, not the creature's, releases the pause.
    Step(BuildPizzaSync("walkWithPizza"), FRAME_DATA_FPS, release);
}

void DovavOzavController::ThrowToStone(GameObject* entree) {
    Ref<GameObject> entreeRef(entree);
    EventSequence_Action* toss = NamedAction("Throw Entree To Rock", [this, entreeRef] {
        // The entree is put at the toss's starting point first, wherever the walk left it.
        if (GameObject* e = entreeRef.get(); e && _rockPizzaTossStartPosition)
            e->transform()->SetPosition(_rockPizzaTossStartPosition->transform()->position());
        // Both syncs are built when the step runs, so they use the deliverer and entree of that
        // moment. The entree's end carries play on; the creature's is not waited for.
        Step(BuildPizzaSync("pizzaToss"), TOSS_FPS, [this] { OnEntreeTossed(); });
        Step(BuildWumbelinSync("pizzaToss"), TOSS_FPS, nullptr);
    });
    if (EventSequencer* main = _mainEventSequencer.get()) main->AddDataAndStart(toss);
}

void DovavOzavController::OnEntreeTossed() {
    EventSequencer* main = _mainEventSequencer.get();
    if (!main) return;
    auto* wait = EventSequence_TimeDelay::GetNewTimeDelay();
    wait->delay = 0.1f;
    main->AddDataToQueue(wait);
    main->AddDataToQueue(NamedAction("Walk to next troll", [this] {
        DovavOzavTroll* rezu = _trolls.empty() ? nullptr : _trolls.front().get();
        WumbelinController* wc = _currentWumbelin.get();
        // Only the front troll is asked: when its willHaveCorrectPizza is false, the deliverer
        // stays where it is. The walk may still be under way when QueueNextWumbelin's step runs,
        // which then stops it.
        if (!rezu || !rezu->willHaveCorrectPizza || !wc) return;
        if (auto path = TweenPath::GetPath(STAND_2_PATH)) wc->TweenAlongPath(*path, wc->LastSlot(), -1);
    }));
    // The reactions are generated as soon as the toss ends, but they play after the 0.1 s wait and
    // the walk step queued above.
    main->AddSequenceToSequencer(GenerateTrollReactions());
    main->StartQueue();
}

std::shared_ptr<CustomWumbelinAnimationSync> DovavOzavController::BuildWumbelinSync(const std::string& name) {
    auto sync = CustomWumbelinAnimationSync::Create();
    WumbelinController* wc = _currentWumbelin.get();
    sync->SetSyncedWumbelinController(wc);
    // The recording is chosen by the creature's feet; BuildPizzaSync uses the same feet name, so
    // the entree's path belongs to the same kind of walker.
    sync->LoadDataForAnimation("wbn_DovavOzav_" + FeetName(wc), name, true, nullptr);
    return sync;
}

std::shared_ptr<CustomWumbelinAnimationSync> DovavOzavController::BuildPizzaSync(const std::string& name) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedObject(_workingEntree ? _workingEntree->gameObject() : nullptr);
    sync->LoadDataForAnimation("pizza_" + FeetName(_currentWumbelin.get()), name, true, nullptr);
    return sync;
}

// ---- Steps play does not use ----

void DovavOzavController::LerpToPosition(GameObject* go, Vector3 target, float speed) {
    Ref<GameObject> ref(go);
    // The values go in as parameters and not as captures: the coroutine keeps its parameters
    // across waits, while this lambda object is gone once LerpToPosition returns.
    auto lerp = [](Ref<GameObject> obj, Vector3 to, float rate) -> Routine {
        if (!obj) co_return;
        const Vector3 from = obj->transform()->position();
        // The speed is the share of the way covered per second, so 2 takes about half a second. At
        // zero or less the loop is skipped and the object jumps to the target.
        for (float f = 0; rate > 0 && f < 1; f += rate * static_cast<float>(Time::deltaTime)) {
            // Tested on each pass, as the object may be destroyed between frames.
            if (!obj) co_return;
            obj->transform()->SetPosition(from + (to - from) * f);
            co_await NextFrame();
        }
        // The loop's last position falls short of the target, since f stays below 1 inside it;
        // this sets it exactly.
        if (obj) obj->transform()->SetPosition(to);
    };
    StartCoroutine(lerp(ref, target, speed));
}

void DovavOzavController::AddToRejectPile(GameObject* view, bool lerp) {
    SlotController* pit = rejectGroup.get();
    if (!pit || !view) return;
    if (lerp)
        pit->OneGameObjectIntoPosition(view, nullptr);
    else
        pit->SnapIntoPosition(view);
}

}  // namespace wbn
