#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct ShadowCaster {
    const void* key;  // the renderer
    const void* mesh;
    glm::mat4 model;
    glm::vec3 min, max; // world bounds
};

// Splits the shadow casters into resting ones, which have not moved for a few frames, and moving
// ones. The resting casters of a level (its figure) keep their own shadow map, drawn again only
// when that set changes, when the light turns or when something leaves the box the map covers;
// each frame then only adds the moving casters (the balls) to a copy of it.
class ShadowCasters {
public:
    static constexpr int kRestFrames = 8;

    // Reads this frame's casters; true when the resting casters' map must be drawn again.
    bool update(const std::vector<ShadowCaster>& casters, const glm::vec3& lightDirection);
    bool resting(std::size_t index) const { return resting_[index]; }
    bool anyMoving() const { return moving_ > 0; }
    const glm::mat4& lightViewProj() const { return lightViewProj_; }

private:
    struct State {
        const void* mesh;
        glm::mat4 model;
        int stillFrames;
        bool seen;
    };
    bool refitBox(const glm::vec3& lo, const glm::vec3& hi);

    std::unordered_map<const void*, State> states_;
    std::vector<bool> resting_;
    std::size_t moving_ = 0;
    std::uint64_t restingSignature_ = 0;
    std::size_t restingCount_ = 0;
    bool haveBox_ = false;
    glm::vec3 boxMin_{0.0f}, boxMax_{0.0f};
    glm::vec3 light_{0.0f};
    glm::mat4 lightViewProj_{1.0f};
};

} // namespace platform
