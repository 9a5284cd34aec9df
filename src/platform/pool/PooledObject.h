#pragma once
#include <memory>
#include <string>

#include "core/Component.h"

namespace platform {

class Pool;

// Marks an object made by a pool, with the pool's name; added by the pool to every instance it
// builds. It also carries the object's pending delayed despawn, so that it dies with the object,
// and a weak link to its pool, which that despawn follows only while the pool lives.
class PooledObject final : public Component {
public:
    PooledObject(std::string pool, std::weak_ptr<Pool*> owner) : pool_(std::move(pool)), owner_(std::move(owner)) {}
    const std::string& pool() const { return pool_; }
    Pool* owner() const {
        const std::shared_ptr<Pool*> live = owner_.lock();
        return live ? *live : nullptr;
    }

private:
    std::string pool_;
    std::weak_ptr<Pool*> owner_;
};

} // namespace platform
