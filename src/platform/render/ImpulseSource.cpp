/*
 * Keeps a list of running impulses, each with its own start time and seed, and sums their offsets
 * on request. Ended impulses are dropped when the source is next queried, not by an update.
 */
#include "render/ImpulseSource.h"

#include <algorithm>

#include "core/Clock.h"
#include "render/Registry.h"

namespace platform {

void ImpulseSource::onEnable() { Registry<ImpulseSource>::add(this); }

void ImpulseSource::onDisable() {
    Registry<ImpulseSource>::remove(this);
    impulses_.clear(); // a source switched off stops shaking at once
}

void ImpulseSource::generateImpulse() {
    // With two impulses stored at frame 100 the seed is 4.6 + 3 = 7.6.
    const float seed = static_cast<float>(impulses_.size()) * 2.3f + static_cast<float>(Time::frameCount() % 97);
    // The definition is copied, so later edits to it leave running impulses unchanged.
    impulses_.push_back({impulseDefinition, static_cast<double>(Time::unscaledTime()), seed});
}

void ImpulseSource::forgetEnded() const {
    const double now = Time::unscaledTime();
    std::erase_if(impulses_, [now](const Impulse& i) { return now - i.start >= i.definition.duration(); });
}

glm::vec3 ImpulseSource::signal() const {
    forgetEnded();
    const double now = Time::unscaledTime();
    glm::vec3 sum(0.0f);
    for (const Impulse& i : impulses_) sum += i.definition.signal(static_cast<float>(now - i.start), i.seed);
    return sum;
}

bool ImpulseSource::active() const {
    forgetEnded();
    return !impulses_.empty();
}

} // namespace platform
