/*
 * Flies a mud ball from a start point to its tile and leaves a splat there. CreateMudball asks the
 * controller registered in _singleton to build the objects, picks the pictures and passes them to
 * Initialize; from then on the ball's own Update moves it, lands it and reports the hit to the
 * puzzle controller. Pictures travel as path strings, and an empty one means that nothing is
 * drawn.
 */
#include "puzzles/dezuvur_azer/Mudball.h"

#include <algorithm>

#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Time.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {

void Show(SpriteRenderer* renderer, const std::string& picture, int order) {
    if (!renderer) return;
    renderer->sortingLayerName = Mudball::SORTING_LAYER;
    renderer->sortingOrder = order;
    renderer->size = {0, 0};  // the picture's own size
    if (picture.empty()) {
        renderer->SetEnabled(false);
        return;
    }
    // Enabling again matters on landing: a ball whose colour has no travelling picture was
    // disabled by the first call, yet its splat must still appear.
    renderer->SetEnabled(true);
    renderer->SetSprite(picture);
}

bool IsColor(DezuvurAzerColors c) { return static_cast<int>(c) >= 0 && static_cast<int>(c) < dezuvur::kValues; }
bool IsShape(DezuvurAzerShapes s) { return static_cast<int>(s) >= 0 && static_cast<int>(s) < dezuvur::kValues; }

}  // namespace

// ---- The flying ball ----

void Mudball::Initialize(const std::string& traveling, const std::string& splat, const std::string& shape,
                         Vector2 travelPosition, std::function<void()> callback) {
    // The start is read from the transform, so the object must already stand at its launch point;
    // MakeBall sees to that.
    const Vector3 at = transform()->position();
    _startPosition = {at.x, at.y};
    _endPosition = travelPosition;
    _travelingImage = traveling;
    _splatImage = splat;
    _shapeImage = shape;
    _callback = std::move(callback);
    Show(_base.get(), _travelingImage, BODY_ORDER);
    Show(_shape.get(), _shapeImage, STAMP_ORDER);
}

void Mudball::Update() {
    if (landed_) return;
    // The position uses the time before this frame is added, so the first update draws the ball at
    // its start. With frames of 0.05 s the fractions are 0, then 0.4; the third update brings t to
    // 0.15, and 0.15 x 8 = 1.2 ends the flight at the exact target.
    const float f = std::min(1.0f, t * SPEED);
    const float z = transform()->position().z;
    const Vector2 p = _startPosition + (_endPosition - _startPosition) * f;
    transform()->SetPosition({p.x, p.y, z});
    t += static_cast<float>(Time::deltaTime);
    if (t * SPEED < 1) return;
    landed_ = true;
    SecondaryAudioController::PlayResource(SPLAT_SFX, nullptr);
    transform()->SetPosition({_endPosition.x, _endPosition.y, z});
    Show(_base.get(), _splatImage, BODY_ORDER);
    // Moved out and cleared before the call, so the ball no longer holds the callback while the
    // puzzle reacts to the hit.
    std::function<void()> done = std::move(_callback);
    _callback = nullptr;
    if (done) done();
    // Destroys this component, not its game object, so the renderers with splat and stamp stay on
    // the wall.
    Destroy(this);
}

// ---- The flying balls' maker ----

void MudballController::Awake() { _singleton = this; }

void MudballController::OnDestroy() {
    // A newer controller may have registered itself already; its registration must survive the old
    // one's end.
    if (_singleton == this) _singleton = nullptr;
}

Mudball* MudballController::MakeBall(Vector2 start) {
    Transform* parent = _mudballContainer ? _mudballContainer->transform() : transform();
    GameObject* go = GameObject::Create(BALL_NAME, parent);
    go->transform()->SetPosition({start.x, start.y, 0});
    auto* ball = go->AddComponent<Mudball>();
    ball->_base = go->AddComponent<SpriteRenderer>();
    // The stamp is a child of the ball, so moving the ball carries it along and it needs no
    // movement of its own.
    GameObject* stamp = GameObject::Create("Shape", go->transform());
    ball->_shape = stamp->AddComponent<SpriteRenderer>();
    return ball;
}

Mudball* MudballController::CreateMudball(DezuvurAzerColors color, DezuvurAzerShapes shape, DezuvurAzerColors fillColor,
                                          Vector2 start, Vector2 target) {
    MudballController* maker = _singleton;
    if (!maker) return nullptr;
    Mudball* ball = maker->MakeBall(start);
    ball->Initialize(maker->GetTravelingSprite(color), maker->GetSplatSprite(color),
                     maker->GetShapeSprite(shape, fillColor), target, [] { DezuvurAzerController::MudballHitWall(); });
    return ball;
}

std::string MudballController::GetTravelingSprite(DezuvurAzerColors color) const {
    return IsColor(color) ? _traveling[static_cast<std::size_t>(color)] : std::string();
}

std::string MudballController::GetSplatSprite(DezuvurAzerColors color) const {
    const auto i = static_cast<std::size_t>(IsColor(color) ? static_cast<int>(color) : 0);
    // Read when the ball is made, so changing _hardMode affects later balls and not those already
    // in flight.
    return _hardMode ? _splatSmall[i] : _splatLarge[i];
}

std::string MudballController::GetShapeSprite(DezuvurAzerShapes shape, DezuvurAzerColors fillColor) const {
    if (!IsShape(shape)) return {};
    const int fill = static_cast<int>(fillColor);
    // Unlike the colour checks this one lets 5 through, because None has its own row of stamps: a
    // star without fill reads _stamps[5][2], while a fill of -1 or 6 gives no stamp.
    if (fill < 0 || fill > dezuvur::kNone) return {};
    return _stamps[static_cast<std::size_t>(fill)][static_cast<std::size_t>(shape)];
}

}  // namespace wbn
