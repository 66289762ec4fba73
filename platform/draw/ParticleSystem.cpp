/*
 * Runs a particle effect from birth to fade. Play starts emission, and Update moves and ages the
 * living particles, drops the expired ones and then emits new ones, while Draw and WorldBounds
 * only read the resulting list. Playing and emitting are separate states: after emission ends,
 * playing lasts until the list is empty.
 */
#include "platform/draw/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Time.h"

namespace wbn::platform {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (!playing_) {
        // Seeded only when starting from rest; a Play during fade-out adds its burst to the living
        // particles and continues the random sequence.
        rng_.Seed(seed);
        playing_ = true;
    }
    emitting_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int n) {
    const Vector2 origin = transform()->position().xy();
    // Births beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float spread = std::clamp(spreadDegrees, 0.0f, 360.0f);
        // 90 degrees is straight up, so a spread of 60 gives directions from 60 to 120 degrees.
        const float angle = (90.0f + rng_.Range(-spread / 2, spread / 2)) * Mathf::Deg2Rad;
        const float speed = startSpeed * rng_.Range(0.5f, 1.0f);
        particles_.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0});
    }
}

void ParticleSystem::Update() {
    if (!playing_) return;
    const float dt = static_cast<float>(Time::deltaTime);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [this](const Particle& p) { return p.age >= lifetime; }),
                     particles_.end());
    if (emitting_) {
        playTime_ += dt;
        // The fraction carries over between frames: at 20 per second and steps of 0.016 s the debt
        // grows by 0.32, so the fourth frame reaches 1.28, emits one and keeps 0.28.
        emitDebt_ += emissionRate * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
        if (playTime_ >= duration) {
            if (looping) {
                playTime_ = 0;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(DrawList& list) const {
    for (auto& p : particles_) {
        DrawItem it;
        it.space = DrawSpace::World;
        it.center = p.position;
        it.size = {startSize, startSize};
        const float life = lifetime > 0 ? std::clamp(1.0f - p.age / lifetime, 0.0f, 1.0f) : 0.0f;
        it.color = startColor.WithAlpha(startColor.a * life);
        if (sprite) {
            it.kind = DrawKind::Picture;
            it.picture = sprite->file;
        } else {
            it.kind = DrawKind::FillCircle;
        }
        list.Add(it);
    }
}

bool ParticleSystem::WorldBounds(Rect& out) const {
    if (particles_.empty()) return false;
    Vector2 lo = particles_[0].position, hi = lo;
    for (auto& p : particles_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    const float h = startSize / 2;
    // Positions are centres, so the box grows by half a particle on each side.
    out = {lo.x - h, lo.y - h, hi.x - lo.x + startSize, hi.y - lo.y + startSize};
    return true;
}

}  // namespace wbn::platform
