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
// each frame then draws only the moving casters (the balls) into a map of their own.
//
// A resting caster that only changes its scale in place (a hit's squash) stays resting and keeps
// the shadow of the shape it rested in: the squash is over before the difference shows, and a
// caster that stays at a new scale for a few frames rests there, which draws the map again.
class ShadowCasters {
public:
    static constexpr int kRestFrames = 8;
    // Each time a caster leaves the resting map it waits twice as long before it may rest again,
    // up to this: one that moves now and then (a bumper's hop) stays in the moving map instead
    // of drawing the resting one twice each time.
    static constexpr int kLongestRestWait = 480;

    // Reads this frame's casters; true when the resting casters' map must be drawn again.
    bool update(const std::vector<ShadowCaster>& casters, const glm::vec3& lightDirection);
    bool resting(std::size_t index) const { return restModels_[index] != nullptr; }
    // What a resting caster's shadow is drawn from: the placement it rested in.
    const glm::mat4& restModel(std::size_t index) const { return *restModels_[index]; }
    bool anyMoving() const { return moving_ > 0; }
    const glm::mat4& lightViewProj() const { return lightViewProj_; }

private:
    struct State {
        const void* mesh;
        glm::mat4 model;     // last frame's
        glm::mat4 restModel; // the one its resting shadow is drawn from
        int stillFrames;     // since the model last changed, up to restWait
        int restWait;        // still frames before it rests
        bool resting;
        bool seen;
    };
    // Advances one caster's state; true when it has come to rest at a new scale.
    static bool step(State& s, const ShadowCaster& c);
    static bool scaledInPlace(const glm::mat4& a, const glm::mat4& b);
    bool refitBox(const glm::vec3& lo, const glm::vec3& hi);

    std::unordered_map<const void*, State> states_;
    std::vector<const glm::mat4*> restModels_; // per caster of the frame, null when moving
    std::size_t moving_ = 0;
    std::uint64_t restingSignature_ = 0;
    std::size_t restingCount_ = 0;
    bool haveBox_ = false;
    glm::vec3 boxMin_{0.0f}, boxMax_{0.0f};
    float fittedSize_ = 0.0f;
    glm::vec3 light_{0.0f};
    glm::mat4 lightViewProj_{1.0f};
};

} // namespace platform
