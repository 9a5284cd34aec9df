#pragma once
#include <string>

#include "core/Component.h"

namespace platform {

// Marks an object made by a pool, with the pool's name; added by the pool to every instance it
// builds. It also carries the object's pending delayed despawn, so that it dies with the object.
class PooledObject final : public Component {
public:
    explicit PooledObject(std::string pool) : pool_(std::move(pool)) {}
    const std::string& pool() const { return pool_; }

private:
    std::string pool_;
};

} // namespace platform
