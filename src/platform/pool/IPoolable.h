#pragma once

namespace platform {

// Optional interface for components of pooled objects (on the object or any of its children).
// onSpawned runs after the object was placed and activated; onDespawned runs while it is still
// active, just before it is deactivated and put away.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void onSpawned() {}
    virtual void onDespawned() {}
};

} // namespace platform
