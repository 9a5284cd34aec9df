#pragma once

namespace platform {

// A backend plugged into the frame (input, physics, renderer, audio). Every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}              // platform events, before any start
    virtual void fixedStep(float /*dt*/) {}   // once per fixed step, after fixedUpdate
    virtual void render() {}                  // after lateUpdate
    virtual void endFrame() {}                // after destroyed objects are removed
};

} // namespace platform
