#pragma once
// The mud ball on the machine, as four clips the machine drives: the ball's
// body (forming, with one child clip per colour layer), the paint nozzle that
// paints the ball or its shape, the shape stamp on the ball, and the arm that
// presses the stamp in. MudballClipController ties the first three together.
//
// Contracts:
// - Each completion callback runs once; a newer animation of the same view
//   replaces a callback that has not run yet.
// - The stamp shows the label "<shape>_<colour>" (star_green, square_none);
//   with either part None it shows "none_none". A hidden view stands on frame 0.
// - Painting a colour the clip has no range for (None) ends at once, so a chain
//   waiting on it goes on.
#include <array>
#include <functional>
#include <string>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Object.h"
#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"

namespace wbn {

using MudballCallback = std::function<void()>;

// A callback into a component that does nothing once the component is gone (a clip controller
// without its clip removes itself), for callbacks other objects keep.
template <typename T>
MudballCallback WhileAlive(T* self, void (T::*method)()) {
    platform::Ref<T> ref(self);
    return [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    };
}

class MudballBaseController : public SortedEntityAnimationController {
public:
    enum class Lables { Form_Ball = 0, Formed_Ball = 1, Ball_Fly = 2, Ball_Splat_Big = 3, Ball_Splat_Small = 4 };
    enum class ColorLayers { Blue = 0, Red = 1, Yellow = 2, Pink = 3, Green = 4, None = 5 };

    const std::array<std::string, 5> _frameLables{"form_ball", "formed_ball", "ball_fly", "ball_splat_big",
                                                  "ball_splat_small"};
    const std::array<std::string, 5> _colorNames{"color_ball_blue_clip", "color_ball_red_clip",
                                                 "color_ball_yellow_clip", "color_ball_pink_clip",
                                                 "color_ball_green_clip"};

    void InitMovieClip() override;
    void PlayFormingAnimation(MudballCallback callback);
    void SetColor(DezuvurAzerColors color);
    void SetColor(ColorLayers layer);
    void DisableColors() { SetColor(ColorLayers::None); }
    void PlayStartAnimation();
    void PlayBallFly();
    void PlayBigBallSplat();
    void PlayerSmallBallSplat();
    void Hide();
    // The colour layer shown; None when none is.
    ColorLayers ShownColor();

private:
    void FormingAnimationFinished();
    MudballCallback _callback;
};

class MudballPaintController : public SortedEntityAnimationController {
public:
    enum class Lables { Blue = 0, Red = 1, Yellow = 2, Pink = 3, Green = 4, None = 5 };
    static constexpr const char* SPIT_SFX = "swf/DezuvurAzer/audio/NETspit2";
    static constexpr const char* GLOP_SFX = "swf/DezuvurAzer/audio/NETpaintglop2";

    const std::array<std::string, 6> _ballFrameLables{"blue_paint", "red_paint",   "yellow_paint",
                                                      "pink_paint", "green_paint", "none"};
    const std::array<std::string, 6> _shapeFrameLables{"blue_paint_shape", "red_paint_shape",   "yellow_paint_shape",
                                                       "pink_paint_shape", "green_paint_shape", "none"};

    void InitMovieClip() override;
    void PlayBallPaintAnimation(DezuvurAzerColors color, MudballCallback callback);
    void PlayShapePaintAnimation(DezuvurAzerColors color, MudballCallback callback);
    void PlayIdleAnimation();
    void Hide();

private:
    void Paint(const std::string& label, MudballCallback callback);
    void PaintAnimationFinished();
    MudballCallback _callback;
};

class MudballShapeController : public SortedEntityAnimationController {
public:
    const std::array<std::string, 6> _frameLables{"blue", "red", "yellow", "pink", "green", "none"};

    void InitMovieClip() override;
    void SetShape(DezuvurAzerShapes shape);
    void SetColor(DezuvurAzerColors color);
    void SetShapeAndColor(DezuvurAzerShapes shape, DezuvurAzerColors color);
    void SetColorLabel(DezuvurAzerColors color) { _color = color; }
    void Hide();

    DezuvurAzerShapes Shape() const { return _shape; }
    DezuvurAzerColors Color() const { return _color; }
    // "star_green", "square_none"; "none_none" for no shape and no colour.
    std::string Label(DezuvurAzerShapes shape, DezuvurAzerColors color) const;

private:
    DezuvurAzerShapes _shape = DezuvurAzerShapes::None;
    DezuvurAzerColors _color = DezuvurAzerColors::None;
};

class MudballSplatArmController : public SortedEntityAnimationController {
public:
    static constexpr const char* SPLAT_ARM_LABEL = "splat_arm_move";
    static constexpr const char* LANDED_EVENT = "SplatArmLanded";

    void InitMovieClip() override;
    void CleanupMovieClip() override;
    // splatCallback when the arm lands on the ball, finishedCallback (may be none) at the end.
    void PlaySplatAnimation(MudballCallback splatCallback, MudballCallback finishedCallback);
    void SplatArmLanded();

private:
    MudballCallback _callback;
    platform::Ref<platform::MovieClip> listened_;
    platform::EventToken landedToken_ = 0;
};

class MudballClipController : public platform::Component {
public:
    platform::Ref<MudballBaseController> _baseController;
    platform::Ref<MudballShapeController> _shapeController;
    platform::Ref<MudballPaintController> _paintController;

    void FormMudball(MudballCallback callback);
    void PaintBase(DezuvurAzerColors color, MudballCallback callback);
    void PaintShape(DezuvurAzerColors color, MudballCallback callback);
    void ChangeShape(DezuvurAzerShapes shape);
    void Hide();

    DezuvurAzerColors BaseColor() const { return _baseColor; }
    DezuvurAzerColors ShapeColor() const { return _shapeColor; }

private:
    void BallPaintFinished();
    void ShapePaintFinished();
    void RunCallback();

    MudballCallback _callback;
    DezuvurAzerColors _baseColor = DezuvurAzerColors::None;
    DezuvurAzerColors _shapeColor = DezuvurAzerColors::None;
};

}  // namespace wbn
