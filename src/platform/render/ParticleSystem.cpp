#include "render/ParticleSystem.h"

#include <algorithm>
#include <cstdint>

#include "core/Clock.h"
#include "core/GameObject.h"
#include "core/ScratchLists.h"
#include "render/Registry.h"
#include "render/SpriteLibrary.h"

namespace platform {
namespace {
// Particles draw from their own generator (xorshift: a few shifts a draw): how many sparks fly must
// not change the game's draws.
std::uint32_t draw() {
    static std::uint32_t state = 0x5eed;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
// The top 24 bits as a float in [min, max).
float uniform(float min, float max) { return min + (max - min) * (static_cast<float>(draw() >> 8) * 0x1p-24f); }
float between(FloatRange r) { return r.min < r.max ? uniform(r.min, r.max) : r.min; }

glm::vec3 randomDirection() {
    for (;;) {
        glm::vec3 v(uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f));
        float len = glm::length(v);
        if (len > 0.05f && len <= 1.0f) return v / len;
    }
}

// The components a stop calls back, copied first; made with the program, as the first system to
// stop may do so in any frame of play (a spark after its first hit).
ScratchLists<Ref<Component>> g_stopTargets(1, 8);
} // namespace

void ParticleSystem::onEnable() {
    Registry<ParticleSystem>::add(this);
    // Room for a cycle's bursts, so that playing again allocates nothing.
    int burst = 0;
    for (const ParticleBurst& b : bursts) burst += std::max(0, b.count);
    particles_.reserve(static_cast<std::size_t>(std::min(burst, maxParticles)));
    if (playOnAwake && !playing_) play();
}

void ParticleSystem::onDisable() { Registry<ParticleSystem>::remove(this); }

void ParticleSystem::play() {
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    emitCycle(-1.0f, 0.0f); // bursts at time 0 come out at once
}

void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        glm::vec3 dir = randomDirection();
        p.position = origin + dir * shapeRadius * uniform(0.0f, 1.0f);
        glm::vec3 heading = dir + direction;
        p.velocity = (glm::length(heading) > 1e-4f ? glm::normalize(heading) : dir) * between(startSpeed);
        p.lifetime = std::max(1e-3f, between(startLifetime));
        p.size = between(startSize);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::emitCycle(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if (b.time > from && b.time <= to) emit(b.count);
    if (emissionRate > 0.0f && to > from && from >= 0.0f) {
        emissionDebt_ += (to - from) * emissionRate;
        int n = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(n);
        emit(n);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float next = cycleTime_ + dt;
        while (next >= duration && looping && duration > 0.0f) {
            emitCycle(cycleTime_, duration);
            next -= duration;
            cycleTime_ = -1e-6f; // so that bursts at 0 fire again
            emitCycle(cycleTime_, 0.0f);
            cycleTime_ = 0.0f;
        }
        emitCycle(cycleTime_, std::min(next, duration));
        cycleTime_ = next;
        if (!looping && cycleTime_ >= duration) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        notifyStopped();
    }
}

void ParticleSystem::notifyStopped() {
    if (stopAction != ParticleStopAction::Callback) return;
    // copied: a callback may add or remove components
    auto targets = g_stopTargets.take();
    for (const auto& c : gameObject().components()) targets->emplace_back(c.get());
    for (const Ref<Component>& c : *targets)
        if (c) c->onParticleSystemStopped();
}

void ParticleSystem::populate(DrawList& out, const glm::vec3& right, const glm::vec3& up) const {
    const std::shared_ptr<Sprite> s = sprite ? sprite : SpriteLibrary::get("soft_dot");
    const glm::vec2 uv0 = s->uv({0, 0}), uv1 = s->uv({1, 1});
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = p.size * (sizeOverLifetime.min + (sizeOverLifetime.max - sizeOverLifetime.min) * life);
        const glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        out.quad({p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u}, uv0, uv1,
                 p.color * colorOverLifetime.evaluate(life), s->texture().get());
    }
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

} // namespace platform
