#pragma once
// Simple particle effects: particles born at the object at a steady rate (and an
// optional burst at play), flying straight out with a little gravity, fading
// over their life, drawn as small sprites (or dots when no picture is set).
// They run on game time and on their own seeded generator, so that runs are
// repeatable.
#include <memory>
#include <vector>

#include "platform/object/Random.h"
#include "platform/draw/SpriteRenderer.h"

namespace wbn::platform {

class ParticleSystem : public Renderer {
public:
    // Settings.
    std::shared_ptr<Sprite> sprite;  // none: round dots of the colour
    Color startColor = Color::white();
    float startSize = 24;            // world units
    float startSpeed = 200;          // world units per second
    float lifetime = 1.5f;           // seconds
    float emissionRate = 20;         // particles per second while emitting
    int burstCount = 0;              // particles born at once when playing starts
    float duration = 2;              // seconds of emission per play
    bool looping = false;            // emission starts over after `duration`
    float spreadDegrees = 360;       // directions around straight up
    float gravity = -200;            // world units per second squared, on y
    int maxParticles = 200;
    bool playOnAwake = false;
    unsigned int seed = 1;

    void Play();
    // Stops emitting; living particles fade out (or vanish with clear).
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    void Update() override;
    void Draw(DrawList& list) const override;
    bool WorldBounds(Rect& out) const override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
    };
    void Emit(int n);
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    double playTime_ = 0;
    double emitDebt_ = 0;
    RandomGenerator rng_;
};

}  // namespace wbn::platform
