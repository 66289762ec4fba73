// The on-screen durur: its looks, animations, facing, sorting and walks, and its template.
#include "puzzles/ravezu/DururController.h"

#include <cmath>

#include "actors/EntityAnimationController.h"
#include "actors/WumbelinSymbolTable.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"

namespace wbn {

using namespace platform;

DururController::DururController() {
    // A label's place in the array is the value of its DururAnimations entry, so the enum and
    // kDururAnimationLabels must keep the same order: WALK_34 is 3 and finds "walk_34front". The
    // copies are strings so that Label can hand out references.
    for (std::size_t i = 0; i < _dururAnimations.size(); ++i) _dururAnimations[i] = kDururAnimationLabels[i];
}

// Returns null, after logging an error, both when the template gives no object and when the object
// lacks the component, so callers must test the result.
DururController* DururController::InstantiateNewController(Transform* parent) {
    GameObject* go = Instantiate(kTemplatePath, parent);
    DururController* dc = go ? go->GetComponent<DururController>() : nullptr;
    if (!dc) Log::Error(std::string("The durur template ") + kTemplatePath + " gave no durur");
    return dc;
}

// ---- Looks ----

std::string DururController::PartSymbol(const Durur& d, const std::string& part) {
    // The feet trait starts the name of every part's symbol, so a change of feet changes the whole
    // body. With feet 2 and hair 4 the hair shows "ravezu_feet_2_hair_4", the body
    // "ravezu_feet_2_head" and the front foot "ravezu_feet_2_foot_front".
    const std::string p = "ravezu_feet_" + std::to_string(d.feet());
    if (part == "hair") return p + "_hair_" + std::to_string(d.hair());
    if (part == "eyes") return p + "_eyes_" + std::to_string(d.eyes());
    if (part == "nose") return p + "_nose_" + std::to_string(d.nose());
    if (part == "nose_behind") return p + "_nose_behind_" + std::to_string(d.nose());
    if (part == "body") return p + "_head";
    return p + "_" + part;  // foot_front, foot_back, shadow
}

void DururController::InitWithData(std::shared_ptr<Durur> initData) {
    _dururData = std::move(initData);
    // The old record is already replaced at this point, so after a null record DururData() is
    // empty too, while the parts go on showing the earlier symbols.
    if (!_dururData) {
        Log::Warning("A durur " + gameObject()->name + " was given no record; its looks stay");
        return;
    }
    const struct {
        const Ref<ClipPlayer>& player;
        const char* part;
    } parts[] = {{_hair, "hair"},
                 {_eyes, "eyes"},
                 {_nose, "nose"},
                 {_noseBehind, "nose_behind"},
                 {_foot_front, "foot_front"},
                 {_foot_back, "foot_back"},
                 {_shadow, "shadow"},
                 {_body, "body"}};
    // Parts without a clip player are passed over, so an incomplete body still gets the looks of
    // the parts it has.
    for (const auto& p : parts)
        if (ClipPlayer* player = p.player.get())
            WumbelinSymbolTable::Apply(*player, PartSymbol(*_dururData, p.part), kSymbolTable);
}

EntityAnimationController* DururController::PartController(const Ref<ClipPlayer>& part,
                                                           Ref<EntityAnimationController>& cache) {
    // The component is looked up on the part's own object the first time it is asked for and kept
    // in the cache. While the part has no player the result is null and the next call tries again,
    // which is why callers test each pointer.
    if (!cache)
        if (ClipPlayer* player = part.get()) cache = player->GetComponent<EntityAnimationController>();
    return cache.get();
}

EntityAnimationController* DururController::BodyController() { return PartController(_body, _bodyAnimationController); }
EntityAnimationController* DururController::HairController() { return PartController(_hair, _hairAnimationController); }
EntityAnimationController* DururController::NoseController() { return PartController(_nose, _noseAnimationController); }
EntityAnimationController* DururController::EyesController() { return PartController(_eyes, _eyesAnimationController); }
EntityAnimationController* DururController::NoseBehindController() {
    return PartController(_noseBehind, _noseBehindAnimationController);
}
EntityAnimationController* DururController::FootBackController() {
    return PartController(_foot_back, _footBackAnimationController);
}
EntityAnimationController* DururController::FootFrontController() {
    return PartController(_foot_front, _footFrontAnimationController);
}
EntityAnimationController* DururController::ShadowController() {
    return PartController(_shadow, _shadowAnimationController);
}

std::vector<EntityAnimationController*> DururController::PartControllers() {
    return {BodyController(), FootFrontController(), FootBackController(),   NoseController(),
            EyesController(), HairController(),      NoseBehindController(), ShadowController()};
}

std::vector<ClipPlayer*> DururController::PartPlayers() const {
    return {_body.get(), _foot_front.get(), _foot_back.get(),  _nose.get(),
            _eyes.get(), _hair.get(),       _noseBehind.get(), _shadow.get()};
}

// ---- Animations ----

const std::string& DururController::Label(DururAnimations animation) const {
    // Label returns a reference, so the empty result needs static storage. The range check matters
    // because ShowSingleFrame casts values of another enum to DururAnimations.
    static const std::string none;
    const int i = static_cast<int>(animation);
    return i >= 0 && i < static_cast<int>(_dururAnimations.size()) ? _dururAnimations[static_cast<std::size_t>(i)]
                                                                   : none;
}

// Each part looks up the label in its own clip and plays from there to the label plus "_end".
// Asking for the current animation returns early even if looping differs, so a running loop is not
// restarted by repeated calls.
void DururController::PlayAnimation(DururAnimations animation, bool looping) {
    if (animation == _currentAnimation) return;
    _currentAnimation = animation;
    const std::string& label = Label(animation);
    for (EntityAnimationController* part : PartControllers())
        if (part)
            part->GoToAndPlay(part->GetIndexOfFrameName(label), part->GetIndexOfFrameName(label + "_end"), looping);
}

// Changes the animation but keeps the place within the cycle, so that switching between the two
// walks does not restart the step. If the body is at frame 46 of a walk that starts at 40, the
// offset is 6, and a walk that starts at 80 is entered at frame 86, with 80 as the start of its
// range.
void DururController::SwapAnimation(DururAnimations animation, bool looping) {
    if (animation == _currentAnimation) return;
    int offset = 0;
    // The offset is measured on the body alone and applied to all parts, which holds them in step.
    // It needs the old animation's label, so _currentAnimation may change only after this. Without
    // a body clip the offset stays 0 and the new animation begins at its start.
    if (EntityAnimationController* body = BodyController(); body && body->Clip())
        offset = body->Clip()->currentFrame() - body->GetIndexOfFrameName(Label(_currentAnimation));
    _currentAnimation = animation;
    const std::string& label = Label(animation);
    for (EntityAnimationController* part : PartControllers()) {
        if (!part) continue;
        const int start = part->GetIndexOfFrameName(label);
        part->JumpToFrameAndPlay(start + offset, start, part->GetIndexOfFrameName(label + "_end"), looping);
    }
}

void DururController::ShowSingleFrame(WumbelinAnimations animation) {
    const std::string& label = Label(static_cast<DururAnimations>(static_cast<int>(animation)));
    for (EntityAnimationController* part : PartControllers())
        if (part) part->GoToAndStop(label);
}

// ---- Facing and sorting ----

void DururController::SetOrientation(Orient orientation) {
    Vector3& scale = transform()->localScale;
    // Taking the absolute value first makes repeated calls harmless and keeps the size: a scale of
    // -0.5 becomes 0.5 for RIGHT and stays -0.5 for LEFT.
    scale.x = orientation == Orient::RIGHT ? std::fabs(scale.x) : -std::fabs(scale.x);
}

void DururController::SetSortingLayer(const std::string& layerName, bool setAsDefault) {
    // The default changes only on request, so a temporary layer, as in a chase, can be undone with
    // ReturnToDefaultSortLayer. SetSortingOrder follows the same rule.
    if (setAsDefault) _defaultSortingLayer = layerName;
    _currentSortingLayer = layerName;
    for (ClipPlayer* p : PartPlayers())
        if (p) p->sortingLayerName = layerName;
}

void DururController::SetSortingOrder(int order, bool setAsDefault) {
    if (setAsDefault) _defaultSortingOrder = order;
    _currentSortingOrder = order;
    for (ClipPlayer* p : PartPlayers())
        if (p) p->sortingOrder = order;
}

void DururController::ReturnToDefaultSortLayer() { SetSortingLayer(_defaultSortingLayer, false); }
void DururController::ReturnToDefaultSortOrder() { SetSortingOrder(_defaultSortingOrder, false); }

void DururController::SetSortingLayerAndOrder(const std::string& layer, int order) {
    SetSortingLayer(layer, false);
    SetSortingOrder(order, false);
}

void DururController::Start() {
    // Pushes the stored defaults to the parts. A layer or order set before Start without
    // setAsDefault is replaced here.
    ReturnToDefaultSortLayer();
    ReturnToDefaultSortOrder();
}

// ---- Walking ----

void DururController::TweenAlongPath(const std::vector<Vector3>& path, int targetSlot, float timeToComplete) {
    // A request during a walk leaves the running walk, its target slot and its handlers as they
    // are. Callers that need the new walk must call StopTweening first.
    if (_isTweening) return;
    _isTweening = true;
    _tweenSlotTarget = targetSlot;
    StartWalk(path, timeToComplete, _speed, "durur", [this] { OnTweenUpdate(); }, [this] { OnTweenComplete(); });
    PlayAnimation(DururAnimations::WALK_PROFILE, true);
    wumbelinWalking.Raise(true);
}

void DururController::OnTweenUpdate() {
    const Vector3 here = transform()->position();
    const Vector3 d = here - _previousPosition;
    // Direction comes from the step since the last update, and a step straight up or down faces
    // right. A step of (3, -0.5) gives RIGHT and WALK_34; a step of (-3, 0) gives LEFT and
    // WALK_PROFILE.
    SetOrientation(d.x >= 0 ? Orient::RIGHT : Orient::LEFT);
    SwapAnimation(d.y <= -WALK_34_THRESHOLD_SHALLOW ? DururAnimations::WALK_34 : DururAnimations::WALK_PROFILE, true);
    _previousPosition = here;
}

void DururController::OnTweenComplete() {
    // The flag is cleared and the slot stored before the events are raised, so a handler can start
    // the next walk or reset LastSlot to -1 without having it overwritten. When a handler does
    // start a walk, the FRONT34 set at the end lasts until that walk's next update swaps a walking
    // animation back in.
    _isTweening = false;
    LastSlot(_tweenSlotTarget);
    wumbelinWalking.Raise(false);
    wumbelinTweenComplete.Raise();
    PlayAnimation(DururAnimations::FRONT34, true);
}

void DururController::StopTweening() {
    // The walk-end handlers go with the walk, so whoever wants to hear of a later walk must add a
    // handler after this call. LastSlot and the current animation are left as they were.
    wumbelinTweenComplete.Clear();
    Tween::Stop(gameObject());
    _isTweening = false;
}

// ---- The template ----

namespace {

// The clip player and the animation controller must sit on the same object, because PartController
// finds the controller through the player.
ClipPlayer* MakePart(GameObject* root, const char* name) {
    GameObject* part = GameObject::Create(name, root->transform());
    auto* player = part->AddComponent<ClipPlayer>(std::string("clips/Ravezu/Durur/") + name);
    player->sortingLayerName = DururController::NORMAL_LAYER_NAME;
    part->AddComponent<EntityAnimationController>();
    return player;
}

GameObject* BuildDurur(Transform* parent) {
    GameObject* root = GameObject::Create("DururController", parent);
    auto* dc = root->AddComponent<DururController>();
    dc->_shadow = MakePart(root, "shadow");
    dc->_foot_back = MakePart(root, "foot_back");
    dc->_body = MakePart(root, "head");
    dc->_foot_front = MakePart(root, "foot_front");
    dc->_eyes = MakePart(root, "eyes");
    dc->_noseBehind = MakePart(root, "nose_behind");
    dc->_nose = MakePart(root, "nose");
    dc->_hair = MakePart(root, "hair");
    return root;
}

}  // namespace

// InstantiateNewController asks for this same path, so the template must be registered before the
// first durur is made.
void RegisterRavezuTemplates(TemplateRegistry& templates) {
    templates.Register(DururController::kTemplatePath, BuildDurur);
}

}  // namespace wbn
