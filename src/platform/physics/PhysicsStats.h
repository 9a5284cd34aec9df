#pragma once
#include <cstdint>

namespace platform {

// What the last fixed step cost and what the world holds, for tests, benchmarks and the dev view.
struct PhysicsStats {
    int bodies = 0;          // objects with colliders or a body
    int movingBodies = 0;    // dynamic bodies not at rest
    int restingBodies = 0;   // dynamic bodies held as static supports (see PhysicsWorld)
    int substeps = 0;        // of the last fixed step
    std::uint64_t contactBegins = 0; // since the world was made
};

} // namespace platform
