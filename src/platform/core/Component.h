#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/Object.h"
#include "core/Ref.h"

namespace platform {

class GameObject;
class Transform;
class Sequence;
struct Collision;

// A behaviour on a GameObject. Callbacks run on the main thread in the frame order of the Engine.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && enableDelivered_; }
    bool started() const { return started_; }

    template <class T> T* getComponent() const; // defined in GameObject.h

    // Runs `sequence` now until its first wait; it resumes each frame after updates and stops
    // when this object is deactivated or destroyed. Returns an id for stopSequence.
    std::uint64_t startSequence(Sequence sequence);
    void stopSequence(std::uint64_t id);
    void stopAllSequences();

    // Calls by name on the scaled clock: once after `delay`, or first after `delay` then every `rate`.
    void invoke(const std::string& name, std::function<void()> call, float delay);
    void invokeRepeating(const std::string& name, std::function<void()> call, float delay, float rate);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

protected:
    Component() = default;

    // A manager's single live instance: claims `slot` for this component, or, when another live
    // instance holds it, destroys this component's object and returns false.
    template <class T> bool claimInstance(Ref<T>& slot) {
        T* live = slot.get();
        if (live != nullptr && static_cast<Component*>(live) != this) {
            destroyOwnObject();
            return false;
        }
        slot = static_cast<T*>(this);
        return true;
    }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // A component that keeps these runs them every frame; one that does not override them leaves
    // the frame after their first call.
    virtual void fixedUpdate() { hooks_ &= ~FixedUpdateHook; }
    virtual void update() { hooks_ &= ~UpdateHook; }
    virtual void lateUpdate() { hooks_ &= ~LateUpdateHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The object or one of its ancestors was just put under another parent (see Transform::
    // setParent). Change no hierarchy from it.
    virtual void onTransformParentChanged() {}

    // A component whose update has nothing to do for a while (what it watches stands still) can
    // leave the frame's update pass until it asks back in; enabling and disabling keep the pause.
    void pauseUpdate(bool paused);

public:
    // Physics and platform notifications; public so the backends can deliver them. A component
    // that does not override onCollisionEnter hears no contact begin after its first.
    virtual void onCollisionEnter(const Collision&) { hearsCollisions_ = false; }
    bool hearsCollisions() const { return hearsCollisions_; }
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onParticleSystemStopped() {}
    // The object's body is held at rest (true) or moves again (false). Sent from inside the
    // physics world's work: it may pause updates, never change bodies or colliders.
    virtual void onBodyRest(bool /*resting*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    friend class SequenceRunner;
    friend class Scheduler;
    enum Hook : std::uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4, AllHooks = 7 };
    void destroyOwnObject();
    static std::uint64_t newestSerial() { return serials_; }
    static inline std::uint64_t serials_ = 0;
    GameObject* gameObject_ = nullptr;
    std::uint64_t serial_ = 0; // creation order among all components
    std::uint64_t listedOrder_ = 0; // the object's order when it was put on the hook lists
    std::uint8_t hooks_ = AllHooks; // the per-frame callbacks it may still override
    bool listed_ = false; // on the engine's hook lists
    bool updatePaused_ = false; // off the update list until pauseUpdate(false)
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false; // onEnable ran and onDisable has not
    bool started_ = false;
    // Has ever started a sequence or had a call scheduled: only such a component has any to stop
    // when it goes, so taking a level down does not search those lists once per component.
    bool hadSequence_ = false;
    bool hadScheduledCall_ = false;
    bool hearsCollisions_ = true; // may override onCollisionEnter
};

} // namespace platform
