#pragma once
// The flying mud ball: it crosses from the machine's disk to its tile in
// 0.125 s (SPEED 8), turns into a splat there with its shape stamp on it, and
// stays on the wall for the rest of the visit. MudballController makes the
// flying balls and holds their pictures: per colour a travelling ball, a large
// splat (the easy wall's big tiles) and a small splat (the hard wall's), and
// per shape six stamps (one per fill colour and a plain one for no fill).
//
// Contracts:
// - The flight ends in the frame in which its time reaches 0.125 s: the splat
//   sound plays, the ball snaps onto the tile, shows its splat and calls back
//   (the puzzle's MudballHitWall) once, and the flying part of it goes.
// - The body is drawn on the sorting layer "Background" at order 1, the stamp
//   at order 2, so later splats lie over earlier ones and both under what
//   stands in front of the wall.
// - A colour outside the five gives no travelling ball and blue's splat; a
//   shape or fill outside theirs gives no stamp.
#include <array>
#include <functional>
#include <string>

#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"

namespace wbn::platform {
class SpriteRenderer;
}

namespace wbn {

class Mudball : public platform::Component {
public:
    static constexpr float SPEED = 8.0f;
    static constexpr const char* SPLAT_SFX = "swf/DezuvurAzer/audio/NETsplat";
    static constexpr const char* SORTING_LAYER = "Background";
    static constexpr int BODY_ORDER = 1;
    static constexpr int STAMP_ORDER = 2;

    platform::Ref<platform::SpriteRenderer> _base;
    platform::Ref<platform::SpriteRenderer> _shape;

    void Initialize(const std::string& traveling, const std::string& splat, const std::string& shape,
                    platform::Vector2 travelPosition, std::function<void()> callback);
    void Update() override;
    float T() const { return t; }

private:
    std::string _travelingImage, _splatImage, _shapeImage;
    platform::Vector2 _startPosition{0, 0};
    platform::Vector2 _endPosition{0, 0};
    std::function<void()> _callback;
    float t = 0;
    bool landed_ = false;
};

class MudballController : public platform::Component {
public:
    static constexpr const char* BALL_NAME = "Mudball";

    // Editor-set: where flying balls go in the scene, and the pictures (resource paths). Travelling
    // balls and splats by colour (Blue, Red, Yellow, Pink, Green); stamps by fill colour (Blue .. Green,
    // then None) and shape (Square, Triangle, Star, Circle, Diamond).
    platform::Ref<platform::GameObject> _mudballContainer;
    std::array<std::string, 5> _traveling;
    std::array<std::string, 5> _splatLarge;
    std::array<std::string, 5> _splatSmall;
    std::array<std::array<std::string, 5>, 6> _stamps;
    bool _hardMode = false;  // small splats (set from the level when the wall is chosen)

    void Awake() override;
    void OnDestroy() override;
    static MudballController* Instance() { return _singleton; }

    // A flying ball from start to target; none without a controller in the scene.
    static Mudball* CreateMudball(DezuvurAzerColors color, DezuvurAzerShapes shape, DezuvurAzerColors fillColor,
                                  platform::Vector2 start, platform::Vector2 target);
    std::string GetTravelingSprite(DezuvurAzerColors color) const;
    std::string GetSplatSprite(DezuvurAzerColors color) const;
    std::string GetShapeSprite(DezuvurAzerShapes shape, DezuvurAzerColors fillColor) const;

private:
    Mudball* MakeBall(platform::Vector2 start);

    static inline MudballController* _singleton = nullptr;
};

}  // namespace wbn
