#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "render/DrawList.h"
#include "render/Gradient.h"
#include "render/Sprite.h"

namespace platform {

struct ParticleBurst {
    float time = 0.0f; // seconds into the cycle
    int count = 10;
};

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

enum class ParticleStopAction { None, Callback };

// A CPU particle emitter: particles are born at the object (within a sphere of `shapeRadius`),
// fly outwards in world space under gravity, and change colour and size over their life. One
// cycle lasts `duration`; a system that does not loop stops once the cycle is over and its last
// particle has died, and with the Callback stop action it then calls onParticleSystemStopped on
// every component of its object.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    FloatRange startLifetime{0.6f, 1.0f};
    FloatRange startSpeed{2.0f, 4.0f};
    FloatRange startSize{0.15f, 0.3f};
    glm::vec4 startColor{1.0f};
    float gravityModifier = 1.0f;     // times 9.81 downwards
    float emissionRate = 0.0f;        // particles per second
    std::vector<ParticleBurst> bursts{{0.0f, 20}};
    float shapeRadius = 0.1f;
    glm::vec3 direction{0.0f};        // added to the random outward direction, then normalised
    Gradient colorOverLifetime;       // multiplies startColor
    FloatRange sizeOverLifetime{1.0f, 0.0f}; // size factor at birth and at death
    int maxParticles = 500;
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::shared_ptr<Sprite> sprite;   // null: a soft round dot

    void play();
    // Stops emitting; with `clear` the living particles vanish too.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `dt` seconds; update() calls it with the frame's scaled time.
    void simulate(float dt);
    // Appends one quad per particle, facing the viewer whose right and up axes are given.
    void populate(DrawList& out, const glm::vec3& right, const glm::vec3& up) const;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void emitCycle(float from, float to);
    void notifyStopped();

    std::vector<Particle> particles_;
    float cycleTime_ = 0.0f;
    float emissionDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace platform
