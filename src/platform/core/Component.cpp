/*
 * Passes a component's requests on to the engine's services: enabling to the engine itself,
 * sequences to the SequenceRunner and named calls to the Scheduler. Most of them go through
 * Engine::current() without a null test, so they need a living engine.
 */
#include "core/GameObject.h"

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "core/SequenceRunner.h"

namespace platform {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::destroyOwnObject() { Object::destroy(gameObject_); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the object is woken or while it is inactive only the flag changes;
    // Engine::deliverEnable reads it when the object wakes or becomes active.
    if (!gameObject_->woken() || !gameObject_->activeInHierarchy()) return;
    Engine& engine = *Engine::current();
    if (enabled) {
        engine.deliverEnable(*this);
    } else {
        engine.deliverDisable(*this);
    }
}

void Component::pauseUpdate(bool paused) { gameObject_->scene().engine().pauseUpdate(*this, paused); }

std::uint64_t Component::startSequence(Sequence sequence) {
    return Engine::current()->sequences().start(*this, std::move(sequence));
}

void Component::stopSequence(std::uint64_t id) { Engine::current()->sequences().stop(id); }
void Component::stopAllSequences() { Engine::current()->sequences().stopAll(*this); }

void Component::invoke(const std::string& name, std::function<void()> call, float delay) {
    Engine& e = *Engine::current();
    // The scheduler gets a due time, not a delay: 0.5 s asked for at time 10 is due at 10.5. The
    // final 0 means no repeat.
    e.scheduler().schedule(*this, name, std::move(call), e.clock().time + delay, 0.0f);
}

void Component::invokeRepeating(const std::string& name, std::function<void()> call, float delay, float rate) {
    Engine& e = *Engine::current();
    e.scheduler().schedule(*this, name, std::move(call), e.clock().time + delay, rate);
}

void Component::cancelInvoke(const std::string& name) { Engine::current()->scheduler().cancel(*this, name); }
void Component::cancelInvoke() { Engine::current()->scheduler().cancelAll(*this); }
bool Component::isInvoking(const std::string& name) const { return Engine::current()->scheduler().isScheduled(*this, name); }

} // namespace platform
