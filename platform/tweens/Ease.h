#pragma once
// Ease types of the tweens: maps of progress 0..1 onto 0..1.
namespace wbn::platform {

enum class EaseType {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
};

// The eased progress for t in 0..1 (t is held to that range); 0 maps to 0 and 1 to 1.
float Ease(EaseType type, float t);

}  // namespace wbn::platform
